// The results screen: the letter grade rules, the columns it fills by game mode, and Next.
#include "gameplay/WindowResults.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "app/Kobaltrix.h"
#include "ui/WindowManager.h"
#include "gameplay/DrawnText.h"
#include "menus/WindowSelectSong.h"
#include "song/GameContext.h"
#include "song/Steps.h"
#include "support/ScreenHarness.h"

namespace {

TEST(WindowResultsLetterGrade, FirstMatchingRuleInSinglePrecision) {
  const struct {
    int iPerfect, iGreat, iRows, iFrame;
  } cases[] = {
      {10, 0, 10, 0},    // all perfect
      {7, 3, 10, 1},     // perfect and great
      {9, 0, 10, 3},     // 0.9f is a hair below 0.9
      {8, 0, 10, 3},     // 0.8f is a hair above 0.8
      {91, 0, 100, 2},
      {60, 31, 100, 2},  // greats count as much as perfects
      {55, 0, 100, 4},   // 0.55f is a hair above 0.55
      {50, 0, 100, 5},
      {30, 0, 100, 5},   // 0.3f is a hair above 0.3
      {29, 0, 100, 6},
      {0, 0, 0, 0},      // a pattern without rows: p equals n
  };
  for (const auto& c : cases) {
    PlayerResults results;
    results.m_iPerfectCount = c.iPerfect;
    results.m_iGreatCount = c.iGreat;
    results.m_iMissCount = c.iRows - c.iPerfect - c.iGreat;
    EXPECT_EQ(WindowResults::LetterGrade(results, c.iRows), c.iFrame) << c.iPerfect << "+" << c.iGreat << " of " << c.iRows;
  }
}

class WindowResultsTest : public testing::Test {
 protected:
  WindowResultsTest() {
    for (int r = 0; r < 10; ++r) m_Steps.m_TapRows[8 * r] = 1;
    m_Results.m_iPerfectCount = 8;
    m_Results.m_iGreatCount = 1;
    m_Results.m_iMissCount = 1;
    m_Results.m_iMaxCombo = 8;
    m_Results.m_fScore = 12345;
  }
  void Show(GameMode mode) {
    CONTEXT->m_GameMode = mode;
    CONTEXT->m_pCurrentSteps[0] = CONTEXT->m_pCurrentSteps[1] = &m_Steps;
    CONTEXT->m_PlayerResults[0] = CONTEXT->m_PlayerResults[1] = m_Results;
    WINDOWMGR->SetNewWindow(std::make_unique<WindowResults>());
    m_Harness.RunFor(1.0f);
    m_Harness.Device().ClearStrips();
    m_Harness.RunFrames(1);
  }
  // The share and the count texts of a row and column as drawn in the last frame.
  std::string Share(int iRow, int iPlayer) {
    const float x = iPlayer == 0 ? 200.0f : 520.0f, y = 185.0f + 36.0f * static_cast<float>(iRow);
    return DrawnText(m_Harness.Device(), "Fonts/Arial Bold 16x16.png", 16, 16, x - 30, y - 10, x + 40, y + 10);
  }
  std::string Count(int iRow, int iPlayer) {
    const float x = iPlayer == 0 ? 130.0f : 450.0f, y = 180.0f + 36.0f * static_cast<float>(iRow);
    return DrawnText(m_Harness.Device(), "Textures\\Bold Numbers 11x1.png", 11, 1, x - 45, y - 10, x + 40, y + 10,
                     " 0123456789");
  }
  std::string Score(int iPlayer) {
    const float x = iPlayer == 0 ? 160.0f : 480.0f;
    return DrawnText(m_Harness.Device(), "Textures\\Bold Numbers 11x1.png", 11, 1, x - 150, 380, x + 150, 420,
                     " 0123456789");
  }
  size_t NumLettersDrawn() {
    return DrawnText(m_Harness.Device(), "Textures\\Letters 1x7.png", 1, 7, 0, 0, 640, 480, "0123456").size();
  }

  ScreenHarness m_Harness{false};
  Steps m_Steps;
  PlayerResults m_Results;
};

TEST_F(WindowResultsTest, SingleModeFillsTheLeftColumnOnly) {
  Show(GAME_MODE_SINGLE);
  const char* shares[] = {" 80%", " 10%", "  0%", "  0%", " 10%", " 80%"};
  const char* counts[] = {"   8", "   1", "   0", "   0", "   1", "   8"};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Share(k, 0), shares[k]) << k;
    EXPECT_EQ(Count(k, 0), counts[k]) << k;
    EXPECT_EQ(Share(k, 1), "  0%") << k;
    EXPECT_EQ(Count(k, 1), "    ") << k;
  }
  EXPECT_EQ(Score(0), "    12345");
  EXPECT_EQ(Score(1), "         ");
  EXPECT_EQ(NumLettersDrawn(), 1u);
  const WindowResults* pScreen = static_cast<WindowResults*>(WINDOWMGR->GetTopWindow());
  EXPECT_EQ(pScreen->GetLetterGrade(0).GetState(), 2u);  // 0.1f + 0.8f is a hair above 0.9
  EXPECT_EQ(pScreen->GetLetterGrade(1).GetColor().a, 0.0f);
}

TEST_F(WindowResultsTest, VersusFillsBothColumns) {
  Show(GAME_MODE_VERSUS);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(Share(0, p), " 80%") << p;
    EXPECT_EQ(Count(5, p), "   8") << p;
    EXPECT_EQ(Score(p), "    12345") << p;
  }
  EXPECT_EQ(NumLettersDrawn(), 2u);
}

TEST_F(WindowResultsTest, PatternWithoutRowsKeepsEveryShareAtZero) {
  m_Steps = Steps();
  m_Results = PlayerResults();
  Show(GAME_MODE_SINGLE);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Share(k, 0), "  0%") << k;
  EXPECT_EQ(Count(0, 0), "   0");
  EXPECT_EQ(static_cast<WindowResults*>(WINDOWMGR->GetTopWindow())->GetLetterGrade(0).GetState(), 0u);
}

TEST_F(WindowResultsTest, NextClosesTheTransitionThenLeavesAndOtherButtonsDoNothing) {
  Show(GAME_MODE_SINGLE);
  const WindowResults* pScreen = static_cast<WindowResults*>(WINDOWMGR->GetTopWindow());
  EXPECT_TRUE(pScreen->GetTransition().IsOpened());
  m_Harness.TapKey(SDL_SCANCODE_ESCAPE);
  m_Harness.TapKey(SDL_SCANCODE_LEFT);
  m_Harness.RunFor(1.0f);
  EXPECT_TRUE(pScreen->GetTransition().IsOpened());
  m_Harness.TapKey(SDL_SCANCODE_RETURN);
  m_Harness.RunFrames(1);
  EXPECT_TRUE(pScreen->GetTransition().IsClosing());
  EXPECT_EQ(WINDOWMGR->GetTopWindow(), pScreen);
  m_Harness.RunFor(1.0f);
  EXPECT_NE(dynamic_cast<WindowSelectSong*>(WINDOWMGR->GetTopWindow()), nullptr);
}

}  // namespace
