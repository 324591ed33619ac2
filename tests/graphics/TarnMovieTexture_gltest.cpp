/*
 * Writes a test clip into a temporary folder, draws it through OpenGL in a 640 x 480 window and
 * checks which way up it appears. The fixture opens the window first, then builds the screen and
 * the texture cache on it and publishes both as the globals that DrawMovie works through.
 * DrawMovie returns the pixels it read back, and the test compares a point near the top with one
 * near the bottom.
 */
#include "graphics/TarnMovieTexture.h"

#include <gtest/gtest.h>

#include <memory>

#include "actors/Sprite.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "platform/PlatformWindow.h"
#include "support/TestMovies.h"
#include "support/TestSupport.h"

namespace {

// A movie frame uploaded through OpenGL and drawn full screen, the way backgrounds draw movies.
class GLMovieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteTestMovie(m_Folder.Path() / "clip.avi", MOVIE_MPEG4_AVI));
    ASSERT_TRUE(m_Window.Create("Kobaltrix movie test", 640, 480)) << m_Window.GetError();
    ASSERT_EQ(m_Window.GetGLSupport(), PlatformWindow::GL_SUPPORT_CORE_33) << m_Window.GetContextError();
    m_pScreen = std::make_unique<TarnScreen>(m_Window);
    SCREEN = m_pScreen.get();
    // The manager is built from SCREEN, so the global has to be set first.
    TEXTURES = new TarnTextureManager(SCREEN);
  }
  void TearDown() override {
    // The cache goes while the screen still exists: m_pScreen lives on until the fixture itself is
    // destroyed, after TearDown.
    delete TEXTURES;
    TEXTURES = nullptr;
    SCREEN = nullptr;
  }

  // The frame's RGBA pixel at x, y from the top-left.
  const uint8_t* PixelAt(const std::vector<uint8_t>& frame, int width, int x, int y) {
    // Four bytes a pixel, rows from the top: (80, 60) in a 640 wide frame starts at byte (60 * 640
    // + 80) * 4 = 153920. The pointer is good only as long as the frame vector.
    return &frame[(static_cast<size_t>(y) * width + x) * 4];
  }

  // Draws the movie's first frame stretched to the rectangle and reads the frame back.
  std::vector<uint8_t> DrawMovie(const IntRect& rect, int& width, int& height) {
    Sprite movie;
    movie.LoadFromTexture("clip.avi");
    movie.SetShadow(false);
    movie.StretchToRect(rect);
    EXPECT_TRUE(SCREEN->BeginFrame());
    GraphicsDevice& device = SCREEN->GetDevice();
    device.SetTransform(TRANSFORM_WORLD, MatrixIdentity());
    device.SetTransform(TRANSFORM_VIEW, MatrixIdentity());
    // Left 0, right 640, bottom 480 and top 0 make one unit one pixel with y growing downward, so
    // the rectangle is given in window pixels.
    device.SetTransform(TRANSFORM_PROJECTION, MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100));
    movie.Draw();
    SCREEN->EndFrame();
    std::vector<uint8_t> frame = dynamic_cast<GLDevice&>(SCREEN->GetDevice()).ReadFrame(width, height);
    SCREEN->ShowFrame();
    return frame;
  }

  TempFolder m_Folder;
  // Needs m_Folder's path, so it must stay declared after it; destruction runs in reverse, leaving
  // the folder before it is removed.
  ScopedCurrentDirectory m_Current{m_Folder.Path()};
  PlatformWindow m_Window;
  std::unique_ptr<TarnScreen> m_pScreen;
};

TEST_F(GLMovieTest, AMovieDrawnFlippedShowsUprightAndUnflippedUpsideDown) {
  struct Case {
    const char* what;
    IntRect rect;
    bool bRedOnTop;
  };
  const Case cases[] = {
      {"flipped, as backgrounds draw movies", {0, 480, 640, 0}, true},
      {"unflipped", {0, 0, 640, 480}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int width = 0, height = 0;
    const std::vector<uint8_t> frame = DrawMovie(c.rect, width, height);
    ASSERT_EQ(width, 640);
    const uint8_t* top = PixelAt(frame, width, 80, 60);
    const uint8_t* bottom = PixelAt(frame, width, 80, 420);
    const uint8_t* red = c.bRedOnTop ? top : bottom;
    const uint8_t* blue = c.bRedOnTop ? bottom : top;
    EXPECT_GT(red[0], 170);
    EXPECT_LT(red[2], 80);
    EXPECT_GT(blue[2], 170);
    EXPECT_LT(blue[0], 80);
    // The right half is grey and its brightness tells the segment; 0 is the first, as expected of
    // a movie just loaded.
    EXPECT_EQ(TestMovieSegment(PixelAt(frame, width, 480, 240)[1]), 0);
  }
}

}  // namespace
