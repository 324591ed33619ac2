// The song wheel: moving through songs, groups and sort orders, the preview, the wheel's
// geometry, the group order and the round trip through the steps selection.
#include "menus/WindowSelectSong.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <utility>

#include "ui/WindowManager.h"
#include "graphics/TarnTexture.h"
#include "menus/MenuFixtures.h"
#include "menus/MenuTestSupport.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectGameMode.h"
#include "menus/WindowSelectSteps.h"
#include "sound/MusicStream.h"
#include "support/ScreenHarness.h"

namespace {

bool PreviewPlaying() { return MUSIC->GetLengthSeconds() > 0; }

class WindowSelectSongTest : public ::testing::Test {
 protected:
  WindowSelectSongTest() : harness(false) {}

  // Creates the wheel as the only window and lets it slide in.
  WindowSelectSong* Start() {
    pWheel = new WindowSelectSong;
    WINDOWMGR->SetNewWindow(pWheel);
    harness.RunFor(0.5f);
    return pWheel;
  }
  void Press(int sdlScancode) {
    harness.TapKey(sdlScancode);
    harness.RunFrames(1);
  }
  std::string CurrentTitle() const { return pWheel->GetCurrentSong()->m_sTitle; }
  // The group the wheel shows of the given name.
  int GroupIndex(const std::string& sName) const {
    for (int i = 0; i < pWheel->GetNumGroups(); ++i)
      if (pWheel->GetGroup(i).m_sName == sName) return i;
    return -1;
  }

  ScreenHarness harness;
  WindowSelectSong* pWheel = nullptr;
};

TEST_F(WindowSelectSongTest, StartsAtFirstGroupAndSongInTitleOrderWithPreview) {
  AddSong("G", "charlie");
  AddSong("G", "Alpha");
  AddSong("G", "_under");
  AddSong("G", "bravo");
  Start();
  EXPECT_EQ(pWheel->GetCurrentGroup(), 0);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_TITLE);
  const SongGroup& group = pWheel->GetGroup(0);
  const char* expected[] = {"_under", "Alpha", "bravo", "charlie"};  // "_" before letters, case folded
  for (int i = 0; i < 4; ++i) EXPECT_EQ(group.m_Items[i]->m_pSong->m_sTitle, expected[i]);
  EXPECT_EQ(CurrentTitle(), "_under");
  EXPECT_TRUE(PreviewPlaying());
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 0);
}

