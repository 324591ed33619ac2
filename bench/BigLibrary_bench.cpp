// A big library with pictures on the song wheel, as the game runs it: the picture cache with its
// worker thread, the frame's update and drawing on a recording device (which keeps every
// texture's pixels, as a software OpenGL does). Each song has a banner (256 x 80) and a
// background (640 x 480) of its own, in packs of 2,000 songs.
//  - BM_CautionToWheel: from the caution screen's end to the wheel's first drawn frame.
//  - BM_ResultsToWheel: the same for a wheel made again after a play (pictures cached).
//  - BM_WheelScroll: one move right and the frame after it while scrolling at full speed; the
//    counter max_frame_ms is the longest such frame.
//  - BM_ResidentMemory: resident memory with the wheel shown, and after scrolling through every
//    song of every pack (rss_MB_*), with the demo songs alone at 0 songs; above_demo_MB is the
//    scrolled figure less the resident memory before the songs were added (the game with its
//    demo songs and no wheel); compare rss_MB_scrolled with the demo run's for the wheel's part.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "app/Kobaltrix.h"
#include "app/ScreenFactory.h"
#include "app/Services.h"
#include "graphics/PictureCache.h"
#include "graphics/RecordingDevice.h"
#include "graphics/TarnScreen.h"
#include "menus/WindowSelectSong.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "support/BenchFolder.h"
#include "support/PictureFiles.h"
#include "support/ResidentMemory.h"
#include "ui/WindowManager.h"

namespace {

const int kPackSize = 2000;
const float kFrameSeconds = 1.0f / 60;

// The pictures of iSongs songs, written once per run into the temporary folder and kept for the
// other benchmarks of the run (each picture a colour of its own, so none is shared).
std::filesystem::path PictureFolder(int iSongs) {
  static std::filesystem::path folder = std::filesystem::temp_directory_path() / "kobaltrix_biglib_pictures";
  static int iWritten = 0;
  if (iWritten == 0) std::filesystem::create_directories(folder);
  for (; iWritten < iSongs; ++iWritten) {
    const uint8_t r = static_cast<uint8_t>(iWritten), g = static_cast<uint8_t>(iWritten >> 8);
    for (const auto& [sPrefix, iWidth, iHeight] :
         {std::tuple{"bn", 256, 80}, std::tuple{"bg", 640, 480}}) {
      FILE* pFile = fopen((folder / (sPrefix + std::to_string(iWritten) + ".png")).c_str(), "wb");
      const std::string png = MakeSolidPng(iWidth, iHeight, r, g, 128, 255);
      fwrite(png.data(), 1, png.size(), pFile);
      fclose(pFile);
    }
  }
  return folder;
}

struct BigWheel {
  explicit BigWheel(int iSongs) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path pictures = PictureFolder(iSongs);
    std::filesystem::create_directory_symlink(pictures, folder.Path() / "BigLib");
    ServiceOptions options;
    options.pDevice = &device;
    options.bPictureCache = true;
    CreateServices(options);
    fDemoResidentMB = ResidentMegabytes();
    const Song* pDemo = GetGameState()->library.m_pSongs.at(0).get();
    for (int i = 0; i < iSongs; ++i) {
      auto pSong = std::make_unique<Song>();
      pSong->m_sGroupName = "Pack " + std::to_string(i / kPackSize);
      pSong->m_sTitle = "Song " + std::to_string((i * 7919) % iSongs);
      pSong->m_sMusicPath = pDemo->m_sMusicPath;
      pSong->m_sBannerPath = "BigLib\\bn" + std::to_string(i) + ".png";
      pSong->m_sBackgroundPath = "BigLib\\bg" + std::to_string(i) + ".png";
      pSong->m_BPMSegments.push_back({0, 100.0f + static_cast<float>(i % 97)});
      GetGameState()->library.m_pSongs.push_back(std::move(pSong));
    }
  }
  ~BigWheel() { DestroyServices(true); }

