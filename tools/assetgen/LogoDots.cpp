// "Textures\Logo dots.png": the game's name over a halftone field of cobalt dots, shown alone on
// the loading screen and in the middle of the logo wipe, both times over black. The i of the
// name is dotted with the cobalt orb, the game's emblem.
#include <algorithm>
#include <cmath>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

constexpr int kWidth = 480;
constexpr int kHeight = 200;
constexpr double kTextSize = 78;
constexpr double kBaseline = 126;

// The halftone field: dots on a slanted grid, largest along the middle, fading to nothing at
// the ends, lighter towards the centre.
void DrawDotField(cairo_t* cr) {
  const double spacing = 11;
  for (int row = -8; row <= 8; ++row) {
    for (int column = -24; column <= 24; ++column) {
      const double x = kWidth / 2.0 + column * spacing + (row % 2 != 0 ? spacing / 2 : 0);
      const double y = kHeight / 2.0 + row * spacing * 0.87;
      const double dx = (x - kWidth / 2.0) / (kWidth / 2.0 - 8);
      const double dy = (y - kHeight / 2.0) / (kHeight / 2.0 - 8);
      const double distance = std::sqrt(dx * dx + dy * dy * 1.6);
      const double radius = 5.4 * (1 - distance);
      if (radius < 0.6) continue;
      SetColor(cr, Mix(kCobalt, kCobaltLight, std::clamp(1.2 - distance * 1.4, 0.0, 1.0)));
      cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

void GenerateLogoDots(const std::filesystem::path& gameDir) {
  const Face face("DejaVuSans-BoldOblique.ttf");
  Picture picture(kWidth, kHeight);
  cairo_t* cr = picture.Context();
  DrawDotField(cr);

  // "Kobaltrix" centred, set a little tighter than the face's own spacing and with a dotless
  // i, so that the orb can take the dot's place at the height of the ascenders.
  TextLine name(face, kTextSize, "Kobaltr\u0131x", -2);
  name.CentreOn(kWidth / 2.0, kBaseline);
  const size_t dotless = 7;
  const cairo_text_extents_t ink = name.Ink(dotless);
  const double ascender = 0.76 * kTextSize, r = ink.width * 0.62;
  const double orbX = kWidth / 2.0 - name.Advance() / 2 + name.Glyphs()[dotless].x + ink.x_bearing + ink.width / 2 +
                      ascender * 0.21;  // the slant carries the dot right
  const double orbY = kBaseline - ascender + r;

  const double top = kBaseline - 0.73 * kTextSize;
  DrawLettering(cr,
                [&](cairo_t* target) {
                  name.AppendPath(target);
                  cairo_new_sub_path(target);
                  cairo_arc(target, orbX, orbY, r, 0, 2 * M_PI);
                },
                {.body = {{0.0, kWhite}, {0.35, kIce}, {0.36, kCobaltLight}, {1.0, kCobalt}},
                 .top = top,
                 .bottom = kBaseline,
                 .rimWidth = 7,
                 .glow = kCobaltLight,
                 .glowWidth = 10,
                 .glowRadius = 4,
                 .glowAlpha = 0.9,
                 .edgeWidth = 1.2,
                 .edgeAlpha = 0.5});
  DrawOrb(cr, orbX, orbY, r, 3.5);

  picture.Save(gameDir, "Textures/Logo dots.png");
}

}  // namespace

REGISTER_GENERATOR("logo dots", GenerateLogoDots);