TEST_F(WindowSelectSongTest, LeftAndRightWrapAroundTheGroup) {
  AddSong("G", "A");
  AddSong("G", "B");
  AddSong("G", "C");
  Start();
  Press(SDL_SCANCODE_LEFT);
  EXPECT_EQ(CurrentTitle(), "C");
  EXPECT_FLOAT_EQ(pWheel->GetWheelOffset(), -1);  // the new song comes in from the left
  Press(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(CurrentTitle(), "A");
  Press(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(CurrentTitle(), "B");
  // Only the current song's banner glows.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(pWheel->GetGroup(0).m_Items[i]->m_Banner.GetEffect(), i == 1 ? EFFECT_GLOW_PULSE : EFFECT_NONE) << i;
}

TEST_F(WindowSelectSongTest, InputIsIgnoredWhileTheWipeClosesAfterBack) {
  AddSong("G", "A");
  AddSong("G", "B");
  Start();
  Press(SDL_SCANCODE_ESCAPE);
  Press(SDL_SCANCODE_RIGHT);
  Press(SDL_SCANCODE_RETURN);
  EXPECT_EQ(CurrentTitle(), "A");
  harness.RunFor(0.5f);
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);
  EXPECT_NE(dynamic_cast<WindowSelectGameMode*>(WINDOWMGR->GetTopWindow()), nullptr);
  EXPECT_FALSE(PreviewPlaying());
}

TEST_F(WindowSelectSongTest, UpAndDownWrapGroupsKeepingOrClampingTheSong) {
  AddSong("Big", "A");
  AddSong("Big", "B");
  AddSong("Big", "C");
  AddSong("Other", "D");
  AddSong("Other", "E");
  AddSong("Other", "F");
  AddSong("Small", "G");
  Start();
  ASSERT_EQ(pWheel->GetNumGroups(), 3);
  // Walk to the last song of the first group, then up: wraps to the last group.
  const int iFirstSize = static_cast<int>(pWheel->GetGroup(0).m_Items.size());
  for (int i = 0; i < iFirstSize - 1; ++i) Press(SDL_SCANCODE_RIGHT);
  Press(SDL_SCANCODE_UP);
  EXPECT_EQ(pWheel->GetCurrentGroup(), 0);  // the change waits for the wheel to slide out
  harness.RunFor(0.375f);
  EXPECT_EQ(pWheel->GetCurrentGroup(), 2);
  const int iLastSize = static_cast<int>(pWheel->GetGroup(2).m_Items.size());
  EXPECT_EQ(pWheel->GetCurrentItem(), std::min(iFirstSize - 1, iLastSize - 1));
  Press(SDL_SCANCODE_DOWN);
  harness.RunFor(0.375f);
  EXPECT_EQ(pWheel->GetCurrentGroup(), 0);
}

TEST_F(WindowSelectSongTest, GroupChangeClampsToTheSmallerGroupsLastSong) {
  AddSong("Big", "A");
  AddSong("Big", "B");
  AddSong("Big", "C");
  AddSong("Small", "D");
  Start();
  const int iBig = GroupIndex("Big"), iSmall = GroupIndex("Small");
  if (pWheel->GetCurrentGroup() != iBig) {
    Press(SDL_SCANCODE_DOWN);
    harness.RunFor(0.5f);
  }
  Press(SDL_SCANCODE_LEFT);  // the last of three
  Press(SDL_SCANCODE_DOWN);
  harness.RunFor(0.5f);
  EXPECT_EQ(pWheel->GetCurrentGroup(), iSmall);
  EXPECT_EQ(pWheel->GetCurrentItem(), 0);
  EXPECT_EQ(CurrentTitle(), "D");
  Press(SDL_SCANCODE_UP);
  harness.RunFor(0.5f);
  EXPECT_EQ(pWheel->GetCurrentItem(), 0);  // kept: the bigger group has a song 0
  EXPECT_EQ(CurrentTitle(), "A");
}

TEST_F(WindowSelectSongTest, SortSwitchKeepsTheIndexNotTheSong) {
  AddSong("G", "A", {300});
  AddSong("G", "B", {90, 200});
  AddSong("G", "C", {100});
  Start();
  EXPECT_EQ(CurrentTitle(), "A");
  pWheel->MenuUpRight();
  harness.RunFor(0.375f);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_BPM);
  EXPECT_EQ(CurrentTitle(), "C");  // highest tempos 100, 200, 300
  EXPECT_EQ(pWheel->GetCurrentItem(), 0);
  Press(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(CurrentTitle(), "B");
  pWheel->MenuUpLeft();
  harness.RunFor(0.375f);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_TITLE);
  EXPECT_EQ(CurrentTitle(), "B");  // index 1 again, by title
}

TEST_F(WindowSelectSongTest, TwoQuickDownPressesMoveTwoGroupsEachStoppingThePreview) {
  AddSong("Techno", "A");
  AddSong("Dance Classics", "B");
  AddSong("Zz", "C");
  Start();
  ASSERT_TRUE(PreviewPlaying());
  Press(SDL_SCANCODE_DOWN);
  EXPECT_FALSE(PreviewPlaying());
  EXPECT_EQ(pWheel->GetCurrentGroup(), 0);
  Press(SDL_SCANCODE_DOWN);  // 0.125 s after the first
  EXPECT_FALSE(PreviewPlaying());
  harness.RunFor(1.0f);
  EXPECT_EQ(pWheel->GetCurrentGroup(), 2);
  EXPECT_TRUE(PreviewPlaying());
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 0.0f);
}

TEST_F(WindowSelectSongTest, OneSongGroupShowsItsBannerElevenTimesAlongTheWheel) {
  CONTEXT->m_bShadows = false;
  AddSong("Solo", "Only");
  Start();
  const TextureHandle banner = pWheel->GetGroup(0).m_Items[0]->m_Banner.GetTexture()->GetD3DTexture();
  harness.Device().ClearStrips();
  harness.RunFrames(1);
  std::set<std::pair<int, int>> centres;
  for (const RecordedStrip& strip : harness.Device().GetStrips()) {
    if (strip.texture != banner) continue;
    float fX = 0, fY = 0;
    for (const Vertex& v : strip.vertices) {
      fX += v.x / 4;
      fY += v.y / 4;
    }
    centres.insert({static_cast<int>(std::lround(fX * 4)), static_cast<int>(std::lround(fY * 4))});
  }
  std::set<std::pair<int, int>> expected;
  for (int k = 0; k < 11; ++k) {
    const float p = static_cast<float>(k - 5);
    // Less the half-pixel shift every actor is drawn with.
    const float fX = 320 + 85.25f * p + (k == 5 ? 50 : 0) - 0.5f, fY = 345 - (k == 5 ? 50 : 0) - 0.5f;
    expected.insert({static_cast<int>(std::lround(fX * 4)), static_cast<int>(std::lround(fY * 4))});
  }
  EXPECT_EQ(centres, expected);
}

