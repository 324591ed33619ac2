// The pictures of the screen transitions: "Textures\Starburst.png", white rays that the
// starburst wipe spins and zooms over the screen, and the two stars of the star wipe,
// "Textures\Star Blue.png" (opening) and "Textures\Star Yellow.png" (closing), 64 x 64 so
// that the wipe lays out 8 rows.
#include <cairo.h>

#include <cmath>

#include "Drawing.h"
#include "Generator.h"
#include "Picture.h"

namespace {

using namespace drawing;

constexpr double kTau = 2 * M_PI;

void GenerateStarburst(const std::filesystem::path& gameDir) {
  const int size = 256;
  const double c = size / 2.0;
  Picture picture(size, size);
  cairo_t* cr = picture.Context();
  const int rays = 24;
  for (int ray = 0; ray < rays; ++ray) {
    const double a = kTau * ray / rays, half = kTau / rays * (ray % 2 == 0 ? 0.28 : 0.14);
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, c, a - half, a + half);
    cairo_close_path(cr);
    SetRadialGradient(cr, c, c, 0, c, c, c,
                      {{0.0, kWhite, 1.0}, {0.6, kWhite, ray % 2 == 0 ? 0.7 : 0.45}, {1.0, kWhite, 0.0}});
    cairo_fill(cr);
  }
  picture.Blur(1);
  SetRadialGradient(cr, c, c, 0, c, c, c * 0.45, {{0.0, kWhite, 1.0}, {1.0, kWhite, 0.0}});
  cairo_paint(cr);
  picture.Save(gameDir, "Textures/Starburst.png");
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  cairo_new_sub_path(cr);
  for (int point = 0; point < 10; ++point) {
    const double a = -M_PI / 2 + kTau * point / 10, r = point % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// A glowing five-pointed star: a soft halo of the glow colour, a dark rim, a body shaded from
// the light colour at the top to the deep one at the bottom, and a white sparkle.
void WriteStar(const std::filesystem::path& gameDir, const char* relative, Rgb light, Rgb deep, Rgb glow) {
  const int size = 64;
  const double c = size / 2.0;
  Picture picture(size, size);
  cairo_t* cr = picture.Context();
  SoftLayer(cr, 3, 0.9, [&](cairo_t* halo) {
    StarPath(halo, c, c + 1.5, 25, 11);
    SetColor(halo, glow);
    cairo_set_line_width(halo, 6);
    cairo_set_line_join(halo, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(halo);
    cairo_fill(halo);
  });
  DrawLettering(cr, [&](cairo_t* target) { StarPath(target, c, c + 1.5, 24, 10); },
                {.body = {{0.0, kWhite}, {0.3, light}, {1.0, deep}}, .top = c - 24, .bottom = c + 22, .rimWidth = 3});
  SetRadialGradient(cr, c - 4, c - 4, 0, c - 4, c - 4, 7, {{0.0, kWhite, 0.9}, {1.0, kWhite, 0.0}});
  cairo_paint(cr);
  picture.Save(gameDir, relative);
}

void GenerateStars(const std::filesystem::path& gameDir) {
  WriteStar(gameDir, "Textures/Star Blue.png", kCobaltLight, kCobalt, kCobaltLight);
  WriteStar(gameDir, "Textures/Star Yellow.png", kStarYellow, kStarAmber, kStarGlow);
}

}  // namespace

REGISTER_GENERATOR("starburst", GenerateStarburst);
REGISTER_GENERATOR("stars", GenerateStars);
