// The options screens driven through the real frame loop: each player's cursor in the player
// options, the shared cursor of the song and game options, the limits, the imports and exports
// through the game state, the fade out before leaving and the settings file the game options write.
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include "gameplay/WindowDancing.h"
#include "graphics/TarnTexture.h"
#include "graphics/TarnTextureManager.h"
#include "menus/WindowGameOptions.h"
#include "menus/WindowPlayerOptions.h"
#include "menus/WindowSelectSong.h"
#include "menus/WindowSongOptions.h"
#include "menus/WindowTitleMenu.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "support/ScreenHarness.h"
#include "ui/WindowManager.h"

namespace {

// The game's scan codes of the keys that drive player 2 here.
const int kGameKeyW = 0x11, kGameKeyA = 0x1E, kGameKeyS = 0x1F, kGameKeyD = 0x20;

// Packed as alpha, red, green, blue: 0.5 * 255 = 127.5 gives 0x80 and 0.2 * 255 = 51 gives 0x33.
// CountPlayer2Strips compares the whole value for equality, so a small change of player 2's tint
// would drop its count to zero.
const uint32_t kPlayer2Argb = 0xFFFF8033;  // (1, 0.5, 0.2, 1) as drawn

class OptionsTest : public ::testing::Test {
 protected:
  // The harness is a member, so it is built before the body below writes to TestState(). The false
  // leaves out the demo songs; tests that need them build a ScreenHarness of their own instead of
  // using this fixture.
  OptionsTest() : m_Harness(false) {
    // Versus, so that pad 2 belongs to player 2; W A S D are pad 2's Up, Left, Down, Right.
    TestState().selection.m_GameMode = GAME_MODE_VERSUS;
    // Paired by index with buttons below: keys[1], the A key, gets buttons[1], Left. Reordering
    // one array without the other would silently swap directions.
    const int keys[4] = {kGameKeyW, kGameKeyA, kGameKeyS, kGameKeyD};
    const int buttons[4] = {PAD_BUTTON_UP, PAD_BUTTON_LEFT, PAD_BUTTON_DOWN, PAD_BUTTON_RIGHT};
    for (int i = 0; i < 4; ++i)
      TestState().settings.SetInputMap(DeviceInput{DEVICE_KEYBOARD, keys[i]}, PadInput{PAD_2, buttons[i]}, false);
  }

  // Makes a screen and puts it up. The window manager becomes the owner, so the pointer returned
  // is a borrowed one: it may be used only until the screen is left or another Open replaces it.
  template <class Kind>
  Kind* Open(ScreenName name) {
    Kind* pScreen = MakeScreenOf<Kind>(name).release();
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
    m_Harness.RunFor(0.5f);  // the fade in
    return pScreen;
  }

  // One tap, delivered in the next frame.
  void Press(int sdlScancode) {
    // The tap is only queued here; the frame run after it is what hands it to the screen. Two
    // presses therefore arrive in two separate frames, in the order they were made.
    m_Harness.TapKey(sdlScancode);
    m_Harness.RunFrames(1);
  }

  // Strips in player 2's colour drawn in one frame.
  int CountPlayer2Strips() {
    // Strips of earlier frames are dropped first, so that the count covers exactly the one frame
    // run next.
    m_Harness.Device().ClearStrips();
    m_Harness.RunFrames(1);
    int iCount = 0;
    for (const RecordedStrip& strip : m_Harness.Device().GetStrips())
      if (strip.vertices[0].color == kPlayer2Argb) ++iCount;
    return iCount;
  }

