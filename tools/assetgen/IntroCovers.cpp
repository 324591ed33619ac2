// The nine album covers of the attract intro, "Textures\CD Cover - <album>.png": releases of
// Zaffre Records, the game's own music label. Each is a 128 x 128 jewel case front: a sky of
// its own colours, a motif that goes with its title, the label's orb mark in the corner and
// the title in the logo's lettering.
#include <algorithm>
#include <cmath>
#include <string>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "IntroCovers.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

constexpr int kSize = 128;
constexpr double kTau = 2 * M_PI;

enum Motif { CLOCK, COMPASS, VOLTAGE, PARADE, TIDE, COMETS, ORBITS, SIGNAL, HARBOUR };

struct CoverArt {
  Rgb top, bottom, accent;
  Motif motif;
};

// In the order of intro::kCovers.
const CoverArt kArt[intro::kNumCovers] = {
    {kCobaltLight, kNavy, kIce, CLOCK},
    {kCoverBlue, kCoverDeepBlue, kGold, COMPASS},
    {kCoverPurple, kNavy, kIce, VOLTAGE},
    {kCoverOrange, kCoverMaroon, kWhite, PARADE},
    {kTeal, kNavy, kWhite, TIDE},
    {kCoverGreen, kCoverDeepTeal, kGold, ORBITS},
    {kCoverPeriwinkle, kCoverNight, kMagenta, COMETS},
    {kCoverCrimson, kCoverPlum, kGold, SIGNAL},
    {kCoverMidnight, kCoverInk, kCobaltLight, HARBOUR},
};

