// The score records' file: loading a book of 10,000 plays (of 1,000 songs' patterns, in a
// program folder on a warm file cache), saving it again after one more play, and the
// fingerprint of one pattern of a two-minute song, the work the song wheel and the steps
// selection do for each pattern they show.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/ScoreBook.h"
#include "song/Song.h"
#include "song/Steps.h"
#include "support/BenchFolder.h"

namespace {

constexpr int kRecords = 10000;

// Plays as a season of play leaves them: each of 1,000 songs' three patterns played a few times.
std::vector<ScoreRecord> Plays(int iCount) {
  std::mt19937 random(7);
  std::vector<ScoreRecord> records(static_cast<size_t>(iCount));
  for (int i = 0; i < iCount; ++i) {
    ScoreRecord& r = records[static_cast<size_t>(i)];
    const int iSong = static_cast<int>(random() % 1000);
    r.m_uPattern =
        (static_cast<uint64_t>(random()) << 32) ^ static_cast<uint64_t>(iSong * 3 + static_cast<int>(random() % 3));
    r.m_sDate = FormatString("2025-%02d-%02d 21:%02d:%02d", 1 + i % 12, 1 + i % 28, i % 60, (i * 7) % 60);
    r.m_iPlayer = 1 + static_cast<int>(random() % 2);
    r.m_sTitle = FormatString("Generated Song %d", iSong);
    r.m_sArtist = "The Generators";
    r.m_sSteps = FormatString("SINGLE %s %d", i % 3 == 0 ? "BASIC" : i % 3 == 1 ? "ANOTHER" : "MANIAC", 3 + i % 3 * 3);
    r.m_iPerfect = static_cast<int32_t>(random() % 400);
    r.m_iGreat = static_cast<int32_t>(random() % 50);
    r.m_iGood = static_cast<int32_t>(random() % 10);
    r.m_iMiss = static_cast<int32_t>(random() % 10);
    r.m_iMaxCombo = r.m_iPerfect + r.m_iGreat;
    r.m_iScore = static_cast<int64_t>(random() % 90000000);
    r.m_iGrade = static_cast<int>(random() % 7);
    r.m_iHoldOK = static_cast<int32_t>(random() % 20);
  }
  return records;
}

void BM_LoadTenThousandRecords(benchmark::State& state) {
  BenchFolder folder;
  const std::string text = ScoreBook::Serialize(Plays(kRecords));
  WriteFileAtomically(SCORES_FILE, text);
  for (auto _ : state) {
    ScoreBook book;
    book.Load();
    if (book.GetRecords().size() != kRecords) state.SkipWithError("records lost");
    benchmark::DoNotOptimize(book);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadTenThousandRecords)->Unit(benchmark::kMillisecond);

void BM_AddOneToTenThousandRecords(benchmark::State& state) {
  BenchFolder folder;
  WriteFileAtomically(SCORES_FILE, ScoreBook::Serialize(Plays(kRecords)));
  ScoreBook book;
  book.Load();
  const ScoreRecord play = Plays(1)[0];
  for (auto _ : state)
    if (!book.Add({play})) state.SkipWithError("not saved");
}
BENCHMARK(BM_AddOneToTenThousandRecords)->Unit(benchmark::kMillisecond);

void BM_FingerprintOfATwoMinutePattern(benchmark::State& state) {
  Song song;
  song.m_sTitle = "Generated Song 1";
  song.m_sArtist = "The Generators";
  Steps steps;
  std::mt19937 random(3);
  for (int iRow = 0; iRow < 280 * ROWS_PER_BEAT; iRow += ROWS_PER_BEAT / 2)
    steps.m_TapRows.Add(iRow, 1u << (random() % 6));
  for (int i = 0; i < 20; ++i)
    steps.m_HoldNotes.push_back(
        {COLUMN_LEFT, i * 25 * ROWS_PER_BEAT / 2, i * 25 * ROWS_PER_BEAT / 2 + 2 * ROWS_PER_BEAT});
  for (auto _ : state) benchmark::DoNotOptimize(FingerprintPattern(song, steps));
}
BENCHMARK(BM_FingerprintOfATwoMinutePattern)->Unit(benchmark::kMicrosecond);

}  // namespace
