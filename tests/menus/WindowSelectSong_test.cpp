// The song wheel: moving through songs, groups and sort orders, the preview, the wheel's
// geometry, the group order and the round trip through the steps selection.
#include "menus/WindowSelectSong.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <memory>

#include <cmath>
#include <fstream>
#include <set>
#include <utility>

#include "base/Utils.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTexture.h"
#include "graphics/UnicodeFont.h"
#include "menus/MenuFixtures.h"
#include "menus/MenuTestSupport.h"
#include "menus/WindowPrompt.h"
#include "menus/WindowSelectGameMode.h"
#include "menus/WindowSelectSteps.h"
#include "song/TimingData.h"
#include "sound/MusicStream.h"
#include "support/FakeSoundDevice.h"
#include "support/ScreenHarness.h"
#include "ui/WindowManager.h"

namespace {

bool PreviewPlaying() { return MUSIC->GetLengthSeconds() > 0; }

class WindowSelectSongTest : public ::testing::Test {
 protected:
  explicit WindowSelectSongTest(HarnessSound sound = HARNESS_REAL_SOUND) : harness(false, HARNESS_RECORDING, sound) {}

  // Creates the wheel as the only window and lets it slide in.
  WindowSelectSong* Start() {
    pWheel = MakeScreenOf<WindowSelectSong>(ScreenName::SelectSong).release();
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pWheel));
    harness.RunFor(0.5f);
    return pWheel;
  }
  void Press(int sdlScancode) {
    harness.TapKey(sdlScancode);
    harness.RunFrames(1);
  }
  std::string CurrentTitle() const { return pWheel->GetCurrentSong() ? pWheel->GetCurrentSong()->m_sTitle : "(random)"; }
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
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_GROUP);
  const SongGroup& group = pWheel->GetGroup(0);
  const char* expected[] = {"_under", "Alpha", "bravo", "charlie"};  // "_" before letters, case folded
  for (int i = 0; i < 4; ++i) EXPECT_EQ(group.m_Items[i]->m_pSong->m_sTitle, expected[i]);
  EXPECT_EQ(CurrentTitle(), "_under");
  EXPECT_TRUE(PreviewPlaying());
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 0);
}

// Whatever the song options hold, a new wheel sets the next play back to 100% and +0, and the
// preview never plays at another rate or pitch.
TEST_F(WindowSelectSongTest, ANewWheelResetsRateAndPitchAndThePreviewPlaysAtNormal) {
  AddSong("G", "A");
  AddSong("G", "B");
  TestState().selection.m_SongOptions.m_fRate = 1.5f;
  TestState().selection.m_SongOptions.m_fPitch = 1.0f;
  Start();
  EXPECT_EQ(TestState().selection.m_SongOptions.m_fRate, 1.0f);
  EXPECT_EQ(TestState().selection.m_SongOptions.m_fPitch, 0.0f);
  ASSERT_TRUE(PreviewPlaying());
  EXPECT_EQ(MUSIC->GetRate(), 1.0f);
  TestState().selection.m_SongOptions.m_fRate = 2.0f;
  TestState().selection.m_SongOptions.m_fPitch = -1.5f;
  Press(SDL_SCANCODE_RIGHT);
  harness.RunFor(1.0f);
  ASSERT_TRUE(PreviewPlaying());
  EXPECT_EQ(MUSIC->GetRate(), 1.0f);
  EXPECT_EQ(MUSIC->GetPitchSemitones(), 0.0f);
}

