// The demo songs' pictures, where the DWI reader looks for them: a 256 x 80 banner
// "Banners/<group>/<song>.png" (the song's scene behind its title) and a 640 x 480 background
// "Backgrounds/<group>/<song>.png" (the scene alone, calm in the middle where the arrows scroll).
// Cobalt Sunrise is a sun rising over a grid, Neon Circuit glowing traces on a board, Overdrive
// Run a road rushing to the horizon, Kobaltrix Theme the four arrows in a burst of light; all in
// the game's cobalt palette with one accent colour each. The demo pack's songs get theirs in
// their song folders: Prism Cascade glass prisms in falling light, Harbor Lights a harbour's
// lights on the water, Lantern Drift lanterns rising.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoTempo.h"
#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

// A small repeatable random source, so that every run draws the same picture.
class Dice {
 public:
  explicit Dice(uint32_t seed) : m_State(seed) {}
  double Next() {
    m_State = m_State * 1664525u + 1013904223u;
    return static_cast<double>(m_State >> 8) / static_cast<double>(1u << 24);
  }

 private:
  uint32_t m_State;
};

// Fills the scene with a sky shading down through the stops.
void VerticalGradient(cairo_t* cr, double height, const std::vector<Stop>& stops) {
  SetLinearGradient(cr, 0, 0, 0, height, stops);
  cairo_paint(cr);
}

