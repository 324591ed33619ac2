// The game mode screen on the screen harness: the first and last modes are limits, the figures
// and pads stand as the mode is played, quick presses retarget the pictures' tweens, and the
// mode chosen stays in the game context when the player goes back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "MenuTestSupport.h"
#include "menus/WindowSelectGameMode.h"
#include "menus/WindowTitleMenu.h"
#include "state/GameState.h"
#include "support/ScreenHarness.h"

namespace {

class GameModeTest : public ::testing::Test {
 protected:
  void Open(GameMode mode) {
    TestState().selection.m_GameMode = mode;
    m_pScreen = MakeScreenOf<WindowSelectGameMode>(ScreenName::SelectGameMode).release();
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(m_pScreen));
    m_Harness.RunFor(1.0f);
  }
  void Press(int scancode) {
    m_Harness.TapKey(scancode);
    m_Harness.RunFrames(1);
  }
  float PictureY(int i) const { return m_pScreen->GetModePicture(i).GetY(); }

  ScreenHarness m_Harness{false};
  WindowSelectGameMode* m_pScreen = nullptr;
};

TEST_F(GameModeTest, LeftAtSingleAndRightAtDoubleChangeNothing) {
  struct Case {
    GameMode mode;
    int scancode;
  };
  for (const Case& c : {Case{GAME_MODE_SINGLE, SDL_SCANCODE_LEFT}, Case{GAME_MODE_DOUBLE, SDL_SCANCODE_RIGHT}}) {
    Open(c.mode);
    const float fRaised = PictureY(c.mode);
    Press(c.scancode);
    m_Harness.RunFor(0.5f);
    EXPECT_EQ(TestState().selection.m_GameMode, c.mode);
    EXPECT_FLOAT_EQ(PictureY(c.mode), fRaised) << "mode " << c.mode;
    EXPECT_FLOAT_EQ(fRaised, 350) << "mode " << c.mode;
  }
}

TEST_F(GameModeTest, FiguresAndPadsStandAsTheModeIsPlayed) {
  Open(GAME_MODE_VERSUS);
  EXPECT_FLOAT_EQ(m_pScreen->GetPad(0).GetX(), 251);
  EXPECT_FLOAT_EQ(m_pScreen->GetPad(1).GetX(), 389);
  EXPECT_FLOAT_EQ(m_pScreen->GetDancer(1).GetX(), 389);

  m_Harness.TapKey(SDL_SCANCODE_RIGHT);
  m_Harness.RunFrames(1);
  EXPECT_EQ(TestState().selection.m_GameMode, GAME_MODE_DOUBLE);
  // At once, without a glide.
  EXPECT_FLOAT_EQ(m_pScreen->GetPad(0).GetX(), 261);
  EXPECT_FLOAT_EQ(m_pScreen->GetPad(1).GetX(), 379);
  EXPECT_FLOAT_EQ(m_pScreen->GetDancer(0).GetX(), 320);
  EXPECT_FLOAT_EQ(m_pScreen->GetDancer(1).GetX(), 1280);
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(m_pScreen->GetPad(i).GetY(), 242);
    EXPECT_FLOAT_EQ(m_pScreen->GetDancer(i).GetY(), 180);
  }
}

TEST_F(GameModeTest, SecondPressWithinTheGlideSendsThePictureBackFromWhereItIs) {
  Open(GAME_MODE_SINGLE);
  Press(SDL_SCANCODE_RIGHT);  // 6 panels rises from 380 to 350 over 0.2 s: 0.125 s of it
  EXPECT_FLOAT_EQ(PictureY(1), 380 - 30 * 0.625f);
  Press(SDL_SCANCODE_RIGHT);  // on to versus, then 0.125 s of the glides
  EXPECT_NEAR(PictureY(1), 361.25f + 18.75f * 0.625f, 0.01f) << "heading back down from 361.25";
  EXPECT_NEAR(PictureY(2), 380 - 30 * 0.625f, 0.01f);
  m_Harness.RunFor(0.5f);
  EXPECT_FLOAT_EQ(PictureY(0), 380);
  EXPECT_FLOAT_EQ(PictureY(1), 380);
  EXPECT_FLOAT_EQ(PictureY(2), 350);
}

TEST_F(GameModeTest, BackReturnsToTheTitleKeepingTheNewMode) {
  Open(GAME_MODE_SINGLE);
  Press(SDL_SCANCODE_RIGHT);
  Press(SDL_SCANCODE_ESCAPE);
  Press(SDL_SCANCODE_RIGHT);  // ignored while the wipe closes
  m_Harness.RunFor(0.75f);
  EXPECT_NE(TopWindowAs<WindowTitleMenu>(), nullptr);
  EXPECT_EQ(TestState().selection.m_GameMode, GAME_MODE_6PANELS);

  Open(TestState().selection.m_GameMode);
  EXPECT_FLOAT_EQ(PictureY(GAME_MODE_6PANELS), 350) << "the next visit starts on it";
}

// A click on a mode picture makes it the mode and goes on to the caution screen; a click beside
// the pictures does nothing.
TEST_F(GameModeTest, AClickOnAModePictureChoosesItAndGoesOn) {
  Open(GAME_MODE_SINGLE);
  const Sprite& versus = m_pScreen->GetModePicture(GAME_MODE_VERSUS);
  m_Harness.Click(320, 470);
  m_Harness.RunFrames(1);
  EXPECT_EQ(TestState().selection.m_GameMode, GAME_MODE_SINGLE);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), m_pScreen);
  m_Harness.Click(static_cast<int>(versus.GetX()) + 20, static_cast<int>(versus.GetY()) - 20);
  m_Harness.RunFrames(1);
  EXPECT_EQ(TestState().selection.m_GameMode, GAME_MODE_VERSUS);
  m_Harness.RunFor(2.0f);
  EXPECT_EQ(dynamic_cast<WindowSelectGameMode*>(WINDOWMGR->GetTopWindow()), nullptr);
}

}  // namespace
