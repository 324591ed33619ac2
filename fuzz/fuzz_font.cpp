// Fuzz target: font widths files. The input is the ".widths" file of a font whose picture is a
// generated one; the font is loaded, measures and draws the input itself as text, and is freed,
// after which no texture but the font picture the target keeps loaded (so that it is decoded
// once, not for every input) may be left.
#include "FuzzSupport.h"
#include "actors/BitmapText.h"
#include "graphics/RecordingDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  RecordingDevice& device = FuzzRecordingScreen();
  static Sprite* pPicture = [] {
    Sprite* pSprite = new Sprite;
    pSprite->LoadFromTexture("Fonts/fuzz 16x16.png");
    return pSprite;
  }();
  (void)pPicture;
  WriteFuzzInput("Fonts/fuzz.widths", data, size);
  RunReader([&] {
    BitmapText text;
    text.LoadFromFontName("fuzz");
    text.SetText(std::string(reinterpret_cast<const char*>(data), size));
    text.GetWidestLineWidth();
    text.Draw();
  });
  device.ClearStrips();
  CheckTexturesLeft(1);
  return 0;
}