// The group wraps through its "random song" entry after the last song.
TEST_F(WindowSelectSongTest, LeftAndRightWrapAroundTheGroup) {
  AddSong("G", "A");
  AddSong("G", "B");
  AddSong("G", "C");
  Start();
  harness.TapKey(SDL_SCANCODE_LEFT);
  harness.RunFrames(1, 0.0f);  // the press, and no time yet for the wheel to move
  EXPECT_EQ(CurrentTitle(), "(random)");
  EXPECT_EQ(pWheel->GetTitleText().GetText(), "Random song");
  EXPECT_FLOAT_EQ(pWheel->GetWheelOffset(), -1);  // the new entry comes in from the left
  Press(SDL_SCANCODE_LEFT);
  EXPECT_EQ(CurrentTitle(), "C");
  Press(SDL_SCANCODE_RIGHT);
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

// Every song has another place in each order (by title A, B, C; by highest tempo B, C, A): the
// song stays current through every switch, by the pad's diagonals or by Tab and Shift+Tab.
TEST_F(WindowSelectSongTest, SortSwitchKeepsTheSong) {
  AddSong("G", "A", {300});
  AddSong("G", "B", {100});
  AddSong("G", "C", {90, 200});
  Start();
  EXPECT_EQ(CurrentTitle(), "A");
  pWheel->MenuUpRight();
  harness.RunFor(0.375f);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_TITLE);
  pWheel->MenuUpRight();
  harness.RunFor(0.375f);
  pWheel->MenuUpRight();
  harness.RunFor(0.375f);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_BPM);
  EXPECT_EQ(CurrentTitle(), "A");  // highest tempos 100, 200, 300 (C's first is the lowest)
  EXPECT_EQ(pWheel->GetCurrentItem(), 2);
  Press(SDL_SCANCODE_RIGHT);  // the random entry, then round to B
  Press(SDL_SCANCODE_RIGHT);
  EXPECT_EQ(CurrentTitle(), "B");
  Press(SDL_SCANCODE_TAB);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_METER);
  harness.KeyDown(SDL_SCANCODE_LSHIFT);
  harness.RunFrames(1);
  Press(SDL_SCANCODE_TAB);
  Press(SDL_SCANCODE_TAB);
  harness.KeyUp(SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_ARTIST);
  EXPECT_EQ(CurrentTitle(), "B");
  EXPECT_EQ(pWheel->GetOrderText().GetText(), "Order: Artist");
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
  Sprite::SetShadowsOn(false);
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

// The group text is centred at x 80, left of the preview panel (x 160 to 480): a long name
// shrinks until the text and its shadow lie between x 4 and x 156; the name is shown as the
// folder writes it.
struct GroupTextCase {
  const char* name;
  const char* sFolder;  // as written; the songs' group name is its lower-cased form
  bool bShrinks;
};

void PrintTo(const GroupTextCase& c, std::ostream* os) { *os << c.sFolder; }

class GroupText : public WindowSelectSongTest, public ::testing::WithParamInterface<GroupTextCase> {};

