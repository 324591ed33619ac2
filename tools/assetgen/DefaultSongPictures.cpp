// The pictures a song without its own falls back on: "Banners\default.png", a 256 x 80 game
// banner, and "Backgrounds\default.png", a 640 x 480 background that keeps the notes readable.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Generator.h"
#include "GlyphArt.h"

namespace {

using namespace glyphart;

constexpr double kTau = 2 * M_PI;

// Cobalt dots on a slanted grid, growing towards one corner (x0, y0) of the area and gone at
// fReach x the diagonal from it.
void HalftoneCorner(cairo_t* cr, int width, int height, double x0, double y0, double spacing, double maxRadius,
                    double alpha, double fReach) {
  const double reach = std::hypot(width, height) * fReach;
  for (double y = 0; y < height + spacing; y += spacing * 0.87) {
    const int row = static_cast<int>(y / (spacing * 0.87));
    for (double x = row % 2 == 0 ? 0 : spacing / 2; x < width + spacing; x += spacing) {
      const double t = 1 - std::hypot(x - x0, y - y0) / reach;
      const double radius = maxRadius * t;
      if (radius < 0.5) continue;
      cairo_set_source_rgba(cr, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, alpha * std::min(1.0, t * 1.5));
      cairo_arc(cr, x, y, radius, 0, kTau);
      cairo_fill(cr);
    }
  }
}

void Wordmark(cairo_t* cr, const Face& face, double size, double centreX, double baseline, double alpha) {
  face.Use(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "Kobaltrix", &extents);
  cairo_move_to(cr, centreX - extents.x_advance / 2, baseline);
  cairo_text_path(cr, "Kobaltrix");
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.09);
  cairo_set_source_rgba(cr, kNavy.r, kNavy.g, kNavy.b, alpha);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
  cairo_pattern_add_color_stop_rgba(body, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(body, 0.4, kIce.r, kIce.g, kIce.b, alpha);
  cairo_pattern_add_color_stop_rgba(body, 1.0, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, alpha);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
}

void GenerateDefaultBanner(const std::filesystem::path& gameDir) {
  const int width = 256, height = 80;
  cairo_surface_t* picture = NewPicture(width, height);
  cairo_t* cr = cairo_create(picture);
  cairo_pattern_t* panel = cairo_pattern_create_linear(0, 0, width, height);
  cairo_pattern_add_color_stop_rgb(panel, 0.0, kCobalt.r, kCobalt.g, kCobalt.b);
  cairo_pattern_add_color_stop_rgb(panel, 1.0, kNavy.r, kNavy.g, kNavy.b);
  cairo_set_source(cr, panel);
  cairo_paint(cr);
  cairo_pattern_destroy(panel);
  HalftoneCorner(cr, width, height, width, height, 7, 3.2, 0.45, 0.6);
  // A light streak behind the name.
  cairo_pattern_t* streak = cairo_pattern_create_linear(0, 0, 0, height);
  cairo_pattern_add_color_stop_rgba(streak, 0.35, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(streak, 0.55, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, 0.35);
  cairo_pattern_add_color_stop_rgba(streak, 0.75, 1, 1, 1, 0.0);
  cairo_set_source(cr, streak);
  cairo_paint(cr);
  cairo_pattern_destroy(streak);
  const Face face("DejaVuSans-BoldOblique.ttf");
  Wordmark(cr, face, 40, width / 2.0, 54, 1.0);
  // A thin bright frame.
  cairo_rectangle(cr, 1, 1, width - 2, height - 2);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, 0.8);
  cairo_stroke(cr);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Banners/default.png"));
  cairo_surface_destroy(picture);
}

void GenerateDefaultBackground(const std::filesystem::path& gameDir) {
  const int width = 640, height = 480;
  cairo_surface_t* picture = NewPicture(width, height);
  cairo_t* cr = cairo_create(picture);
  cairo_pattern_t* sky = cairo_pattern_create_radial(width * 0.5, height * 0.45, 20, width * 0.5, height * 0.5,
                                                     width * 0.75);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, kCobalt.r * 0.8, kCobalt.g * 0.8, kCobalt.b * 0.8);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, kNavy.r, kNavy.g, kNavy.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  HalftoneCorner(cr, width, height, 0, height, 16, 7, 0.35, 0.45);
  HalftoneCorner(cr, width, height, width, 0, 16, 7, 0.35, 0.45);
  // Diagonal beams of light across the middle.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  const double beams[][2] = {{-0.1, 70}, {0.25, 30}, {0.55, 110}, {0.9, 40}};
  for (const auto& beam : beams) {
    const double x = beam[0] * width, w = beam[1];
    cairo_move_to(cr, x, height);
    cairo_line_to(cr, x + w, height);
    cairo_line_to(cr, x + w + height * 0.6, 0);
    cairo_line_to(cr, x + height * 0.6, 0);
    cairo_close_path(cr);
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgba(light, 0.0, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, 0.02);
    cairo_pattern_add_color_stop_rgba(light, 0.5, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, 0.12);
    cairo_pattern_add_color_stop_rgba(light, 1.0, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, 0.02);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const Face face("DejaVuSans-BoldOblique.ttf");
  Wordmark(cr, face, 120, width / 2.0, height / 2.0 + 40, 0.22);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Backgrounds/default.png"));
  cairo_surface_destroy(picture);
}

}  // namespace

REGISTER_GENERATOR("default banner", GenerateDefaultBanner);
REGISTER_GENERATOR("default background", GenerateDefaultBackground);