  // The wheel made and shown, and its first frame drawn.
  void ShowWheel() {
    WINDOWMGR->SetNewWindow(MakeScreen(ScreenName::SelectSong, *GetGameState()));
    Frame();
  }
  WindowSelectSong* Wheel() { return static_cast<WindowSelectSong*>(WINDOWMGR->GetTopWindow()); }
  // One frame: update, drawing, the picture cache's uploads.
  void Frame() {
    UpdateStep(kFrameSeconds);
    RenderStep();
    device.ClearStrips();  // the recording device keeps every strip otherwise
  }
  // Every song of every pack passes the middle of the wheel, a frame each, the worker given the
  // time a scroll at full speed gives it (it is waited for every 8 moves).
  void ScrollThroughAll() {
    for (int iGroup = 0; iGroup < Wheel()->GetNumGroups(); ++iGroup) {
      const int iSongs = static_cast<int>(Wheel()->GetGroup(Wheel()->GetCurrentGroup()).m_Items.size());
      for (int i = 0; i < iSongs; ++i) {
        Wheel()->MenuRight();
        WINDOWMGR->ClearMessageQueue();  // no preview music
        Frame();
        if (i % 8 == 0) PICTURES->WaitForLoader();
      }
      Wheel()->HandleMessage(WindowSelectSong::MSG_NEXT_GROUP);
      WINDOWMGR->ClearMessageQueue();
    }
  }

  BenchFolder folder;
  RecordingDevice device;
  double fDemoResidentMB = 0;
};

void BM_CautionToWheel(benchmark::State& state) {
  BigWheel bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.ShowWheel();
    state.PauseTiming();
    WINDOWMGR->SetNewWindow(MakeScreen(ScreenName::Caution, *GetGameState()));
    bench.Frame();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CautionToWheel)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResultsToWheel(benchmark::State& state) {
  BigWheel bench(static_cast<int>(state.range(0)));
  bench.ShowWheel();
  for (int i = 0; i < 30; ++i) bench.Frame();  // the wheel's pictures are in the cache
  for (auto _ : state) {
    state.PauseTiming();
    WINDOWMGR->SetNewWindow(MakeScreen(ScreenName::Caution, *GetGameState()));  // in the results' place
    bench.Frame();
    state.ResumeTiming();
    bench.ShowWheel();
  }
}
BENCHMARK(BM_ResultsToWheel)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WheelScroll(benchmark::State& state) {
  BigWheel bench(static_cast<int>(state.range(0)));
  bench.ShowWheel();
  double fLongest = 0, fSecond = 0;
  int iFrame = 0, iLongest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    bench.Wheel()->MenuRight();
    WINDOWMGR->ClearMessageQueue();
    bench.Frame();
    const double fMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (fMs > fLongest) {
      fSecond = fLongest;
      fLongest = fMs;
      iLongest = iFrame;
    } else {
      fSecond = std::max(fSecond, fMs);
    }
    ++iFrame;
  }
  state.counters["max_frame_ms"] = fLongest;
  state.counters["max_frame_at"] = iLongest;
  state.counters["second_frame_ms"] = fSecond;
}
BENCHMARK(BM_WheelScroll)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BM_ResidentMemory(benchmark::State& state) {
  PictureCache::SetBudgetBytes(static_cast<size_t>(state.range(1)) << 20);
  BigWheel bench(static_cast<int>(state.range(0)));
  PictureCache::SetBudgetBytes(static_cast<size_t>(state.range(1)) << 20);  // over the settings' value
  for (auto _ : state) {
    bench.ShowWheel();
    state.counters["rss_MB_demo"] = bench.fDemoResidentMB;
    state.counters["rss_MB_wheel"] = ResidentMegabytes();
    if (state.range(0) > 0) bench.ScrollThroughAll();
    state.counters["rss_MB_scrolled"] = ResidentMegabytes();
    state.counters["above_demo_MB"] = ResidentMegabytes() - bench.fDemoResidentMB;
    state.counters["pictures_MB"] = static_cast<double>(PICTURES->GetBytesHeld()) / (1 << 20);
  }
}
// Songs, and the picture budget in megabytes (256 the setting's default). Run each on its own
// (--benchmark_filter): resident memory is not given back between benchmarks of one run.
BENCHMARK(BM_ResidentMemory)->Args({0, 256})->Args({2000, 256})->Args({20000, 256})->Args({20000, 64})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