TEST_P(GroupText, ShowsTheFolderNameAsWrittenBetweenX4AndX156) {
  const GroupTextCase& c = GetParam();
  AddSong(LowerCase(c.sFolder), "A")->m_sGroupDisplayName = c.sFolder;
  AddSong(LowerCase(c.sFolder), "B")->m_sGroupDisplayName = c.sFolder;
  Start();
  ASSERT_EQ(pWheel->GetNumGroups(), 1);
  EXPECT_EQ(pWheel->GetGroup(0).m_sName, LowerCase(c.sFolder));
  Press(SDL_SCANCODE_RIGHT);  // the text is set anew on every change
  harness.Device().ClearStrips();
  harness.RunFrames(1);

  const std::string sExpected = std::string("Group: ") + c.sFolder;
  // Every letter (the name is a player's text, drawn from the players' font's atlas) lies
  // between x 4 and x 156, shadow included.
  const TextureHandle atlas = SCREEN->GetUnicodeFont("Arial Black with Outline").GetAtlas().GetTexture();
  int iLetters = 0;
  for (const RecordedStrip& strip : harness.Device().GetStrips()) {
    if (strip.texture != atlas || strip.vertices[1].y < 110 || strip.vertices[1].y > 150) continue;
    for (const Vertex& vertex : strip.vertices) {
      EXPECT_GE(vertex.x, 4.0f);
      EXPECT_LE(vertex.x, 156.0f + 1e-3f);
    }
    iLetters += strip.stageMode == STAGE_MODULATE;
  }
  EXPECT_EQ(iLetters, static_cast<int>(sExpected.size() - std::count(sExpected.begin(), sExpected.end(), ' ')));
  const UnicodeText& text = pWheel->GetGroupText();
  const float fZoom = text.GetZoomX();
  EXPECT_EQ(text.GetText(), sExpected);
  EXPECT_FLOAT_EQ(text.GetX(), 80);
  EXPECT_FLOAT_EQ(text.GetZoomY(), fZoom);
  EXPECT_GE(text.GetX() - text.GetWidestLineWidth() * fZoom / 2, 4.0f);
  EXPECT_LE(text.GetX() + text.GetWidestLineWidth() * fZoom / 2 + 5 * fZoom, 156.0f + 1e-3f);  // with its shadow
  if (c.bShrinks)
    EXPECT_LT(fZoom, 0.8f);
  else
    EXPECT_FLOAT_EQ(fZoom, 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Names, GroupText,
                         ::testing::Values(GroupTextCase{"Short", "Pop", false},
                                           GroupTextCase{"Long", "Kobaltrix Extended Dance MIX Collection", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The order text keeps left of the panel as the group text does; the title with its subtitle
// stays between x 8 and x 632 with its shadow, shrinking (both ways) only when it must.
TEST_F(WindowSelectSongTest, TheOrderAndTheTitleWithItsSubtitleFitTheirRooms) {
  const struct {
    const char* title;
    const char* subtitle;
    bool bShrinks;
  } cases[] = {
      {"A Short One", "", false},
      {"B Midnight Harbor Lights Forever", "(Extended Sunrise Club Mix)", true},
  };
  for (const auto& c : cases) AddSong("G", c.title)->m_sSubtitle = c.subtitle;
  Start();
  const auto fitsIn = [](const auto& text, float fLeft, float fRight) {
    const float fHalf = text.GetWidestLineWidth() * text.GetZoomX() / 2;
    return text.GetX() - fHalf >= fLeft - 1e-3f && text.GetX() + fHalf + 5 * text.GetZoomX() <= fRight + 1e-3f &&
           text.GetZoomX() == text.GetZoomY();
  };
  for (const auto& c : cases) {
    const UnicodeText& title = pWheel->GetTitleText();
    ASSERT_EQ(CurrentTitle(), c.title);
    EXPECT_TRUE(fitsIn(title, 8, 632)) << c.title << " at zoom " << title.GetZoomX();
    EXPECT_EQ(title.GetZoomX() < 1.0f, c.bShrinks) << c.title;
    Press(SDL_SCANCODE_RIGHT);
  }
  for (const char* sOrder : {"Order: Group", "Order: Title", "Order: Artist", "Order: BPM", "Order: Meter",
                             "Order: Most played", "Order: Recently played", "Order: Best grade"}) {
    EXPECT_EQ(pWheel->GetOrderText().GetText(), sOrder);
    EXPECT_TRUE(fitsIn(pWheel->GetOrderText(), 4, 156)) << sOrder;
    pWheel->MenuUpRight();
    harness.RunFor(0.375f);
  }
}

// Held Right moves on after the delay, faster and faster, with no preview until it is let go;
// then the wheel stands still where it was.
TEST_F(WindowSelectSongTest, HeldRightScrollsUntilReleasedAndThePreviewWaits) {
  for (int i = 0; i < 200; ++i) AddSong("G", FormatString("Song %03d", i));
  Start();
  harness.KeyDown(SDL_SCANCODE_RIGHT);
  harness.RunFor(0.25f, 1 / 60.0f);
  EXPECT_EQ(pWheel->GetCurrentItem(), 1);  // the press itself; still within the delay
  harness.RunFor(2.75f, 1 / 60.0f);
  const int iMoved = pWheel->GetCurrentItem();
  EXPECT_GE(iMoved, 1 + static_cast<int>(WheelScroll::MovesAfter(3.0f)) - 1);
  EXPECT_GE(iMoved, 20);
  EXPECT_TRUE(pWheel->IsScrolling());
  EXPECT_FALSE(PreviewPlaying());
  harness.KeyUp(SDL_SCANCODE_RIGHT);
  harness.RunFrames(2, 1 / 60.0f);
  const int iStopped = pWheel->GetCurrentItem();
  EXPECT_LE(iStopped - iMoved, 1);
  EXPECT_FALSE(pWheel->IsScrolling());
  harness.RunFor(1.0f, 1 / 60.0f);
  EXPECT_EQ(pWheel->GetCurrentItem(), iStopped);
  EXPECT_TRUE(PreviewPlaying());
  EXPECT_EQ(CurrentTitle(), FormatString("Song %03d", iStopped));
}

// The place of the last song chosen comes back with the next wheel: the order and the song by
// its path; a song that is gone leaves its group, and the steps selection the difficulty.
TEST_F(WindowSelectSongTest, TheNextWheelStandsWhereTheLastSongWasChosen) {
  AddSong("Pack 1", "A", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}, {NOTES_TYPE_SINGLE, 7, "MANIAC", DIFFICULTY_MANIAC}});
  AddSong("Pack 2", "B", {150}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}, {NOTES_TYPE_SINGLE, 7, "MANIAC", DIFFICULTY_MANIAC}});
  AddSong("Pack 2", "C", {100}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}, {NOTES_TYPE_SINGLE, 7, "MANIAC", DIFFICULTY_MANIAC}});
  for (size_t i = 0; i < TestState().library.m_pSongs.size(); ++i)
    TestState().library.m_pSongs[i]->m_sSongFilePath = FormatString("Songs/song%zu.dwi", i);
  Start();
  Press(SDL_SCANCODE_DOWN);
  harness.RunFor(0.5f);
  Press(SDL_SCANCODE_RIGHT);
  Press(SDL_SCANCODE_TAB);  // title order
  harness.RunFor(0.5f);
  ASSERT_EQ(CurrentTitle(), "C");
  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(0.5f);
  auto* pSteps = dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow());
  ASSERT_NE(pSteps, nullptr);
  Press(SDL_SCANCODE_DOWN);
  Press(SDL_SCANCODE_RETURN);  // MANIAC, towards play
  const WheelPlace& place = TestState().settings.m_WheelPlace;
  EXPECT_EQ(place.sSong, "Songs/song2.dwi");
  EXPECT_EQ(place.sGroup, "Pack 2");
  EXPECT_EQ(place.iSort, SORT_TITLE);
  EXPECT_EQ(place.iDifficulty[0], DifficultyKeyOf(*pSteps->GetPattern(1)));

  Start();
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_TITLE);
  EXPECT_EQ(CurrentTitle(), "C");
  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(0.5f);
  pSteps = dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow());
  ASSERT_NE(pSteps, nullptr);
  EXPECT_EQ(pSteps->GetChoice(0), 1);

  TestState().settings.m_WheelPlace.sSong = "Songs/gone.dwi";
  TestState().settings.m_WheelPlace.iSort = SORT_GROUP;
  Start();
  EXPECT_EQ(pWheel->GetGroup(pWheel->GetCurrentGroup()).m_sName, "Pack 2");
  EXPECT_EQ(CurrentTitle(), "B");
}

