// The gameplay and results screens drawn through GLDevice under Xvfb: a frame of each is read
// back and a few landmarks are checked. With KOBALTRIX_FRAME_DIR set, the frames are also saved
// there as PNG files to look at.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <png.h>
#include <memory>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/WindowDancing.h"
#include "gameplay/WindowResults.h"
#include "state/GameState.h"
#include "song/ScoreBook.h"
#include "song/Song.h"
#include "support/PictureFiles.h"
#include "support/ScreenHarness.h"
#include "support/TestSupport.h"
#include "ui/WindowManager.h"

namespace {

struct Frame {
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  // The mean of red, green and blue at (x, y).
  int Brightness(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return (p[0] + p[1] + p[2]) / 3;
  }
  // The mean of one channel (0 red, 1 green, 2 blue) over a box around (x, y).
  int Mean(int channel, int x, int y, int half) const {
    int sum = 0, count = 0;
    for (int j = y - half; j <= y + half; ++j)
      for (int i = x - half; i <= x + half; ++i, ++count)
        sum += pixels[(static_cast<size_t>(j) * width + i) * 4 + channel];
    return sum / count;
  }
  void SaveIfAsked(const char* sName) const {
    const char* sDir = std::getenv("KOBALTRIX_FRAME_DIR");
    if (sDir == nullptr) return;
    TempFolder unused;
    std::vector<uint8_t> opaque = pixels;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    const std::string png = MakePng(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, opaque);
    FILE* pFile = std::fopen((std::filesystem::path(sDir) / sName).c_str(), "wb");
    if (pFile == nullptr) return;
    std::fwrite(png.data(), 1, png.size(), pFile);
    std::fclose(pFile);
  }
};

Frame Render(ScreenHarness& harness) {
  Frame frame;
  frame.pixels = harness.RenderAndReadFrame(frame.width, frame.height);
  return frame;
}

TEST(GameplayGL, PlayFieldWithJudgementComboLifeMeterAndScore) {
  ScreenHarness harness(true, HARNESS_GL);
  Song* pSong = nullptr;
  for (const auto& p : TestState().library.m_pSongs)
    if (p->GetTitle() == "Neon Circuit") pSong = p.get();
  ASSERT_NE(pSong, nullptr);
  Song song = *pSong;
  song.m_sMusicPath.clear();  // the screen's clock: the frame is the same on every run
  TestState().selection.m_GameMode = GAME_MODE_VERSUS;
  TestState().selection.m_pCurrentSong = &song;
  std::vector<Steps*> patterns;
  song.GetStepsForGameMode(GAME_MODE_VERSUS, patterns);
  ASSERT_GE(patterns.size(), 2u);
  TestState().selection.m_pCurrentSteps[0] = patterns[0];
  TestState().selection.m_pCurrentSteps[1] = patterns[1];
  auto* pScreen = MakeScreenOf<WindowDancing>(ScreenName::Dancing).release();
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
  // Every row of player 1 stepped on its beat until 10 s, so the combo and life have grown.
  const float dt = 0.03125f;
  float t = 0;
  const std::vector<PlayRow>& rows = pScreen->GetPlayer(0).GetRules().GetRows();
  size_t iNextRow = 0;
  while (t < 10.0f) {
    float fBeat = 0, fBPS = 0;
    song.GetBeatAndBPSAtTime(t + 2 * dt, fBeat, fBPS);
    for (; iNextRow < rows.size() && RowToBeat(rows[iNextRow].iRow) < fBeat; ++iNextRow) {
      const uint32_t bits = rows[iNextRow].taps;
      if (bits & 1) harness.TapKey(SDL_SCANCODE_LEFT);
      if (bits & 4) harness.TapKey(SDL_SCANCODE_DOWN);
      if (bits & 8) harness.TapKey(SDL_SCANCODE_UP);
      if (bits & 32) harness.TapKey(SDL_SCANCODE_RIGHT);
    }
    harness.RunFrames(1, dt);
    t += dt;
  }
  EXPECT_GT(pScreen->GetPlayer(0).GetRules().GetCombo(), 4);
  const Frame frame = Render(harness);
  ASSERT_EQ(frame.width, 640);
  frame.SaveIfAsked("gameplay.png");
  EXPECT_GT(frame.Brightness(30, 30), 150) << "the life meter's light rim";
  EXPECT_GT(frame.Mean(0, 60, 222, 12), frame.Mean(2, 60, 222, 12) + 40) << "a golden PERFECT";
}

// At 1.5 s the READY copies have met over the uncovered field; the background is still covered.
TEST(GameplayGL, ReadyWordOverTheFieldDuringTheIntro) {
  ScreenHarness harness(true, HARNESS_GL);
  Song song = *TestState().library.m_pSongs.at(0);
  song.m_sMusicPath.clear();
  TestState().selection.m_GameMode = GAME_MODE_SINGLE;
  TestState().selection.m_pCurrentSong = &song;
  std::vector<Steps*> patterns;
  song.GetStepsForGameMode(GAME_MODE_SINGLE, patterns);
  ASSERT_FALSE(patterns.empty());
  TestState().selection.m_pCurrentSteps[0] = patterns[0];
  TestState().selection.m_pCurrentSteps[1] = nullptr;
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowDancing>(ScreenName::Dancing));
  harness.RunFor(1.5f);
  const Frame frame = Render(harness);
  ASSERT_EQ(frame.width, 640);
  frame.SaveIfAsked("ready.png");
  EXPECT_LT(frame.Brightness(600, 300), 10) << "the background, still behind the back transition";
  EXPECT_GT(frame.Mean(2, 320, 225, 6), 120) << "the cobalt READY";
}

