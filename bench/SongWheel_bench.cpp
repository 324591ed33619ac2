// The song wheel with a group of 500 songs (and of 5,000, a big pack): one move (BeforeSongChange and AfterSongChange,
// the in-place sort included) and, on its own, the preview start that the move's MSG_PLAY_PREVIEW makes in the next
// update (stopping the stream, opening the song's music, playing it). Both run on every held-key repeat, so both must
// fit well inside a frame. Runs from any folder: the generated data is read from the build's program folder; audio goes
// to SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/Kobaltrix.h"
#include "app/ScreenFactory.h"
#include "app/Services.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "menus/WindowSelectSong.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "support/BenchFolder.h"
#include "ui/WindowManager.h"

namespace {

// In a throwaway program folder, the services the wheel uses and iSongs songs in one group,
// all with a demo song's music, banner and background.
struct WheelBench {
  explicit WheelBench(int iSongs = 500) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ServiceOptions options;
    options.pDevice = &device;
    CreateServices(options);
    const Song* pDemo = GetGameState()->library.m_pSongs.at(0).get();
    for (int i = 0; i < iSongs; ++i) {
      auto pSong = std::make_unique<Song>();
      pSong->m_sGroupName = "Big Group";
      pSong->m_sTitle = "Song " + std::to_string((i * 7919) % iSongs);
      pSong->m_sMusicPath = pDemo->m_sMusicPath;
      pSong->m_sBannerPath = pDemo->m_sBannerPath;
      pSong->m_sBackgroundPath = pDemo->m_sBackgroundPath;
      pSong->m_BPMSegments.push_back({0, 100.0f + static_cast<float>(i % 97)});
      GetGameState()->library.m_pSongs.push_back(std::move(pSong));
    }
    auto pNewWheel = MakeScreen(ScreenName::SelectSong, *GetGameState());
    pWheel = static_cast<WindowSelectSong*>(pNewWheel.get());
    WINDOWMGR->SetNewWindow(std::move(pNewWheel));
    while (pWheel->GetGroup(pWheel->GetCurrentGroup()).m_sName != "Big Group") {
      pWheel->MenuDown();
      WINDOWMGR->Update(0.5f);
    }
  }
  ~WheelBench() { DestroyServices(true); }
  BenchFolder folder;
  RecordingDevice device;
  WindowSelectSong* pWheel = nullptr;
};

void BM_WheelMove(benchmark::State& state) {
  WheelBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.pWheel->MenuRight();
    state.PauseTiming();
    WINDOWMGR->ClearMessageQueue();  // the preview is measured on its own below
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WheelMove)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_WheelMoveInBPMOrder(benchmark::State& state) {
  WheelBench bench;
  bench.pWheel->HandleMessage(WindowSelectSong::MSG_NEXT_SORT);
  for (auto _ : state) {
    bench.pWheel->MenuRight();
    state.PauseTiming();
    WINDOWMGR->ClearMessageQueue();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WheelMoveInBPMOrder)->Unit(benchmark::kMicrosecond);

void BM_PreviewStart(benchmark::State& state) {
  WheelBench bench;
  for (auto _ : state) bench.pWheel->HandleMessage(WindowSelectSong::MSG_PLAY_PREVIEW);
}
BENCHMARK(BM_PreviewStart)->Unit(benchmark::kMicrosecond);

}  // namespace
