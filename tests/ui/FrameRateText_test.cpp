// The window manager's frame-rate figure, drawn from the generated "Arial Bold" font.
#include <gtest/gtest.h>

#include <cmath>

#include "support/RecordingScreen.h"
#include "support/TestSupport.h"
#include "ui/WindowManager.h"

namespace {

// The byte value a strip's glyph shows, from its cell in the 16 x 16 font grid.
int GlyphOf(const RecordedStrip& strip) {
  const int column = static_cast<int>(std::lround(strip.vertices[1].u * 16));
  const int row = static_cast<int>(std::lround(strip.vertices[1].v * 16));
  return row * 16 + column;
}

TEST(FrameRateText, DrawnOverEverythingOnlyWhenTheSettingIsOn) {
  TempFolder folder;  // the fonts come from the game
  std::filesystem::create_directory_symlink(std::filesystem::path(KOBALTRIX_GAME_DIR) / "Fonts",
                                            folder.Path() / "Fonts");
  ScopedCurrentDirectory inFolder(folder.Path());
  ScopedRecordingScreen screen;
  {
    WindowManager manager;
    manager.Draw();
    EXPECT_TRUE(screen.Device().GetStrips().empty());

    manager.SetShowFPS(true);
    manager.Draw();
    std::string shown;
    for (const RecordedStrip& strip : screen.Device().GetStrips()) {
      if (strip.stageMode != STAGE_MODULATE) continue;  // the shadows
      shown.push_back(static_cast<char>(GlyphOf(strip)));
      // Half size around y 15: cells of 32 pixels drawn 16 high.
      EXPECT_FLOAT_EQ(strip.vertices[0].y - strip.vertices[1].y, 16.0f);
      EXPECT_FLOAT_EQ((strip.vertices[0].y + strip.vertices[1].y) / 2 + 0.5f, 15.0f);
      const float fCentreX = (strip.vertices[0].x + strip.vertices[2].x) / 2 + 0.5f;
      EXPECT_NEAR(fCentreX, 605.0f, 30.0f);  // a line centred on x 605
    }
    EXPECT_EQ(shown, "  0 FPS");  // no frame counted yet
  }
}

}  // namespace
