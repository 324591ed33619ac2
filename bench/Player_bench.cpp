// One frame of a player (Update and Draw) on the recording device, for a dense double pattern:
// sixteenth notes on all eight columns and a two-beat hold every four beats in every column,
// nothing stepped, so every arrow and hold stays on the field. Speeds x1 and x8. Runs from any
// folder: the generated data is read from the build's program folder.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Services.h"
#include "gameplay/Player.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "state/GameState.h"
#include "support/BenchFolder.h"

namespace {

// In a throwaway program folder, the screen, the texture cache and a game context in double
// mode (its settings file is written there, not in the build's program folder).
struct PlayerBench {
  PlayerBench() {
    ServiceOptions options;
    options.pDevice = &device;
    options.bWindowManager = false;
    options.bSound = false;
    options.bLoadSongs = false;
    CreateServices(options);
    GetGameState()->selection.m_GameMode = GAME_MODE_DOUBLE;
  }
  ~PlayerBench() { DestroyServices(true); }
  BenchFolder folder;
  RecordingDevice device;
};

std::unique_ptr<Steps> DenseDoublePattern() {
  auto steps = std::make_unique<Steps>();
  steps->m_NotesType = NOTES_TYPE_DOUBLE;
  const int kSixteenth = ROWS_PER_BEAT / 4;
  for (int row = 0; row < 500 * ROWS_PER_BEAT; row += kSixteenth)
    steps->m_TapRows.Add(row, 1 | 4 | 8 | 32 | 64 | 256 | 512 | 2048);
  const int bits[] = {1, 4, 8, 32, 64, 256, 512, 2048};
  for (int start = 0; start < 500 * ROWS_PER_BEAT; start += 4 * ROWS_PER_BEAT)
    for (int i = 0; i < 8; ++i)
      steps->m_HoldNotes.push_back({bits[i], start + kSixteenth * i, start + kSixteenth * i + 2 * ROWS_PER_BEAT});
  return steps;
}

void BM_PlayerFrame(benchmark::State& state) {
  PlayerBench bench;
  auto steps = DenseDoublePattern();
  PlayerOptions options;
  options.m_fSpeed = static_cast<float>(state.range(0));
  auto player = std::make_unique<Player>(options, 0, GetGameState()->selection.m_GameMode, &GetGameState()->settings.m_InputMapping);
  player->Load(*steps, false, false);
  player->SetX(320);
  float fBeat = 8;
  for (auto _ : state) {
    player->Update(0.02f, fBeat, 0.625f);
    bench.device.ClearStrips();
    player->Draw();
    fBeat += 0.05f;  // 150 BPM at 50 frames a second
    if (fBeat > 480) fBeat = 8;
  }
  state.counters["strips"] = static_cast<double>(bench.device.GetStrips().size());
}
BENCHMARK(BM_PlayerFrame)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
