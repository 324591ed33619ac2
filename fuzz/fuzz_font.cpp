// Fuzz target: font widths files. The input is the ".widths" file of a font whose picture is a
// generated one; the font is loaded, measures and draws the input itself as text, and is freed,
// after which no texture may be left.
#include "FuzzSupport.h"
#include "actors/BitmapText.h"
#include "graphics/RecordingDevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  RecordingDevice& device = FuzzRecordingScreen();
  WriteFuzzInput("Fonts/fuzz.widths", data, size);
  RunReader([&] {
    BitmapText text;
    text.LoadFromFontName("fuzz");
    text.SetText(std::string(reinterpret_cast<const char*>(data), size));
    text.GetWidestLineWidth();
    text.Draw();
  });
  device.ClearStrips();
  CheckNoTextureLeft();
  return 0;
}
