// The attract intro on the screen harness: the covers follow their timeline, NEXT leaves
// through the star wipe to one title menu, and a title menu made early cuts the timeline off.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include <cmath>

#include "MenuTestSupport.h"
#include "menus/WindowIntro.h"
#include "menus/WindowSelectGameMode.h"
#include "menus/WindowTitleMenu.h"
#include "support/ScreenHarness.h"

namespace {

class IntroTest : public ::testing::Test {
 protected:
  void SetUp() override { WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(m_pIntro = new WindowIntro)); }
  // Runs the frames up to fSeconds of intro time (at least one frame).
  void RunTo(float fSeconds) {
    m_Harness.RunFor(fSeconds - m_fTime);
    m_fTime = fSeconds;
  }

  ScreenHarness m_Harness{false};
  WindowIntro* m_pIntro = nullptr;
  float m_fTime = 0;
};

TEST_F(IntroTest, CoversGlideRoundTheSquareThenSpinIntoTheirCells) {
  struct Case {
    float fTime;
    int iCover;
    float x, y, fAlpha, fZoom;
  };
  const Case cases[] = {
      {2.0f, 0, -1000, -1000, 1, 2},   // still waiting off screen
      {3.0f, 0, 192, 240, 0.5f, 2},    // half way from (192, 336) to (192, 144), half faded in
      {3.5f, 0, 192, 192, 0.25f, 2},   // from there on to the corner, fading out
      {4.0f, 0, 192, 144, 0, 2},       // gone at the corner
      {6.75f, 8, 192, 288, 0.25f, 2},  // the last one's glide
      {7.0f, 6, 448, 336, 0, 2},       // the seventh gone at the fourth corner
      {8.5f, 0, 192, 112, 1, 1},       // the first spun into its cell
      {12.5f, 8, 448, 368, 1, 1},      // the last in the bottom-right cell
      {15.0f, 4, 320, 240, 0, 3},      // swollen and gone
  };
  for (const Case& c : cases) {
    RunTo(c.fTime);
    const Sprite& cover = m_pIntro->GetCover(c.iCover);
    EXPECT_NEAR(cover.GetX(), c.x, 0.5f) << "cover " << c.iCover << " at " << c.fTime;
    EXPECT_NEAR(cover.GetY(), c.y, 0.5f) << "cover " << c.iCover << " at " << c.fTime;
    EXPECT_NEAR(cover.GetColor().a, c.fAlpha, 0.07f) << "cover " << c.iCover << " at " << c.fTime;
    EXPECT_NEAR(cover.GetZoom(), c.fZoom, 0.07f) << "cover " << c.iCover << " at " << c.fTime;
  }
}

TEST_F(IntroTest, EndsOnTheTitleMenuAfterSeventeenSeconds) {
  RunTo(16.875f);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), m_pIntro);
  RunTo(17.25f);
  EXPECT_NE(TopWindowAs<WindowTitleMenu>(), nullptr);
}

TEST_F(IntroTest, NextLateLeadsToOneTitleMenuWhenTheStarWipeHasClosed) {
  RunTo(16.5f);
  m_Harness.TapKey(SDL_SCANCODE_RETURN);
  RunTo(16.625f);  // the press: the star wipe starts closing
  m_Harness.TapKey(SDL_SCANCODE_RETURN);
  RunTo(17.25f);  // message 134 came at 17 s and was ignored; so was the second press
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), m_pIntro);
  RunTo(17.5f);
  WindowTitleMenu* pTitle = TopWindowAs<WindowTitleMenu>();
  ASSERT_NE(pTitle, nullptr);
  RunTo(19.0f);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pTitle);
}

TEST_F(IntroTest, NextEarlyCutsTheRestOfTheTimelineOff) {
  RunTo(0.125f);
  m_Harness.TapKey(SDL_SCANCODE_RETURN);
  RunTo(1.125f);
  WindowTitleMenu* pTitle = TopWindowAs<WindowTitleMenu>();
  ASSERT_NE(pTitle, nullptr);
  // The intro's steps 102 and 103 would be the title menu's own "game mode" and "intro".
  RunTo(8.0f);
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pTitle);
}

}  // namespace
