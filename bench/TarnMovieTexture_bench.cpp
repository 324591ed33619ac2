// What a playing movie costs: the decoder thread's share of one core while a 640 x 480, 30 fps
// movie ("Textures\title screen bg.avi") is drawn at the frame loop's 50 frames a second
// (decode, convert to BGR, copy), the main thread's time per bind, and one frame's upload
// through OpenGL (run under a display, e.g. xvfb-run; skipped without one); and what the same
// movie costs while nobody draws it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "graphics/GLDevice.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnMovieTexture.h"
#include "graphics/TarnScreen.h"
#include "platform/PlatformWindow.h"

namespace {

const char kMovie[] = "Textures\\title screen bg.avi";

double CpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec + now.tv_nsec * 1e-9;
}

void BM_MoviePlaybackAt50Binds(benchmark::State& state) {
  std::filesystem::current_path(KOBALTRIX_GAME_DIR);
  RecordingDevice device;
  TarnScreen screen(device);
  for (auto _ : state) {
    TarnMovieTexture movie(&screen, kMovie);
    const double wallStart = CpuSeconds(CLOCK_MONOTONIC);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    double bindSeconds = 0;
    const int binds = 200;  // 4 s of frames, one whole loop of the movie
    for (int bind = 0; bind < binds; ++bind) {
      const double before = CpuSeconds(CLOCK_MONOTONIC);
      benchmark::DoNotOptimize(movie.GetD3DTexture());
      bindSeconds += CpuSeconds(CLOCK_MONOTONIC) - before;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double wall = CpuSeconds(CLOCK_MONOTONIC) - wallStart;
    const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    const double decoderCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - mainCpu;
    state.counters["decoder_core_percent"] = 100 * decoderCpu / wall;
    state.counters["bind_us"] = 1e6 * bindSeconds / binds;
  }
}
BENCHMARK(BM_MoviePlaybackAt50Binds)->Iterations(1)->Unit(benchmark::kMillisecond);

// A movie nobody draws: its decoder is closed until the first bind, so this should be about 0.
void BM_MovieNotDrawn(benchmark::State& state) {
  std::filesystem::current_path(KOBALTRIX_GAME_DIR);
  RecordingDevice device;
  TarnScreen screen(device);
  for (auto _ : state) {
    TarnMovieTexture movie(&screen, kMovie);
    const double wallStart = CpuSeconds(CLOCK_MONOTONIC);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double mainStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double wall = CpuSeconds(CLOCK_MONOTONIC) - wallStart;
    const double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
    state.counters["decoder_core_percent"] =
        100 * (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart - mainCpu) / wall;
  }
}
BENCHMARK(BM_MovieNotDrawn)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MovieFrameUploadGL(benchmark::State& state) {
  PlatformWindow window;
  if (!window.Create("Kobaltrix movie benchmark", 640, 480) ||
      window.GetGLSupport() != PlatformWindow::GL_SUPPORT_CORE_33) {
    state.SkipWithError("no OpenGL 3.3 display");
    return;
  }
  TarnScreen screen(window);
  GraphicsDevice& device = screen.GetDevice();
  const TextureHandle texture = device.CreateTexture(640, 480, nullptr);
  std::vector<uint8_t> frame(640 * 480 * 3);
  uint8_t value = 0;
  for (auto _ : state) {
    frame[0] = value++;
    device.UpdateTexture(texture, 0, 0, 640, 480, frame.data(), 640, PIXELS_BGR8);
  }
  device.DestroyTexture(texture);
}
BENCHMARK(BM_MovieFrameUploadGL)->Unit(benchmark::kMicrosecond);

}  // namespace
