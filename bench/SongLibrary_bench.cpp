// The library scan over generated libraries of 1,000 songs in 10 groups (DWI songs of four
// patterns, BMS songs of three files, about two minutes each), against merely reading the same
// files; and over 10,000 song folders (half SM and SSC files, half DWI files, four patterns of
// about two minutes each with 16ths, 24ths and holds, in 20 packs) on every core and on one,
// the resident memory per pattern the scan leaves, and the growth from a pack (and a DWI group)
// of 2,000 songs to one of 4,000. All run on a warm file cache; every scan frees its songs
// before the next. The libraries are generated once per run, each when first used.
#include <benchmark/benchmark.h>
#include <malloc.h>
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
#include "platform/FileSystem.h"
#include "song/Song.h"
#include "song/SongLibrary.h"
#include "song/Steps.h"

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

// --- Song folders ---------------------------------------------------------------------------

constexpr int kFolderSongs = 10000;  // half SM/SSC, half DWI
constexpr int kPacks = 20;

// The start of a PNG file up to its header chunk: all the song-folder search reads of it.
std::string PngHeader(uint32_t width, uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (uint32_t value : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
  bytes += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(64, '\0');
  return bytes;
}

// One SM measure of iColumns columns: eighths, 16ths or 24ths, with a hold now and then.
void SMMeasure(std::string& text, int iColumns, std::mt19937& random) {
  const int kLines[] = {8, 16, 24, 16};
  const int iLines = kLines[random() % 4];
  const bool bHold = random() % 6 == 0;
  const int iHoldColumn = static_cast<int>(random() % static_cast<unsigned>(iColumns));
  for (int line = 0; line < iLines; ++line) {
    std::string row(static_cast<size_t>(iColumns), '0');
    if (line % 2 == 0) row[random() % static_cast<unsigned>(iColumns)] = '1';
    if (bHold && line == 0) row[static_cast<size_t>(iHoldColumn)] = '2';
    if (bHold && line == iLines / 2) row[static_cast<size_t>(iHoldColumn)] = '3';
    text += row + "\n";
  }
}

// About two minutes at 140 BPM: 70 measures.
std::string SMNotes(int iColumns, std::mt19937& random) {
  std::string text;
  for (int measure = 0; measure < 70; ++measure) {
    if (measure > 0) text += ",\n";
    SMMeasure(text, iColumns, random);
  }
  return text + ";\n";
}

struct PatternInfo {
  const char* type;
  const char* difficulty;
  int columns, meter;
};
const PatternInfo kPatterns[] = {
    {"dance-single", "Easy", 4, 3},
    {"dance-single", "Medium", 4, 6},
    {"dance-single", "Hard", 4, 9},
    {"dance-double", "Medium", 8, 7},
};

std::string SongTags(int song) {
  return FormatString(
      "#TITLE:Folder Song %d;\n#ARTIST:The Generators;\n#MUSIC:song.ogg;\n#BANNER:bn.png;\n"
      "#BACKGROUND:bg.png;\n#OFFSET:-0.%03d;\n#BPMS:0.000=140.000,96.000=70.000,160.000=140.000;\n"
      "#STOPS:64.000=0.500;\n#SAMPLESTART:30.0;\n#SAMPLELENGTH:12.0;\n",
      song, song % 1000);
}

std::string SMText(int song, std::mt19937& random) {
  std::string text = SongTags(song);
  for (const PatternInfo& pattern : kPatterns)
    text += FormatString("#NOTES:\n     %s:\n     :\n     %s:\n     %d:\n     0,0,0,0,0:\n", pattern.type,
                         pattern.difficulty, pattern.meter) +
            SMNotes(pattern.columns, random);
  return text;
}

std::string SSCText(int song, std::mt19937& random) {
  std::string text = "#VERSION:0.83;\n" + SongTags(song);
  for (const PatternInfo& pattern : kPatterns)
    text += FormatString(
                "//---------------%s - ----------------\n#NOTEDATA:;\n#STEPSTYPE:%s;\n#DESCRIPTION:;\n"
                "#DIFFICULTY:%s;\n#METER:%d;\n#RADARVALUES:0,0,0,0,0;\n#NOTES:\n",
                pattern.type, pattern.type, pattern.difficulty, pattern.meter) +
            SMNotes(pattern.columns, random);
  return text;
}

// A DWI pattern of about two minutes at 140 BPM with 16ths, 24ths and holds.
std::string DWIFolderSteps(std::mt19937& random) {
  static const char kArrows[] = "12346789AB";
  std::string steps;
  for (int measure = 0; measure < 70; ++measure) {
    switch (random() % 4) {
      case 0: steps += "4!4 0 0 0 4 0 0 0"; break;
      case 1:
        steps += "(";
        for (int i = 0; i < 16; ++i) steps += i % 2 ? '0' : kArrows[random() % 10];
        steps += ")";
        break;
      case 2:
        steps += "[";
        for (int i = 0; i < 24; ++i) steps += i % 3 ? '0' : kArrows[random() % 10];
        steps += "]";
        break;
      default:
        for (int i = 0; i < 8; ++i) steps += i % 2 ? '0' : kArrows[random() % 10];
    }
    if (measure % 8 == 7) steps += "\r\n";
  }
  return steps;
}

std::string DWIFolderText(int song, std::mt19937& random) {
  std::string text = FormatString(
      "#TITLE:Folder Song %d;\r\n#ARTIST:The Generators;\r\n#FILE:song.ogg;\r\n#BPM:140;\r\n#GAP:%d;\r\n"
      "#FREEZE:256=500;\r\n#CHANGEBPM:384=70,640=140;\r\n",
      song, 100 + song % 1000);
  const char* const kClasses[] = {"BASIC", "ANOTHER", "MANIAC"};
  for (int i = 0; i < 3; ++i)
    text += FormatString("#SINGLE:%s:%d:", kClasses[i], 3 + 3 * i) + DWIFolderSteps(random) + ";\r\n";
  text += "#DOUBLE:ANOTHER:7:" + DWIFolderSteps(random) + ":\r\n" + DWIFolderSteps(random) + ";\r\n";
  return text;
}

// Generated song roots in a temporary folder, removed at the end of the run.
class FolderLibraries {
 public:
  enum Kind { SM_HALF, DWI_HALF, PACK_2000, PACK_4000, GROUP_2000, GROUP_4000, NUM_KINDS };

  FolderLibraries() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kobaltrix-bench-folders-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) abort();
    m_Root = pattern;
  }
  ~FolderLibraries() {
    std::error_code error;
    std::filesystem::remove_all(m_Root, error);
  }

  // The root of a library, generated on first use.
  std::string Root(Kind kind) {
    const std::filesystem::path root = m_Root / std::to_string(kind);
    if (!m_bMade[kind]) Make(kind, root);
    m_bMade[kind] = true;
    return root.string();
  }
  const std::vector<std::filesystem::path>& StepFiles(Kind kind) {
    Root(kind);
    return m_Files[kind];
  }

 private:
  void Make(Kind kind, const std::filesystem::path& root) {
    std::mt19937 random(11 + kind);
    const auto songFolder = [&](const std::string& sPack, int song) {
      return root / "Songs" / sPack / FormatString("Song %05d", song);
    };
    switch (kind) {
      case SM_HALF:
        for (int song = 0; song < kFolderSongs / 2; ++song) {
          const std::filesystem::path folder = songFolder(FormatString("SM Pack %02d", song % (kPacks / 2)), song);
          const bool bSsc = song % 2 == 0;
          Write(kind, folder / (bSsc ? "steps.ssc" : "steps.sm"), bSsc ? SSCText(song, random) : SMText(song, random));
          Assets(folder, true);
        }
        break;
      case DWI_HALF:
        for (int song = 0; song < kFolderSongs / 2; ++song) {
          const std::filesystem::path folder = songFolder(FormatString("DWI Pack %02d", song % (kPacks / 2)), song);
          Write(kind, folder / "steps.dwi", DWIFolderText(song, random));
          Assets(folder, false);
        }
        break;
      case PACK_2000:
      case PACK_4000:
        for (int song = 0; song < (kind == PACK_2000 ? 2000 : 4000); ++song) {
          const std::filesystem::path folder = songFolder("Big Pack", song);
          Write(kind, folder / "steps.dwi", DWIFolderText(song, random));
          Assets(folder, false);
        }
        break;
      case GROUP_2000:
      case GROUP_4000:
        for (int song = 0; song < (kind == GROUP_2000 ? 2000 : 4000); ++song) {
          const std::filesystem::path folder = root / "DWIs" / "Big Group";
          const std::string name = FormatString("Song %05d", song);
          Write(kind, folder / (name + ".dwi"), DWIFolderText(song, random));
          WriteFile(folder / (name + ".ogg"), std::string(4096, 'o'));
          WriteFile(folder / (name + ".png"), PngHeader(256, 80));
        }
        break;
      case NUM_KINDS: break;
    }
  }
  // The music, banner and background of a song folder; named by SM files, found by DWI ones.
  void Assets(const std::filesystem::path& folder, bool bNamed) {
    WriteFile(folder / "song.ogg", std::string(4096, 'o'));
    WriteFile(folder / (bNamed ? "bn.png" : "title.png"), PngHeader(256, 80));
    WriteFile(folder / (bNamed ? "bg.png" : "picture.png"), PngHeader(640, 480));
  }
  void Write(Kind kind, const std::filesystem::path& path, const std::string& text) {
    WriteFile(path, text);
    m_Files[kind].push_back(path);
  }
  static void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  std::filesystem::path m_Root;
  bool m_bMade[NUM_KINDS] = {};
  std::vector<std::filesystem::path> m_Files[NUM_KINDS];
};

