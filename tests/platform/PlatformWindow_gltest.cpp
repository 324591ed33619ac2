// The window's display mode when the desktop refuses a change: the window stays as it was, in
// its mode and its size, and says why. The mouse pointer is the input devices' and no switch
// touches it.
#include "platform/PlatformWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/DisplayMode.h"

namespace {

TEST(PlatformWindowDisplayMode, ARefusedSwitchLeavesTheWindowAsItWas) {
  for (const bool bStartFullscreen : {false, true}) {
    SCOPED_TRACE(bStartFullscreen ? "full screen, asked for the window" : "windowed, asked for full screen");
    PlatformWindow window;
    ASSERT_TRUE(window.Create("Kobaltrix window test", 640, 480)) << window.GetError();
    if (bStartFullscreen) {
      ASSERT_TRUE(window.SetFullscreen(true)) << window.GetError();
    }
    ASSERT_TRUE(WaitForDisplayMode(window, bStartFullscreen));
    // The pointer set the other way from what either mode once forced: it must stay so.
    const int iPointer = bStartFullscreen ? SDL_ENABLE : SDL_DISABLE;
    SDL_ShowCursor(iPointer);

    bool bSwitched;
    {
      ScopedRefusedDisplayMode refused;
      bSwitched = window.SetFullscreen(!bStartFullscreen);
      ASSERT_EQ(refused.Refusals(), 1);
    }
    EXPECT_FALSE(bSwitched);
    EXPECT_EQ(window.GetError(), kRefusedDisplayModeError);
    EXPECT_EQ(window.IsFullscreen(), bStartFullscreen);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), iPointer);
    EXPECT_TRUE(WaitForDisplayMode(window, bStartFullscreen));

    // The desktop willing again, the same switch goes through.
    EXPECT_TRUE(window.SetFullscreen(!bStartFullscreen)) << window.GetError();
    EXPECT_TRUE(WaitForDisplayMode(window, !bStartFullscreen));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), iPointer);
    SDL_ShowCursor(SDL_ENABLE);
  }
}

// A window opens where the settings kept it, as long as a display would show it; a size below
// the minimum is raised to it. The placement it reports is where it is.
TEST(PlatformWindowPlacement, TheWindowOpensAtTheKeptSizeAndPlaceWhenADisplayShowsIt) {
  const struct {
    const char* name;
    WindowPlacement kept;
    int width, height;
    bool bAtKeptPlace;
  } cases[] = {
      {"on the display", {800, 600, true, 100, 50, false}, 800, 600, true},
      {"off every display", {800, 600, true, 20000, 20000, false}, 800, 600, false},
      {"too small", {100, 80, true, 10, 20, false}, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlatformWindow window;
    ASSERT_TRUE(window.Create("Kobaltrix window test", c.kept)) << window.GetError();
    ASSERT_TRUE(WaitForDrawableSize(window, c.width, c.height));
    SDL_Window* pSdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(pSdlWindow, nullptr);
    EXPECT_NE(SDL_GetWindowFlags(pSdlWindow) & SDL_WINDOW_RESIZABLE, 0u);
    int minWidth = 0, minHeight = 0;
    SDL_GetWindowMinimumSize(pSdlWindow, &minWidth, &minHeight);
    EXPECT_EQ(minWidth, WindowPlacement::kMinWidth);
    EXPECT_EQ(minHeight, WindowPlacement::kMinHeight);
    const WindowPlacement now = window.GetPlacement();
    EXPECT_EQ(now.iWidth, c.width);
    EXPECT_EQ(now.iHeight, c.height);
    EXPECT_TRUE(now.bHasPosition);
    if (c.bAtKeptPlace) {
      EXPECT_EQ(now.iX, c.kept.iX);
      EXPECT_EQ(now.iY, c.kept.iY);
    } else {
      EXPECT_LT(now.iX, 1280);
      EXPECT_LT(now.iY, 1024);
    }
  }
}

// Full screen and back: the window returns to the size it was given by the player, and its
// placement meanwhile is that one; staying windowed it keeps that size.
TEST(PlatformWindowPlacement, FullScreenAndBackReturnsToTheResizedWindow) {
  PlatformWindow window;
  ASSERT_TRUE(window.Create("Kobaltrix window test", 640, 480)) << window.GetError();
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 700);
  // Asked to be the window it is already before its events are read (as at the start-up, when
  // the player resized it meanwhile): it keeps the new size.
  ASSERT_TRUE(window.SetFullscreen(false)) << window.GetError();
  ASSERT_TRUE(WaitForDrawableSize(window, 1000, 700));
  ASSERT_TRUE(window.SetFullscreen(true)) << window.GetError();
  ASSERT_TRUE(WaitForDisplayMode(window, true));
  EXPECT_EQ(window.GetPlacement().iWidth, 1000);
  EXPECT_EQ(window.GetPlacement().iHeight, 700);
  ASSERT_TRUE(window.SetFullscreen(false)) << window.GetError();
  EXPECT_TRUE(WaitForDrawableSize(window, 1000, 700));
}

}  // namespace