  ScreenHarness m_Harness;
};

// Where a box should be: the centre and size of a choice text shifted as the layout says.
void ExpectBoxAround(const SolidRect& box, const BitmapText& choice, float fDx, float fDy, float fHeight) {
  EXPECT_FLOAT_EQ(box.GetX(), choice.GetX() + fDx);
  EXPECT_FLOAT_EQ(box.GetY(), choice.GetY() + fDy);
  // GetWidestLineWidth is the unscaled width and the choices are drawn at zoom 0.8, so a word 100
  // wide covers 80 pixels and its box is 88 wide, 4 more on either side.
  EXPECT_FLOAT_EQ(box.GetZoomX(), choice.GetWidestLineWidth() * 0.8f + 8);
  EXPECT_FLOAT_EQ(box.GetZoomY(), fHeight);
}

// Walks along the first line, keeping in fRunningX the left edge where the next word must start. A
// text's X is its centre, hence the half width: words 40 and 50 wide would be centred at 170 and
// 235, since the second starts at 150 + 40 + 20 = 210.
TEST_F(OptionsTest, PlayerOptionsLayOutChoicesSideBySideFrom150) {
  WindowPlayerOptions* pScreen = Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
  float fRunningX = 150;
  for (int c = 0; c < 6; ++c) {
    const BitmapText& choice = pScreen->GetChoiceText(0, c);
    const float fWidth = choice.GetWidestLineWidth() * 0.8f;
    EXPECT_GT(fWidth, 0);
    EXPECT_FLOAT_EQ(choice.GetX(), fRunningX + fWidth / 2);
    EXPECT_FLOAT_EQ(choice.GetY(), 100);
    fRunningX += fWidth + 20;
  }
  EXPECT_FLOAT_EQ(pScreen->GetChoiceText(7, 0).GetY(), 100 + 40 * 7);
}

TEST_F(OptionsTest, PlayerOptionsMoveEachPlayersCursorHighlightAndUnderlinesOnTheirOwn) {
  WindowPlayerOptions* pScreen = Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
  Press(SDL_SCANCODE_DOWN);   // player 1 to "Effect"
  Press(SDL_SCANCODE_RIGHT);  // player 1's effect "BOOST"
  Press(SDL_SCANCODE_D);      // player 2's speed "x1.5"
  Press(SDL_SCANCODE_D);      // player 2's speed "x2"
  m_Harness.RunFor(0.25f);    // the highlights' tweens end

  EXPECT_EQ(pScreen->GetCurrentLine(0), 1);
  EXPECT_EQ(pScreen->GetCurrentLine(1), 0);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 1), 1);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 0), 0);
  EXPECT_EQ(pScreen->GetSelectedChoice(1, 0), 2);
  EXPECT_EQ(pScreen->GetSelectedChoice(1, 1), 0);

  // Player 1's boxes sit 2 left and 2 down of the word, player 2's 2 right and 2 up. The
  // underlines keep the same shift around a base of 15 below the centre: 15 + 2 = 17 for player 1
  // and 15 - 2 = 13 for player 2.
  ExpectBoxAround(pScreen->GetHighlight(0), pScreen->GetChoiceText(1, 1), -2, 2, 34);
  ExpectBoxAround(pScreen->GetHighlight(1), pScreen->GetChoiceText(0, 2), 2, -2, 34);
  ExpectBoxAround(pScreen->GetUnderline(0, 0), pScreen->GetChoiceText(0, 0), -2, 17, 4);
  ExpectBoxAround(pScreen->GetUnderline(0, 1), pScreen->GetChoiceText(1, 1), -2, 17, 4);
  ExpectBoxAround(pScreen->GetUnderline(1, 0), pScreen->GetChoiceText(0, 2), 2, 13, 4);
  ExpectBoxAround(pScreen->GetUnderline(1, 1), pScreen->GetChoiceText(1, 0), 2, 13, 4);
  // Shows that the colour match does find player 2's boxes. Without this, the tests that expect a
  // count of zero would pass even if the colour were wrong.
  EXPECT_GT(CountPlayer2Strips(), 0);
}

