// A wheel frame's titles: 12 players' titles in other scripts drawn through the FreeType path
// (UnicodeText: set again and drawn each frame, after the first frame laid them out and filled
// the glyph atlas) against 12 Latin titles through the bitmap font (BitmapText), the game's cost
// before players' texts had their own path. The device only counts strips, so the figures are
// the game's own CPU time, not a driver's. The atlas's memory and the allocations a frame makes
// (none, once laid out) are reported as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "actors/BitmapText.h"
#include "actors/UnicodeText.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "graphics/UnicodeFont.h"

// Every allocation of the program counted, so a frame's can be told.
namespace {
std::atomic<long> g_iAllocations{0};
}  // namespace

// g++ sees the replaced new's malloc through inlining and takes the matching free for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_iAllocations;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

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
  const std::vector<std::string> strings(titles, titles + 12);
  const auto frame = [&] {
    for (size_t i = 0; i < 12; ++i) {
      texts[i]->SetText(strings[i]);
      texts[i]->Draw();
    }
  };
  frame();  // the first frame lays out and rasterises
  const long iAllocationsBefore = g_iAllocations;
  for (auto _ : state) frame();
  state.counters["allocations_per_frame"] =
      static_cast<double>(g_iAllocations - iAllocationsBefore) / static_cast<double>(state.iterations());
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