TEST(WindowSelectSongGroups, GroupsComeInTheHashSetsOrderNotAlphabetically) {
  // Buckets (hash x 33 + signed byte, modulo 17): Dance Classics 7, Trance Anthems 13, Techno 6,
  // "ete 2003" with two e-acutes 15 (3 with unsigned bytes), Kobaltrix Demo 13, Zz 15.
  const std::vector<std::string> inserted = {"Dance Classics", "Trance Anthems", "Techno",
                                             "\xe9t\xe9 2003",  "Kobaltrix Demo", "Zz"};
  const std::vector<std::string> expected = {"Techno",         "Dance Classics", "Kobaltrix Demo",
                                             "Trance Anthems", "Zz",             "\xe9t\xe9 2003"};
  EXPECT_EQ(WindowSelectSong::OrderGroupNames(inserted), expected);
}

TEST_F(WindowSelectSongTest, GroupsFollowTheHashOrderWithSongsInLibraryOrder) {
  AddSong("Dance Classics", "one");
  AddSong("Techno", "two");
  AddSong("Dance Classics", "three");
  Start();
  ASSERT_EQ(pWheel->GetNumGroups(), 2);
  EXPECT_EQ(pWheel->GetGroup(0).m_sName, "Techno");
  EXPECT_EQ(pWheel->GetGroup(1).m_sName, "Dance Classics");
  EXPECT_EQ(pWheel->GetGroup(1).m_Items.size(), 2u);
}

TEST_F(WindowSelectSongTest, NextThenBackOnTheStepsScreenReturnsUnchanged) {
  AddSong("Techno", "A", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  AddSong("Zz", "B", {150}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  AddSong("Zz", "C", {100}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  Start();
  Press(SDL_SCANCODE_DOWN);
  harness.RunFor(0.5f);
  pWheel->MenuUpRight();
  harness.RunFor(0.5f);
  Press(SDL_SCANCODE_RIGHT);
  const int iGroup = pWheel->GetCurrentGroup();
  const std::string sTitle = CurrentTitle();
  ASSERT_EQ(sTitle, "B");

  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(0.5f);
  ASSERT_EQ(WINDOWMGR->GetNumWindows(), 2);
  EXPECT_NE(dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow()), nullptr);
  EXPECT_EQ(CONTEXT->m_pCurrentSong->m_sTitle, "B");
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 1.0f);  // slid away under the steps screen
  EXPECT_TRUE(PreviewPlaying());

  Press(SDL_SCANCODE_ESCAPE);
  harness.RunFor(0.5f);
  ASSERT_EQ(WINDOWMGR->GetTopWindow(), pWheel);
  EXPECT_EQ(pWheel->GetCurrentGroup(), iGroup);
  EXPECT_EQ(CurrentTitle(), sTitle);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_BPM);
  EXPECT_TRUE(PreviewPlaying());
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 0.0f);
  EXPECT_EQ(pWheel->GetHelpText().GetEffect(), EFFECT_FLASH);
}

TEST_F(WindowSelectSongTest, EmptyLibraryOnlyAnswersBackWhichLeadsToTheGameModeScreen) {
  Start();
  EXPECT_EQ(pWheel->GetNumGroups(), 0);
  EXPECT_EQ(pWheel->GetCurrentSong(), nullptr);
  for (int key : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_RETURN})
    Press(key);
  pWheel->MenuUpLeft();
  harness.RunFor(0.5f);
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pWheel);
  Press(SDL_SCANCODE_ESCAPE);
  harness.RunFor(0.625f);
  EXPECT_NE(dynamic_cast<WindowSelectGameMode*>(WINDOWMGR->GetTopWindow()), nullptr);
}

// A scores file that could not be read whole is reported over the first wheel of the run, and
// only there; a file read whole is not mentioned.
TEST_F(WindowSelectSongTest, ADamagedScoresFileIsReportedOnceOverTheFirstWheel) {
  AddSong("G", "A");
  for (bool bDamaged : {false, true}) {
    std::ofstream(harness.ProgramFolder() / "Scores.txt") << "# scores\n" << (bDamaged ? "date=2025-03-01\n" : "");
    CONTEXT->m_ScoreBook.Load();
    Start();
    WindowPrompt* pPrompt = TopWindowAs<WindowPrompt>();
    ASSERT_EQ(pPrompt != nullptr, bDamaged);
    if (!bDamaged) continue;
    EXPECT_EQ(pPrompt->GetLine(2).GetText(), "The scores file could not be read");
    Press(SDL_SCANCODE_RETURN);
    harness.RunFor(1.0f);
    EXPECT_EQ(WINDOWMGR->GetTopWindow(), pWheel);
    Start();
    EXPECT_EQ(TopWindowAs<WindowPrompt>(), nullptr) << "told once";
  }
}

}  // namespace