// Samples the highlight once inside the tween and once after it. Strictly between start and target
// at 0.125 s rules out a jump; exactly on target at 0.25 s rules out both a slower tween and an
// overshoot.
TEST_F(OptionsTest, HighlightTweensToItsNewPlaceInAFifthOfASecond) {
  WindowPlayerOptions* pScreen = Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
  const float fStartX = pScreen->GetHighlight(0).GetX();
  m_Harness.TapKey(SDL_SCANCODE_RIGHT);
  m_Harness.RunFrames(1, 0.125f);  // the press, then 0.125 s into the 0.2 s tween
  const float fTargetX = pScreen->GetChoiceText(0, 1).GetX() - 2;
  const float fMidX = pScreen->GetHighlight(0).GetX();
  EXPECT_GT(fMidX, fStartX);
  EXPECT_LT(fMidX, fTargetX);
  m_Harness.RunFrames(1, 0.125f);
  EXPECT_FLOAT_EQ(pScreen->GetHighlight(0).GetX(), fTargetX);
}

struct LimitCase {
  const char* name;
  int iDownPresses;   // lines moved down first
  int iRightPresses;  // choices moved right first
  int iLastKey;       // the press that must change nothing
};

// Joins the fixture with the parameter, so that the test body has Open and Press as well as
// GetParam.
class PlayerOptionsLimit : public OptionsTest, public ::testing::WithParamInterface<LimitCase> {};

// Walks player 1 to an edge, notes line, choice and highlight position, makes one more press and
// expects the same three again.
TEST_P(PlayerOptionsLimit, DoesNothingAtTheEdge) {
  const LimitCase& limit = GetParam();
  WindowPlayerOptions* pScreen = Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
  // Down comes before Right because Right acts on the line the cursor is on. A press too many does
  // no harm, as it stops at the edge; one too few would let the last press move and fail the test.
  for (int i = 0; i < limit.iDownPresses; ++i) Press(SDL_SCANCODE_DOWN);
  for (int i = 0; i < limit.iRightPresses; ++i) Press(SDL_SCANCODE_RIGHT);
  // 0.25 s outlasts the 0.2 s tween, so the position noted below is the resting place and not a
  // point on the way there.
  m_Harness.RunFor(0.25f);
  const int iLine = pScreen->GetCurrentLine(0);
  const int iChoice = pScreen->GetSelectedChoice(0, iLine);
  const float fX = pScreen->GetHighlight(0).GetX(), fY = pScreen->GetHighlight(0).GetY();

  Press(limit.iLastKey);
  // Waits again so that a tween wrongly started by the last press would have carried the box away
  // before the comparison.
  m_Harness.RunFor(0.25f);
  EXPECT_EQ(pScreen->GetCurrentLine(0), iLine);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, iLine), iChoice);
  EXPECT_FLOAT_EQ(pScreen->GetHighlight(0).GetX(), fX);
  EXPECT_FLOAT_EQ(pScreen->GetHighlight(0).GetY(), fY);
}

