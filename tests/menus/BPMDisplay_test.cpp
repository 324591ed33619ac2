// The tempo readout sweeps between the song's lowest and highest tempo a second at a time and
// turns red for songs whose tempo changes.
#include "menus/BPMDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/TarnTexture.h"
#include "graphics/TarnTextureManager.h"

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

// The digits (and their shadow) lie right of the wheel's preview panel, which ends at x 480, and
// left of the "BPM" label, for three digits at their own size and for four, which shrink.
TEST(BPMDisplay, TheDigitsStayBetweenThePanelAndTheLabel) {
  ScreenHarness harness(false);
  TarnTexture* pDigits = TEXTURES->LoadTexture("Textures\\LED Numbers 11x1.png");
  const TextureHandle digits = pDigits->GetD3DTexture();
  for (const auto& [fTempo, bShrinks] : {std::pair{96.0f, false}, {188.0f, false}, {1250.0f, true}}) {
    BPMDisplay display;
    display.SetRange(fTempo, fTempo);
    Advance(display, 1.0f);
    harness.Device().ClearStrips();
    display.Draw();
    float fLeft = 1e9f, fRight = -1e9f;
    for (const RecordedStrip& strip : harness.Device().GetStrips())
      if (strip.texture == digits)
        for (const Vertex& v : strip.vertices) {
          fLeft = std::min(fLeft, v.x);
          fRight = std::max(fRight, v.x);
        }
    const BitmapText& label = display.GetLabel();
    const float fLabelLeft = display.GetX() + label.GetX() - label.GetWidestLineWidth() * label.GetZoomX() / 2;
    ASSERT_LT(fLeft, fRight) << fTempo << ": no digits drawn";
    EXPECT_GE(fLeft, 480.0f) << fTempo;
    EXPECT_LE(fRight, fLabelLeft) << fTempo;
    EXPECT_EQ(display.GetDigits().GetZoomX() < 0.7f, bShrinks) << fTempo;
  }
  TEXTURES->UnloadTexture("Textures\\LED Numbers 11x1.png");
}

}  // namespace
