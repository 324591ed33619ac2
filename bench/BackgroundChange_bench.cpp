// What a background change costs the frame it lands in, on the main thread: opening the demo
// pack's chorus movie (MP4, 320 x 240: the demuxer, the decoder and its first frame) and
// loading the song's picture back (a 640 x 480 PNG), each as the texture cache does when the
// change is taken. The decoder thread's later work is the movie benchmarks' (TarnMovieTexture).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "graphics/RecordingDevice.h"
#include "graphics/TarnBitmapTexture.h"
#include "graphics/TarnMovieTexture.h"
#include "graphics/TarnScreen.h"

namespace {

const char kChorusMovie[] = "songs\\kobaltrix packs\\prism cascade\\prism cascade-chorus.mp4";
const char kSongPicture[] = "songs\\kobaltrix packs\\prism cascade\\prism cascade-bg.png";

template <typename Texture>
void OpenEachIteration(benchmark::State& state, const char* sPath) {
  std::filesystem::current_path(KOBALTRIX_GAME_DIR);
  RecordingDevice device;
  TarnScreen screen(device);
  for (auto _ : state) {
    auto pTexture = std::make_unique<Texture>(&screen, sPath);
    benchmark::DoNotOptimize(pTexture->GetD3DTexture());
    state.PauseTiming();  // the release (the decoder thread's end) is not the change's
    pTexture.reset();
    state.ResumeTiming();
  }
}

void BM_ChangeToTheChorusMovie(benchmark::State& state) { OpenEachIteration<TarnMovieTexture>(state, kChorusMovie); }
BENCHMARK(BM_ChangeToTheChorusMovie)->Unit(benchmark::kMillisecond);

void BM_ChangeBackToTheSongPicture(benchmark::State& state) {
  OpenEachIteration<TarnBitmapTexture>(state, kSongPicture);
}
BENCHMARK(BM_ChangeBackToTheSongPicture)->Unit(benchmark::kMillisecond);

}  // namespace
