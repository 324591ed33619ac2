// Fuzz target: sprite files. The input is a ".sprite" file naming one of the generated pictures
// (or anything else); the sprite is loaded, animated through its states, drawn, and freed, after
// which no texture may be left.
#include "FuzzSupport.h"
#include "actors/Sprite.h"
#include "graphics/RecordingDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  RecordingDevice& device = FuzzRecordingScreen();
  const std::string sPath = WriteFuzzInput("Sprites/fuzz.sprite", data, size);
  RunReader([&] {
    Sprite sprite;
    sprite.LoadFromSpriteFile(sPath);
    for (unsigned i = 0; i < sprite.GetNumStates() + 1; ++i) {
      sprite.Draw();
      sprite.Update(0.05f);
    }
  });
  device.ClearStrips();
  CheckTexturesLeft(0);
  return 0;
}
