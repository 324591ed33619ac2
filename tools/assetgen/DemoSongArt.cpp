// The demo songs' pictures, where the DWI reader looks for them: a 256 x 80 banner
// "Banners/<group>/<song>.png" (the song's scene behind its title) and a 640 x 480 background
// "Backgrounds/<group>/<song>.png" (the scene alone, calm in the middle where the arrows scroll).
// Cobalt Sunrise is a sun rising over a grid, Neon Circuit glowing traces on a board, Overdrive
// Run a road rushing to the horizon, Kobaltrix Theme the four arrows in a burst of light; all in
// the game's cobalt palette with one accent colour each.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DemoTempo.h"
#include "Generator.h"
#include "GlyphArt.h"

namespace {

using namespace glyphart;

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kSunrise{1.0, 0.55, 0.25};
constexpr Rgb kRose{0.95, 0.32, 0.55};
constexpr Rgb kNeon{0.2, 0.95, 0.9};
constexpr Rgb kMagenta{0.85, 0.3, 1.0};
constexpr Rgb kEmber{1.0, 0.35, 0.12};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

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

void VerticalGradient(cairo_t* cr, double width, double height,
                      std::initializer_list<std::pair<double, Rgb>> stops) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
  for (const auto& [offset, color] : stops)
    cairo_pattern_add_color_stop_rgb(gradient, offset, color.r, color.g, color.b);
  cairo_set_source(cr, gradient);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

// A soft glow of a colour around a point.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(x, y, 0, x, y, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, color.r, color.g, color.b, alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, color.r, color.g, color.b, 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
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
  cairo_pattern_t* shade = cairo_pattern_create_radial(w / 2, h / 2, std::min(w, h) * 0.3, w / 2, h / 2,
                                                       std::hypot(w, h) * 0.6);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, kNavy.r, kNavy.g, kNavy.b, strength);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
}

// A dance arrow pointing up, centred on the origin, a units from its centre to its tip.
void ArrowPath(cairo_t* cr, double a) {
  cairo_move_to(cr, 0, -a);
  cairo_line_to(cr, a, 0);
  cairo_line_to(cr, a * 0.4, 0);
  cairo_line_to(cr, a * 0.4, a);
  cairo_line_to(cr, -a * 0.4, a);
  cairo_line_to(cr, -a * 0.4, 0);
  cairo_line_to(cr, -a, 0);
  cairo_close_path(cr);
}