FolderLibraries& Folders() {
  static FolderLibraries libraries;
  return libraries;
}

// The roots of a measured library: the whole 10,000 songs, or their DWI half alone.
enum FolderSet { FOLDERS_ALL, FOLDERS_DWI };

std::vector<std::string> FolderRoots(FolderSet set) {
  std::vector<std::string> roots;
  if (set == FOLDERS_ALL) roots.push_back(Folders().Root(FolderLibraries::SM_HALF));
  roots.push_back(Folders().Root(FolderLibraries::DWI_HALF));
  return roots;
}

// One scan of the roots with iThreads threads (0: every core), its songs freed untimed.
void ScanRoots(benchmark::State& state, const std::vector<std::string>& roots, int iThreads) {
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  SongScanOptions options;
  options.iThreads = iThreads;
  std::vector<std::unique_ptr<Song>> songs;
  LoadSongLibrary(songs, roots, options);  // warms the file cache
  songs.clear();
  size_t loaded = 0, notRead = 0;
  for (auto _ : state) {
    notRead = LoadSongLibrary(songs, roots, options).size();
    state.PauseTiming();
    loaded = songs.size();
    songs.clear();
    state.ResumeTiming();
  }
  state.counters["songs"] = static_cast<double>(loaded);
  state.counters["not_read"] = static_cast<double>(notRead);
}

