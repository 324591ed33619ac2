// A wheel frame's titles: 12 players' titles in other scripts drawn through the FreeType path
// (UnicodeText: set again and drawn each frame, after the first frame laid them out and filled
// the glyph atlas) against 12 Latin titles through the bitmap font (BitmapText), the game's cost
// before players' texts had their own path. The device only counts strips, so the figures are
// the game's own CPU time, not a driver's. The atlas's memory is reported as a counter.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/BitmapText.h"
#include "actors/UnicodeText.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "graphics/UnicodeFont.h"

namespace {

const char* const kFont = "Arial Black with Outline";

const char* const kOtherScripts[12] = {
    "リア充爆発しろ！", "KAZU-k feat. 初音ミク", "千本桜", "사랑의 노래", "강남스타일", "Белые розы",
    "Ой, то не вечер", "Ελληνικά ψυχή", "حبيبي نور العين", "שיר השירים", "नमस्ते दुनिया", "恋愛サーキュレーション"};
const char* const kLatin[12] = {"Dance Dance Revolution", "MAX 300", "Butterfly (UPSWING MIX)", "Paranoia",
                                "Brilliant 2U", "Have You Never Been Mellow", "Keep On Movin'",
                                "Dynamite Rave", "AM-3P", "Make It Better", "Trip Machine", "Sexy Planet"};

// Draws nothing and records nothing: only the strips are counted.
class CountingDevice : public RecordingDevice {
 public:
  void DrawStrip(const Vertex[4]) override { ++m_iStrips; }
  long m_iStrips = 0;
};

struct Screen {
  Screen() {
    if (chdir(KOBALTRIX_GAME_DIR) != 0) abort();
    SCREEN = new TarnScreen(device);
    TEXTURES = new TarnTextureManager(SCREEN);
  }
  ~Screen() {
    delete TEXTURES;
    TEXTURES = nullptr;
    delete SCREEN;
    SCREEN = nullptr;
  }
  CountingDevice device;
};

template <class Text>
void DrawTitles(benchmark::State& state, const char* const titles[12]) {
  Screen screen;
  std::vector<std::unique_ptr<Text>> texts;
  for (int i = 0; i < 12; ++i) {
    auto& text = texts.emplace_back(std::make_unique<Text>());
    text->LoadFromFontName(kFont);
    text->SetXY(320, 40.0f + 36.0f * static_cast<float>(i));
  }
  const auto frame = [&] {
    for (int i = 0; i < 12; ++i) {
      texts[static_cast<size_t>(i)]->SetText(titles[i]);
      texts[static_cast<size_t>(i)]->Draw();
    }
  };
  frame();  // the first frame lays out and rasterises
  for (auto _ : state) frame();
  state.counters["strips_per_frame"] =
      benchmark::Counter(static_cast<double>(screen.device.m_iStrips) / static_cast<double>(state.iterations() + 1));
  if constexpr (std::is_same_v<Text, UnicodeText>) {
    const GlyphAtlas& atlas = SCREEN->GetUnicodeFont(kFont).GetAtlas();
    state.counters["atlas_bytes"] = static_cast<double>(atlas.GetBytes());
    state.counters["atlas_glyphs"] = atlas.GetGlyphCount();
  }
}

void BM_TwelveLatinTitlesBitmapFont(benchmark::State& state) { DrawTitles<BitmapText>(state, kLatin); }
BENCHMARK(BM_TwelveLatinTitlesBitmapFont);

void BM_TwelveOtherScriptTitlesUnicodeText(benchmark::State& state) {
  DrawTitles<UnicodeText>(state, kOtherScripts);
}
BENCHMARK(BM_TwelveOtherScriptTitlesUnicodeText);

void BM_TwelveLatinTitlesUnicodeText(benchmark::State& state) { DrawTitles<UnicodeText>(state, kLatin); }
BENCHMARK(BM_TwelveLatinTitlesUnicodeText);

// The first frame of the 12 titles in other scripts: shaping, fallback faces and rasterising.
void BM_FirstFrameOtherScripts(benchmark::State& state) {
  for (auto _ : state) {
    Screen screen;
    UnicodeText text;
    text.LoadFromFontName(kFont);
    for (const char* sTitle : kOtherScripts) {
      text.SetText(sTitle);
      text.Draw();
    }
  }
}
BENCHMARK(BM_FirstFrameOtherScripts)->Unit(benchmark::kMillisecond);

}  // namespace