// A sun rising out of a grid floor behind two ranges of hills, the last stars still out.
void CobaltSunrise(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.62;
  VerticalGradient(cr, w, h, {{0, kNavy}, {0.28, kCobalt}, {0.5, kRose}, {0.62, kSunrise},
                              {0.62, Mix(kNavy, kRose, 0.35)}, {1, kNavy}});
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
  cairo_pattern_t* sun = cairo_pattern_create_linear(0, horizon - sunR, 0, horizon);
  cairo_pattern_add_color_stop_rgb(sun, 0, 1.0, 0.92, 0.55);
  cairo_pattern_add_color_stop_rgb(sun, 1, kRose.r, kRose.g, kRose.b);
  cairo_set_source(cr, sun);
  cairo_arc(cr, sunX, horizon, sunR, M_PI, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(sun);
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
  VerticalGradient(cr, w, h, {{0, kNavy}, {0.5, Mix(kNavy, kCobalt, 0.45)}, {1, kNavy}});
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

  cairo_surface_t* glowLayer = NewPicture(static_cast<int>(w), static_cast<int>(h));
  cairo_t* glow = cairo_create(glowLayer);
  Dice dice(2024);
  const int traces = static_cast<int>(w * h / (grid * grid * 9));
  for (int i = 0; i < traces; ++i) {
    const Rgb color = dice.Next() < 0.7 ? kNeon : kMagenta;
    double x = std::floor(dice.Next() * w / grid) * grid, y = std::floor(dice.Next() * h / grid) * grid;
    const bool bHorizontal = dice.Next() < 0.5;
    std::vector<std::pair<double, double>> points = {{x, y}};
    for (int leg = 0; leg < 3; ++leg) {
      const double length = grid * (1 + std::floor(dice.Next() * 5));
      const double sign = dice.Next() < 0.5 ? -1 : 1;
      if ((leg % 2 == 0) == bHorizontal) x += sign * length; else y += sign * length;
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
  cairo_destroy(glow);
  Blur(glowLayer, std::max(2, static_cast<int>(grid / 3)));
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_source_surface(cr, glowLayer, 0, 0);
  cairo_paint_with_alpha(cr, 0.9);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_surface_destroy(glowLayer);
  // A chip in the middle, lit from within, its pins along the sides and an arrow on its face.
  const double chip = h * 0.28;
  Glow(cr, w / 2, h / 2, chip * 1.6, kNeon, 0.3);
  SetColor(cr, kNeon, 0.8);
  for (int pin = 0; pin < 6; ++pin) {
    const double offset = (pin - 2.5) * chip / 7;
    for (int side : {-1, 1}) {
      cairo_rectangle(cr, w / 2 + side * chip * 0.5 - (side > 0 ? 0 : chip / 10), h / 2 + offset - chip / 60,
                      chip / 10, chip / 30);
      cairo_rectangle(cr, w / 2 + offset - chip / 60, h / 2 + side * chip * 0.5 - (side > 0 ? 0 : chip / 10),
                      chip / 30, chip / 10);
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
  Glow(cr, w / 2, h / 2, a * 1.6, kMagenta, 0.45);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  ArrowPath(cr, a);
  cairo_restore(cr);
  SetColor(cr, kMagenta, 0.9);
  cairo_fill_preserve(cr);
  SetColor(cr, kWhite, 0.7);
  cairo_set_line_width(cr, std::max(1.0, chip / 60));
  cairo_stroke(cr);
  Vignette(cr, w, h, 0.55);
}

// A road to a low horizon under streaks of speed, the sky burning at its end.
void OverdriveRun(cairo_t* cr, double w, double h) {
  const double horizon = h * 0.5;
  VerticalGradient(cr, w, h, {{0, kNavy}, {0.38, Mix(kCobalt, kEmber, 0.3)}, {0.5, kEmber},
                              {0.5, kNavy}, {1, Mix(kNavy, kCobalt, 0.4)}});
  Glow(cr, w / 2, horizon, w * 0.45, kEmber, 0.45);
  Dice dice(96);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 120; ++i) {  // streaks rushing out from the vanishing point
    const double angle = dice.Next() * 2 * M_PI;
    const double from = (0.15 + dice.Next() * 0.6) * w, length = (0.05 + dice.Next() * 0.25) * w;
    const double dx = std::cos(angle), dy = std::sin(angle) * 0.75;
    if (std::fabs(dy) < 0.04) continue;
    const Rgb color = dice.Next() < 0.5 ? kIce : Mix(kEmber, kSunrise, dice.Next());
    cairo_pattern_t* streak = cairo_pattern_create_linear(w / 2 + dx * from, horizon + dy * from,
                                                          w / 2 + dx * (from + length),
                                                          horizon + dy * (from + length));
    cairo_pattern_add_color_stop_rgba(streak, 0, color.r, color.g, color.b, 0);
    cairo_pattern_add_color_stop_rgba(streak, 1, color.r, color.g, color.b, 0.55);
    cairo_set_source(cr, streak);
    cairo_set_line_width(cr, std::max(1.0, h / 300) * (1 + 2 * dice.Next()));
    cairo_move_to(cr, w / 2 + dx * from, horizon + dy * from);
    cairo_line_to(cr, w / 2 + dx * (from + length), horizon + dy * (from + length));
    cairo_stroke(cr);
    cairo_pattern_destroy(streak);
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
  VerticalGradient(cr, w, h, {{0, kNavy}, {0.5, Mix(kNavy, kCobalt, 0.7)}, {1, kNavy}});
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
  cairo_push_group(cr);  // half lit, so that they never pass for arrows to step on
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx + (i - 1.5) * size * 2.5, cy);
    cairo_rotate(cr, angles[i]);
    Glow(cr, 0, 0, size * 1.5, kCobaltLight, 0.45);
    ArrowPath(cr, size);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, -size, 0, size);
    cairo_pattern_add_color_stop_rgb(fill, 0, kIce.r, kIce.g, kIce.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, kCobalt.r, kCobalt.g, kCobalt.b);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColor(cr, kWhite, 0.85);
    cairo_set_line_width(cr, std::max(1.0, size / 14));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
  Vignette(cr, w, h, 0.6);
}

struct SongArt {
  const demotempo::DemoSong* pSong;
  void (*scene)(cairo_t*, double, double);
  Rgb accent;
};

// The title, as large as the banner allows, white on a soft shadow with a glow of the accent.
void BannerTitle(cairo_t* cr, cairo_surface_t* banner, const std::string& title, Rgb accent) {
  const Face face("DejaVuSans-Bold.ttf");
  const double width = cairo_image_surface_get_width(banner);
  const double height = cairo_image_surface_get_height(banner);
  cairo_surface_t* layer = NewPicture(static_cast<int>(width), static_cast<int>(height));
  cairo_t* text = cairo_create(layer);
  double size = height * 0.42;
  std::vector<cairo_glyph_t> glyphs;
  for (;; size -= 1) {
    face.Use(text, size);
    glyphs.clear();
    double x = 0;
    for (char c : title) {
      const unsigned long glyph = face.GlyphIndex(static_cast<unsigned char>(c));
      glyphs.push_back({glyph, x, 0});
      x += GlyphAdvance(text, glyph);
    }
    if (x <= width - 24) {
      for (cairo_glyph_t& glyph : glyphs) {
        glyph.x += (width - x) / 2;
        glyph.y = height * 0.5 + size * 0.36;
      }
      break;
    }
  }
  cairo_glyph_path(text, glyphs.data(), static_cast<int>(glyphs.size()));
  SetColor(text, accent);
  cairo_fill(text);
  cairo_destroy(text);
  Blur(layer, 4);
  for (const auto& [dx, alpha] : {std::pair{2.0, 0.0}, std::pair{0.0, 1.0}}) {
    cairo_save(cr);
    cairo_translate(cr, dx, dx);
    if (alpha == 0.0) {
      face.Use(cr, size);
      cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
      SetColor(cr, kNavy, 0.8);
      cairo_fill(cr);
    } else {
      cairo_set_source_surface(cr, layer, 0, 0);
      cairo_paint_with_alpha(cr, 0.95);
    }
    cairo_restore(cr);
  }
  face.Use(cr, size);
  cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, height * 0.3, 0, height * 0.75);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(fill, 1, kIce.r, kIce.g, kIce.b);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  cairo_surface_destroy(layer);
}

void Banner(const std::filesystem::path& path, const SongArt& art) {
  cairo_surface_t* picture = NewPicture(256, 80);
  cairo_t* cr = cairo_create(picture);
  VerticalGradient(cr, 256, 80, {{0, kNavy}, {1, kNavy}});
  cairo_surface_t* scene = NewPicture(256, 80);
  cairo_t* sceneCr = cairo_create(scene);
  art.scene(sceneCr, 256, 80);
  cairo_destroy(sceneCr);
  cairo_set_source_surface(cr, scene, 0, 0);
  cairo_paint_with_alpha(cr, 0.85);
  cairo_surface_destroy(scene);
  // A frame of the accent colour, lit along the top.
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, 1, 1, 254, 78);
  SetColor(cr, art.accent, 0.9);
  cairo_stroke(cr);
  cairo_rectangle(cr, 3, 3, 250, 74);
  SetColor(cr, kWhite, 0.18);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  BannerTitle(cr, picture, art.pSong->sTitle, art.accent);
  cairo_destroy(cr);
  WritePng(picture, path);
  cairo_surface_destroy(picture);
}

void Background(const std::filesystem::path& path, const SongArt& art) {
  cairo_surface_t* picture = NewPicture(640, 480);
  cairo_t* cr = cairo_create(picture);
  art.scene(cr, 640, 480);
  cairo_destroy(cr);
  WritePng(picture, path);
  cairo_surface_destroy(picture);
}

void GenerateDemoSongArt(const std::filesystem::path& gameDir) {
  const SongArt songs[] = {{&demotempo::kCobaltSunrise, CobaltSunrise, kSunrise},
                           {&demotempo::kNeonCircuit, NeonCircuit, kNeon},
                           {&demotempo::kOverdriveRun, OverdriveRun, kEmber},
                           {&demotempo::kKobaltrixTheme, KobaltrixTheme, kCobaltLight}};
  for (const SongArt& art : songs) {
    const std::string name = std::string(art.pSong->sGroup) + "/" + art.pSong->sTitle + ".png";
    Banner(PrepareOutput(gameDir, "Banners/" + name), art);
    Background(PrepareOutput(gameDir, "Backgrounds/" + name), art);
  }
}

}  // namespace

REGISTER_GENERATOR("song art", GenerateDemoSongArt);
