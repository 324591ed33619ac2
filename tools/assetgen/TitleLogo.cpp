// The title menu's emblems: "Textures\Logo.png", the game's name over a cobalt swoosh with its
// strapline, and "Textures\Logo - max.png", the logo flash that zooms in beside the menu once
// the wipe has opened: the cobalt orb alone in its halo, a glint of light drawn across it.
#include <cmath>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

void GenerateLogo(const std::filesystem::path& gameDir) {
  const int w = 512, h = 150;
  Picture picture(w, h);
  cairo_t* cr = picture.Context();

  // A swoosh behind the word: a cobalt arc that sweeps from the lower left to the upper right.
  SoftLayer(cr, 2, 0.9, [](cairo_t* swoosh) {
    cairo_move_to(swoosh, 24, 118);
    cairo_curve_to(swoosh, 160, 140, 360, 118, 490, 24);
    cairo_curve_to(swoosh, 380, 100, 180, 128, 24, 118);
    SetColor(swoosh, kCobaltLight);
    cairo_fill(swoosh);
  });

  const Face face("DejaVuSans-BoldOblique.ttf");
  TextLine name(face, 92, "Kobaltrix");
  name.CentreOn(w / 2.0, 98);
  DrawLettering(cr, name, TitleLettering(92, 98, kWhite, kCobalt, kCobaltLight, 8));

  const Face small("DejaVuSans-Bold.ttf");
  TextLine strapline(small, 17, "D A N C E   ·   R H Y T H M   ·   C O B A L T");
  strapline.CentreOn(w / 2.0, 138);
  strapline.AppendPath(cr);
  SetColor(cr, kNavy);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  SetColor(cr, kIce);
  cairo_fill(cr);

  picture.Save(gameDir, "Textures/Logo.png");
}

// The flash starts as a line four times its width and opens to its full height, so it is wide
// and low: the glint runs along the line it opens from.
void GenerateLogoFlash(const std::filesystem::path& gameDir) {
  const int w = 160, h = 72;
  const double cx = w / 2.0, cy = h / 2.0, r = 21;
  Picture picture(w, h);
  cairo_t* cr = picture.Context();

  SoftLayer(cr, 6, 1.0, [&](cairo_t* halo) {
    cairo_arc(halo, cx, cy, r + 9, 0, 2 * M_PI);
    SetColor(halo, kCobaltLight, 0.9);
    cairo_fill(halo);
  });
  // The glint: a lens of light, thickest at the orb and tapering to points at both ends.
  auto glint = [&](cairo_t* target, double half) {
    cairo_move_to(target, 3, cy);
    cairo_curve_to(target, cx - 30, cy - half, cx + 30, cy - half, w - 3, cy);
    cairo_curve_to(target, cx + 30, cy + half, cx - 30, cy + half, 3, cy);
    cairo_close_path(target);
  };
  SoftLayer(cr, 2, 1.0, [&](cairo_t* blur) {
    glint(blur, 9);
    SetLinearGradient(blur, 0, 0, w, 0, {{0, kCobaltLight, 0}, {0.5, kIce, 0.9}, {1, kCobaltLight, 0}});
    cairo_fill(blur);
  });
  DrawOrb(cr, cx, cy, r, 3.5);
  glint(cr, 2.2);
  SetLinearGradient(cr, 0, 0, w, 0,
                    {{0, kWhite, 0}, {0.3, kWhite, 0.75}, {0.5, kWhite, 0.95}, {0.7, kWhite, 0.75}, {1, kWhite, 0}});
  cairo_fill(cr);
  // A four-pointed sparkle on the orb's highlight.
  const double sx = cx - r * 0.38, sy = cy - r * 0.38;
  Glow(cr, sx, sy, r * 0.55, kWhite, 0.8);
  cairo_move_to(cr, sx, sy - 11);
  for (int point = 0; point < 8; ++point) {
    const double a = -M_PI / 2 + (point + 1) * M_PI / 4, reach = point % 2 == 0 ? 1.6 : 11;
    cairo_line_to(cr, sx + reach * std::cos(a), sy + reach * std::sin(a));
  }
  cairo_close_path(cr);
  SetColor(cr, kWhite);
  cairo_fill(cr);

  picture.Save(gameDir, "Textures/Logo - max.png");
}

}  // namespace

REGISTER_GENERATOR("title logo", GenerateLogo);
REGISTER_GENERATOR("title logo max", GenerateLogoFlash);