// Letters open the search line and narrow the wheel; Escape puts the full wheel back on the song
// it stood on, Return chooses the song found.
TEST_F(WindowSelectSongTest, TypedLettersFindSongsAndEscapeRestoresTheWheel) {
  AddSong("G", "Alpha Storm");
  AddSong("G", "Beta Wave");
  AddSong("G", "Caf\xc3\xa9 Noir", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  AddSong("H", "Delta");
  Start();
  Press(SDL_SCANCODE_RIGHT);
  ASSERT_EQ(CurrentTitle(), "Beta Wave");
  for (int key : {SDL_SCANCODE_C, SDL_SCANCODE_A, SDL_SCANCODE_F, SDL_SCANCODE_E}) Press(key);
  EXPECT_TRUE(pWheel->IsSearching());
  EXPECT_EQ(pWheel->GetSearchText(), "cafe");
  EXPECT_EQ(pWheel->GetSearchLine().GetText(), "Search: cafe_");
  ASSERT_EQ(pWheel->GetNumGroups(), 1);
  EXPECT_EQ(pWheel->GetGroup(0).m_Items.size(), 1u);
  Press(SDL_SCANCODE_X);  // nothing would be found: not taken
  EXPECT_EQ(pWheel->GetSearchText(), "cafe");
  Press(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(pWheel->IsSearching());
  EXPECT_EQ(CurrentTitle(), "Beta Wave");
  EXPECT_EQ(pWheel->GetNumGroups(), 2);
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);  // Escape closed the search, not the wheel

  Press(SDL_SCANCODE_SLASH);
  EXPECT_TRUE(pWheel->IsSearching());
  for (int key : {SDL_SCANCODE_N, SDL_SCANCODE_O, SDL_SCANCODE_I}) Press(key);
  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(0.5f);
  EXPECT_NE(dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow()), nullptr);
  EXPECT_EQ(TestState().selection.m_pCurrentSong->m_sTitle, "Caf\xc3\xa9 Noir");
}