TEST(GameplayGL, ResultsWithTwoColumns) {
  ScreenHarness harness(false, HARNESS_GL);
  Steps steps;
  for (int r = 0; r < 100; ++r) steps.m_TapRows.Add(r * ROWS_PER_BEAT, 1);
  TestState().selection.m_GameMode = GAME_MODE_VERSUS;
  TestState().selection.m_pCurrentSteps[0] = TestState().selection.m_pCurrentSteps[1] = &steps;
  TestState().results[0] = {92, 5, 2, 0, 1, 88, 1234567};
  TestState().results[1] = {40, 30, 10, 5, 15, 23, 345678};
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowResults>(ScreenName::Results));
  harness.RunFor(1.0f);
  const Frame frame = Render(harness);
  ASSERT_EQ(frame.width, 640);
  frame.SaveIfAsked("results.png");
  EXPECT_GT(frame.Mean(1, 150, 125, 10), frame.Mean(0, 150, 125, 10) + 40) << "player 1's green A";
  EXPECT_GT(frame.Mean(2, 470, 125, 10), frame.Mean(0, 470, 125, 10) + 40) << "player 2's cobalt C";
}

// Player 1 beat the pattern's earlier best, player 2 did not: a golden NEW RECORD under player
// 1's score only.
TEST(GameplayGL, ResultsWithANewRecordUnderTheScore) {
  ScreenHarness harness(false, HARNESS_GL);
  Song song;
  song.m_sTitle = "Cobalt Rush";
  Steps steps;
  for (int r = 0; r < 100; ++r) steps.m_TapRows.Add(r * ROWS_PER_BEAT, 1);
  ScoreRecord earlier;
  earlier.TakePattern(song, steps);
  earlier.m_sDate = "2025-03-01 21:04:17";
  earlier.m_iScore = 500000;
  TestState().scores.Add({earlier});
  TestState().selection.m_GameMode = GAME_MODE_VERSUS;
  TestState().selection.m_pCurrentSong = &song;
  TestState().selection.m_pCurrentSteps[0] = TestState().selection.m_pCurrentSteps[1] = &steps;
  TestState().results[0] = {92, 5, 2, 0, 1, 88, 1234567};
  TestState().results[1] = {40, 30, 10, 5, 15, 23, 345678};
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowResults>(ScreenName::Results));
  harness.RunFor(1.0f);
  const Frame frame = Render(harness);
  ASSERT_EQ(frame.width, 640);
  frame.SaveIfAsked("results new record.png");
  EXPECT_GT(frame.Mean(0, 160, 432, 6), frame.Mean(2, 160, 432, 6) + 60) << "player 1's golden NEW RECORD";
  EXPECT_LT(frame.Mean(0, 480, 432, 6), frame.Mean(2, 480, 432, 6) + 20) << "no NEW RECORD for player 2";
}

