// Music time to beat on a song with 20 tempo changes and 20 stops, as gameplay asks it every
// frame and on every step.
#include <benchmark/benchmark.h>

#include "song/Song.h"

namespace {

void BM_GetBeatAndBPSAtTime(benchmark::State& state) {
  Song song;
  song.AddBPMSegment({0, 120});
  for (int i = 1; i <= 20; ++i) {
    song.AddBPMSegment({i * 16.0f, 100.0f + (i % 5) * 20.0f});
    song.AddFreezeSegment({i * 16.0f - 6.0f, 0.25f});
  }
  float time = 0;
  for (auto _ : state) {
    float beat = 0, bps = 0;
    song.GetBeatAndBPSAtTime(time, beat, bps);
    benchmark::DoNotOptimize(beat);
    benchmark::DoNotOptimize(bps);
    time += 0.37f;
    if (time > 200) time = -1;  // from before the start through the last segment
  }
}
BENCHMARK(BM_GetBeatAndBPSAtTime);

}  // namespace