// NEXT on the random entry moves the wheel onto one of the group's songs and chooses it.
TEST_F(WindowSelectSongTest, TheRandomEntryChoosesOneOfItsGroupsSongs) {
  AddSong("G", "A", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  AddSong("G", "B", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  AddSong("H", "C", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  Start();
  Press(SDL_SCANCODE_LEFT);
  ASSERT_EQ(CurrentTitle(), "(random)");
  EXPECT_FALSE(PreviewPlaying());
  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(0.5f);
  EXPECT_NE(dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow()), nullptr);
  ASSERT_NE(TestState().selection.m_pCurrentSong, nullptr);
  const std::string sChosen = TestState().selection.m_pCurrentSong->m_sTitle;
  EXPECT_TRUE(sChosen == "A" || sChosen == "B") << sChosen;
  EXPECT_EQ(CurrentTitle(), sChosen);
}

TEST_F(WindowSelectSongTest, GroupsComeInNaturalOrderWithSongsInTitleOrder) {
  AddSong("Pack 10", "one");
  AddSong("Techno", "two");
  AddSong("Pack 2", "three");
  AddSong("Pack 10", "Four");
  Start();
  ASSERT_EQ(pWheel->GetNumGroups(), 3);
  EXPECT_EQ(pWheel->GetGroup(0).m_sName, "Pack 2");
  EXPECT_EQ(pWheel->GetGroup(1).m_sName, "Pack 10");
  EXPECT_EQ(pWheel->GetGroup(2).m_sName, "Techno");
  ASSERT_EQ(pWheel->GetGroup(1).m_Items.size(), 3u);  // and the random entry
  EXPECT_EQ(pWheel->GetGroup(1).m_Items[0]->m_pSong->m_sTitle, "Four");
  EXPECT_EQ(pWheel->GetGroup(1).m_Items[2]->m_pSong, nullptr);
  EXPECT_EQ(pWheel->GetGroup(0).m_Items.size(), 1u);  // one song: no random entry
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
  ASSERT_EQ(sTitle, "C");

  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(0.5f);
  ASSERT_EQ(WINDOWMGR->GetNumWindows(), 2);
  EXPECT_NE(dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow()), nullptr);
  EXPECT_EQ(TestState().selection.m_pCurrentSong->m_sTitle, "C");
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 1.0f);  // slid away under the steps screen
  EXPECT_TRUE(PreviewPlaying());

  Press(SDL_SCANCODE_ESCAPE);
  harness.RunFor(0.5f);
  ASSERT_EQ(WINDOWMGR->GetTopWindow(), pWheel);
  EXPECT_EQ(pWheel->GetCurrentGroup(), iGroup);
  EXPECT_EQ(CurrentTitle(), sTitle);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_TITLE);
  EXPECT_TRUE(PreviewPlaying());
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 0.0f);
  EXPECT_EQ(pWheel->GetHelpText().GetEffect(), EFFECT_FLASH);
}

// The game's scan codes of Q and E, given the pad's diagonals here.
const int kGameKeyQ = 0x10, kGameKeyE = 0x12;

// A press within 0.3 s of NEXT, before the steps selection has opened.
struct PressAfterNext {
  const char* name;
  int sdlScancode;
};

void PrintTo(const PressAfterNext& c, std::ostream* os) { *os << c.name; }

class WheelAfterNext : public WindowSelectSongTest, public ::testing::WithParamInterface<PressAfterNext> {};

