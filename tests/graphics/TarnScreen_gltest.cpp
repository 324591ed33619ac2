#include "graphics/TarnScreen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "graphics/GLDevice.h"
#include "platform/PlatformWindow.h"
#include "support/DisplayMode.h"

namespace {

double g_fNow = 0.0;
double FakeClock() { return g_fNow; }

class GLScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.Create("Kobaltrix screen test", 640, 480)) << window.GetError();
    ASSERT_EQ(window.GetGLSupport(), PlatformWindow::GL_SUPPORT_CORE_33) << window.GetContextError();
    g_fNow = 0.0;
    screen = std::make_unique<TarnScreen>(window, &FakeClock);
  }

  // The red channel of a frame pixel (x, y from the top-left of the 640 x 480 frame).
  int RedAt(const std::vector<uint8_t>& frame, int width, int x, int y) {
    return frame[(static_cast<size_t>(y) * width + x) * 4];
  }

  PlatformWindow window;
  std::unique_ptr<TarnScreen> screen;
};

TEST_F(GLScreenTest, AGradientShowsItsFirstColourAlongTheTopEdge) {
  ASSERT_TRUE(screen->BeginFrame());
  screen->DrawRectGradient({0, 0, 640, 480}, 0xff202020, 0xffc0c0c0);
  screen->EndFrame();
  int width = 0, height = 0;
  const std::vector<uint8_t> frame = dynamic_cast<GLDevice&>(screen->GetDevice()).ReadFrame(width, height);
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 480);
  const int top = RedAt(frame, width, 320, 0), middle = RedAt(frame, width, 320, 240);
  const int bottom = RedAt(frame, width, 320, 479);
  EXPECT_NEAR(top, 0x20, 3);
  EXPECT_NEAR(bottom, 0xc0, 3);
  EXPECT_LT(top, middle);
  EXPECT_LT(middle, bottom);
  EXPECT_EQ(RedAt(frame, width, 0, 0), top);  // the rectangle reaches the corner pixels
  screen->ShowFrame();
}

TEST_F(GLScreenTest, ARectangleCoversExactlyItsPixels) {
  ASSERT_TRUE(screen->BeginFrame());
  screen->DrawRect({10, 20, 110, 70}, 0xffffffff);
  screen->EndFrame();
  int width = 0, height = 0;
  const std::vector<uint8_t> frame = dynamic_cast<GLDevice&>(screen->GetDevice()).ReadFrame(width, height);
  const struct {
    int x, y, red;
  } pixels[] = {{10, 20, 255}, {109, 69, 255}, {9, 20, 0}, {10, 19, 0}, {110, 69, 0}, {109, 70, 0}};
  for (const auto& p : pixels) EXPECT_EQ(RedAt(frame, width, p.x, p.y), p.red) << p.x << "," << p.y;
  screen->ShowFrame();
}

TEST_F(GLScreenTest, TheFrameRateFigureIsZeroDuringTheFirstSecond) {
  for (g_fNow = 0.125; g_fNow <= 1.0; g_fNow += 0.125) {
    ASSERT_TRUE(screen->BeginFrame());
    screen->EndFrame();
    screen->ShowFrame();
    EXPECT_EQ(screen->GetFPS(), 0.0f) << g_fNow;
  }
  ASSERT_TRUE(screen->BeginFrame());
  screen->EndFrame();
  EXPECT_EQ(screen->GetFPS(), 10.0f);  // the empty frame, eight in the first second, this one
}

// A switch the window refuses leaves the screen in its old mode too, so that applying the
// current mode again (a reset) brings back the mode in effect, not the one refused.
TEST_F(GLScreenTest, ARefusedSwitchKeepsTheModeInEffect) {
  {
    ScopedRefusedDisplayMode refused;
    EXPECT_FALSE(screen->SwitchDisplayMode(true));
    ASSERT_EQ(refused.Refusals(), 1);
  }
  EXPECT_FALSE(screen->IsFullscreen());
  EXPECT_TRUE(screen->Reset());
  EXPECT_FALSE(window.IsFullscreen());
  EXPECT_TRUE(WaitForDisplayMode(window, false));

  ASSERT_TRUE(screen->SwitchDisplayMode(true));
  EXPECT_TRUE(screen->IsFullscreen());
  EXPECT_TRUE(window.IsFullscreen());
}

// The window resized as a player drags it: the 640 x 480 picture scales to the largest 4:3 area
// that fits, centred, with black bars beside it; narrower than 4:3, bars above and below.
TEST_F(GLScreenTest, AResizedWindowShowsThePictureScaledToFitWithBars) {
  const struct {
    int width, height;      // the window
    int left, top, right, bottom;  // the picture's pixels, right and bottom past its last
  } cases[] = {
      {1280, 720, 160, 0, 1120, 720},
      {800, 900, 0, 150, 800, 750},
      {1280, 960, 0, 0, 1280, 960},
  };
  SDL_Window* pSdlWindow = SDL_GL_GetCurrentWindow();
  ASSERT_NE(pSdlWindow, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(pSdlWindow) & SDL_WINDOW_RESIZABLE, 0u);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    SDL_SetWindowSize(pSdlWindow, c.width, c.height);
    ASSERT_TRUE(WaitForDrawableSize(window, c.width, c.height));
    // The X server may take up the new size after SDL has told it: the driver's buffer grows
    // with it a few frames later under load. Frames are drawn until the buffer's right half is
    // drawn at all (or 2 s have passed), then the picture is checked.
    std::vector<uint8_t> frame;
    int width = 0, height = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
      ASSERT_TRUE(screen->BeginFrame());
      screen->DrawRect({0, 0, 640, 480}, 0xffffffff);
      screen->DrawRect({0, 0, 1, 1}, 0xffff0000);  // the picture's first pixel, red
      screen->EndFrame();
      frame = dynamic_cast<GLDevice&>(screen->GetDevice()).ReadFrame(width, height);
      ASSERT_EQ(width, c.width);
      ASSERT_EQ(height, c.height);
      const size_t bottomRight = (static_cast<size_t>(c.bottom - 1) * width + (c.right - 1)) * 4 + 1;
      if (frame[bottomRight] == 255) break;
      SDL_Delay(10);
    }
    const auto green = [&](int x, int y) { return static_cast<int>(frame[(static_cast<size_t>(y) * width + x) * 4 + 1]); };
    const int midX = c.width / 2, midY = c.height / 2;
    EXPECT_EQ(green(c.left, midY), 255);
    EXPECT_EQ(green(c.right - 1, midY), 255);
    EXPECT_EQ(green(midX, c.top), 255);
    EXPECT_EQ(green(midX, c.bottom - 1), 255);
    EXPECT_EQ(RedAt(frame, width, c.left, c.top), 255);  // its first pixel red, not white
    EXPECT_EQ(green(c.left, c.top), 0);
    if (c.left > 0) {
      EXPECT_EQ(RedAt(frame, width, c.left - 1, midY), 0) << "a black bar on the left";
      EXPECT_EQ(RedAt(frame, width, c.right, midY), 0) << "and on the right";
    }
    if (c.top > 0) {
      EXPECT_EQ(RedAt(frame, width, midX, c.top - 1), 0) << "a black bar above";
      EXPECT_EQ(RedAt(frame, width, midX, c.bottom), 0) << "and below";
    }
    screen->ShowFrame();
    const WindowPlacement placement = window.GetPlacement();
    EXPECT_EQ(placement.iWidth, c.width);
    EXPECT_EQ(placement.iHeight, c.height);
  }
}

}  // namespace
