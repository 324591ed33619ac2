// Fuzz target: sequence files. The input is a ".seq" file; the sequence is loaded, draws a line
// of every character it may hold, and is freed, after which no texture may be left.
#include "FuzzSupport.h"
#include "actors/SpriteSequence.h"
#include "graphics/RecordingDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  RecordingDevice& device = FuzzRecordingScreen();
  const std::string sPath = WriteFuzzInput("SpriteSequences/fuzz.seq", data, size);
  RunReader([&] {
    SpriteSequence sequence;
    sequence.LoadFromSequenceFile(sPath);
    std::string sEveryByte;
    for (int c = 1; c < 256; ++c) sEveryByte += static_cast<char>(c);
    sequence.SetText(sEveryByte);
    sequence.Draw();
  });
  device.ClearStrips();
  CheckTexturesLeft(0);
  return 0;
}
