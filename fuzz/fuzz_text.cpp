// Fuzz target: the players' text path. The first byte picks one of the three fonts' looks, the
// rest is the text (random UTF-8 or any bytes): laid out (shaping, bidirectional order, fallback
// faces) and drawn by a UnicodeText, then measured again through the font's cache.
#include <string>

#include "FuzzSupport.h"
#include "actors/UnicodeText.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/UnicodeFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  RecordingDevice& device = FuzzRecordingScreen();
  if (size == 0) return 0;
  static const char* const kFonts[3] = {"Arial Black with Outline", "Arial Bold", "Black Wolf"};
  const char* sFont = kFonts[data[0] % 3];
  const std::string sText(reinterpret_cast<const char*>(data + 1), size - 1);
  RunReader([&] {
    UnicodeText text;
    text.LoadFromFontName(sFont);
    text.SetText(sText);
    text.SetZoom(0.5f + static_cast<float>(data[0] % 7) / 4);
    text.Draw();
    const float fWidth = text.GetWidestLineWidth();
    if (!(fWidth >= 0)) __builtin_trap();  // a width is never negative or NaN
    if (SCREEN->GetUnicodeFont(sFont).Layout(sText)->fWidest != fWidth) __builtin_trap();
  });
  device.ClearStrips();
  return 0;
}
