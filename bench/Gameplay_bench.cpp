// A whole gameplay frame (the update step and the render step) in versus mode on the densest
// single pattern of the demo songs, both players on it, nothing stepped and the fail rule off,
// so that every arrow, missed row, judgement and meter keeps being drawn. The song plays on the
// screen's clock (its music left out) at 64 frames a second; the screen is rebuilt, untimed,
// before the song would end. On the RecordingDevice, and on GLDevice when a display is there
// (run under xvfb-run). Runs from any folder: the generated data is read from the build's
// program folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Kobaltrix.h"
#include "app/ScreenFactory.h"
#include "app/Services.h"
#include "gameplay/WindowDancing.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "platform/PlatformWindow.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "support/BenchFolder.h"
#include "ui/WindowManager.h"

namespace {

constexpr float DT = 0.015625f;

// In a throwaway program folder, every service a play needs but input (its settings file is
// written there, not in the build's program folder).
struct BenchGame {
  explicit BenchGame(bool bGL) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ServiceOptions options;
    if (bGL) {
      bReady = window.Create("Kobaltrix benchmark", SCREEN_WIDTH, SCREEN_HEIGHT) &&
               window.GetGLSupport() == PlatformWindow::GL_SUPPORT_CORE_33;
      if (!bReady) return;
      options.pWindow = &window;
    } else {
      options.pDevice = &device;
    }
    CreateServices(options);
    ChooseDensestPattern();
  }
  ~BenchGame() { DestroyServices(true); }
  void ChooseDensestPattern() {
    int iMostRows = -1;
    for (const auto& pSong : GetGameState()->library.m_pSongs) {
      for (Steps& steps : pSong->m_arraySteps) {
        if (steps.m_NotesType != NOTES_TYPE_SINGLE || steps.GetNumTapRows() <= iMostRows) continue;
        iMostRows = steps.GetNumTapRows();
        song = *pSong;
        iPattern = static_cast<int>(&steps - pSong->m_arraySteps.data());
      }
    }
    song.m_sMusicPath.clear();
  }
  // A new play from the start (untimed by the caller).
  void StartPlay() {
    GetGameState()->selection.m_GameMode = GAME_MODE_VERSUS;
    GetGameState()->selection.m_SongOptions.m_FailType = FAIL_OFF;
    GetGameState()->selection.m_pCurrentSong = &song;
    GetGameState()->selection.m_pCurrentSteps[0] = GetGameState()->selection.m_pCurrentSteps[1] = &song.m_arraySteps[static_cast<size_t>(iPattern)];
    WINDOWMGR->ClearMessageQueue();
    WINDOWMGR->SetNewWindow(MakeScreen(ScreenName::Dancing, *GetGameState()));
    UpdateStep(0);  // destroys the screen before, if any
    fTime = 0;
  }

  BenchFolder folder;
  RecordingDevice device;
  PlatformWindow window;
  bool bReady = true;
  Song song;
  int iPattern = 0;
  float fTime = 0;
};

void RunFrames(benchmark::State& state, bool bGL) {
  BenchGame game(bGL);
  if (!game.bReady) {
    state.SkipWithError("no OpenGL 3.3 window (run under xvfb-run)");
    return;
  }
  game.StartPlay();
  for (auto _ : state) {
    if (game.fTime > 90.0f) {
      state.PauseTiming();
      game.StartPlay();
      state.ResumeTiming();
    }
    UpdateStep(DT);
    RenderStep();
    game.device.ClearStrips();
    game.fTime += DT;
  }
  state.counters["rows"] = game.song.m_arraySteps[static_cast<size_t>(game.iPattern)].GetNumTapRows();
}

void BM_GameplayFrameRecording(benchmark::State& state) { RunFrames(state, false); }
void BM_GameplayFrameGL(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_GameplayFrameRecording)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_GameplayFrameGL)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