// The motif fills the upper part of the cover, above the title, in the accent colour.
void DrawMotif(cairo_t* cr, const CoverArt& art) {
  const double c = kSize / 2.0, cy = kSize * 0.4;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (art.motif) {
    case CLOCK:  // rings round a clock face with its hands at ten past ten
      SetColor(cr, art.accent, 0.3);
      cairo_set_line_width(cr, 4);
      for (double r = 10; r < kSize; r += 14) {
        cairo_new_path(cr);
        cairo_arc(cr, c, cy, r, 0, kTau);
        cairo_stroke(cr);
      }
      SetColor(cr, art.accent, 0.75);
      cairo_set_line_width(cr, 2);
      for (int hour = 0; hour < 12; ++hour) {
        const double a = hour * kTau / 12;
        cairo_move_to(cr, c + std::cos(a) * 26, cy + std::sin(a) * 26);
        cairo_line_to(cr, c + std::cos(a) * (hour % 3 == 0 ? 19 : 22), cy + std::sin(a) * (hour % 3 == 0 ? 19 : 22));
      }
      cairo_stroke(cr);
      cairo_set_line_width(cr, 3);
      cairo_move_to(cr, c + std::cos(-0.83 * M_PI) * 13, cy + std::sin(-0.83 * M_PI) * 13);
      cairo_line_to(cr, c, cy);
      cairo_line_to(cr, c + std::cos(-0.17 * M_PI) * 18, cy + std::sin(-0.17 * M_PI) * 18);
      cairo_stroke(cr);
      break;
    case COMPASS:  // the four arrows opening outward like petals, a star at the heart
      for (int i = 0; i < 8; ++i) {
        const double a = i * kTau / 8, reach = i % 2 == 0 ? 24 : 15;
        ArrowPath(cr, c + std::sin(a) * reach, cy - std::cos(a) * reach, i % 2 == 0 ? 15 : 8, a);
        SetColor(cr, art.accent, i % 2 == 0 ? 0.55 : 0.3);
        cairo_fill(cr);
      }
      Glow(cr, c, cy, 12, kWhite, 0.7);
      break;
    case VOLTAGE:  // rays from behind a bolt of lightning
      SetColor(cr, art.accent, 0.3);
      for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        cairo_move_to(cr, c, cy);
        cairo_line_to(cr, c + std::cos(a) * kSize, cy + std::sin(a) * kSize);
        cairo_line_to(cr, c + std::cos(a + 0.12) * kSize, cy + std::sin(a + 0.12) * kSize);
        cairo_close_path(cr);
      }
      cairo_fill(cr);
      cairo_move_to(cr, c + 8, cy - 30);
      cairo_line_to(cr, c - 10, cy + 2);
      cairo_line_to(cr, c + 1, cy + 2);
      cairo_line_to(cr, c - 7, cy + 28);
      cairo_line_to(cr, c + 12, cy - 6);
      cairo_line_to(cr, c + 1, cy - 6);
      cairo_close_path(cr);
      SetColor(cr, art.accent, 0.85);
      cairo_fill(cr);
      break;
    case PARADE:  // squares turning one after another
      SetColor(cr, art.accent, 0.35);
      cairo_set_line_width(cr, 3);
      for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, cy);
        cairo_rotate(cr, i * 0.26);
        cairo_rectangle(cr, -8 - i * 9, -8 - i * 9, 16 + i * 18, 16 + i * 18);
        cairo_restore(cr);
        cairo_stroke(cr);
      }
      break;
    case TIDE:  // waves under a row of lights
      SetColor(cr, art.accent, 0.35);
      cairo_set_line_width(cr, 3);
      for (int k = 0; k < 5; ++k) {
        cairo_move_to(cr, 0, 34 + k * 11);
        for (double x = 0; x <= kSize; x += 4) cairo_line_to(cr, x, 34 + k * 11 + std::sin(x / 12 + k) * 5);
        cairo_stroke(cr);
      }
      for (int i = 0; i < 5; ++i) Glow(cr, 22 + i * 21, 18 + (i % 2) * 5, 7, art.accent, 0.8);
      break;
    case ORBITS:  // three tilted orbits round a bright sun, each with its planet
      Glow(cr, c, cy, 22, kWhite, 0.5);
      cairo_arc(cr, c, cy, 6, 0, kTau);
      SetColor(cr, art.accent, 0.9);
      cairo_fill(cr);
      cairo_set_line_width(cr, 2.5);
      for (int i = 0; i < 3; ++i) {
        const double tilt = -0.5 + i * 0.5, rx = 22 + i * 14, ry = 9 + i * 5;
        cairo_save(cr);
        cairo_translate(cr, c, cy);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, rx, ry);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, kTau);
        cairo_restore(cr);
        SetColor(cr, art.accent, 0.55);
        cairo_stroke(cr);
        const double a = 0.8 + i * 2.1;
        const double px = c + std::cos(tilt) * rx * std::cos(a) - std::sin(tilt) * ry * std::sin(a);
        const double py = cy + std::sin(tilt) * rx * std::cos(a) + std::cos(tilt) * ry * std::sin(a);
        cairo_arc(cr, px, py, 3 + i, 0, kTau);
        SetColor(cr, art.accent, 0.85);
        cairo_fill(cr);
      }
      break;
    case COMETS:  // comets falling from the upper right, tails fading behind them
      for (int i = 0; i < 5; ++i) {
        const double hx = 22 + i * 22, hy = 22 + (i * 37 % 5) * 8, length = 26 + (i % 3) * 10;
        SetLinearGradient(cr, hx + length, hy - length * 0.8, hx, hy, {{0, art.accent, 0}, {1, art.accent, 0.7}});
        cairo_set_line_width(cr, 3 + i % 2);
        cairo_move_to(cr, hx + length, hy - length * 0.8);
        cairo_line_to(cr, hx, hy);
        cairo_stroke(cr);
        Glow(cr, hx, hy, 6, kWhite, 0.9);
      }
      break;
    case SIGNAL:  // a level meter, its waves going out from the tallest bar
      for (int i = 0; i < 9; ++i) {
        const double height = 8 + 30 * std::fabs(std::sin(i * 0.9 + 0.4));
        RoundedRect(cr, 14 + i * 11.5, cy + 20 - height, 7, height, 2);
        SetColor(cr, art.accent, 0.3 + 0.4 * height / 38);
        cairo_fill(cr);
      }
      SetColor(cr, art.accent, 0.45);
      cairo_set_line_width(cr, 2.5);
      for (int k = 1; k <= 3; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, 100, 14, k * 9, 0.55 * M_PI, 1.05 * M_PI);
        cairo_stroke(cr);
      }
      break;
    case HARBOUR:  // harbour lights as a halftone over still water, the horizon low
      for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 17; ++column) {
          const double x = 4 + column * 8 + (row % 2) * 4, y = 10 + row * 7;
          const double r = 0.6 + 2.2 * row / 6.0 * (0.5 + 0.5 * std::sin(column * 0.7 + row));
          cairo_arc(cr, x, y, r, 0, kTau);
          SetColor(cr, art.accent, 0.25 + 0.05 * row);
          cairo_fill(cr);
        }
      }
      FadingBand(cr, kSize, 57, 2, kIce, 0.8, 0.3);
      // The moon over the water and its light broken on the waves below.
      Glow(cr, 96, 30, 20, kIce, 0.5);
      cairo_arc(cr, 96, 30, 8, 0, kTau);
      SetColor(cr, kIce, 0.95);
      cairo_fill(cr);
      for (int k = 0; k < 4; ++k) {
        const double half = 9 - k * 2;
        cairo_rectangle(cr, 96 - half, 61 + k * 4, 2 * half, 1.5);
      }
      SetColor(cr, kIce, 0.5);
      cairo_fill(cr);
      break;
  }
}