INSTANTIATE_TEST_SUITE_P(Edges, PlayerOptionsLimit,
                         ::testing::Values(LimitCase{"RightOnM400", 0, 8, SDL_SCANCODE_RIGHT},
                                           LimitCase{"RightOnLastTurn", 3, 4, SDL_SCANCODE_RIGHT},
                                           LimitCase{"RightOnFreezesOn", 7, 1, SDL_SCANCODE_RIGHT},
                                           LimitCase{"DownOnLastLine", 8, 0, SDL_SCANCODE_DOWN},
                                           LimitCase{"UpOnFirstLine", 0, 0, SDL_SCANCODE_UP},
                                           LimitCase{"LeftOnFirstChoice", 2, 0, SDL_SCANCODE_LEFT}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(OptionsTest, SpeedOutsideTheListShowsX1AndIsStoredAsOneByNextOrBack) {
  for (int iKey : {SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE}) {
    // Set anew in each round, because leaving the screen in the first round has already turned the
    // 4 into 1. Player 2's 3 is in the list, at index 3, and must come through unchanged.
    TestState().selection.m_PlayerOptions[0].m_fSpeed = 4;
    TestState().selection.m_PlayerOptions[1].m_fSpeed = 3;
    WindowPlayerOptions* pScreen = Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
    EXPECT_EQ(pScreen->GetSelectedChoice(0, 0), 0);
    EXPECT_EQ(pScreen->GetSelectedChoice(1, 0), 3);
    Press(iKey);
    m_Harness.RunFor(0.75f);  // the fade out, then the message
    EXPECT_EQ(TestState().selection.m_PlayerOptions[0].m_fSpeed, 1.0f);
    EXPECT_EQ(TestState().selection.m_PlayerOptions[1].m_fSpeed, 3.0f);
  }
}

// Sets some options before the screen opens and others by key presses, then checks both groups
// after leaving. The preset ones, such as STEALTH and freezes off, survive only if the screen
// imports them on opening and exports them again.
TEST_F(OptionsTest, PlayerOptionsExportEachPlayersChoicesToThatPlayer) {
  PlayerOptions& p1 = TestState().selection.m_PlayerOptions[0];
  PlayerOptions& p2 = TestState().selection.m_PlayerOptions[1];
  p2.m_Appear = APPEAR_STEALTH;
  p2.m_bFreezes = false;
  p2.m_Color = COLOR_NOTE;
  Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
  Press(SDL_SCANCODE_RIGHT);  // player 1: speed x1.5
  Press(SDL_SCANCODE_DOWN);
  Press(SDL_SCANCODE_RIGHT);
  Press(SDL_SCANCODE_RIGHT);  // player 1: effect WAVE
  for (int i = 0; i < 3; ++i) Press(SDL_SCANCODE_S);
  Press(SDL_SCANCODE_D);  // player 2: turn MIRROR
  Press(SDL_SCANCODE_S);
  Press(SDL_SCANCODE_D);  // player 2: little ON
  Press(SDL_SCANCODE_S);
  Press(SDL_SCANCODE_D);  // player 2: scroll REVERSE
  Press(SDL_SCANCODE_RETURN);
  m_Harness.RunFor(0.75f);

  EXPECT_EQ(p1.m_fSpeed, 1.5f);
  EXPECT_EQ(p1.m_Effect, EFFECT_WAVE);
  EXPECT_EQ(p1.m_Turn, TURN_OFF);
  EXPECT_FALSE(p1.m_bLittle);
  EXPECT_TRUE(p1.m_bFreezes);
  EXPECT_EQ(p2.m_fSpeed, 1.0f);
  EXPECT_EQ(p2.m_Effect, EFFECT_OFF);
  EXPECT_EQ(p2.m_Appear, APPEAR_STEALTH);
  EXPECT_EQ(p2.m_Turn, TURN_MIRROR);
  EXPECT_TRUE(p2.m_bLittle);
  EXPECT_TRUE(p2.m_bReverseScroll);
  EXPECT_EQ(p2.m_Color, COLOR_NOTE);
  EXPECT_FALSE(p2.m_bFreezes);
}

TEST_F(OptionsTest, NextFadesOutIgnoringPressesThenLeadsToTheSongOptions) {
  WindowPlayerOptions* pScreen = Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
  Press(SDL_SCANCODE_RETURN);
  // This press falls inside the fade that the previous one started. Were it accepted, the choice
  // would become 1 and the speed checked at the end would be 1.5 instead of 1.
  Press(SDL_SCANCODE_RIGHT);  // while the fade closes
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 0), 0);
  // The old screen must still be on top here; pScreen is not touched after the longer run below,
  // which replaces it.
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pScreen);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(dynamic_cast<WindowSongOptions*>(WINDOWMGR->GetTopWindow()), nullptr);
  EXPECT_EQ(TestState().selection.m_PlayerOptions[0].m_fSpeed, 1.0f);
}