void BM_ScanSongFolders(benchmark::State& state, FolderSet set) {
  ScanRoots(state, FolderRoots(set), static_cast<int>(state.range(0)));
}
// Arg: the threads; 0 is every core.
BENCHMARK_CAPTURE(BM_ScanSongFolders, All, FOLDERS_ALL)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScanSongFolders, DWIOnly, FOLDERS_DWI)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What one thread merely reading the same step files, whole, costs.
void BM_ReadSongFolderFiles(benchmark::State& state, FolderSet set) {
  std::vector<std::filesystem::path> files = Folders().StepFiles(FolderLibraries::DWI_HALF);
  if (set == FOLDERS_ALL) {
    const auto& sm = Folders().StepFiles(FolderLibraries::SM_HALF);
    files.insert(files.end(), sm.begin(), sm.end());
  }
  std::string text;
  size_t total = 0;
  for (auto _ : state) {
    total = 0;
    for (const std::filesystem::path& file : files) {
      if (!ReadWholeFile(file.string(), text)) state.SkipWithError("a step file cannot be read");
      total += text.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["bytes"] = static_cast<double>(total);
}
BENCHMARK_CAPTURE(BM_ReadSongFolderFiles, All, FOLDERS_ALL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSongFolderFiles, DWIOnly, FOLDERS_DWI)->Unit(benchmark::kMillisecond);

// The heap in use (every arena, and the blocks malloc maps on its own).
double HeapBytesInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// What the songs of one scan keep, per pattern (the songs' own texts and lists included): the
// growth of the heap in use and of the resident set from before the scan to after it, the
// scan's own scratch freed. The resident figure is only meaningful as the process's first scan
// (run this benchmark alone): later scans reuse pages earlier ones freed.
void BM_ResidentPerPattern(benchmark::State& state, FolderSet set) {
  const std::vector<std::string> roots = FolderRoots(set);
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  double residentKB = 0, heapKB = 0;
  size_t patterns = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<Song>> songs;
    const long before = ResidentBytes();
    const double heapBefore = HeapBytesInUse();
    LoadSongLibrary(songs, roots);
    const long after = ResidentBytes();
    const double heapAfter = HeapBytesInUse();
    state.PauseTiming();
    patterns = 0;
    for (const auto& pSong : songs) patterns += pSong->m_arraySteps.size();
    if (patterns > 0) {
      residentKB = static_cast<double>(after - before) / 1024.0 / static_cast<double>(patterns);
      heapKB = (heapAfter - heapBefore) / 1024.0 / static_cast<double>(patterns);
    }
    songs.clear();
    state.ResumeTiming();
  }
  state.counters["patterns"] = static_cast<double>(patterns);
  state.counters["resident_KB_per_pattern"] = residentKB;
  state.counters["heap_KB_per_pattern"] = heapKB;
}
BENCHMARK_CAPTURE(BM_ResidentPerPattern, All, FOLDERS_ALL)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ResidentPerPattern, DWIOnly, FOLDERS_DWI)->Iterations(1)->Unit(benchmark::kMillisecond);

// Growth: one pack of song folders, or one DWI group, of 2,000 and of 4,000 songs, on one
// thread so that only the work itself grows.
void BM_ScanOnePack(benchmark::State& state) {
  ScanRoots(state, {Folders().Root(static_cast<FolderLibraries::Kind>(state.range(0)))}, 1);
}
BENCHMARK(BM_ScanOnePack)
    ->ArgName("library")
    ->Arg(FolderLibraries::PACK_2000)
    ->Arg(FolderLibraries::PACK_4000)
    ->Arg(FolderLibraries::GROUP_2000)
    ->Arg(FolderLibraries::GROUP_4000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