// The label's mark in the top corner beside the spine: its orb and its name.
void DrawLabelMark(cairo_t* cr, const Face& face) {
  DrawOrb(cr, 17, 14, 4.2, 1.3);
  TextLine label(face, 9, intro::kLabelMark, 0.6);
  label.MoveTo(25, 17.5);
  label.AppendPath(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 2.2);
  SetColor(cr, kNavy, 0.8);
  cairo_stroke_preserve(cr);
  SetColor(cr, kIce);
  cairo_fill(cr);
}

// The title in two lines broken at its first space, as large as the cover's width allows.
void DrawTitle(cairo_t* cr, const Face& face, const std::string& title, Rgb glow) {
  const size_t space = title.find(' ');
  const std::string lines[2] = {title.substr(0, space), space == std::string::npos ? "" : title.substr(space + 1)};
  const double room = kSize - 7 - 16;  // inside the spine and a margin
  double size = 20;
  for (const std::string& line : lines) size = std::min(size, 20 * room / TextLine(face, 20, line).Advance());
  const double baselines[2] = {lines[1].empty() ? 112 : 112 - size * 1.02, 112};
  for (int i = 0; i < 2; ++i) {
    if (lines[i].empty()) continue;
    TextLine text(face, size, lines[i]);
    text.CentreOn(7 + (kSize - 7) / 2.0, baselines[i]);
    DrawLettering(cr, text, TitleLettering(size, baselines[i], kWhite, kIce, glow, 3));
  }
}

void GenerateCovers(const std::filesystem::path& gameDir) {
  const Face titleFace("DejaVuSans-BoldOblique.ttf");
  const Face labelFace("DejaVuSansCondensed-Bold.ttf");
  for (int i = 0; i < intro::kNumCovers; ++i) {
    const CoverArt& art = kArt[i];
    Picture picture(kSize, kSize);
    cairo_t* cr = picture.Context();
    SetLinearGradient(cr, 0, 0, kSize * 0.4, kSize, {{0, art.top}, {1, art.bottom}});
    cairo_paint(cr);
    DrawMotif(cr, art);
    DrawLabelMark(cr, labelFace);
    DrawTitle(cr, titleFace, intro::kCovers[i].title, art.top);
    // The jewel case's spine, a gloss over the top and a thin light edge.
    cairo_rectangle(cr, 0, 0, 7, kSize);
    SetColor(cr, kNavy, 0.55);
    cairo_fill(cr);
    SetLinearGradient(cr, 0, 0, kSize, kSize, {{0, kWhite, 0.28}, {0.45, kWhite, 0.04}, {0.46, kWhite, 0}});
    cairo_paint(cr);
    cairo_rectangle(cr, 0.5, 0.5, kSize - 1, kSize - 1);
    cairo_set_line_width(cr, 1);
    SetColor(cr, kIce, 0.6);
    cairo_stroke(cr);
    picture.Save(gameDir, "Textures/" + intro::CoverFile(intro::kCovers[i]));
  }
}

}  // namespace

REGISTER_GENERATOR("intro covers", GenerateCovers);
