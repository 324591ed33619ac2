// The options screens' headers, "Header - PlayerOptions.png" and "Header - SongOptions.png": a
// slanted navy plate with a cobalt rim and a soft drop shadow, the title in ice capitals with a
// navy edge and a cobalt glow. Shown centred at (320, 50) above the option lines.
#include <cmath>
#include <string>

#include "Generator.h"
#include "GlyphArt.h"

using namespace glyphart;

namespace {

const int kWidth = 420, kHeight = 72;

// The four arcs run clockwise from the top right corner, and cairo joins each arc's end to the
// next one's start with a straight line, which gives the sides. The new sub-path keeps out a line
// from an earlier current point. r must not exceed half of w or h.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Appends the outline of an ASCII title centred on (cx, cy), capitals' middle on cy.
void TitlePath(cairo_t* cr, const Face& face, const std::string& title, double size, double cx, double cy) {
  face.Use(cr, size);
  const double tracking = 2;
  double advance = 0;
  for (char c : title) advance += GlyphAdvance(cr, face.GlyphIndex(static_cast<unsigned char>(c))) + tracking;
  // The sum counts a tracking after the last letter too, so one is taken off before halving;
  // otherwise the title would sit 1 pixel left of cx.
  double x = cx - (advance - tracking) / 2;
  const double baseline = cy + size * 0.36;
  for (char c : title) {
    const unsigned long glyph = face.GlyphIndex(static_cast<unsigned char>(c));
    GlyphPath(cr, glyph, x, baseline);
    x += GlyphAdvance(cr, glyph) + tracking;
  }
}

void DropShadow(cairo_t* cr) {
  cairo_surface_t* shadow = NewPicture(kWidth, kHeight);
  cairo_t* s = cairo_create(shadow);
  RoundedRect(s, 18, 12, kWidth - 36, kHeight - 20, 10);
  SetColor(s, {0, 0, 0}, 0.8);
  cairo_fill(s);
  cairo_destroy(s);
  Blur(shadow, 6);
  // Laid 3 pixels lower than it was drawn, so the shadow shows mostly below the plate.
  cairo_set_source_surface(cr, shadow, 0, 3);
  cairo_paint(cr);
  cairo_surface_destroy(shadow);
}

void Plate(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, kWidth / 2.0, kHeight / 2.0);
  // x becomes x - 0.25 * y: the top edge at y = -24 moves 6 pixels right, the bottom edge at y =
  // 24 moves 6 left.
  const cairo_matrix_t slant{1, 0, -0.25, 1, 0, 0};
  cairo_transform(cr, &slant);
  RoundedRect(cr, -(kWidth - 60) / 2.0, -(kHeight - 24) / 2.0, kWidth - 60, kHeight - 24, 8);
  // Restoring keeps the path, which is not part of cairo's saved state. The gradient and the rim
  // are then applied in plain picture coordinates, so the slant does not distort the line width.
  cairo_restore(cr);
  cairo_pattern_t* plate = cairo_pattern_create_linear(0, 12, 0, kHeight - 12);
  cairo_pattern_add_color_stop_rgb(plate, 0, kCobalt.r, kCobalt.g, kCobalt.b);
  cairo_pattern_add_color_stop_rgb(plate, 0.55, kNavy.r, kNavy.g, kNavy.b);
  cairo_pattern_add_color_stop_rgb(plate, 1, kNavy.r * 0.5, kNavy.g * 0.5, kNavy.b * 0.5);
  cairo_set_source(cr, plate);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(plate);
  SetColor(cr, kCobaltLight, 1);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void Title(cairo_t* cr, const std::string& title) {
  const Face face("DejaVuSans-Bold.ttf");
  const double size = 30, cx = kWidth / 2.0, cy = kHeight / 2.0;

  cairo_surface_t* glow = NewPicture(kWidth, kHeight);
  cairo_t* g = cairo_create(glow);
  // The path belongs to its context, so the title is laid out once here for the glow and again on
  // cr for the letters.
  TitlePath(g, face, title, size, cx, cy);
  SetColor(g, kCobaltLight, 0.9);
  cairo_set_line_width(g, size * 0.16);
  cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(g);
  cairo_fill(g);
  cairo_destroy(g);
  Blur(glow, 6);
  cairo_set_source_surface(cr, glow, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(glow);

  TitlePath(cr, face, title, size, cx, cy);
  SetColor(cr, kNavy, 1);
  cairo_set_line_width(cr, size * 0.09);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroked before the fill, which then covers the inner half of the 2.7 pixel line and leaves
  // about 1.35 pixels of edge outside the letters.
  cairo_stroke_preserve(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, cy - size * 0.4, 0, cy + size * 0.4);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(fill, 1, kIce.r, kIce.g, kIce.b);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
}

// The layers are painted from back to front, so the order of the three calls matters.
void GenerateHeader(const std::filesystem::path& gameDir, const std::string& file, const std::string& title) {
  cairo_surface_t* picture = NewPicture(kWidth, kHeight);
  cairo_t* cr = cairo_create(picture);
  DropShadow(cr);
  Plate(cr);
  Title(cr, title);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/" + file));
  cairo_surface_destroy(picture);
}

void GenerateOptionsHeaders(const std::filesystem::path& gameDir) {
  GenerateHeader(gameDir, "Header - PlayerOptions.png", "PLAYER OPTIONS");
  GenerateHeader(gameDir, "Header - SongOptions.png", "SONG OPTIONS");
}

}  // namespace

REGISTER_GENERATOR("options headers", GenerateOptionsHeaders);
