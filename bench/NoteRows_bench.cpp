// The heap bytes a step pattern keeps (its rows and its holds) as a counter: over the demo songs
// as the library scan reads them (the scan is what is timed), and over a generated two-minute
// pattern of sixteenths, twelfths, 24ths and holds, written row by row as a reader does (the
// writing is what is timed).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "song/Song.h"
#include "song/SongLibrary.h"
#include "song/Steps.h"
#include "support/BenchFolder.h"

namespace {

size_t HeapBytes(const Steps& steps) {
  return steps.m_TapRows.MemoryBytes() + steps.m_HoldNotes.capacity() * sizeof(HoldNote);
}

void BM_PatternBytesOfTheDemoSongs(benchmark::State& state) {
  BenchFolder folder;
  std::vector<std::unique_ptr<Song>> songs;
  size_t patterns = 0, bytes = 0;
  for (auto _ : state) {
    songs.clear();
    LoadSongLibrary(songs);
  }
  for (const auto& pSong : songs) {
    for (const Steps& steps : pSong->m_arraySteps) {
      ++patterns;
      bytes += HeapBytes(steps);
    }
  }
  if (patterns == 0) state.SkipWithError("no demo patterns");
  state.counters["patterns"] = static_cast<double>(patterns);
  state.counters["bytes_per_pattern"] = static_cast<double>(bytes) / static_cast<double>(std::max<size_t>(patterns, 1));
}
BENCHMARK(BM_PatternBytesOfTheDemoSongs)->Unit(benchmark::kMillisecond);

// 70 bars at 140 BPM; each bar sixteenths, twelfths (triplet eighths), 24ths or a two-beat hold
// under eighths, on random columns.
void WriteTwoMinutePattern(Steps& steps, std::mt19937& random) {
  constexpr int kBar = 4 * ROWS_PER_BEAT;
  const uint32_t kColumns[] = {COLUMN_LEFT, COLUMN_DOWN, COLUMN_UP, COLUMN_RIGHT};
  for (int bar = 0; bar < 70; ++bar) {
    const int iStart = bar * kBar;
    const int kind = static_cast<int>(random() % 4);
    if (kind == 3) {
      steps.m_HoldNotes.push_back({COLUMN_LEFT, iStart, iStart + 2 * ROWS_PER_BEAT});
      for (int row = iStart; row < iStart + kBar; row += ROWS_PER_BEAT / 2)
        steps.m_TapRows.Add(row, kColumns[1 + random() % 3]);
      continue;
    }
    const int iStep = kind == 0 ? ROWS_PER_BEAT / 4 : kind == 1 ? ROWS_PER_BEAT / 3 : ROWS_PER_BEAT / 6;
    for (int row = iStart; row < iStart + kBar; row += iStep) steps.m_TapRows.Add(row, kColumns[random() % 4]);
  }
  steps.m_TapRows.ShrinkToFit();
  steps.m_HoldNotes.shrink_to_fit();
}

void BM_PatternBytesOfATwoMinutePattern(benchmark::State& state) {
  std::mt19937 random(7);
  size_t bytes = 0, rows = 0;
  for (auto _ : state) {
    Steps steps;
    WriteTwoMinutePattern(steps, random);
    bytes = HeapBytes(steps);
    rows = steps.m_TapRows.GetNumRows();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["bytes_per_pattern"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PatternBytesOfATwoMinutePattern)->Unit(benchmark::kMicrosecond);

}  // namespace
