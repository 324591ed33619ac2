// The display-mode switch of F4, Alt+Enter and the options when the desktop refuses it: the
// game plays on in the mode it has, and neither the setting nor the settings file changes (nor
// the mouse pointer, which no display mode hides: the menus take clicks in both).
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Kobaltrix.h"
#include "graphics/TarnScreen.h"
#include "platform/PlatformWindow.h"
#include "state/GameState.h"
#include "support/DisplayMode.h"
#include "support/ScreenHarness.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ApplyFullscreen, ARefusedSwitchChangesNeitherTheWindowNorTheSetting) {
  for (const bool bStartFullscreen : {false, true}) {
    SCOPED_TRACE(bStartFullscreen ? "full screen, asked for the window" : "windowed, asked for full screen");
    ScreenHarness harness(false, HARNESS_GL);
    ASSERT_TRUE(ApplyFullscreen(bStartFullscreen));
    const std::filesystem::path settings = harness.ProgramFolder() / "Kobaltrix.ini";
    const std::string saved = ReadWhole(settings);
    ASSERT_NE(saved.find(bStartFullscreen ? "IsFullscreen=1" : "IsFullscreen=0"), std::string::npos) << saved;

    bool bApplied;
    {
      ScopedRefusedDisplayMode refused;
      bApplied = ApplyFullscreen(!bStartFullscreen);
      ASSERT_EQ(refused.Refusals(), 1);
    }
    EXPECT_FALSE(bApplied);
    EXPECT_EQ(SCREEN->IsFullscreen(), bStartFullscreen);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(TestState().settings.Value("IsFullscreen"), bStartFullscreen);
    EXPECT_EQ(ReadWhole(settings), saved);

    // Willing again, the desktop takes the same switch, and it is saved.
    EXPECT_TRUE(ApplyFullscreen(!bStartFullscreen));
    EXPECT_EQ(TestState().settings.Value("IsFullscreen"), !bStartFullscreen);
    EXPECT_NE(ReadWhole(settings).find(bStartFullscreen ? "IsFullscreen=0" : "IsFullscreen=1"), std::string::npos);
    ApplyFullscreen(false);
  }
}

}  // namespace
