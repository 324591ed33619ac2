// The window's display mode when the desktop refuses a change: the window stays as it was, in
// its mode, its size and its cursor, and says why.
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

    bool bSwitched;
    {
      ScopedRefusedDisplayMode refused;
      bSwitched = window.SetFullscreen(!bStartFullscreen);
      ASSERT_EQ(refused.Refusals(), 1);
    }
    EXPECT_FALSE(bSwitched);
    EXPECT_EQ(window.GetError(), kRefusedDisplayModeError);
    EXPECT_EQ(window.IsFullscreen(), bStartFullscreen);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), bStartFullscreen ? SDL_DISABLE : SDL_ENABLE);
    EXPECT_TRUE(WaitForDisplayMode(window, bStartFullscreen));

    // The desktop willing again, the same switch goes through.
    EXPECT_TRUE(window.SetFullscreen(!bStartFullscreen)) << window.GetError();
    EXPECT_TRUE(WaitForDisplayMode(window, !bStartFullscreen));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), bStartFullscreen ? SDL_ENABLE : SDL_DISABLE);
  }
}

}  // namespace