// Lines from the horizon towards the viewer and across, as on a floor seen low.
void PerspectiveGrid(cairo_t* cr, double w, double h, double horizon, Rgb color, double phase) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, horizon, w, h - horizon);
  cairo_clip(cr);
  cairo_set_line_width(cr, std::max(1.0, h / 320));
  for (int i = -16; i <= 16; ++i) {
    SetColor(cr, color, 0.55);
    cairo_move_to(cr, w / 2 + i * w * 0.02, horizon);
    cairo_line_to(cr, w / 2 + i * w * 0.28, h);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 14; ++i) {
    const double t = std::pow((i + phase) / 14.0, 2.2);
    const double y = horizon + (h - horizon) * t;
    SetColor(cr, color, 0.25 + 0.5 * t);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Darkens the edges so that the middle stays calm and the eye stays in.
void Vignette(cairo_t* cr, double w, double h, double strength) {
  SetRadialGradient(cr, w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2, std::hypot(w, h) * 0.6,
                    {{0, kBlack, 0}, {1, kNavy, strength}});
  cairo_paint(cr);
}

// A sun rising out of a grid floor behind two ranges of hills, the last stars still out.
void CobaltSunrise(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.62;
  VerticalGradient(
      cr, h,
      {{0, kNavy}, {0.28, kCobalt}, {0.5, kRose}, {0.62, kSunrise}, {0.62, Mix(kNavy, kRose, 0.35)}, {1, kNavy}});
  Dice dice(7);
  for (int i = 0; i < 90; ++i) {
    const double x = dice.Next() * w, y = dice.Next() * horizon * 0.5;
    SetColor(cr, kIce, (0.2 + 0.6 * dice.Next()) * (1 - y / (horizon * 0.5)));
    cairo_arc(cr, x, y, 0.4 + dice.Next() * std::max(0.8, h / 400), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  const double sunX = w * 0.5, sunR = h * 0.3;
  Glow(cr, sunX, horizon, sunR * 2.2, kSunrise, 0.5);
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, horizon);
  cairo_clip(cr);
  SetLinearGradient(cr, 0, horizon - sunR, 0, horizon, {{0, kPaleGold}, {1, kRose}});
  cairo_arc(cr, sunX, horizon, sunR, M_PI, 2 * M_PI);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {  // bands cut through the lower sun, widening downwards
    const double y = horizon - sunR * (0.5 - i * 0.1);
    SetColor(cr, Mix(kRose, kSunrise, 0.3));
    cairo_rectangle(cr, sunX - sunR, y, 2 * sunR, sunR * (0.02 + 0.016 * i));
    cairo_fill(cr);
  }
  for (int range = 0; range < 2; ++range) {  // the far range lit by the sun, the near one dark
    Dice hills(11 + static_cast<uint32_t>(range));
    cairo_move_to(cr, 0, horizon);
    for (double x = 0; x <= w + w / 24; x += w / 24) {
      const double peak = (range == 0 ? 0.11 : 0.06) * h * (0.35 + hills.Next());
      cairo_line_to(cr, x, horizon - peak);
    }
    cairo_line_to(cr, w, horizon);
    cairo_close_path(cr);
    SetColor(cr, range == 0 ? Mix(kCobalt, kRose, 0.45) : Mix(kNavy, kCobalt, 0.6));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  PerspectiveGrid(cr, w, h, horizon, Mix(kCobaltLight, kRose, 0.3), 0.3);
  Glow(cr, w / 2, horizon, w * 0.3, kSunrise, 0.3);
  Vignette(cr, w, h, 0.4);
}

// A board of traces: runs that turn at right angles, with pads at their ends and a glow.
void NeonCircuit(cairo_t* cr, double w, double h) {
  VerticalGradient(cr, h, {{0, kNavy}, {0.5, Mix(kNavy, kCobalt, 0.45)}, {1, kNavy}});
  const double grid = std::max(8.0, h / 24);
  SetColor(cr, kCobaltLight, 0.08);
  cairo_set_line_width(cr, 1);
  for (double x = 0; x < w; x += grid) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, h);
  }
  for (double y = 0; y < h; y += grid) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
  }
  cairo_stroke(cr);

  Picture glowLayer(static_cast<int>(w), static_cast<int>(h));
  cairo_t* glow = glowLayer.Context();
  Dice dice(2024);
  const int traces = static_cast<int>(w * h / (grid * grid * 9));
  for (int i = 0; i < traces; ++i) {
    const Rgb color = dice.Next() < 0.7 ? kNeon : kViolet;
    double x = std::floor(dice.Next() * w / grid) * grid, y = std::floor(dice.Next() * h / grid) * grid;
    const bool bHorizontal = dice.Next() < 0.5;
    std::vector<std::pair<double, double>> points = {{x, y}};
    for (int leg = 0; leg < 3; ++leg) {
      const double length = grid * (1 + std::floor(dice.Next() * 5));
      const double sign = dice.Next() < 0.5 ? -1 : 1;
      if ((leg % 2 == 0) == bHorizontal)
        x += sign * length;
      else
        y += sign * length;
      points.push_back({x, y});
    }
    for (cairo_t* target : {cr, glow}) {
      cairo_move_to(target, points[0].first, points[0].second);
      for (const auto& [px, py] : points) cairo_line_to(target, px, py);
      SetColor(target, color, target == cr ? 0.6 : 0.8);
      cairo_set_line_width(target, std::max(1.2, grid / 7));
      cairo_set_line_join(target, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(target);
      for (const auto& point : {points.front(), points.back()}) {
        cairo_arc(target, point.first, point.second, std::max(1.8, grid / 4), 0, 2 * M_PI);
        cairo_fill(target);
      }
    }
  }
  glowLayer.Blur(std::max(2, static_cast<int>(grid / 3)));
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  glowLayer.PaintOnto(cr, 0, 0, 0.9);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // A chip in the middle, lit from within, its pins along the sides and an arrow on its face.
  const double chip = h * 0.28;
  Glow(cr, w / 2, h / 2, chip * 1.6, kNeon, 0.3);
  SetColor(cr, kNeon, 0.8);
  for (int pin = 0; pin < 6; ++pin) {
    const double offset = (pin - 2.5) * chip / 7;
    for (int side : {-1, 1}) {
      cairo_rectangle(cr, w / 2 + side * chip * 0.5 - (side > 0 ? 0 : chip / 10), h / 2 + offset - chip / 60, chip / 10,
                      chip / 30);
      cairo_rectangle(cr, w / 2 + offset - chip / 60, h / 2 + side * chip * 0.5 - (side > 0 ? 0 : chip / 10), chip / 30,
                      chip / 10);
    }
  }
  cairo_fill(cr);
  cairo_rectangle(cr, w / 2 - chip / 2, h / 2 - chip / 2, chip, chip);
  SetColor(cr, kNavy, 0.95);
  cairo_fill_preserve(cr);
  SetColor(cr, kNeon, 0.9);
  cairo_set_line_width(cr, std::max(1.5, chip / 40));
  cairo_stroke(cr);
  const double a = chip * 0.3;  // the arrow: a head over a stem
  Glow(cr, w / 2, h / 2, a * 1.6, kViolet, 0.45);
  ArrowPath(cr, w / 2, h / 2, a * 1.15);
  SetColor(cr, kViolet, 0.9);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.7);
  cairo_set_line_width(cr, std::max(1.0, chip / 60));
  cairo_stroke(cr);
  Vignette(cr, w, h, 0.55);
}

