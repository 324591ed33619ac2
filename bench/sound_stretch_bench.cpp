// The decoder thread's cost of stretching a stereo 44.1 kHz stream, as the share of one core it
// takes while the music plays: the thread's processor time per second of stretched output
// ("core_%"). The music is made up in memory beforehand (a chord, a little different on the two
// channels, and a burst of noise twice a second), so only the stretcher is measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "sound/TimeStretcher.h"

namespace {

const int kRate = 44100;
const int kSeconds = 10;

// Ten seconds of the made-up music, computed once.
const std::vector<float>& MusicFrames() {
  static const std::vector<float> frames = [] {
    std::vector<float> v(2 * static_cast<size_t>(kSeconds) * kRate);
    uint32_t noise = 1;
    for (size_t i = 0; i < v.size() / 2; ++i) {
      const double t = static_cast<double>(i) / kRate;
      noise = noise * 1664525u + 1013904223u;
      const float burst = (i % (kRate / 2)) < 2000 ? 0.2f * (static_cast<float>(noise >> 8) / 16777216.0f - 0.5f) : 0;
      const float chord = static_cast<float>(
          0.15 * (std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 277.2 * t) + std::sin(2 * M_PI * 329.6 * t)));
      v[2 * i] = chord + burst;
      v[2 * i + 1] = 0.8f * chord + static_cast<float>(0.1 * std::sin(2 * M_PI * 440 * t)) + burst;
    }
    return v;
  }();
  return frames;
}

class MemoryMusic : public FrameSource {
 public:
  int Read(float* out, int count) override {
    const std::vector<float>& frames = MusicFrames();
    const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(count), frames.size() / 2 - m_iNext));
    std::copy_n(frames.begin() + static_cast<std::ptrdiff_t>(2 * m_iNext), 2 * n, out);
    m_iNext += static_cast<size_t>(n);
    return n;
  }

 private:
  size_t m_iNext = 0;
};

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Arguments: the rate in per cent and the pitch in tenths of a semitone.
void BM_StretchTenSeconds(benchmark::State& state) {
  const double rate = static_cast<double>(state.range(0)) / 100;
  const double pitch = static_cast<double>(state.range(1)) / 10;
  std::vector<float> buffer(2 * 4096);
  MusicFrames();
  int64_t frames = 0;
  double processorSeconds = 0;
  for (auto _ : state) {
    const double start = ThreadSeconds();
    MemoryMusic music;
    TimeStretcher stretcher(rate, pitch);
    for (int got = 4096; got == 4096;) {
      got = stretcher.Read(music, buffer.data(), 4096);
      frames += got;
    }
    benchmark::DoNotOptimize(buffer.data());
    processorSeconds += ThreadSeconds() - start;
  }
  const double outputSeconds = static_cast<double>(frames) / kRate;
  state.counters["core_%"] = 100 * processorSeconds / outputSeconds;
  state.counters["output_s"] = outputSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StretchTenSeconds)
    ->ArgNames({"rate_pct", "pitch_tenths"})
    ->Args({150, 0})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({75, 0})
    ->Args({100, 10})
    ->Args({150, 10})
    ->Unit(benchmark::kMillisecond);

}  // namespace
