// The pictures a song without its own falls back on: "Banners\default.png", a 256 x 80 game
// banner, and "Backgrounds\default.png", a 640 x 480 background that keeps the notes readable.
#include <cairo.h>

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
      SetColor(cr, kCobaltLight, alpha * std::min(1.0, t * 1.5));
      cairo_arc(cr, x, y, radius, 0, kTau);
      cairo_fill(cr);
    }
  }
}

// The game's name, centred, with a navy rim and a body from white to light cobalt.
void Wordmark(cairo_t* cr, const Face& face, double size, double centreX, double baseline, double opacity) {
  TextLine name(face, size, "Kobaltrix");
  name.CentreOn(centreX, baseline);
  DrawLettering(cr, name,
                {.body = {{0.0, kWhite}, {0.4, kIce}, {1.0, kCobaltLight}},
                 .top = baseline - size * 0.75,
                 .bottom = baseline,
                 .rimWidth = size * 0.09,
                 .opacity = opacity});
}

void GenerateDefaultBanner(const std::filesystem::path& gameDir) {
  const int width = 256, height = 80;
  Picture picture(width, height);
  cairo_t* cr = picture.Context();
  SetLinearGradient(cr, 0, 0, width, height, {{0.0, kCobalt}, {1.0, kNavy}});
  cairo_paint(cr);
  HalftoneCorner(cr, width, height, width, height, 7, 3.2, 0.45, 0.6);
  // A light streak behind the name.
  SetLinearGradient(cr, 0, 0, 0, height, {{0.35, kWhite, 0.0}, {0.55, kCobaltLight, 0.35}, {0.75, kWhite, 0.0}});
  cairo_paint(cr);
  const Face face("DejaVuSans-BoldOblique.ttf");
  Wordmark(cr, face, 40, width / 2.0, 54, 1.0);
  // A thin bright frame.
  cairo_rectangle(cr, 1, 1, width - 2, height - 2);
  cairo_set_line_width(cr, 2);
  SetColor(cr, kCobaltLight, 0.8);
  cairo_stroke(cr);
  picture.Save(gameDir, "Banners/default.png");
}

void GenerateDefaultBackground(const std::filesystem::path& gameDir) {
  const int width = 640, height = 480;
  Picture picture(width, height);
  cairo_t* cr = picture.Context();
  SetRadialGradient(cr, width * 0.5, height * 0.45, 20, width * 0.5, height * 0.5, width * 0.75,
                    {{0.0, Shade(kCobalt, 0.8)}, {1.0, kNavy}});
  cairo_paint(cr);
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
    SetLinearGradient(cr, 0, 0, 0, height,
                      {{0.0, kCobaltLight, 0.02}, {0.5, kCobaltLight, 0.12}, {1.0, kCobaltLight, 0.02}});
    cairo_fill(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const Face face("DejaVuSans-BoldOblique.ttf");
  Wordmark(cr, face, 120, width / 2.0, height / 2.0 + 40, 0.22);
  picture.Save(gameDir, "Backgrounds/default.png");
}

}  // namespace

REGISTER_GENERATOR("default banner", GenerateDefaultBanner);
REGISTER_GENERATOR("default background", GenerateDefaultBackground);
