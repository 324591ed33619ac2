// The shared drawing kit: shapes land where and how they are asked for, whatever the
// transformation, and composite effects keep their promised opacity.
#include "Drawing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;

int Alpha(const Picture& picture, double x, double y) {
  const uint8_t* row = picture.Pixels() + static_cast<int>(y) * picture.Stride();
  return row[static_cast<int>(x) * 4 + 3];
}

int MaxAlpha(const Picture& picture) {
  int most = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) most = std::max(most, Alpha(picture, x, y));
  return most;
}

TEST(RoundedRectTest, FillsTheBoxButItsCornersEvenWhenTheRadiusIsTooLarge) {
  const struct { double w, h, r; } boxes[] = {{60, 40, 8}, {60, 40, 20}, {60, 20, 30}, {20, 60, 100}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(testing::Message() << box.w << " x " << box.h << " r " << box.r);
    Picture picture(80, 80);
    RoundedRect(picture.Context(), 10, 10, box.w, box.h, box.r);
    SetColor(picture.Context(), kWhite);
    cairo_fill(picture.Context());
    EXPECT_EQ(Alpha(picture, 10 + box.w / 2, 10 + box.h / 2), 255);  // the middle
    EXPECT_EQ(Alpha(picture, 10 + box.w / 2, 11), 255);              // the top edge's middle
    EXPECT_EQ(Alpha(picture, 11, 10 + box.h / 2), 255);              // the left edge's middle
    EXPECT_EQ(Alpha(picture, 10, 10), 0);                            // a rounded-off corner
    EXPECT_EQ(Alpha(picture, 10 + box.w + 2, 10 + box.h / 2), 0);    // nothing outside
    EXPECT_EQ(Alpha(picture, 10 + box.w / 2, 10 + box.h + 2), 0);
  }
}

TEST(ArrowPathTest, TheArrowPointsWhereItIsTurned) {
  // Beside the head the wings are ink; as far beside the shaft, nothing is.
  const struct {
    double angle, tipX, tipY;  // the direction the arrow should point in
  } turns[] = {{0, 0, -1}, {M_PI / 2, 1, 0}, {M_PI, 0, 1}, {-M_PI / 2, -1, 0}};
  const double c = 50, r = 40;
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.angle);
    Picture picture(100, 100);
    ArrowPath(picture.Context(), c, c, r, turn.angle);
    SetColor(picture.Context(), kWhite);
    cairo_fill(picture.Context());
    const double sideX = -turn.tipY, sideY = turn.tipX;  // a quarter turn from the tip
    for (const double side : {-0.6, 0.6}) {
      EXPECT_EQ(Alpha(picture, c + r * (0.1 * turn.tipX + side * sideX), c + r * (0.1 * turn.tipY + side * sideY)), 255)
          << "wing";
      EXPECT_EQ(Alpha(picture, c + r * (-0.5 * turn.tipX + side * sideX), c + r * (-0.5 * turn.tipY + side * sideY)), 0)
          << "beside the shaft";
    }
    EXPECT_EQ(Alpha(picture, c + r * 0.75 * turn.tipX, c + r * 0.75 * turn.tipY), 255) << "tip";
  }
}

TEST(SoftLayerTest, TheLayerFollowsTheContextsTransformation) {
  Picture picture(100, 40);
  cairo_t* cr = picture.Context();
  cairo_translate(cr, 100, 0);
  cairo_scale(cr, -1, 1);  // mirrored, as the chevrons pointing left are drawn
  SoftLayer(cr, 2, 1.0, [](cairo_t* layer) {
    cairo_arc(layer, 20, 20, 8, 0, 2 * M_PI);
    SetColor(layer, kWhite);
    cairo_fill(layer);
  });
  EXPECT_GT(Alpha(picture, 80, 20), 200);  // the disc's mirror image
  EXPECT_EQ(Alpha(picture, 20, 20), 0);
  EXPECT_GT(Alpha(picture, 70, 20), 0);  // blurred past its edge at 72
}

TEST(LetteringTest, AWatermarkIsNoMoreOpaqueThanItsOpacityWhereRimAndBodyOverlap) {
  const glyphart::Face face("DejaVuSans-BoldOblique.ttf");
  glyphart::TextLine word(face, 40, "Kx");
  word.MoveTo(10, 45);
  for (const double opacity : {1.0, 0.22}) {
    SCOPED_TRACE(opacity);
    Picture picture(100, 60);
    DrawLettering(picture.Context(), word,
                  {.body = {{0, kWhite}, {1, kIce}}, .top = 15, .bottom = 45, .rimWidth = 4, .opacity = opacity});
    EXPECT_NEAR(MaxAlpha(picture), 255 * opacity, 1.5);
  }
}

TEST(TextLineTest, ReadsUtf8CentresOnItsMiddleAndTracksBetweenLetters) {
  const glyphart::Face face("DejaVuSans-Bold.ttf");
  glyphart::TextLine dotted(face, 20, "a\u00b7\u0131");  // a, a middle dot, a dotless i
  ASSERT_EQ(dotted.Glyphs().size(), 3u);
  const uint32_t codes[3] = {'a', 0xB7, 0x131};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(dotted.Glyphs()[i].index, 0u) << "a missing glyph";
    EXPECT_EQ(dotted.Glyphs()[i].index, face.GlyphIndex(codes[i])) << i;
  }

  glyphart::TextLine word(face, 30, "HOH");
  word.CentreOn(60, 40);
  Picture picture(120, 50);
  word.AppendPath(picture.Context());
  SetColor(picture.Context(), kWhite);
  cairo_fill(picture.Context());
  int left = picture.Width(), right = 0;
  for (int x = 0; x < picture.Width(); ++x)
    for (int y = 0; y < picture.Height(); ++y)
      if (Alpha(picture, x, y) > 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_NEAR((left + right) / 2.0, 60, 2.0);
  // Tracking goes between the letters, not after the last one.
  EXPECT_DOUBLE_EQ(glyphart::TextLine(face, 30, "HOH", 5).Advance(), word.Advance() + 2 * 5);
}

}  // namespace
