// Text drawn with the real OpenGL device from the generated "Arial Bold" font.
#include <gtest/gtest.h>

#include "actors/BitmapText.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "platform/PlatformWindow.h"
#include "support/TestSupport.h"

namespace {

TEST(BitmapTextGl, ALineHasInkUnderEachGlyphAndNoneOutside) {
  ScopedCurrentDirectory inGame(KOBALTRIX_GAME_DIR);
  PlatformWindow window;
  ASSERT_TRUE(window.Create("Kobaltrix text test", 640, 480)) << window.GetError();
  ASSERT_EQ(window.GetGLSupport(), PlatformWindow::GL_SUPPORT_CORE_33) << window.GetContextError();
  TarnScreen screen(window);
  SCREEN = &screen;
  TEXTURES = new TarnTextureManager(&screen);
  {
    BitmapText text;
    text.LoadFromFontName("Arial Bold");
    text.SetShadow(false);
    text.SetXY(320, 240);
    text.SetText("HIT  ME");  // two spaces: a gap with no ink in the middle
    const float fWidth = text.GetWidestLineWidth();

    ASSERT_TRUE(screen.BeginFrame());
    screen.GetDevice().SetTransform(TRANSFORM_PROJECTION, MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100));
    text.Draw();
    screen.EndFrame();
    int width = 0, height = 0;
    const std::vector<uint8_t> frame = dynamic_cast<GLDevice&>(screen.GetDevice()).ReadFrame(width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 480);

    // The brightest pixel of each column, and which rows have any ink.
    std::vector<int> column(640, 0);
    int top = 480, bottom = -1;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const int red = frame[(static_cast<size_t>(y) * 640 + x) * 4];
        column[x] = std::max(column[x], red);
        if (red > 64) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    const int left = static_cast<int>(320 - fWidth / 2), right = static_cast<int>(320 + fWidth / 2);
    for (int x = 0; x < 640; ++x) {
      if (x < left - 2 || x > right + 2) {
        EXPECT_EQ(column[x], 0) << "ink outside the line at x " << x;
      }
    }
    // Each glyph's advance, "H" "I" "T" "M" "E", has bright ink; the double space has none.
    const auto bright = [&](float from, float to) {
      int ink = 0;
      for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x) ink = std::max(ink, column[x]);
      return ink;
    };
    float x = 320 - fWidth / 2;
    for (char c : std::string("HIT  ME")) {
      text.SetText(std::string(1, c));
      const float fAdvance = text.GetWidestLineWidth();
      if (c == ' ') {
        EXPECT_EQ(bright(x + 1, x + fAdvance - 1), 0) << "ink in the space";
      } else {
        EXPECT_GT(bright(x, x + fAdvance), 200) << "no ink under " << c;
      }
      x += fAdvance;
    }
    // The line is centred on y 240 and about a capital letter high.
    EXPECT_GE(top, 240 - 16);
    EXPECT_LE(bottom, 240 + 16);
    EXPECT_NEAR((top + bottom) / 2.0, 240.0, 4.0);
    screen.ShowFrame();
  }
  delete TEXTURES;
  TEXTURES = nullptr;
  SCREEN = nullptr;
}

}  // namespace
