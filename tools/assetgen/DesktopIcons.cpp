// The desktop icons of an installed game: the cobalt orb on a rounded navy tile, one PNG for
// each size the icon theme keeps ("Icons/hicolor/<n>x<n>/apps/kobaltrix.png"). The install
// rule copies the tree into the system's icon folders.
#include <algorithm>
#include <cmath>
#include <string>

#include "Drawing.h"
#include "Generator.h"
#include "Palette.h"
#include "Picture.h"

using namespace drawing;

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

std::string IconPath(int size) {
  const std::string n = std::to_string(size);
  return "Icons/hicolor/" + n + "x" + n + "/apps/kobaltrix.png";
}

// Drawn at its size rather than scaled, so the small icons keep a crisp rim.
void DrawIcon(const std::filesystem::path& gameDir, int size) {
  Picture picture(size, size);
  cairo_t* cr = picture.Context();
  const double s = size;
  const double inset = s * 0.04;
  cairo_new_path(cr);
  const double r = s * 0.18, x0 = inset, y0 = inset, x1 = s - inset, y1 = s - inset;
  cairo_arc(cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, M_PI / 2);
  cairo_arc(cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(body, 0, kCobalt.r * 0.55, kCobalt.g * 0.55, kCobalt.b * 0.55);
  cairo_pattern_add_color_stop_rgb(body, 1, kNavy.r, kNavy.g, kNavy.b);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, std::max(1.0, s / 48));
  cairo_set_source_rgba(cr, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b, 0.8);
  cairo_stroke(cr);
  DrawOrb(cr, s / 2, s / 2, s * 0.28, std::max(1.0, s * 0.05));
  picture.Save(gameDir, IconPath(size));
}

void GenerateDesktopIcons(const std::filesystem::path& gameDir) {
  for (int size : kIconSizes) DrawIcon(gameDir, size);
}

}  // namespace

REGISTER_GENERATOR("desktop icons", GenerateDesktopIcons);
