// The prompt dims the screen below, shows its lines and "OK", and leaves on NEXT once it has
// brightened again; the screen below keeps running underneath without input.
#include "menus/WindowPrompt.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "support/ScreenHarness.h"
#include "ui/WindowManager.h"

namespace {

// A screen that counts what reaches it and draws nothing of its own.
class ScreenBelow : public Window {
 public:
  void Update(float fDeltaTime) override { m_fTime += fDeltaTime; }
  void Draw() override { ++m_iDraws; }
  void HandleMessage(int message) override {
    if (message == MSG_UNCOVERED) ++m_iUncovered;
  }
  void MenuNext() override { ++m_iPresses; }
  void MenuBack() override { ++m_iPresses; }
  void MenuLeft() override { ++m_iPresses; }

  float m_fTime = 0;
  int m_iDraws = 0, m_iPresses = 0, m_iUncovered = 0;
};

class WindowPromptTest : public ::testing::Test {
 protected:
  WindowPromptTest() : harness(false) {
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pBelow));
    harness.RunFrames(1);
  }
  WindowPrompt* Push(const std::string& sText) {
    auto* pPrompt = new WindowPrompt(sText);
    WINDOWMGR->AddWindow(std::unique_ptr<Window>(pPrompt));
    return pPrompt;
  }

  ScreenHarness harness;
  ScreenBelow* pBelow = new ScreenBelow;
};

TEST_F(WindowPromptTest, LinesAreCentredAroundY190AtMostTen) {
  struct Case {
    const char* text;
    int lines;
    float firstY, lastY;
  };
  const Case cases[] = {
      {"1\n2\n3\n4\n5\n6\n7\n8", 8, 82, 271},
      {"one", 1, 177, 177},     // 190 - 27 / 2, truncated
      {"a\n\nb", 3, 150, 204},  // empty lines count
      {"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12", 10, 55, 298},
  };
  for (const Case& c : cases) {
    WindowPrompt prompt(c.text);
    ASSERT_EQ(prompt.GetNumLines(), c.lines) << c.text;
    EXPECT_FLOAT_EQ(prompt.GetLine(0).GetY(), c.firstY) << c.text;
    EXPECT_FLOAT_EQ(prompt.GetLine(c.lines - 1).GetY(), c.lastY) << c.text;
    EXPECT_FLOAT_EQ(prompt.GetLine(0).GetX(), 320);
  }
}

// A line too wide for the screen loses its middle, its start and end kept; others stay whole.
TEST_F(WindowPromptTest, LinesTooWideLoseTheirMiddle) {
  const std::string sLong =
      "Songs/A Pack With A Very Long Name Indeed/And A Song Folder Named At Great Length Too/end";
  WindowPrompt prompt("2 songs could not be read\n" + sLong);
  EXPECT_EQ(prompt.GetLine(0).GetText(), "2 songs could not be read");
  const std::string sShown = prompt.GetLine(1).GetText();
  EXPECT_LE(prompt.GetLine(1).GetWidestLineWidth(), 600);
  EXPECT_GT(prompt.GetLine(1).GetWidestLineWidth(), 500);  // no more taken out than needed
  EXPECT_LT(sShown.size(), sLong.size());
  const size_t dots = sShown.find("...");
  ASSERT_NE(dots, std::string::npos) << sShown;
  EXPECT_EQ(sLong.rfind(sShown.substr(0, dots), 0), 0u) << sShown;
  EXPECT_TRUE(sLong.ends_with(sShown.substr(dots + 3))) << sShown;
  EXPECT_GE(dots, 10u);
}

TEST_F(WindowPromptTest, ScreenBelowKeepsRunningButGetsNoInput) {
  Push("Hello");
  const float fTimeBefore = pBelow->m_fTime;
  const int iDrawsBefore = pBelow->m_iDraws;
  harness.TapKey(SDL_SCANCODE_ESCAPE);
  harness.TapKey(SDL_SCANCODE_LEFT);
  harness.RunFrames(4, 0.25f);
  EXPECT_FLOAT_EQ(pBelow->m_fTime - fTimeBefore, 1.0f);
  EXPECT_EQ(pBelow->m_iDraws - iDrawsBefore, 4);
  EXPECT_EQ(pBelow->m_iPresses, 0);
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 2);  // BACK and the rest do nothing
}

TEST_F(WindowPromptTest, NextBrightensThenPopsIgnoringPressesMeanwhile) {
  Push("Hello\nWorld");
  harness.RunFor(0.5f);  // dimmed in
  harness.Device().ClearStrips();
  harness.RunFrames(1);
  const size_t iStripsShown = harness.Device().GetStrips().size();
  EXPECT_GT(iStripsShown, 1u);  // dimmer, lines, box and answer

  harness.TapKey(SDL_SCANCODE_RETURN);
  harness.RunFrames(1);
  harness.Device().ClearStrips();
  harness.RunFrames(1);
  EXPECT_EQ(harness.Device().GetStrips().size(), 1u);  // only the brightening dimmer

  // The fade ends in the fifth update from NEXT's own frame on (progress passes 1); a press taken
  // now would restart it and keep the prompt four frames longer.
  harness.TapKey(SDL_SCANCODE_RETURN);
  harness.RunFrames(2);
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 2);
  harness.RunFrames(1);
  EXPECT_EQ(WINDOWMGR->GetNumWindows(), 1);
  EXPECT_EQ(pBelow->m_iUncovered, 1);
  EXPECT_EQ(pBelow->m_iPresses, 0);
}

}  // namespace
