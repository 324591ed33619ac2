// Where the 640 x 480 picture stands in windows of other shapes, and points of the window
// brought back into it (the bars fall outside the picture).
#include "base/Letterbox.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterboxTest, TheLargest4By3AreaCentredAndPointsBackInThePicture) {
  const struct {
    int width, height;
    LetterboxArea area;
    float windowX, windowY;    // a point of the window
    float pictureX, pictureY;  // where it falls in the picture
  } cases[] = {
      {640, 480, {0, 0, 640, 480}, 320, 240, 320, 240},        // the picture's own size
      {1280, 960, {0, 0, 1280, 960}, 1280, 0, 640, 0},         // twice as large: halved
      {1280, 720, {160, 0, 960, 720}, 160, 360, 0, 240},       // wide: bars left and right
      {1280, 720, {160, 0, 960, 720}, 100, 360, -40, 240},     // on the left bar: outside
      {800, 1000, {0, 200, 800, 600}, 400, 500, 320, 240},     // tall: bars above and below
      {800, 1000, {0, 200, 800, 600}, 400, 100, 320, -80},     // on the top bar: outside
      {0, 0, {0, 0, 640, 480}, 10, 20, 10, 20},                // no size yet: the picture's
  };
  for (const auto& c : cases) {
    const LetterboxArea area = FitLetterbox(c.width, c.height);
    EXPECT_EQ(area.iX, c.area.iX) << c.width << "x" << c.height;
    EXPECT_EQ(area.iY, c.area.iY) << c.width << "x" << c.height;
    EXPECT_EQ(area.iWidth, c.area.iWidth) << c.width << "x" << c.height;
    EXPECT_EQ(area.iHeight, c.area.iHeight) << c.width << "x" << c.height;
    float x = 0, y = 0;
    WindowToPicture(area, c.windowX, c.windowY, x, y);
    EXPECT_FLOAT_EQ(x, c.pictureX) << c.width << "x" << c.height << " at " << c.windowX;
    EXPECT_FLOAT_EQ(y, c.pictureY) << c.width << "x" << c.height << " at " << c.windowY;
  }
}

}  // namespace
