// The timing screen: the offsets it takes from press positions, and how it leaves (through the
// real frame loop, with the click track playing on the dummy sound driver).
#include "menus/WindowCalibration.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "base/Utils.h"
#include "graphics/TarnTexture.h"
#include "menus/MenuTestSupport.h"
#include "menus/WindowGameOptions.h"
#include "state/GameState.h"
#include "support/FakeSoundDevice.h"
#include "support/ScreenHarness.h"

namespace {

// The cases show clicks half a second apart from 1.0 s on, each claiming the quarter second either
// side. So 1.74 s is 240 ms after the click at 1.5, while 1.76 s is 240 ms before the one at 2.0.
// 0.70 s lies 300 ms before the first click and is refused.
TEST(TimingTally, TakesEachPressFromItsNearestClick) {
  const struct {
    double fSeconds;
    bool bTaken;
    double fOffsetMs;
  } cases[] = {
      {0.70, false, 0},  // before the first click is near
      {0.76, true, -240}, {1.0, true, 0},     {1.012, true, 12},    {1.49, true, -10},
      {1.74, true, 240},  {1.76, true, -240}, {30.5035, true, 3.5}, {30.4965, true, -3.5},
  };
  for (const auto& c : cases) {
    // A fresh tally for each case keeps the count at 0 or 1 and puts a taken press at index 0.
    TimingTally tally;
    EXPECT_EQ(tally.AddPressAt(c.fSeconds), c.bTaken) << c.fSeconds;
    EXPECT_EQ(tally.GetNumPresses(), c.bTaken ? 1 : 0);
    if (c.bTaken) {
      EXPECT_NEAR(tally.GetOffsetMs(0), c.fOffsetMs, 1e-6) << c.fSeconds;
    }
  }
}

TEST(TimingTally, SixteenPressesGiveTheMeanAndSpreadAndNoMoreAreTaken) {
  TimingTally tally;
  // With no presses yet, both figures are plain zeros rather than the result of a division by
  // zero.
  EXPECT_EQ(tally.GetMeanMs(), 0.0);
  EXPECT_EQ(tally.GetSpreadMs(), 0.0);
  // Four presses each at +10, +20, +30 and +45 ms, on clicks all over the track.
  const double offsets[4] = {10, 20, 30, 45};
  for (int i = 0; i < TimingTally::kPresses; ++i) {
    EXPECT_FALSE(tally.IsComplete());
    // The clicks used are 1.5 s apart, from 1.0 s up to 23.5 s, so the offset must come from the
    // nearest click and not from the time since the last press.
    ASSERT_TRUE(tally.AddPressAt(1.0 + 0.5 * (3 * i) + offsets[i % 4] / 1000));
  }
  EXPECT_TRUE(tally.IsComplete());
  // 20.0 s falls exactly on a click, so only the full count can be the reason for refusing it.
  EXPECT_FALSE(tally.AddPressAt(20.0));
  EXPECT_EQ(tally.GetNumPresses(), TimingTally::kPresses);
  EXPECT_NEAR(tally.GetMeanMs(), 26.25, 1e-6);
  // The spread divides by the number of presses, not by one less: the squared distances from 26.25
  // average 167.19, which gives about 12.93 ms.
  EXPECT_NEAR(tally.GetSpreadMs(), std::sqrt((16.25 * 16.25 + 6.25 * 6.25 + 3.75 * 3.75 + 18.75 * 18.75) / 4), 1e-6);
  // The mean of 26.25 lies halfway between two tenths and goes up to 26.3.
  EXPECT_DOUBLE_EQ(tally.GetAudioOffsetMs(), 26.3);
}

TEST(TimingTally, TheOffsetIsTheMeanRoundedToATenthOfAMillisecond) {
  for (const auto& [fOffsetMs, fExpected] :
       {std::pair{12.44, 12.4}, {12.46, 12.5}, {-12.46, -12.5}, {-0.04, 0.0}, {0.46, 0.5}}) {
    TimingTally tally;
    // All presses share one offset from the click at 2.0 s, so the mean is that offset and only
    // the rounding is tested.
    for (int i = 0; i < TimingTally::kPresses; ++i) tally.AddPressAt(2.0 + fOffsetMs / 1000);
    EXPECT_NEAR(tally.GetAudioOffsetMs(), fExpected, 1e-9) << fOffsetMs;
  }
}

class CalibrationTest : public ::testing::Test {
 protected:
  WindowCalibration* Open() {
    // The window manager owns the screen from the next line on; the raw pointer returned is good
    // only until the screen is left.
    auto* pScreen = MakeScreenOf<WindowCalibration>(ScreenName::Calibration).release();
    WINDOWMGR->SetNewWindow(std::unique_ptr<Window>(pScreen));
    m_Harness.RunFor(0.5f);
    return pScreen;
  }
  void Press(int sdlScancode) {
    m_Harness.TapKey(sdlScancode);
    m_Harness.RunFrames(1);
  }
  // Steps until the screen has its presses (the first ones, before the clicks begin, are not
  // taken), moving the track on 60 ms after each.
  void StepUntilComplete(const WindowCalibration& screen) {
    // The limit of 500 presses, 30 s of track, ends the loop if presses stop being taken.
    for (int i = 0; i < 500 && !screen.GetTally().IsComplete(); ++i) {
      Press(SDL_SCANCODE_LEFT);
      m_Harness.Sound().Advance(0.06);
    }
    ASSERT_TRUE(screen.GetTally().IsComplete());
  }
  std::string ReadSettings() const {
    // Binary mode keeps line ends as written, since a test searches for "\n". A file that can't be
    // opened reads as empty text.
    std::ifstream in(m_Harness.ProgramFolder() / "Kobaltrix.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  ScreenHarness m_Harness{false, HARNESS_RECORDING, HARNESS_FAKE_SOUND};
};

TEST_F(CalibrationTest, NextKeepsTheMeanOnlyOnceThePressesAreIn) {
  // 500.0 ms is beyond the 250 ms a press can be off, so this value can't be mistaken for a
  // measured mean.
  TestState().settings.Value("AudioOffsetMs") = 5000;  // tenths
  WindowCalibration* pScreen = Open();
  Press(SDL_SCANCODE_RETURN);  // nothing to keep yet
  // The same wait is enough to leave the screen further down, so still being here shows that
  // Return did nothing.
  m_Harness.RunFor(0.75f);
  ASSERT_EQ(TopWindowAs<WindowCalibration>(), pScreen);
  StepUntilComplete(*pScreen);
  // Copied now because the screen may be gone once Next has led away from it.
  const double fKept = pScreen->GetTally().GetAudioOffsetMs();
  Press(SDL_SCANCODE_LEFT);  // more presses change nothing
  EXPECT_EQ(pScreen->GetTally().GetAudioOffsetMs(), fKept);
  Press(SDL_SCANCODE_RETURN);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(TopWindowAs<WindowGameOptions>(), nullptr);
  const int iTenths = static_cast<int>(std::lround(fKept * 10));
  EXPECT_EQ(TestState().settings.Value("AudioOffsetMs"), iTenths);
  // Whole milliseconds are written without a decimal: 120 tenths become "12", 123 become "12.3".
  // The line end in the search stops "12" from matching "12.3".
  const std::string sKept = iTenths % 10 == 0 ? FormatString("%d", iTenths / 10) : FormatString("%.1f", fKept);
  EXPECT_NE(ReadSettings().find("AudioOffsetMs=" + sKept + "\n"), std::string::npos) << sKept;
}

TEST_F(CalibrationTest, BackLeavesTheOffsetAsItWas) {
  TestState().settings.Value("AudioOffsetMs") = 5000;
  WindowCalibration* pScreen = Open();
  // The tally is filled first so that there is a mean which Back could wrongly store.
  StepUntilComplete(*pScreen);
  Press(SDL_SCANCODE_ESCAPE);
  m_Harness.RunFor(0.75f);
  EXPECT_NE(TopWindowAs<WindowGameOptions>(), nullptr);
  EXPECT_EQ(TestState().settings.Value("AudioOffsetMs"), 5000);
}

TEST_F(CalibrationTest, TheGameOptionsTimingLineOpensTheScreenUnderAHeaderOfItsOwn) {
  auto pOptions = MakeScreenOf<WindowGameOptions>(ScreenName::GameOptions);
  // Read before the move below, after which pOptions no longer holds the screen.
  const std::string sOptionsHeader = pOptions->GetHeader().GetTexture()->GetFileName();
  WINDOWMGR->SetNewWindow(std::move(pOptions));
  m_Harness.RunFor(0.5f);
  for (int i = 0; i < 6; ++i) Press(SDL_SCANCODE_DOWN);  // past the six settings
  Press(SDL_SCANCODE_RETURN);
  m_Harness.RunFor(0.75f);
  const WindowCalibration* pCalibration = TopWindowAs<WindowCalibration>();
  ASSERT_NE(pCalibration, nullptr);
  const std::string sHeader = pCalibration->GetHeader().GetTexture()->GetFileName();
  EXPECT_NE(sHeader, sOptionsHeader);
  EXPECT_EQ(sHeader.find("PlayerOptions"), std::string::npos) << sHeader;
}

}  // namespace
