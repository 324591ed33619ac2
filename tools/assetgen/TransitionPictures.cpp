// The pictures of the screen transitions: "Textures\Starburst.png", white rays that the
// starburst wipe spins and zooms over the screen, and the two stars of the star wipe,
// "Textures\Star Blue.png" (opening) and "Textures\Star Yellow.png" (closing), 64 x 64 so
// that the wipe lays out 8 rows.
#include <cairo.h>

#include <cmath>

#include "Generator.h"
#include "GlyphArt.h"

namespace {

using namespace glyphart;

constexpr double kTau = 2 * M_PI;

void GenerateStarburst(const std::filesystem::path& gameDir) {
  const int size = 256;
  const double c = size / 2.0;
  cairo_surface_t* picture = NewPicture(size, size);
  cairo_t* cr = cairo_create(picture);
  const int rays = 24;
  for (int ray = 0; ray < rays; ++ray) {
    const double a = kTau * ray / rays, half = kTau / rays * (ray % 2 == 0 ? 0.28 : 0.14);
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, c, a - half, a + half);
    cairo_close_path(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 1, 1, 1.0);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 1, 1, ray % 2 == 0 ? 0.7 : 0.45);
    cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 1, 1, 0.0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
  }
  Blur(picture, 1);
  cairo_pattern_t* core = cairo_pattern_create_radial(c, c, 0, c, c, c * 0.45);
  cairo_pattern_add_color_stop_rgba(core, 0.0, 1, 1, 1, 1.0);
  cairo_pattern_add_color_stop_rgba(core, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, core);
  cairo_paint(cr);
  cairo_pattern_destroy(core);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Starburst.png"));
  cairo_surface_destroy(picture);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
  for (int point = 0; point < 10; ++point) {
    const double a = -M_PI / 2 + kTau * point / 10, r = point % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// A glowing five-pointed star: a soft halo of the glow colour, a dark rim, a body shaded from
// the light colour at the top to the deep one at the bottom, and a white sparkle.
void WriteStar(const std::filesystem::path& path, Rgb light, Rgb deep, Rgb glow) {
  const int size = 64;
  const double c = size / 2.0;
  cairo_surface_t* picture = NewPicture(size, size);
  cairo_t* cr = cairo_create(picture);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);

  cairo_surface_t* halo = NewPicture(size, size);
  cairo_t* haloCr = cairo_create(halo);
  StarPath(haloCr, c, c + 1.5, 25, 11);
  SetColor(haloCr, glow);
  cairo_set_line_width(haloCr, 6);
  cairo_set_line_join(haloCr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(haloCr);
  cairo_fill(haloCr);
  cairo_destroy(haloCr);
  Blur(halo, 3);
  cairo_set_source_surface(cr, halo, 0, 0);
  cairo_paint_with_alpha(cr, 0.9);
  cairo_surface_destroy(halo);

  StarPath(cr, c, c + 1.5, 24, 10);
  cairo_set_line_width(cr, 3);
  SetColor(cr, kNavy);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, c - 24, 0, c + 22);
  cairo_pattern_add_color_stop_rgb(body, 0.0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(body, 0.3, light.r, light.g, light.b);
  cairo_pattern_add_color_stop_rgb(body, 1.0, deep.r, deep.g, deep.b);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);

  cairo_pattern_t* sparkle = cairo_pattern_create_radial(c - 4, c - 4, 0, c - 4, c - 4, 7);
  cairo_pattern_add_color_stop_rgba(sparkle, 0.0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(sparkle, 1.0, 1, 1, 1, 0.0);
  cairo_set_source(cr, sparkle);
  cairo_paint(cr);
  cairo_pattern_destroy(sparkle);
  cairo_destroy(cr);
  WritePng(picture, path);
  cairo_surface_destroy(picture);
}

void GenerateStars(const std::filesystem::path& gameDir) {
  WriteStar(PrepareOutput(gameDir, "Textures/Star Blue.png"), kCobaltLight, kCobalt, kCobaltLight);
  WriteStar(PrepareOutput(gameDir, "Textures/Star Yellow.png"), Rgb{1.0, 0.86, 0.3}, Rgb{0.85, 0.5, 0.05},
            Rgb{1.0, 0.75, 0.2});
}

}  // namespace

REGISTER_GENERATOR("starburst", GenerateStarburst);
REGISTER_GENERATOR("stars", GenerateStars);
