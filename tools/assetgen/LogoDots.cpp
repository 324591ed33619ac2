// "Textures\Logo dots.png": the game's name over a halftone field of cobalt dots, shown alone on
// the loading screen and in the middle of the logo wipe, both times over black.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Generator.h"
#include "GlyphArt.h"

namespace {

using namespace glyphart;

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
      const double light = std::clamp(1.2 - distance * 1.4, 0.0, 1.0);
      cairo_set_source_rgba(cr, kCobalt.r + (kCobaltLight.r - kCobalt.r) * light,
                            kCobalt.g + (kCobaltLight.g - kCobalt.g) * light,
                            kCobalt.b + (kCobaltLight.b - kCobalt.b) * light, 1.0);
      cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }
}

struct Lettering {
  std::vector<cairo_glyph_t> glyphs;
  double tittleX = 0, tittleY = 0, tittleRadius = 0;  // the orb over the dotless i
};

// "Kobaltrix" centred, set with a dotless i so that the orb can take the dot's place.
Lettering LayOut(cairo_t* cr, const Face& face) {
  const uint32_t word[] = {'K', 'o', 'b', 'a', 'l', 't', 'r', 0x131, 'x'};
  Lettering lettering;
  double x = 0;
  for (uint32_t code : word) {
    const unsigned long glyph = face.GlyphIndex(code);
    const cairo_text_extents_t ink = GlyphInk(cr, glyph);
    if (code == 0x131) {
      lettering.tittleRadius = ink.width * 0.62;
      const double height = 0.76 * kTextSize;  // the dot sits at the height of the ascenders
      lettering.tittleX = x + ink.x_bearing + ink.width / 2 + height * 0.21;
      lettering.tittleY = kBaseline - height + lettering.tittleRadius;
    }
    lettering.glyphs.push_back({glyph, x, kBaseline});
    x += GlyphAdvance(cr, glyph) - 2;  // a little tighter than the face's own spacing
  }
  const double shift = (kWidth - x) / 2;
  for (cairo_glyph_t& glyph : lettering.glyphs) glyph.x += shift;
  lettering.tittleX += shift;
  return lettering;
}

void LetteringPath(cairo_t* cr, const Lettering& lettering) {
  cairo_glyph_path(cr, lettering.glyphs.data(), static_cast<int>(lettering.glyphs.size()));
}

void GenerateLogoDots(const std::filesystem::path& gameDir) {
  const Face face("DejaVuSans-BoldOblique.ttf");
  cairo_surface_t* picture = NewPicture(kWidth, kHeight);
  cairo_t* cr = cairo_create(picture);
  DrawDotField(cr);

  face.Use(cr, kTextSize);
  const Lettering lettering = LayOut(cr, face);

  // A soft cobalt glow around the letters, then their dark rim.
  cairo_surface_t* glow = NewPicture(kWidth, kHeight);
  cairo_t* glowCr = cairo_create(glow);
  face.Use(glowCr, kTextSize);
  LetteringPath(glowCr, lettering);
  cairo_arc(glowCr, lettering.tittleX, lettering.tittleY, lettering.tittleRadius, 0, 2 * M_PI);
  cairo_set_line_width(glowCr, 10);
  SetColor(glowCr, kCobaltLight);
  cairo_stroke_preserve(glowCr);
  cairo_fill(glowCr);
  cairo_destroy(glowCr);
  Blur(glow, 4);
  cairo_set_source_surface(cr, glow, 0, 0);
  cairo_paint_with_alpha(cr, 0.9);
  cairo_surface_destroy(glow);

  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  LetteringPath(cr, lettering);
  cairo_set_line_width(cr, 7);
  SetColor(cr, kNavy);
  cairo_stroke_preserve(cr);

  // The body: ice at the top, through bright cobalt to deep cobalt at the baseline.
  const double top = kBaseline - 0.73 * kTextSize;
  cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, kBaseline);
  cairo_pattern_add_color_stop_rgb(body, 0.0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(body, 0.35, kIce.r, kIce.g, kIce.b);
  cairo_pattern_add_color_stop_rgb(body, 0.36, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b);
  cairo_pattern_add_color_stop_rgb(body, 1.0, kCobalt.r, kCobalt.g, kCobalt.b);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_stroke(cr);

  // The orb in place of the i's dot: navy rim, bright core with a highlight.
  const double r = lettering.tittleRadius;
  cairo_arc(cr, lettering.tittleX, lettering.tittleY, r + 3.5, 0, 2 * M_PI);
  SetColor(cr, kNavy);
  cairo_fill(cr);
  cairo_pattern_t* orb = cairo_pattern_create_radial(lettering.tittleX - r * 0.35,
                                                     lettering.tittleY - r * 0.35, r * 0.1,
                                                     lettering.tittleX, lettering.tittleY, r);
  cairo_pattern_add_color_stop_rgb(orb, 0.0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(orb, 0.5, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b);
  cairo_pattern_add_color_stop_rgb(orb, 1.0, kCobalt.r, kCobalt.g, kCobalt.b);
  cairo_set_source(cr, orb);
  cairo_arc(cr, lettering.tittleX, lettering.tittleY, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(orb);

  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Logo dots.png"));
  cairo_surface_destroy(picture);
}

}  // namespace

REGISTER_GENERATOR("logo dots", GenerateLogoDots);
