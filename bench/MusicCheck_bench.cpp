// What the library scan's check of each song's music (SoundDecoder::CanDecode: the file opens
// and its first tenth of a second decodes) costs: per file, for the demo library's OGG and MP3
// music, and the whole demo library's scan with and without the check, on every core. Warm file
// cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Utils.h"
#include "song/Song.h"
#include "song/SongLibrary.h"
#include "sound/SoundDecoder.h"
#include "support/BenchFolder.h"

namespace {

const char* const kMusic[] = {"DWIs\\Kobaltrix Demo\\Neon Circuit\\Neon Circuit.ogg",
                              "DWIs\\Kobaltrix Demo\\Neon Circuit\\Neon Circuit.mp3"};

void BM_CanDecode(benchmark::State& state) {
  BenchFolder folder;
  const std::string path = kMusic[state.range(0)];
  std::string sReason;
  for (auto _ : state)
    if (!SoundDecoder::CanDecode(path, sReason)) state.SkipWithError(sReason.c_str());
  state.SetLabel(state.range(0) == 0 ? "ogg" : "mp3");
}
BENCHMARK(BM_CanDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DemoLibraryScan(benchmark::State& state) {
  BenchFolder folder;
  SongScanOptions options;
  if (state.range(0) == 1)
    options.check = [](const Song& song, std::string& sReason) {
      return !song.HasMusicFile() || SoundDecoder::CanDecode(song.GetMusicPath(), sReason);
    };
  size_t iSongs = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<Song>> songs;
    LoadSongLibrary(songs, {""}, options);
    iSongs = songs.size();
  }
  state.SetLabel(FormatString("%zu songs, %s", iSongs, state.range(0) == 1 ? "music checked" : "no check"));
}
BENCHMARK(BM_DemoLibraryScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