// A road to a low horizon under streaks of speed, the sky burning at its end.
void OverdriveRun(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.5;
  VerticalGradient(
      cr, h,
      {{0, kNavy}, {0.38, Mix(kCobalt, kEmber, 0.3)}, {0.5, kEmber}, {0.5, kNavy}, {1, Mix(kNavy, kCobalt, 0.4)}});
  Glow(cr, w / 2, horizon, w * 0.45, kEmber, 0.45);
  Dice dice(96);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 120; ++i) {  // streaks rushing out from the vanishing point
    const double angle = dice.Next() * 2 * M_PI;
    const double from = (0.15 + dice.Next() * 0.6) * w, length = (0.05 + dice.Next() * 0.25) * w;
    const double dx = std::cos(angle), dy = std::sin(angle) * 0.75;
    if (std::fabs(dy) < 0.04) continue;
    const Rgb color = dice.Next() < 0.5 ? kIce : Mix(kEmber, kSunrise, dice.Next());
    SetLinearGradient(cr, w / 2 + dx * from, horizon + dy * from, w / 2 + dx * (from + length),
                      horizon + dy * (from + length), {{0, color, 0}, {1, color, 0.55}});
    cairo_set_line_width(cr, std::max(1.0, h / 300) * (1 + 2 * dice.Next()));
    cairo_move_to(cr, w / 2 + dx * from, horizon + dy * from);
    cairo_line_to(cr, w / 2 + dx * (from + length), horizon + dy * (from + length));
    cairo_stroke(cr);
  }
  // The road and its lane marks.
  cairo_move_to(cr, w / 2 - w * 0.01, horizon);
  cairo_line_to(cr, w / 2 + w * 0.01, horizon);
  cairo_line_to(cr, w * 0.95, h);
  cairo_line_to(cr, w * 0.05, h);
  cairo_close_path(cr);
  SetColor(cr, kNavy, 0.85);
  cairo_fill(cr);
  for (int side : {-1, 1}) {
    SetColor(cr, kEmber, 0.9);
    cairo_set_line_width(cr, std::max(1.0, h / 160));
    cairo_move_to(cr, w / 2 + side * w * 0.01, horizon);
    cairo_line_to(cr, w / 2 + side * w * 0.45, h);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 9; ++i) {
    const double t0 = std::pow(i / 9.0, 2.0), t1 = std::pow((i + 0.45) / 9.0, 2.0);
    const double y0 = horizon + (h - horizon) * t0, y1 = horizon + (h - horizon) * t1;
    const double half0 = w * 0.004 * (0.3 + 5 * t0), half1 = w * 0.004 * (0.3 + 5 * t1);
    cairo_move_to(cr, w / 2 - half0, y0);
    cairo_line_to(cr, w / 2 + half0, y0);
    cairo_line_to(cr, w / 2 + half1, y1);
    cairo_line_to(cr, w / 2 - half1, y1);
    cairo_close_path(cr);
    SetColor(cr, kIce, 0.85);
    cairo_fill(cr);
  }
  Vignette(cr, w, h, 0.5);
}

// The game's own: rays of cobalt from behind a row of the four arrows, lit like targets.
void KobaltrixTheme(cairo_t* cr, double w, double h) {
  VerticalGradient(cr, h, {{0, kNavy}, {0.5, Mix(kNavy, kCobalt, 0.7)}, {1, kNavy}});
  const double cx = w / 2, cy = h * 0.5;
  for (int ray = 0; ray < 24; ++ray) {
    const double a0 = ray * 2 * M_PI / 24, a1 = a0 + M_PI / 40;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a0) * w, cy + std::sin(a0) * w);
    cairo_line_to(cr, cx + std::cos(a1) * w, cy + std::sin(a1) * w);
    cairo_close_path(cr);
    SetColor(cr, kCobaltLight, ray % 2 ? 0.07 : 0.13);
    cairo_fill(cr);
  }
  Glow(cr, cx, cy, h * 0.6, kCobaltLight, 0.35);
  const double size = std::min(w / 11, h / 5);
  const double angles[4] = {-M_PI / 2, M_PI, 0, M_PI / 2};  // left, down, up, right
  cairo_push_group(cr);                                     // half lit, so that they never pass for arrows to step on
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx + (i - 1.5) * size * 2.5, cy);
    cairo_rotate(cr, angles[i]);
    Glow(cr, 0, 0, size * 1.5, kCobaltLight, 0.45);
    ArrowPath(cr, 0, 0, size * 1.15);
    SetLinearGradient(cr, 0, -size, 0, size, {{0, kIce}, {1, kCobalt}});
    cairo_fill_preserve(cr);
    SetColor(cr, kWhite, 0.85);
    cairo_set_line_width(cr, std::max(1.0, size / 14));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
  Vignette(cr, w, h, 0.6);
}

