/*
 * Checks what a screen asks of its graphics device without opening a window: calls on the global
 * SCREEN land in a recording device, whose counters, vertex strips and state the tests then read
 * back. Time comes from a fake clock that a test sets by hand, so the frame rate figure is exact.
 * Building the screen already draws one frame, and that frame is part of the later counts. The
 * last test builds its own screen on an unopened window to reach the failure path.
 */
#include "graphics/TarnScreen.h"

#include <gtest/gtest.h>

#include "platform/PlatformWindow.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

double g_fNow = 0.0;
double FakeClock() { return g_fNow; }

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : screen(&FakeClock) {}

  ScopedRecordingScreen screen;
  // Must stay declared after screen: members are initialised in declaration order, and this
  // reference is taken from it.
  RecordingDevice& device = screen.Device();
};

TEST_F(ScreenTest, ConstructionShowsOneEmptyBlackFrame) {
  EXPECT_EQ(device.GetFramesBegun(), 1);
  EXPECT_EQ(device.GetFramesEnded(), 1);
  EXPECT_EQ(device.GetFramesPresented(), 1);
  EXPECT_EQ(device.GetLastClearColor(), 0xff000000u);
  EXPECT_TRUE(device.GetStrips().empty());
}

TEST_F(ScreenTest, BeginFrameClearsAndSetsTheRenderStateOnlyWhenTheDeviceCanDraw) {
  EXPECT_TRUE(SCREEN->BeginFrame());
  // Two, because the frame drawn during construction made the first clear and the first render
  // state call.
  EXPECT_EQ(device.GetClears(), 2);
  EXPECT_EQ(device.GetFixedRenderStateCalls(), 2);
  device.SetFrameAvailable(false);
  EXPECT_FALSE(SCREEN->BeginFrame());
  EXPECT_EQ(device.GetClears(), 2);
  EXPECT_EQ(device.GetFixedRenderStateCalls(), 2);
}

TEST_F(ScreenTest, TheFrameRateFigureCountsFramesOverWindowsOfMoreThanASecond) {
  // The screen was made at time 0 and counted its empty frame.
  const struct {
    double fTime;
    float fFigure;
  } frames[] = {{0.25, 0},  {0.5, 0}, {0.75, 0},  {1.0, 0},  // the first second: no figure yet
                {1.125, 6},                                  // past it: every frame so far
                {1.5, 6},   {2.0, 6}, {2.125, 6},            // exactly one second later: not past
                {2.25, 4}};
  // The figure is the plain count of frames in the window, not divided by its length: the empty
  // frame plus those at 0.25, 0.5, 0.75, 1.0 and 1.125 make 6. The next window starts at 1.125, so
  // 2.125 is exactly one second on and still shows 6; 2.25 closes it with 4 frames. These times
  // are exact in binary, which the boundary case needs.
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.fTime);
    g_fNow = frame.fTime;
    ASSERT_TRUE(SCREEN->BeginFrame());
    SCREEN->EndFrame();
    EXPECT_EQ(SCREEN->GetFPS(), frame.fFigure);
  }
  g_fNow = 0.0;
}

TEST_F(ScreenTest, RectanglesIgnoreTheActorTransformAndLeaveStageZeroDiffuseOnly) {
  // Leftover state that would move, scale or texture the rectangle if DrawRect did not replace it.
  device.SetTransform(TRANSFORM_WORLD, MatrixTranslation(100, 100, 0));
  device.SetTransform(TRANSFORM_VIEW, MatrixScaling(2, 2, 1));
  device.BindTexture(7);
  SCREEN->DrawRect({10, 20, 110, 70}, 0xff112233);
  ASSERT_EQ(device.GetStrips().size(), 1u);
  const RecordedStrip& strip = device.GetStrips()[0];
  // BL, TL, BR, TR, with the half-pixel shift every drawing applies for the device.
  const float expected[4][2] = {{10, 70}, {10, 20}, {110, 70}, {110, 20}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(strip.vertices[i].x, expected[i][0] - 0.5f);
    EXPECT_EQ(strip.vertices[i].y, expected[i][1] - 0.5f);
  }
  EXPECT_EQ(strip.texture, 0u);
  EXPECT_EQ(strip.stageMode, STAGE_DIFFUSE);
  EXPECT_EQ(device.GetStageMode(), STAGE_DIFFUSE);
  float x = 5, y = 6, z = 0;
  TransformPoint(device.GetTransform(TRANSFORM_VIEW), x, y, z);
  EXPECT_EQ(x, 5.0f);
  x = 640;
  y = 480;
  z = 0;
  TransformPoint(device.GetTransform(TRANSFORM_PROJECTION), x, y, z);
  EXPECT_FLOAT_EQ(x, 1.0f);
  EXPECT_FLOAT_EQ(y, -1.0f);  // y grows downward
}

TEST_F(ScreenTest, EachRectangleKindColoursTheCornersInStripOrder) {
  const uint32_t tl = 0xff000001, tr = 0xff000002, bl = 0xff000003, br = 0xff000004;
  SCREEN->DrawRect({0, 0, 1, 1}, tl);
  SCREEN->DrawRectGradient({0, 0, 1, 1}, tl, bl);
  SCREEN->DrawRectCorners({0, 0, 1, 1}, tl, tr, bl, br);
  // Strip order is BL, TL, BR, TR, while DrawRectCorners takes tl, tr, bl, br; four distinct
  // colours make a swapped corner show.
  const uint32_t expected[3][4] = {{tl, tl, tl, tl}, {bl, tl, bl, tl}, {bl, tl, br, tr}};
  ASSERT_EQ(device.GetStrips().size(), 3u);
  for (int rect = 0; rect < 3; ++rect)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(device.GetStrips()[rect].vertices[i].color, expected[rect][i]) << rect;
}

TEST_F(ScreenTest, RestoreSetsStageZeroBackToTextureTimesDiffuse) {
  SCREEN->DrawRect({0, 0, 1, 1}, 0xffffffff);
  SCREEN->Restore();
  EXPECT_EQ(device.GetStageMode(), STAGE_MODULATE);
}

std::string g_sPromptCaption, g_sPromptText;
bool AnswerNo(const std::string& caption, const std::string& text) {
  g_sPromptCaption = caption;
  g_sPromptText = text;
  return false;
}

TEST(ScreenCreationTest, AWindowWithoutOpenGLSaysWhatIsMissingThenFailsAsNoAcceleration) {
  PlatformWindow window;  // never opened: no OpenGL context at all
  const std::string sFatal = CaptureFatal([&] { TarnScreen screen(window, nullptr, &AnswerNo); });
  EXPECT_EQ(g_sPromptCaption, "Error - Need updated video driver");
  EXPECT_NE(g_sPromptText.find("no OpenGL context could be created"), std::string::npos) << g_sPromptText;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test; the
  // detail after the bracket is left open.
  EXPECT_EQ(sFatal.rfind("TarnScreen::GetDeviceCaps failed. (", 0), 0u) << sFatal;
}

}  // namespace