TEST(PlayerOptions, BackLeadsToTheSongSelection) {
  ScreenHarness harness;  // with the demo songs for the wheel
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowPlayerOptions>(ScreenName::PlayerOptions));
  harness.RunFor(0.5f);
  harness.TapKey(SDL_SCANCODE_ESCAPE);
  harness.RunFor(0.75f);
  EXPECT_NE(dynamic_cast<WindowSelectSong*>(WINDOWMGR->GetTopWindow()), nullptr);
  // A single window means the song selection replaced the options screen and was not stacked on
  // it.
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);
}

TEST_F(OptionsTest, SongOptionsShareOneCursorAndDrawNoPlayer2Boxes) {
  WindowSongOptions* pScreen = Open<WindowSongOptions>(ScreenName::SongOptions);
  Press(SDL_SCANCODE_D);  // player 2's Right moves player 1's choice
  Press(SDL_SCANCODE_S);  // and Down player 1's line
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 0), 1);
  EXPECT_EQ(pScreen->GetCurrentLine(0), 1);
  // Player 2's own line stays at 0: the press was turned into a move of player 1's cursor, not
  // applied to both.
  EXPECT_EQ(pScreen->GetCurrentLine(1), 0);
  EXPECT_EQ(CountPlayer2Strips(), 0);
}

// The three lines treat reopening differently. The fail rule comes back as stored, index 2 for
// OFF, while rate and pitch start at 100% and +0 although 1.5 and -0.5 are still in the game
// state.
TEST_F(OptionsTest, SongOptionsExportTheFailRuleRateAndPitchAndReopenRateAndPitchAtNormal) {
  TestState().selection.m_SongOptions.m_FailType = FAIL_END_OF_SONG;
  WindowSongOptions* pScreen = Open<WindowSongOptions>(ScreenName::SongOptions);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 0), 1);
  Press(SDL_SCANCODE_RIGHT);  // fail OFF
  Press(SDL_SCANCODE_DOWN);
  Press(SDL_SCANCODE_RIGHT);  // rate 150%
  Press(SDL_SCANCODE_DOWN);
  Press(SDL_SCANCODE_LEFT);  // pitch -0.5
  Press(SDL_SCANCODE_ESCAPE);
  m_Harness.RunFor(0.75f);
  EXPECT_EQ(TestState().selection.m_SongOptions.m_FailType, FAIL_OFF);
  EXPECT_EQ(TestState().selection.m_SongOptions.m_fRate, 1.5f);
  EXPECT_EQ(TestState().selection.m_SongOptions.m_fPitch, -0.5f);

  pScreen = Open<WindowSongOptions>(ScreenName::SongOptions);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 0), 2);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 1), 2);  // "100%"
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 2), 3);  // "+0"
}