// Prism Cascade: glass prisms over a violet dusk, bands of coloured light falling between them.
void PrismCascade(cairo_t* cr, double w, double h) {
  VerticalGradient(cr, h, {{0, kNavy}, {0.6, Shade(kViolet, 0.35)}, {1, Shade(kCobalt, 0.5)}});
  const Rgb bands[5] = {kRose, kSunrise, kGold, kGreat, kCobaltLight};
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    const double x = w * (0.12 + 0.17 * i);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w * 0.08, 0);
    cairo_line_to(cr, x + w * 0.2, h);
    cairo_line_to(cr, x + w * 0.05, h);
    cairo_close_path(cr);
    SetColor(cr, bands[i], 0.22);
    cairo_fill(cr);
  }
  Dice dice(17);
  for (int i = 0; i < 7; ++i) {
    const double cx = w * (0.08 + 0.14 * i), cy = h * (0.35 + 0.4 * dice.Next()), r = h * (0.12 + 0.1 * dice.Next());
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx + r * 0.87, cy + r * 0.5);
    cairo_line_to(cr, cx - r * 0.87, cy + r * 0.5);
    cairo_close_path(cr);
    SetLinearGradient(cr, cx, cy - r, cx, cy + r, {{0, kIce, 0.55}, {1, kCobaltLight, 0.15}});
    cairo_fill_preserve(cr);
    SetColor(cr, kWhite, 0.6);
    cairo_set_line_width(cr, std::max(1.0, h / 240));
    cairo_stroke(cr);
  }
  Vignette(cr, w, h, 0.5);
}

