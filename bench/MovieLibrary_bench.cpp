// What a library of 2,000 songs with movie backgrounds costs once the caution screen has loaded
// every background into the texture cache: open files, threads and resident memory after the
// preload, while one of the movies plays (bound 50 times a second, as gameplay draws its
// background), and a second after it stopped being drawn. Figures are differences from before
// the preload. Each background is its own name (a link to the 320 x 240 visualization movie
// "Visualizations\Cobalt Tunnel.avi"), so each is its own movie texture, as in a real library.
// The device keeps no pixels, so the memory is the movies' own (a real device adds each texture,
// 320 x 240 x 4 bytes, as it does for every picture in the cache).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Utils.h"
#include "graphics/GraphicsDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTexture.h"
#include "graphics/TarnTextureManager.h"
#include "support/BenchFolder.h"
#include "support/ResidentMemory.h"

namespace {

constexpr int kSongs = 2000;

// A device that hands out texture names and draws and keeps nothing.
class NullDevice : public GraphicsDevice {
 public:
  bool BeginFrame() override { return true; }
  void EndFrame() override {}
  void Present() override {}
  void Clear(uint32_t) override {}
  void SetFixedRenderState() override {}
  void SetStageMode(StageMode) override {}
  void BindTexture(TextureHandle) override {}
  void SetTransform(TransformType, const Matrix&) override {}
  Matrix GetTransform(TransformType) const override { return MatrixIdentity(); }
  void DrawStrip(const Vertex[4]) override {}
  TextureHandle CreateTexture(int, int, const uint8_t*) override { return m_NextTexture++; }
  void UpdateTexture(TextureHandle, int, int, int, int, const uint8_t*, int, PixelFormat) override {}
  void DestroyTexture(TextureHandle) override {}
  std::string GetLastErrorName() const override { return ""; }

 private:
  TextureHandle m_NextTexture = 1;
};

// The process as the kernel sees it now.
struct Usage {
  int iOpenFiles = 0;
  int iThreads = 0;
  double fResidentMB = 0;
};

int CountEntries(const char* folder) {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

Usage Measure() {
  Usage usage;
  usage.iOpenFiles = CountEntries("/proc/self/fd");
  usage.iThreads = CountEntries("/proc/self/task");
  usage.fResidentMB = ResidentMegabytes();
  return usage;
}

void Report(benchmark::State& state, const char* when, const Usage& base, const Usage& now) {
  const std::string sWhen(when);
  state.counters["files_" + sWhen] = now.iOpenFiles - base.iOpenFiles;
  state.counters["threads_" + sWhen] = now.iThreads - base.iThreads;
  state.counters["rss_MB_" + sWhen] = now.fResidentMB - base.fResidentMB;
}

// In the throwaway program folder, "Library" with kSongs differently named links to one movie.
void MakeLibrary(const std::filesystem::path& folder) {
  const std::filesystem::path movie = folder / "Visualizations" / "Cobalt Tunnel.avi";
  std::filesystem::create_directory(folder / "Library");
  for (int song = 0; song < kSongs; ++song)
    std::filesystem::create_symlink(movie, folder / "Library" / FormatString("song %04d.avi", song));
}

void BM_PreloadMovieBackgrounds(benchmark::State& state) {
  BenchFolder folder;
  MakeLibrary(folder.Path());
  NullDevice device;
  TarnScreen screen(device);
  for (auto _ : state) {
    TarnTextureManager textures(&screen);
    const Usage base = Measure();
    const auto start = std::chrono::steady_clock::now();
    std::vector<TarnTexture*> movies;
    for (int song = 0; song < kSongs; ++song)
      movies.push_back(textures.LoadTexture(FormatString("Library\\song %04d.avi", song)));
    state.counters["preload_ms_per_movie"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kSongs;
    Report(state, "preloaded", base, Measure());

    for (int bind = 0; bind < 100; ++bind) {  // 2 s of gameplay drawing one background
      benchmark::DoNotOptimize(movies[kSongs / 2]->GetD3DTexture());
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Report(state, "playing", base, Measure());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Report(state, "stopped", base, Measure());
  }
}
BENCHMARK(BM_PreloadMovieBackgrounds)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
