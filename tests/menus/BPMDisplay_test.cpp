// The tempo readout sweeps between the song's lowest and highest tempo a second at a time and
// turns red for songs whose tempo changes.
#include "menus/BPMDisplay.h"

#include <gtest/gtest.h>

#include "support/ScreenHarness.h"

namespace {

void Advance(BPMDisplay& display, float fSeconds) {
  for (float t = 0; t < fSeconds; t += 0.125f) display.Update(0.125f);
}

TEST(BPMDisplay, RisesHoldsFallsAndHoldsASecondEach) {
  ScreenHarness harness(false);
  BPMDisplay display;
  display.SetRange(100, 200);
  struct Step {
    float seconds;
    int phase;
    float shown;
  };
  // A phase ends once its timer falls below 0, so at 8 frames a second each lasts 9 frames.
  const Step steps[] = {
      {0.5f, 0, 150},   {0.5f, 0, 200}, {0.125f, 1, 200}, {1.0f, 1, 200},
      {0.125f, 2, 200}, {0.5f, 2, 150}, {0.625f, 3, 100}, {1.125f, 0, 100},
  };
  for (const Step& step : steps) {
    Advance(display, step.seconds);
    EXPECT_EQ(display.GetPhase(), step.phase);
    EXPECT_FLOAT_EQ(display.GetShownValue(), step.shown);
  }
}

TEST(BPMDisplay, ANewRangeBelowTheShownValueFallsFirst) {
  ScreenHarness harness(false);
  BPMDisplay display;
  display.SetRange(150, 150);
  Advance(display, 1.0f);
  display.SetRange(60, 90);
  EXPECT_EQ(display.GetPhase(), 2);
  Advance(display, 0.5f);
  EXPECT_FLOAT_EQ(display.GetShownValue(), 75);
}

TEST(BPMDisplay, YellowForOneTempoRedForChangingTempos) {
  ScreenHarness harness(false);
  BPMDisplay display;
  display.SetRange(90, 180);
  Advance(display, 0.5f);
  EXPECT_EQ(display.GetDigits().GetCornerColor(0).g, 0.0f);
  EXPECT_FLOAT_EQ(display.GetDigits().GetCornerColor(2).r, 0.6f);
  EXPECT_EQ(display.GetLabel().GetCornerColor(0).g, 0.0f);
  display.SetRange(120, 120);
  Advance(display, 0.25f);
  EXPECT_FLOAT_EQ(display.GetDigits().GetCornerColor(0).g, 0.5f);  // half way back to yellow
  Advance(display, 0.25f);
  EXPECT_EQ(display.GetDigits().GetCornerColor(0).g, 1.0f);
  EXPECT_EQ(display.GetDigits().GetCornerColor(3).g, 0.5f);
}

}  // namespace