// Harbor Lights: a harbour at night, a row of lights along the far quay and their long
// reflections on the water.
void HarborLights(cairo_t* cr, double w, double h) {
  const double quay = h * 0.55;
  VerticalGradient(cr, h, {{0, kNavy}, {0.55, Shade(kCobalt, 0.6)}, {0.56, Shade(kNavy, 0.8)}, {1, kBlack}});
  Dice dice(5);
  for (int i = 0; i < 60; ++i) {  // stars
    SetColor(cr, kIce, 0.3 + 0.5 * dice.Next());
    cairo_arc(cr, w * dice.Next(), quay * 0.8 * dice.Next(), std::max(0.6, h / 500), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  for (int i = 0; i < 14; ++i) {
    const double x = w * (0.04 + 0.07 * i + 0.02 * dice.Next());
    const Rgb light = i % 3 == 0 ? kGold : i % 3 == 1 ? kPaleGold : kSunrise;
    SetLinearGradient(cr, 0, quay, 0, h, {{0, light, 0.7}, {1, light, 0}});
    cairo_rectangle(cr, x - w * 0.006, quay, w * 0.012, h - quay);
    cairo_fill(cr);
    const double y = quay - h * 0.015, r = std::max(1.5, h / 90);
    SetRadialGradient(cr, x, y, 0, x, y, r * 5, {{0, light, 0.6}, {1, light, 0}});
    cairo_arc(cr, x, y, r * 5, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColor(cr, light);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  Vignette(cr, w, h, 0.6);
}

// Lantern Drift: paper lanterns rising through a teal night, glowing warm.
void LanternDrift(cairo_t* cr, double w, double h) {
  VerticalGradient(cr, h, {{0, kNavy}, {1, Shade(kTeal, 0.45)}});
  Dice dice(29);
  for (int i = 0; i < 18; ++i) {
    const double x = w * dice.Next(), y = h * dice.Next(), r = h * (0.03 + 0.05 * dice.Next());
    SetRadialGradient(cr, x, y, 0, x, y, r * 3, {{0, kSunrise, 0.45}, {1, kSunrise, 0}});
    cairo_arc(cr, x, y, r * 3, 0, 2 * M_PI);
    cairo_fill(cr);
    RoundedRect(cr, x - r * 0.7, y - r, r * 1.4, r * 2, r * 0.5);
    SetLinearGradient(cr, x, y - r, x, y + r, {{0, kPaleGold}, {1, kEmber}});
    cairo_fill(cr);
  }
  Vignette(cr, w, h, 0.5);
}

struct SongArt {
  const demotempo::DemoSong* pSong;
  void (*scene)(cairo_t*, double, double);
  Rgb accent;
};

// The title, as large as the banner allows, white on a soft shadow with a glow of the accent.
void BannerTitle(cairo_t* cr, double width, double height, const std::string& title, Rgb accent) {
  const Face face("DejaVuSans-Bold.ttf");
  double size = height * 0.42;
  while (TextLine(face, size, title).Advance() > width - 24) size -= 1;
  TextLine line(face, size, title);
  line.CentreOn(width / 2, height * 0.5 + size * 0.36);
  cairo_save(cr);
  cairo_translate(cr, 2, 2);
  line.AppendPath(cr);
  SetColor(cr, kNavy, 0.8);
  cairo_fill(cr);
  cairo_restore(cr);
  SoftLayer(cr, 4, 0.95, [&](cairo_t* glow) {
    line.AppendPath(glow);
    SetColor(glow, accent);
    cairo_fill(glow);
  });
  line.AppendPath(cr);
  SetLinearGradient(cr, 0, height * 0.3, 0, height * 0.75, {{0, kWhite}, {1, kIce}});
  cairo_fill(cr);
}

void Banner(const std::filesystem::path& gameDir, const std::string& relative, const SongArt& art) {
  Picture picture(256, 80);
  cairo_t* cr = picture.Context();
  SetColor(cr, kNavy);
  cairo_paint(cr);
  Picture scene(256, 80);
  art.scene(scene.Context(), 256, 80);
  scene.PaintOnto(cr, 0, 0, 0.85);
  // A frame of the accent colour, lit along the top.
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, 254, 78);
  SetColor(cr, art.accent, 0.9);
  cairo_stroke(cr);
  cairo_rectangle(cr, 3, 3, 250, 74);
  SetColor(cr, kWhite, 0.18);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  BannerTitle(cr, 256, 80, art.pSong->sTitle, art.accent);
  picture.Save(gameDir, relative);
}

void Background(const std::filesystem::path& gameDir, const std::string& relative, const SongArt& art) {
  Picture picture(640, 480);
  art.scene(picture.Context(), 640, 480);
  picture.Save(gameDir, relative);
}

void GenerateDemoSongArt(const std::filesystem::path& gameDir) {
  const SongArt songs[] = {{&demotempo::kCobaltSunrise, CobaltSunrise, kSunrise},
                           {&demotempo::kNeonCircuit, NeonCircuit, kNeon},
                           {&demotempo::kOverdriveRun, OverdriveRun, kEmber},
                           {&demotempo::kKobaltrixTheme, KobaltrixTheme, kCobaltLight}};
  for (const SongArt& art : songs) {
    const std::string name = std::string(art.pSong->sGroup) + "/" + art.pSong->sTitle + ".png";
    Banner(gameDir, "Banners/" + name, art);
    Background(gameDir, "Backgrounds/" + name, art);
  }
  // The demo pack's pictures lie in the song folders, named as packs name them.
  struct PackArt {
    SongArt art;
    const char* banner;
    const char* background;
  };
  const PackArt pack[] = {
      {{&demotempo::kPrismCascade, PrismCascade, kViolet}, "prism cascade-bn.png", "prism cascade-bg.png"},
      {{&demotempo::kHarborLights, HarborLights, kGold}, "banner.png", "background.png"},
      {{&demotempo::kLanternDrift, LanternDrift, kSunrise}, "lantern drift-bn.png", "lantern drift-bg.png"},
  };
  for (const PackArt& song : pack) {
    const std::string folder = std::string("Songs/") + song.art.pSong->sGroup + "/" + song.art.pSong->sTitle + "/";
    Banner(gameDir, folder + song.banner, song.art);
    Background(gameDir, folder + song.background, song.art);
  }
}

}  // namespace

REGISTER_GENERATOR("song art", GenerateDemoSongArt);