// Every choice of the rate and pitch lines, from the first one rightwards, and what it stores.
TEST_F(OptionsTest, SongOptionsStoreEachRateAndPitchChoice) {
  // Each case moves along one line only, so the other value is expected at its normal: rate 1 for
  // the pitch cases, pitch 0 for the rate cases.
  const struct {
    int iLine, iRights;
    float fRate, fPitch;
  } cases[] = {
      {1, 0, 0.5f, 0},  {1, 1, 0.75f, 0}, {1, 2, 1.0f, 0}, {1, 3, 1.5f, 0}, {1, 4, 2.0f, 0}, {2, 0, 1, -1.5f},
      {2, 1, 1, -1.0f}, {2, 2, 1, -0.5f}, {2, 3, 1, 0.0f}, {2, 4, 1, 0.5f}, {2, 5, 1, 1.0f}, {2, 6, 1, 1.5f},
  };
  for (const auto& c : cases) {
    // 7 is not among the choices of either line, so the checks at the end pass only if the screen
    // wrote both values in this round, not if an earlier round's result was left standing.
    TestState().selection.m_SongOptions.m_fRate = 7;
    TestState().selection.m_SongOptions.m_fPitch = 7;
    WindowSongOptions* pScreen = Open<WindowSongOptions>(ScreenName::SongOptions);
    for (int i = 0; i < c.iLine; ++i) Press(SDL_SCANCODE_DOWN);
    // The longest line has seven choices, so six Lefts reach the first from anywhere; on the five
    // rates the surplus presses stop at the edge.
    for (int i = 0; i < 6; ++i) Press(SDL_SCANCODE_LEFT);
    for (int i = 0; i < c.iRights; ++i) Press(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(pScreen->GetSelectedChoice(0, c.iLine), c.iRights);
    Press(SDL_SCANCODE_ESCAPE);
    m_Harness.RunFor(0.75f);
    // Exact comparison works because the values are multiples of a quarter, which a float holds
    // without rounding.
    EXPECT_EQ(TestState().selection.m_SongOptions.m_fRate, c.fRate) << c.iLine << " " << c.iRights;
    EXPECT_EQ(TestState().selection.m_SongOptions.m_fPitch, c.fPitch) << c.iLine << " " << c.iRights;
  }
}

TEST(SongOptions, NextStartsPlayWithTheChosenFailRule) {
  ScreenHarness harness;  // with the demo songs
  // An assertion that ends the test, since front() on an empty container is undefined. The same
  // goes for the steps below.
  ASSERT_FALSE(TestState().library.m_pSongs.empty());
  Song* pSong = TestState().library.m_pSongs.front().get();
  ASSERT_FALSE(pSong->m_arraySteps.empty());
  // The song and player 1's steps are set by hand, as the test enters at the song options without
  // passing through the song selection.
  TestState().selection.m_pCurrentSong = pSong;
  TestState().selection.m_pCurrentSteps[0] = &pSong->m_arraySteps.front();
  TestState().selection.m_SongOptions.m_FailType = FAIL_ARCADE;
  WINDOWMGR->SetNewWindow(MakeScreenOf<WindowSongOptions>(ScreenName::SongOptions));
  harness.RunFor(0.5f);
  harness.TapKey(SDL_SCANCODE_RIGHT);  // "END OF SONG"
  harness.RunFrames(1);
  harness.TapKey(SDL_SCANCODE_RETURN);
  harness.RunFor(0.75f);
  EXPECT_NE(dynamic_cast<WindowDancing*>(WINDOWMGR->GetTopWindow()), nullptr);
  EXPECT_EQ(TestState().selection.m_SongOptions.m_FailType, FAIL_END_OF_SONG);
}

TEST_F(OptionsTest, SongOptionsBackLeadsToThePlayerOptions) {
  Open<WindowSongOptions>(ScreenName::SongOptions);
  Press(SDL_SCANCODE_ESCAPE);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(dynamic_cast<WindowPlayerOptions*>(WINDOWMGR->GetTopWindow()), nullptr);
}

// The five settings of the game options, the line that shows each, and the index that stands
// for the setting being on.
struct SwitchCase {
  const char* name;
  const char* pSetting;
  int iLine;
  // 0 or 1. The lines have two choices, so the setting being off is shown by 1 minus this.
  int iIndexWhenSet;
};

class GameOptionsSwitch : public OptionsTest, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  void ClearAllSwitches() {
    // The same names stand in the check at the end of the test below; a new switch belongs in both
    // lists and among the cases.
    for (const char* pSetting : {"IsFullscreen", "Shadows", "IgnoreJoyDirs", "ShowFPS", "RandomVis", "RomanisedNames"})
      TestState().settings.Value(pSetting) = false;
  }
};

