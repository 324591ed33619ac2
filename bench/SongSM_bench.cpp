// The SM reader on one core: a generated song of four two-minute patterns (sixteenths, 24ths,
// holds, comments) as its statements alone and as a whole song read from a warm file. Both
// report the rate in bytes of SM text per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

#include "base/Utils.h"
#include "song/SmFile.h"
#include "song/Song.h"
#include "support/BenchFolder.h"

namespace {

// One line of a dance-single pattern: mostly one arrow, sometimes none or a jump.
std::string Line(std::mt19937& random) {
  std::string line = "0000";
  const unsigned kind = random() % 8;
  if (kind < 5) line[random() % 4] = '1';
  if (kind == 5) line[random() % 4] = '1', line[random() % 4] = '1';
  return line + "\n";
}

// About two minutes at 140 BPM: 70 measures of sixteenths, 24ths, quarter notes and holds.
std::string Pattern(std::mt19937& random) {
  std::string notes;
  for (int measure = 0; measure < 70; ++measure) {
    const unsigned kind = random() % 6;
    if (kind == 0) {
      notes += "2000\n0000\n3000\n0000\n";
    } else if (kind < 3) {
      for (int i = 0; i < 16; ++i) notes += Line(random);
    } else if (kind == 3) {
      for (int i = 0; i < 24; ++i) notes += Line(random);
    } else {
      for (int i = 0; i < 4; ++i) notes += Line(random);
    }
    notes += measure + 1 < 70 ? FormatString(", // measure %d\n", measure + 1) : ";\n";
  }
  return notes;
}

std::string SMText() {
  std::mt19937 random(7);
  std::string text =
      "#TITLE:Generated Song;\n#SUBTITLE:(Bench Mix);\n#ARTIST:The Generators;\n#CREDIT:Bench;\n"
      "#MUSIC:song.ogg;\n#OFFSET:-0.120;\n#BPMS:0.000=140.000,96.000=70.000,160.000=140.000;\n"
      "#STOPS:64.000=0.500,128.000=0.250;\n#SAMPLESTART:30.0;\n#SAMPLELENGTH:12.0;\n";
  const char* const kDifficulties[] = {"Easy", "Medium", "Hard", "Challenge"};
  for (int i = 0; i < 4; ++i)
    text += FormatString(
                "\n//--------------- dance-single - %s ----------------\n#NOTES:\n     dance-single:\n"
                "     :\n     %s:\n     %d:\n     0.5,0.5,0.5,0.5,0.5:\n",
                kDifficulties[i], kDifficulties[i], 3 + 2 * i) +
            Pattern(random);
  return text;
}

void BM_SmFileStatements(benchmark::State& state) {
  const std::string text = SMText();
  SmFile file;
  for (auto _ : state) {
    file.Parse(text);
    benchmark::DoNotOptimize(file.GetStatements().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SmFileStatements);

void BM_LoadFromSMFile(benchmark::State& state) {
  BenchFolder folder;
  const std::string text = SMText();
  std::filesystem::create_directories(folder.Path() / "Bench Songs/Pack/Song");
  std::ofstream(folder.Path() / "Bench Songs/Pack/Song/song.sm", std::ios::binary) << text;
  std::ofstream(folder.Path() / "Bench Songs/Pack/Song/song.ogg", std::ios::binary) << "ogg";
  for (auto _ : state) {
    Song song;
    song.LoadFromSMFile("Bench Songs\\Pack\\Song\\song.sm");
    benchmark::DoNotOptimize(song.m_arraySteps.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadFromSMFile);

}  // namespace
