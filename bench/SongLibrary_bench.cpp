// The library scan over a generated library of 1,000 DWI songs in 10 groups, four patterns of
// about two minutes each, against merely reading the same files. Both run on a warm file cache.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "song/Song.h"
#include "song/SongLibrary.h"

namespace {

constexpr int kGroups = 10;
constexpr int kSongsPerGroup = 100;

// About two minutes at 140 BPM: 280 beats of eighth notes with sixteenth runs and a few holds.
std::string StepString(std::mt19937& random) {
  static const char kArrows[] = "12346789AB";
  std::string steps;
  for (int measure = 0; measure < 70; ++measure) {
    const int kind = static_cast<int>(random() % 8);
    if (kind == 0) {
      steps += "4!4 0 0 0 4 0 0 0";
    } else if (kind < 3) {
      steps += "(";
      for (int i = 0; i < 16; ++i) steps += kArrows[random() % 10];
      steps += ")";
    } else {
      for (int i = 0; i < 8; ++i) steps += i % 2 ? '0' : kArrows[random() % 10];
    }
    if (measure % 8 == 7) steps += "\r\n";
  }
  return steps;
}

std::string DWIText(int group, int song, std::mt19937& random) {
  std::string text = FormatString(
      "#TITLE:Generated Song %d-%d;\r\n#ARTIST:The Generators;\r\n"
      "#FILE:DWIs\\Group %d\\Song %03d.mp3;\r\n#BPM:140;\r\n#GAP:%d;\r\n"
      "#FREEZE:256=500,512=250;\r\n#CHANGEBPM:384=70,640=140;\r\n",
      group, song, group, song, 100 + song);
  const char* const kClasses[] = {"BASIC", "ANOTHER", "MANIAC"};
  for (int i = 0; i < 3; ++i)
    text += FormatString("#SINGLE:%s:%d:", kClasses[i], 3 + 3 * i) + StepString(random) + ";\r\n";
  text += "#DOUBLE:BASIC:4:" + StepString(random) + ":\r\n" + StepString(random) + ";\r\n";
  return text;
}

// The generated program folder, made once per run and removed at its end.
class Library {
 public:
  Library() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kobaltrix-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    m_Root = pattern;
    std::mt19937 random(5);
    for (int group = 0; group < kGroups; ++group) {
      const std::filesystem::path folder = m_Root / "DWIs" / FormatString("Group %d", group);
      std::filesystem::create_directories(folder);
      for (int song = 0; song < kSongsPerGroup; ++song) {
        const std::string name = FormatString("Song %03d", song);
        std::ofstream(folder / (name + ".dwi"), std::ios::binary) << DWIText(group, song, random);
        std::ofstream(folder / (name + ".mp3"), std::ios::binary) << std::string(4096, 'm');
        std::ofstream(folder / (name + ".png"), std::ios::binary) << std::string(2048, 'p');
        m_Files.push_back(folder / (name + ".dwi"));
      }
    }
    std::filesystem::current_path(m_Root);
  }
  ~Library() {
    std::error_code error;
    std::filesystem::current_path("/", error);
    std::filesystem::remove_all(m_Root, error);
  }
  const std::vector<std::filesystem::path>& Files() const { return m_Files; }

 private:
  std::filesystem::path m_Root;
  std::vector<std::filesystem::path> m_Files;
};

const Library& TheLibrary() {
  static const Library library;
  return library;
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = fopen("/proc/self/statm", "r")) {
    if (fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

void BM_ScanLibrary(benchmark::State& state) {
  TheLibrary();
  std::vector<Song*> songs;
  long resident = 0;
  for (auto _ : state) {
    const long before = ResidentBytes();
    LoadSongLibrary(songs);
    state.PauseTiming();
    resident = std::max(resident, ResidentBytes() - before);  // the first scan takes fresh pages
    if (songs.size() != kGroups * kSongsPerGroup) state.SkipWithError("songs missing");
    for (Song* pSong : songs) delete pSong;
    songs.clear();
    state.ResumeTiming();
  }
  state.counters["songs"] = kGroups * kSongsPerGroup;
  state.counters["resident_MB"] = static_cast<double>(resident) / (1024 * 1024);
  state.counters["grids_MB"] =
      static_cast<double>(kGroups * kSongsPerGroup * 4 * sizeof(Steps::m_TapRows)) / (1024 * 1024);
}
BENCHMARK(BM_ScanLibrary)->Unit(benchmark::kMillisecond);

void BM_ReadFilesOnly(benchmark::State& state) {
  const Library& library = TheLibrary();
  std::string text;
  for (auto _ : state) {
    size_t total = 0;
    for (const std::filesystem::path& file : library.Files()) {
      std::ifstream in(file, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      total += text.size();
    }
    benchmark::DoNotOptimize(total);
    state.counters["bytes"] = static_cast<double>(total);
  }
}
BENCHMARK(BM_ReadFilesOnly)->Unit(benchmark::kMillisecond);

}  // namespace