// Checks both directions for a setting that starts off and then on: what the screen shows when
// opened, and what it stores after the line is flipped.
TEST_P(GameOptionsSwitch, ImportsAndExportsItsSetting) {
  const SwitchCase& c = GetParam();
  for (bool bSet : {false, true}) {
    ClearAllSwitches();
    TestState().settings.Value(c.pSetting) = bSet;
    WindowGameOptions* pScreen = Open<WindowGameOptions>(ScreenName::GameOptions);
    // For "Shadows", whose index is 0, true must show choice 0 and false choice 1; for
    // "IsFullscreen", whose index is 1, it is the other way round.
    EXPECT_EQ(pScreen->GetSelectedChoice(0, c.iLine), bSet ? c.iIndexWhenSet : 1 - c.iIndexWhenSet);

    // Flip the line's choice and leave: the setting flips and nothing else changes.
    for (int i = 0; i < c.iLine; ++i) Press(SDL_SCANCODE_DOWN);
    Press(pScreen->GetSelectedChoice(0, c.iLine) == 0 ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT);
    // Called directly instead of leaving by a key, so there is no fade to wait for and the screen
    // stays up until the next round replaces it.
    pScreen->ExportOptions();
    EXPECT_EQ(TestState().settings.Value(c.pSetting), !bSet);
    TestState().settings.Value(c.pSetting) = bSet;
    for (const char* pOther : {"IsFullscreen", "Shadows", "IgnoreJoyDirs", "ShowFPS", "RandomVis", "RomanisedNames"}) {
      // Building a std::string compares the text; two const char pointers would be compared by
      // address.
      if (std::string(pOther) != c.pSetting) {
        EXPECT_FALSE(TestState().settings.Value(pOther));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, GameOptionsSwitch,
                         ::testing::Values(SwitchCase{"Display", "IsFullscreen", 0, 1},
                                           SwitchCase{"Shadows", "Shadows", 1, 0},
                                           SwitchCase{"JoyDpad", "IgnoreJoyDirs", 2, 1},
                                           SwitchCase{"ShowFPS", "ShowFPS", 3, 0},
                                           SwitchCase{"Visuals", "RandomVis", 4, 0},
                                           SwitchCase{"SongNames", "RomanisedNames", 5, 1}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(OptionsTest, EachOptionsScreenHasAHeaderOfItsOwn) {
  std::set<std::string> headers;
  // The name goes into the set as a string of its own before the next Open replaces the screen it
  // was read from. Two screens sharing a header would leave fewer than three entries.
  headers.insert(Open<WindowPlayerOptions>(ScreenName::PlayerOptions)->GetHeader().GetTexture()->GetFileName());
  headers.insert(Open<WindowSongOptions>(ScreenName::SongOptions)->GetHeader().GetTexture()->GetFileName());
  headers.insert(Open<WindowGameOptions>(ScreenName::GameOptions)->GetHeader().GetTexture()->GetFileName());
  EXPECT_EQ(headers.size(), 3u);
}

TEST_F(OptionsTest, GameOptionsNextLeadsToTheTitleMenu) {
  Open<WindowGameOptions>(ScreenName::GameOptions);
  Press(SDL_SCANCODE_RETURN);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(dynamic_cast<WindowTitleMenu*>(WINDOWMGR->GetTopWindow()), nullptr);
}

TEST_F(OptionsTest, GameOptionsBackAfterChoosingFullscreenAppliesItAndSavesTheFile) {
  TestState().settings.Value("IsFullscreen") = false;
  WindowGameOptions* pScreen = Open<WindowGameOptions>(ScreenName::GameOptions);
  Press(SDL_SCANCODE_D);  // player 2's Right moves the one cursor: "Fullscreen"
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 0), 1);
  EXPECT_EQ(CountPlayer2Strips(), 0);
  Press(SDL_SCANCODE_ESCAPE);
  m_Harness.RunFor(0.75f);

  EXPECT_TRUE(TestState().settings.Value("IsFullscreen"));
  EXPECT_NE(dynamic_cast<WindowTitleMenu*>(WINDOWMGR->GetTopWindow()), nullptr);
  // If the file was not written, the stream reads nothing, the text stays empty and the search
  // below fails.
  std::ifstream file(m_Harness.ProgramFolder() / "Kobaltrix.ini");
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("IsFullscreen=1"), std::string::npos) << text.str();
}

// The black choice words on their light plates are drawn once each: a grey copy 4 pixels right
// and below (the shadow at zoom 0.8) made them look doubled.
TEST_F(OptionsTest, ChoiceWordsOnThePlatesHaveNoOffsetCopy) {
  for (ScreenName name : {ScreenName::PlayerOptions, ScreenName::SongOptions, ScreenName::GameOptions}) {
    // Opened as plain Window, since the test looks only at what is drawn and needs nothing of the
    // particular screen.
    Open<Window>(name);
    m_Harness.Device().ClearStrips();
    m_Harness.RunFrames(1);
    // Loaded by name to learn the handle the font's strips carry, which tells letters from plates
    // and boxes. The unload after the loop pairs with this and comes before the assertion, so a
    // failure there cannot skip it.
    TarnTexture* pFont = TEXTURES->LoadTexture("Fonts/Arial Bold 16x16.png");
    const TextureHandle font = pFont->GetD3DTexture();
    std::vector<std::pair<float, float>> centres;
    for (const RecordedStrip& strip : m_Harness.Device().GetStrips()) {
      if (strip.texture != font) continue;
      float fX = 0, fY = 0;
      for (const Vertex& v : strip.vertices) {
        // Adding a quarter of each of the four corners gives the centre: x values 10, 10, 26 and
        // 26 add up to 18.
        fX += v.x / 4;
        fY += v.y / 4;
      }
      centres.push_back({fX, fY});
    }
    TEXTURES->UnloadTexture("Fonts/Arial Bold 16x16.png");
    // Without enough letters found, the search for copies would pass with nothing to compare.
    ASSERT_GT(centres.size(), 10u) << static_cast<int>(name);
    int iCopies = 0;
    // Tries every ordered pair, so a copy is found whichever of the two was drawn first. A letter
    // paired with itself differs by 0, not 4, and is not counted.
    for (const auto& a : centres)
      for (const auto& b : centres)
        if (std::fabs(b.first - a.first - 4) < 0.01f && std::fabs(b.second - a.second - 4) < 0.01f) ++iCopies;
    EXPECT_EQ(iCopies, 0) << static_cast<int>(name);
  }
}

// A click on a choice word chooses it on its line: the left button for player 1, the right one
// for player 2 where each has a cursor; a click between the words chooses nothing.
TEST_F(OptionsTest, AClickOnAChoiceWordChoosesItForThePlayerOfItsButton) {
  WindowPlayerOptions* pScreen = Open<WindowPlayerOptions>(ScreenName::PlayerOptions);
  const BitmapText& word = pScreen->GetChoiceText(2, 1);
  // The text's X and Y are its centre, so the click lands in the middle of the word.
  const int x = static_cast<int>(word.GetX()), y = static_cast<int>(word.GetY());
  m_Harness.Click(x, y);
  m_Harness.RunFrames(1);
  EXPECT_EQ(pScreen->GetCurrentLine(0), 2);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 2), 1);
  EXPECT_EQ(pScreen->GetCurrentLine(1), 0);
  const BitmapText& other = pScreen->GetChoiceText(3, 2);
  // Button 3 is SDL's right mouse button. Player 1's line is checked again afterwards to show that
  // this click moved player 2 alone.
  m_Harness.Click(static_cast<int>(other.GetX()), static_cast<int>(other.GetY()), 3);
  m_Harness.RunFrames(1);
  EXPECT_EQ(pScreen->GetCurrentLine(1), 3);
  EXPECT_EQ(pScreen->GetSelectedChoice(1, 3), 2);
  EXPECT_EQ(pScreen->GetCurrentLine(0), 2);
  m_Harness.Click(630, y);  // past the line's last word
  m_Harness.RunFrames(1);
  EXPECT_EQ(pScreen->GetSelectedChoice(0, 2), 1);
}

}  // namespace
