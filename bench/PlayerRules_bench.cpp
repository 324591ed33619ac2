// A press of the rules of play on two-minute single patterns of sixteenths, each row pressed at
// its beat: one arrow a row (each press completes its row at once); four arrows a row (the
// first presses of a row pass on through the window); the same with a window that reaches far
// beyond the song (an absurd tempo). The rules are set up anew, untimed, when the song is
// through.
#include <benchmark/benchmark.h>

#include <memory>

#include "gameplay/PlayerRules.h"

namespace {

struct QuietListener : PlayerRules::Listener {
  void OnColumnStepped(int) override {}
  void OnColumnFlash(int, StepGrade) override {}
  void OnHoldHeld(int) override {}
  bool IsColumnPressed(int) override { return true; }
};

constexpr int kBeats = 300;  // two minutes at 150 BPM

Steps SixteenthsOnEveryColumn() {
  Steps steps;
  for (int i = 0; i < kBeats * 4; ++i) steps.m_TapRows.Add(BeatToRow(static_cast<float>(i) * 0.25f), 1 | 4 | 8 | 32);
  return steps;
}

// The same rows with one arrow each, the columns in turn: each press completes its row.
Steps SixteenthsOneArrowEach() {
  Steps steps;
  const uint32_t kColumns[] = {1, 4, 8, 32};
  for (int i = 0; i < kBeats * 4; ++i) steps.m_TapRows.Add(BeatToRow(static_cast<float>(i) * 0.25f), kColumns[i % 4]);
  return steps;
}

void PressSingles(benchmark::State& state) {
  const Steps steps = SixteenthsOneArrowEach();
  QuietListener listener;
  std::unique_ptr<PlayerRules> rules;
  int iPress = 0;
  const int kColumns[] = {1, 4, 8, 32};
  for (auto _ : state) {
    if (iPress % (kBeats * 4) == 0) {
      state.PauseTiming();
      rules = std::make_unique<PlayerRules>(PlayerOptions{}, GAME_MODE_SINGLE, listener);
      rules->Load(steps, false, false);
      state.ResumeTiming();
    }
    rules->Step(static_cast<float>(iPress % (kBeats * 4)) * 0.25f + 0.01f, kColumns[iPress % 4], 0.5f);
    ++iPress;
  }
}
BENCHMARK(PressSingles);

void Press(benchmark::State& state, float fWindow) {
  const Steps steps = SixteenthsOnEveryColumn();
  QuietListener listener;
  std::unique_ptr<PlayerRules> rules;
  int iPress = 0;
  const int kColumns[] = {1, 4, 8, 32};
  for (auto _ : state) {
    if (iPress % (kBeats * 16) == 0) {
      state.PauseTiming();
      rules = std::make_unique<PlayerRules>(PlayerOptions{}, GAME_MODE_SINGLE, listener);
      rules->Load(steps, false, false);
      state.ResumeTiming();
    }
    const float fBeat = static_cast<float>(iPress / 4 % (kBeats * 4)) * 0.25f + 0.01f;
    rules->Step(fBeat, kColumns[iPress % 4], fWindow);
    ++iPress;
  }
}
BENCHMARK_CAPTURE(Press, Window, 0.5f);
BENCHMARK_CAPTURE(Press, HugeWindow, 3e8f);

}  // namespace