// The press changes nothing: the steps selection opens over the wheel, and leaving it shows the
// wheel as it was, preview playing and taking presses again.
TEST_P(WheelAfterNext, TakesNoOtherPressUntilUncovered) {
  TestState().settings.SetInputMap(DeviceInput{DEVICE_KEYBOARD, kGameKeyQ}, PadInput{PAD_1, PAD_BUTTON_UPLEFT}, false);
  TestState().settings.SetInputMap(DeviceInput{DEVICE_KEYBOARD, kGameKeyE}, PadInput{PAD_1, PAD_BUTTON_UPRIGHT}, false);
  AddSong("Techno", "A", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  AddSong("Techno", "B", {90}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  AddSong("Zz", "C", {100}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  Start();
  const int iGroup = pWheel->GetCurrentGroup();
  const std::string sTitle = CurrentTitle();

  Press(SDL_SCANCODE_RETURN);
  Press(GetParam().sdlScancode);  // 0.125 s later
  harness.RunFor(0.75f);
  ASSERT_EQ(WINDOWMGR->GetNumWindows(), 2);
  EXPECT_NE(dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow()), nullptr);
  EXPECT_EQ(TestState().selection.m_pCurrentSong->m_sTitle, sTitle);
  EXPECT_TRUE(PreviewPlaying());

  Press(SDL_SCANCODE_ESCAPE);  // leaves the steps selection
  harness.RunFor(0.5f);
  ASSERT_EQ(WINDOWMGR->GetTopWindow(), pWheel);
  EXPECT_EQ(pWheel->GetCurrentGroup(), iGroup);
  EXPECT_EQ(CurrentTitle(), sTitle);
  EXPECT_EQ(pWheel->GetSortOrder(), SORT_GROUP);
  EXPECT_FLOAT_EQ(pWheel->GetWheelSlide(), 0.0f);
  EXPECT_TRUE(PreviewPlaying());
  EXPECT_TRUE(pWheel->GetTransition().IsOpened());

  Press(SDL_SCANCODE_DOWN);
  harness.RunFor(0.5f);
  EXPECT_NE(pWheel->GetCurrentGroup(), iGroup);
  EXPECT_TRUE(PreviewPlaying());
}

INSTANTIATE_TEST_SUITE_P(Presses, WheelAfterNext,
                         ::testing::Values(PressAfterNext{"Back", SDL_SCANCODE_ESCAPE},
                                           PressAfterNext{"Up", SDL_SCANCODE_UP},
                                           PressAfterNext{"Down", SDL_SCANCODE_DOWN},
                                           PressAfterNext{"UpLeft", SDL_SCANCODE_Q},
                                           PressAfterNext{"UpRight", SDL_SCANCODE_E}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// NEXT and BACK taken in the same frame (here straight through the callbacks): the wipe closes
// and leaves for the game mode screen; the steps selection never opens.
TEST_F(WindowSelectSongTest, NextsPendingMessagesDoNothingOnceBackHasStartedTheClosing) {
  AddSong("Techno", "A", {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  Start();
  pWheel->MenuNext();
  pWheel->MenuBack();
  bool bStepsOpened = false;
  for (int i = 0; i < 8; ++i) {
    harness.RunFrames(1);
    bStepsOpened = bStepsOpened || TopWindowAs<WindowSelectSteps>() != nullptr;
  }
  EXPECT_FALSE(bStepsOpened);
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);
  EXPECT_NE(TopWindowAs<WindowSelectGameMode>(), nullptr);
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
    TestState().scores.Load();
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

namespace {

// The tempo display's range: the lowest and highest value it shows over a whole sweep (it rises
// or falls between them and holds each for a second).
std::pair<float, float> ShownRange(ScreenHarness& harness, const BPMDisplay& display) {
  float fLow = 1e9f, fHigh = -1e9f;
  for (int i = 0; i < 34; ++i) {
    harness.RunFrames(1);
    fLow = std::min(fLow, display.GetShownValue());
    fHigh = std::max(fHigh, display.GetShownValue());
  }
  return {fLow, fHigh};
}

TEST_F(WindowSelectSongTest, SubtitlesFollowTitlesDisplayTempoStandsForTheRealOneAndHiddenSongsStayOff) {
  struct Case {
    const char* title;
    const char* subtitle;
    std::vector<float> bpms;
    float fDisplayMin, fDisplayMax;
    const char* shownTitle;
    float fLow, fHigh;
  };
  const Case cases[] = {
      {"A", "", {120, 180}, 0, 0, "A", 120, 180},                      // as DWI songs show
      {"B", "(Long Mix)", {120}, 150, 150, "B (Long Mix)", 150, 150},  // one tempo to show
      {"C", "", {120}, 95, 210, "C", 95, 210},
  };
  for (const Case& c : cases) {
    Song* pSong = AddSong("G", c.title, c.bpms);
    pSong->m_sSubtitle = c.subtitle;
    pSong->m_fDisplayBPMMin = c.fDisplayMin;
    pSong->m_fDisplayBPMMax = c.fDisplayMax;
  }
  AddSong("G", "AB hidden")->m_bSelectable = false;
  AddSong("Only hidden", "Z")->m_bSelectable = false;
  Start();
  ASSERT_EQ(pWheel->GetNumGroups(), 1) << "a group of hidden songs is no group";
  ASSERT_EQ(pWheel->GetGroup(0).m_Items.size(), 4u);  // three songs and the random entry
  for (const Case& c : cases) {
    EXPECT_EQ(CurrentTitle(), c.title);
    EXPECT_EQ(pWheel->GetTitleText().GetText(), c.shownTitle);
    const auto [fLow, fHigh] = ShownRange(harness, pWheel->GetBPMDisplay());
    EXPECT_FLOAT_EQ(fLow, c.fLow) << c.title;
    EXPECT_FLOAT_EQ(fHigh, c.fHigh) << c.title;
    Press(SDL_SCANCODE_RIGHT);
  }
}

TEST(WindowSelectSongPreview, TheSpanIsTheSampleHeldToTheMusicWithAShortFade) {
  struct Case {
    float fStart, fLength, fMusic;
    bool bLoops;
    float fEnd, fFade;
  };
  const Case cases[] = {
      {-1, -1, 60, false, 0, 0},     // no sample: the music as ever
      {10, -1, 60, false, 0, 0},     // a start without a length
      {-1, 12, 60, false, 0, 0},     // a length without a start
      {10, 12, 60, true, 22, 0.5f},  //
      {0, 12, 0, true, 12, 0.5f},    // the music's length not known
      {50, 12, 60, true, 60, 0.5f},  // held to the music's end
      {70, 12, 60, false, 0, 0},     // starts past it
      {10, 1, 60, true, 11, 0.25f},  // a short sample fades for a quarter of it
  };
  for (const Case& c : cases) {
    Song song;
    song.m_fSampleStartSeconds = c.fStart;
    song.m_fSampleLengthSeconds = c.fLength;
    const auto span = PreviewSpan::ForSong(song, c.fMusic);
    EXPECT_EQ(span.bLoops, c.bLoops) << c.fStart << " " << c.fLength;
    if (!c.bLoops) {
      EXPECT_FALSE(span.RestartsAt(1000)) << c.fStart << " " << c.fLength;
      continue;
    }
    EXPECT_EQ(span.fStart, c.fStart);
    EXPECT_FLOAT_EQ(span.fEnd, c.fEnd) << c.fStart;
    EXPECT_FLOAT_EQ(span.fFade, c.fFade) << c.fStart;
    EXPECT_FALSE(span.FadesOutAt(c.fEnd - c.fFade - 0.01f));
    EXPECT_TRUE(span.FadesOutAt(c.fEnd - c.fFade));
    EXPECT_FALSE(span.RestartsAt(c.fEnd - 0.01f));
    EXPECT_TRUE(span.RestartsAt(c.fEnd));
  }
}

// On the steps selection the tempo display shows the tempo of player 1's pattern: its own tempo
// map's, when it has one; back on the wheel, the song's again.
TEST_F(WindowSelectSongTest, TheTempoDisplayFollowsTheStepsCursorToAPatternsOwnTempo) {
  Song* pSong = AddSong("G", "Timed", {120}, {{NOTES_TYPE_SINGLE, 3, "a"}, {NOTES_TYPE_SINGLE, 5, "b"}});
  auto pTiming = std::make_shared<TimingData>();
  pTiming->AddBPMSegment({0, 60});
  pTiming->AddBPMSegment({16, 90});
  pSong->m_arraySteps[1].m_pTiming = pTiming;
  Start();
  Press(SDL_SCANCODE_RETURN);
  harness.RunFor(1.0f);
  auto* pSteps = dynamic_cast<WindowSelectSteps*>(WINDOWMGR->GetTopWindow());
  ASSERT_NE(pSteps, nullptr);
  EXPECT_EQ(ShownRange(harness, pWheel->GetBPMDisplay()), std::make_pair(120.0f, 120.0f));
  Press(SDL_SCANCODE_DOWN);
  EXPECT_EQ(ShownRange(harness, pWheel->GetBPMDisplay()), std::make_pair(60.0f, 90.0f));
  Press(SDL_SCANCODE_ESCAPE);
  harness.RunFor(0.5f);
  ASSERT_EQ(WINDOWMGR->GetTopWindow(), pWheel);
  EXPECT_EQ(ShownRange(harness, pWheel->GetBPMDisplay()), std::make_pair(120.0f, 120.0f));
}

// The wheel on a fake sound device: the preview moves only as far as the test moves it.
class WindowSelectSongOnFakeMusic : public WindowSelectSongTest {
 protected:
  WindowSelectSongOnFakeMusic() : WindowSelectSongTest(HARNESS_FAKE_SOUND) {}
};

// The preview of a song with a sample plays from the sample's start and, at its end, starts over.
TEST_F(WindowSelectSongOnFakeMusic, ThePreviewRepeatsTheSongsSample) {
  Song* pSong = AddSong("G", "Sampled");
  pSong->m_sMusicPath = "Sounds\\CD Cover music.mp3";
  pSong->m_fSampleStartSeconds = 2.0f;
  pSong->m_fSampleLengthSeconds = 0.4f;
  Start();
  ASSERT_TRUE(pWheel->GetPreviewSpan().bLoops);
  EXPECT_GE(MUSIC->GetPositionSeconds(), 2.0f - 1.0f / 44100);
  EXPECT_LT(MUSIC->GetPositionSeconds(), 2.3f);
  float fLatest = 0;
  bool bReachedTheEnd = false, bStartedOver = false;
  for (int i = 0; i < 2000 && !bStartedOver; ++i) {
    harness.RunFrames(1, 0.01f);
    const float fNow = MUSIC->GetPositionSeconds();
    EXPECT_LT(fNow, 2.5f) << "never far past the sample's end";
    bReachedTheEnd = bReachedTheEnd || fNow >= 2.3f;
    bStartedOver = bReachedTheEnd && fNow < fLatest;
    fLatest = fNow;
    harness.Sound().Advance(0.005);
  }
  EXPECT_TRUE(bStartedOver);
  EXPECT_GE(fLatest, 2.0f - 1.0f / 44100);
}

// Songs the scan left out are reported over the first wheel, with their names, also when the
// scores notice is up at the same time: the two prompts come one after the other.
TEST_F(WindowSelectSongTest, SongsNotReadAreReportedOnceBesideTheScoresNotice) {
  AddSong("G", "A");
  std::ofstream(harness.ProgramFolder() / "Scores.txt") << "# scores\ndate=2025-03-01\n";
  TestState().scores.Load();
  TestState().library.m_SongsNotRead = {{"Songs\\p\\One\\one.sm", "broken", "One"}, {"DWIs\\g\\two.dwi", "broken", "two"}};
  Start();
  std::vector<std::string> firstLines;
  for (int iPrompt = 0; iPrompt < 2; ++iPrompt) {
    WindowPrompt* pPrompt = TopWindowAs<WindowPrompt>();
    ASSERT_NE(pPrompt, nullptr) << iPrompt;
    firstLines.push_back(pPrompt->GetLine(0).GetText());
    if (firstLines.back() == "2 songs could not be read") {
      ASSERT_GE(pPrompt->GetNumLines(), 3);
      EXPECT_EQ(pPrompt->GetLine(1).GetText(), "One");
      EXPECT_EQ(pPrompt->GetLine(2).GetText(), "two");
    }
    Press(SDL_SCANCODE_RETURN);
    harness.RunFor(1.0f);
  }
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pWheel);
  EXPECT_NE(std::find(firstLines.begin(), firstLines.end(), "2 songs could not be read"), firstLines.end());
  Start();
  EXPECT_EQ(TopWindowAs<WindowPrompt>(), nullptr) << "told once";
  TestState().library.m_SongsNotRead.clear();
}

// A preview whose music cannot be played (damaged after the scan) is silent, never tried again
// each frame, and joins the songs not read; the next song's preview plays.
TEST_F(WindowSelectSongTest, APreviewThatCannotBePlayedIsSilentAndReported) {
  std::ofstream(harness.ProgramFolder() / "noise.ogg", std::ios::binary) << std::string(5000, '\x3c');
  Song* pDamaged = AddSong("G", "A Damaged");
  pDamaged->m_sMusicPath = "noise.ogg";
  pDamaged->m_sSongFilePath = "DWIs\\G\\A Damaged.dwi";
  pDamaged->m_fSampleStartSeconds = 1.0f;
  pDamaged->m_fSampleLengthSeconds = 2.0f;
  AddSong("G", "B Good");
  TestState().library.m_SongsNotRead.clear();
  EXPECT_EQ(CaptureFatal([&] {
              Start();
              while (TopWindowAs<WindowPrompt>() != nullptr) {
                Press(SDL_SCANCODE_RETURN);
                harness.RunFor(1.0f);
              }
              harness.RunFor(1.0f);
            }),
            "");
  ASSERT_EQ(CurrentTitle(), "A Damaged");
  EXPECT_EQ(MUSIC->GetLengthSeconds(), 0);
  EXPECT_FALSE(pWheel->GetPreviewSpan().bLoops);
  ASSERT_EQ(TestState().library.m_SongsNotRead.size(), 1u);
  EXPECT_EQ(TestState().library.m_SongsNotRead[0].sName, "A Damaged");
  EXPECT_EQ(TestState().library.m_SongsNotRead[0].sReason.rfind("music cannot be played (error code 1: ", 0), 0u)
      << TestState().library.m_SongsNotRead[0].sReason;
  Press(SDL_SCANCODE_RIGHT);
  harness.RunFor(1.0f);
  EXPECT_EQ(CurrentTitle(), "B Good");
  EXPECT_TRUE(PreviewPlaying());
  TestState().library.m_SongsNotRead.clear();
}

// The mouse: each notch of the wheel turned towards the player is a song on (away: a song back),
// a click on a banner beside the middle brings its song there, a click on the middle banner
// chooses its song.
TEST_F(WindowSelectSongTest, TheMouseWheelTurnsTheWheelAndAClickChoosesASong) {
  for (const char* sTitle : {"A", "B", "C", "D", "E"}) AddSong("G", sTitle, {120}, {{NOTES_TYPE_SINGLE, 3, "BASIC"}});
  Start();
  harness.TurnWheel(-2);
  harness.RunFrames(1);
  EXPECT_EQ(CurrentTitle(), "C");
  harness.TurnWheel(1);
  harness.RunFor(0.5f);
  EXPECT_EQ(CurrentTitle(), "B");
  // The wheel at rest: the middle banner at (370, 295), the next one at (405, 345).
  harness.Click(405, 345);
  harness.RunFor(0.5f);
  EXPECT_EQ(CurrentTitle(), "C");
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);
  harness.Click(370, 295);
  harness.RunFor(0.5f);
  ASSERT_EQ(WINDOWMGR->GetNumWindows(), 2);
  EXPECT_EQ(TestState().selection.m_pCurrentSong->m_sTitle, "C");
}

}  // namespace