// Prism Cascade's background change at the chorus: from beat 48 the chorus movie stands in
// place of the song's picture, drawn full screen and the right way up (the movie's frames come
// bottom row first).
TEST(GameplayGL, TheChorusMovieReplacesThePictureAtItsBeat) {
  ScreenHarness harness(false, HARNESS_GL);
  std::filesystem::create_directory_symlink(std::filesystem::path(KOBALTRIX_GAME_DIR) / "Songs",
                                            harness.ProgramFolder() / "Songs");
  Song song;
  ASSERT_TRUE(song.LoadFromSMFile("Songs\\Kobaltrix Packs\\Prism Cascade\\prism cascade.ssc"));
  ASSERT_EQ(song.m_BackgroundChanges[0].size(), 2u);
  song.m_sMusicPath.clear();  // the screen's clock
  TestState().selection.m_GameMode = GAME_MODE_SINGLE;
  TestState().selection.m_SongOptions.m_FailType = FAIL_OFF;  // nobody steps: the song plays on
  TestState().selection.m_pCurrentSong = &song;
  std::vector<Steps*> patterns;
  song.GetStepsForGameMode(GAME_MODE_SINGLE, patterns);
  ASSERT_FALSE(patterns.empty());
  TestState().selection.m_pCurrentSteps[0] = patterns[0];
  TestState().selection.m_pCurrentSteps[1] = nullptr;
  auto* pScreen = MakeScreenOf<WindowDancing>(ScreenName::Dancing).release();
  WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
  const auto runToBeat = [&](float fWanted) {
    float fBeat = -100, fBPS = 0;
    for (int i = 0; i < 2000 && fBeat < fWanted; ++i) {
      harness.RunFrames(1, 0.0625f);
      song.GetBeatAndBPSAtTime(pScreen->GetSongTime(), fBeat, fBPS);
    }
  };
  runToBeat(47.5f);
  EXPECT_EQ(pScreen->GetBackground().GetShownChange(0), -1);
  const Frame before = Render(harness);
  before.SaveIfAsked("before the background change.png");
  runToBeat(49.0f);
  ASSERT_EQ(pScreen->GetBackground().GetShownChange(0), 0);
  const Frame after = Render(harness);
  ASSERT_EQ(after.width, 640);
  after.SaveIfAsked("background change.png");
  // The right half, away from the note field: the picture before, the tunnel's dark rim after.
  int iDifferent = 0;
  for (int y = 40; y < 440; y += 40)
    for (int x = 360; x < 640; x += 40)
      iDifferent += std::abs(before.Brightness(x, y) - after.Brightness(x, y)) > 12;
  EXPECT_GT(iDifferent, 20) << "the background looks the same after its change";
}

}  // namespace

namespace {

// White title ink (the body of the players' text's glyphs) in a box of the frame.
int WhitePixels(const Frame& frame, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += frame.Brightness(x, y) > 200;
  return count;
}

// A song titled in Japanese: its title, in its own letters, above the arrows in play and
// between the grades on the results.
TEST(GameplayGL, PlayAndResultsShowAJapaneseTitle) {
  ScreenHarness harness(true, HARNESS_GL);
  Song song = *TestState().library.m_pSongs.at(0);
  song.m_sMusicPath.clear();
  song.m_sTitle = "リア充爆発しろ！";
  song.m_sSubtitle = "";
  TestState().selection.m_GameMode = GAME_MODE_SINGLE;
  TestState().selection.m_pCurrentSong = &song;
  std::vector<Steps*> patterns;
  song.GetStepsForGameMode(GAME_MODE_SINGLE, patterns);
  ASSERT_FALSE(patterns.empty());
  TestState().selection.m_pCurrentSteps[0] = patterns[0];
  TestState().selection.m_pCurrentSteps[1] = nullptr;
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowDancing>(ScreenName::Dancing));
  harness.RunFor(4.0f, 0.0625f);
  Frame frame = Render(harness);
  frame.SaveIfAsked("gameplay-japanese.png");
  EXPECT_GT(WhitePixels(frame, 250, 50, 390, 70), 80) << "the title above the arrows";

  Steps steps;
  for (int r = 0; r < 10; ++r) steps.m_TapRows.Add(r * ROWS_PER_BEAT, 1);
  TestState().selection.m_pCurrentSteps[0] = &steps;
  TestState().results[0] = {8, 1, 0, 0, 1, 8, 12345};
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowResults>(ScreenName::Results));
  harness.RunFor(1.0f);
  frame = Render(harness);
  frame.SaveIfAsked("results-japanese.png");
  EXPECT_GT(WhitePixels(frame, 240, 82, 400, 102), 80) << "the title between the grades";
  TestState().selection.m_pCurrentSong = nullptr;
}

}  // namespace
