// From Load + Play of a five-minute MP3 to its first frames reaching the mixer, on SDL's dummy
// driver (or the driver SDL_AUDIODRIVER names). Two figures: until the decoder thread has put the
// first frames in front of the mixer (the next callback mixes them), and until the position
// moves, which also waits for the device's own callbacks.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "sound/TarnSound.h"

namespace {

const std::filesystem::path& FiveMinuteMp3() {
  static const std::filesystem::path path = [] {
    const auto file = std::filesystem::temp_directory_path() / "kobaltrix-bench-five-minutes.mp3";
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    std::vector<float> second(2 * 44100);
    for (int s = 0; s < 300; ++s) {
      for (int i = 0; i < 44100; ++i)
        second[2 * i] = second[2 * i + 1] = 0.3f * static_cast<float>(std::sin(2 * M_PI * (220 + s) * i / 44100.0));
      sf_writef_float(out, second.data(), 44100);
    }
    sf_close(out);
    return file;
  }();
  return path;
}

template <typename Ready>
void LoadPlayUntil(benchmark::State& state, Ready ready) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string path = FiveMinuteMp3().string();
  TarnSound sound;
  AUDIO = &sound;
  for (auto _ : state) {
    const HSTREAM stream = sound.LoadStream(path);
    sound.PlayStream(stream);
    while (!ready(sound, stream)) {
    }
    state.PauseTiming();
    sound.UnloadStream(stream);
    state.ResumeTiming();
  }
  AUDIO = nullptr;
}

void BM_LoadPlayUntilFramesReachTheMixer(benchmark::State& state) {
  LoadPlayUntil(state, [](TarnSound& sound, HSTREAM s) { return sound.GetStreamBufferedSeconds(s) > 0; });
}
BENCHMARK(BM_LoadPlayUntilFramesReachTheMixer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadPlayUntilThePositionMoves(benchmark::State& state) {
  LoadPlayUntil(state, [](TarnSound& sound, HSTREAM s) { return sound.GetStreamPositionSeconds(s) > 0; });
}
BENCHMARK(BM_LoadPlayUntilThePositionMoves)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
