// The library scan over generated libraries of 1,000 songs in 10 groups (DWI songs of four
// patterns, BMS songs of three files, about two minutes each), against merely reading the same
// files. All run on a warm file cache; every scan frees its songs before the next.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/Utils.h"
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

// One BMS file of a song: the shared header, then about 60 measures of notes on four channels
// with a few holds (a column on every 32nd).
std::string BMSText(int group, int song, int pattern, std::mt19937& random) {
  const char* const kTitles[] = {"basic", "another", "maniac"};
  std::string text = FormatString(
      "#PLAYER 1\r\n#GENRE Generated\r\n#TITLE Generated Song %d-%d <%s>\r\n"
      "#ARTIST The Generators\r\n#BPM 140\r\n#PLAYLEVEL %d\r\n#WAV99 song.ogg\r\n"
      "#BackBMP back.png\r\n\r\n#00001:00000001\r\n#00203:8C\r\n",
      group, song, kTitles[pattern], 3 + 3 * pattern);
  for (int measure = 1; measure <= 60; ++measure) {
    for (int channel : {11, 13, 14, 16}) {
      std::string pairs;
      const bool bHold = random() % 40 == 0;
      for (int k = 0; k < 16; ++k) pairs += bHold ? "0101" : (random() % 4 == 0 ? "0100" : "0000");
      text += FormatString("#%03d%02d:", measure, channel) + pairs + "\r\n";
    }
  }
  return text;
}

// The generated program folder, made once per run and removed at its end.
enum LibraryKind { LIBRARY_DWI, LIBRARY_BMS };

class Library {
 public:
  explicit Library(LibraryKind kind) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kobaltrix-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    m_Root = pattern;
    std::mt19937 random(5);
    for (int group = 0; group < kGroups; ++group) {
      const std::string sGroup = FormatString("Group %d", group);
      for (int song = 0; song < kSongsPerGroup; ++song) {
        const std::string name = FormatString("Song %03d", song);
        if (kind == LIBRARY_DWI) {
          const std::filesystem::path folder = m_Root / "DWIs" / sGroup;
          Write(folder / (name + ".dwi"), DWIText(group, song, random), true);
          Write(folder / (name + ".mp3"), std::string(4096, 'm'), false);
          Write(folder / (name + ".png"), std::string(2048, 'p'), false);
        } else {
          const std::filesystem::path folder = m_Root / "BMSs" / sGroup / name;
          for (int file = 0; file < 3; ++file)
            Write(folder / FormatString("%d.bms", file), BMSText(group, song, file, random), true);
          Write(folder / "Song.ogg", std::string(4096, 'o'), false);
          Write(folder / "Back.png", std::string(8192, 'b'), false);
          Write(folder / "Banner.png", std::string(2048, 'p'), false);
        }
      }
    }
  }
  ~Library() {
    std::error_code error;
    std::filesystem::remove_all(m_Root, error);
  }
  const std::filesystem::path& Root() const { return m_Root; }
  const std::vector<std::filesystem::path>& SongFiles() const { return m_Files; }

 private:
  void Write(const std::filesystem::path& path, const std::string& text, bool bSongFile) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    if (bSongFile) m_Files.push_back(path);
  }

  std::filesystem::path m_Root;
  std::vector<std::filesystem::path> m_Files;
};

const Library& TheLibrary(LibraryKind kind) {
  static const Library dwi(LIBRARY_DWI);
  static const Library bms(LIBRARY_BMS);
  const Library& library = kind == LIBRARY_DWI ? dwi : bms;
  std::filesystem::current_path(library.Root());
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

void BM_ScanLibrary(benchmark::State& state, LibraryKind kind) {
  TheLibrary(kind);
  std::vector<std::unique_ptr<Song>> songs;
  static long resident[2] = {};           // the first scan of the process takes fresh pages; keep its cost
  size_t patterns = 0, patternBytes = 0;  // the heap bytes of their rows and holds
  for (auto _ : state) {
    const long before = ResidentBytes();
    LoadSongLibrary(songs);
    state.PauseTiming();
    resident[kind] = std::max(resident[kind], ResidentBytes() - before);
    if (songs.size() != kGroups * kSongsPerGroup) state.SkipWithError("songs missing");
    patterns = patternBytes = 0;
    for (const auto& pSong : songs) {
      patterns += pSong->m_arraySteps.size();
      for (const Steps& steps : pSong->m_arraySteps)
        patternBytes += steps.m_TapRows.MemoryBytes() + steps.m_HoldNotes.capacity() * sizeof(HoldNote);
    }
    songs.clear();
    state.ResumeTiming();
  }
  state.counters["songs"] = kGroups * kSongsPerGroup;
  state.counters["resident_MB"] = static_cast<double>(resident[kind]) / (1024 * 1024);
  state.counters["pattern_bytes"] =
      static_cast<double>(patternBytes) / static_cast<double>(std::max<size_t>(patterns, 1));
}
BENCHMARK_CAPTURE(BM_ScanLibrary, DWI, LIBRARY_DWI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanLibrary, BMS, LIBRARY_BMS)->Unit(benchmark::kMillisecond);

void BM_ReadFilesOnly(benchmark::State& state, LibraryKind kind) {
  const Library& library = TheLibrary(kind);
  std::string text;
  for (auto _ : state) {
    size_t total = 0;
    for (const std::filesystem::path& file : library.SongFiles()) {
      std::ifstream in(file, std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      total += text.size();
    }
    benchmark::DoNotOptimize(total);
    state.counters["bytes"] = static_cast<double>(total);
  }
}
BENCHMARK_CAPTURE(BM_ReadFilesOnly, DWI, LIBRARY_DWI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFilesOnly, BMS, LIBRARY_BMS)->Unit(benchmark::kMillisecond);

}  // namespace
