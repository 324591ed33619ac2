// The movies: the menu backgrounds ("Textures\Menu BG.avi", "Textures\title screen bg.avi",
// "Textures\dancers.avi"), the random background movies of "Visualizations\" and the demo
// pack's chorus movie (Prism Cascade's background change). All are
// abstract cobalt pictures in smooth motion, four seconds long, and loop seamlessly: every
// moving part turns a whole number of times per loop. "Menu BG.avi" is mirror-symmetric top to
// bottom, because some screens show it flipped and others not.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Drawing.h"
#include "Generator.h"
#include "MovieEncoder.h"
#include "Picture.h"

namespace {

using namespace drawing;

constexpr double kLoopSeconds = 4.0;
constexpr int kFps = 30;
constexpr int kFrames = static_cast<int>(kLoopSeconds * kFps);
constexpr double kTau = 2 * M_PI;

// Draws the picture at loop phase p (0 to 1, the loop's end meeting its start).
using FrameArt = std::function<void(cairo_t* cr, int width, int height, double p)>;

void WriteMovie(const std::filesystem::path& gameDir, const std::string& relative, int width, int height,
                MovieCodec codec, const FrameArt& art) {
  const std::filesystem::path path = PrepareOutput(gameDir, relative);
  MovieEncoder encoder;
  std::string sError;
  if (!encoder.Open(path, width, height, kFps, codec, 3, sError)) Fail(relative + ": " + sError);
  Picture picture(width, height);
  for (int frame = 0; frame < kFrames; ++frame) {
    cairo_t* cr = picture.Context();
    cairo_save(cr);  // every frame starts from the same drawing state
    art(cr, width, height, static_cast<double>(frame) / kFrames);
    cairo_restore(cr);
    if (!encoder.WriteFrame(picture.Pixels(), picture.Stride())) Fail(relative + ": a frame cannot be encoded");
  }
  if (!encoder.Finish()) Fail(relative + ": the file cannot be finished");
}

// Navy at the edges to deep cobalt in the middle band.
void PaintBackdrop(cairo_t* cr, int height) {
  SetLinearGradient(cr, 0, 0, 0, height, {{0.0, kNavy}, {0.5, Mix(kNavy, kCobalt, 0.45)}, {1.0, kNavy}});
  cairo_paint(cr);
}

// Menu BG: ribbons of light waving across the screen, each with its mirror image, and drifting
// sparks, all symmetric about the middle row.
void MenuBackground(cairo_t* cr, int width, int height, double p) {
  PaintBackdrop(cr, height);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  struct Ribbon {
    double offset, amplitude, waves, turns, width, alpha;
  };
  const Ribbon ribbons[] = {
      {0.10, 0.10, 1.0, 1, 26, 0.16},
      {0.22, 0.06, 1.5, -1, 14, 0.22},
      {0.33, 0.08, 2.0, 2, 8, 0.30},
      {0.05, 0.04, 2.5, -2, 5, 0.40},
  };
  for (const Ribbon& ribbon : ribbons) {
    for (int side = -1; side <= 1; side += 2) {
      for (int x = 0; x <= width; x += 4) {
        const double u = static_cast<double>(x) / width;
        const double wave = std::sin(kTau * (ribbon.waves * u + ribbon.turns * p));
        const double y = height * (0.5 + side * (ribbon.offset + ribbon.amplitude * wave));
        if (x == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x, y);
      }
      const Rgb color = Mix(kCobalt, kCobaltLight, 0.6);
      cairo_set_line_width(cr, ribbon.width);
      SetColor(cr, color, ribbon.alpha);
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.2);
      SetColor(cr, kIce, ribbon.alpha * 1.4);
      cairo_stroke(cr);
    }
  }
  for (int spark = 0; spark < 18; ++spark) {
    const double u = std::fmod(spark * 0.618034 + p * (1 + spark % 3), 1.0);
    const double lift = 0.06 + 0.4 * std::fmod(spark * 0.3819, 1.0);
    const double twinkle = 0.5 + 0.5 * std::sin(kTau * (p * (1 + spark % 2) + spark * 0.1));
    for (int side = -1; side <= 1; side += 2)
      Glow(cr, u * width, height * (0.5 + side * lift), 2.5 + 2.5 * twinkle, kIce, 0.5 * twinkle + 0.2);
  }
}

// Title screen: slow cobalt rays turning about the middle, with a breathing glow at the centre.
void TitleBackground(cairo_t* cr, int width, int height, double p) {
  const double cx = width / 2.0, cy = height / 2.0, reach = std::hypot(cx, cy) + 4;
  SetColor(cr, kNavy);
  cairo_paint(cr);
  const int rays = 16;
  const double turn = kTau / rays * 2 * p;  // two rays on per loop, bright onto bright: seamless
  for (int ray = 0; ray < rays; ++ray) {
    const double a0 = turn + kTau * ray / rays, a1 = a0 + kTau / rays * 0.5;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, reach, a0, a1);
    cairo_close_path(cr);
    const Rgb bright = Mix(kCobalt, kCobaltLight, ray % 2 == 0 ? 0.3 : 0.0);
    SetRadialGradient(cr, cx, cy, 0, cx, cy, reach, {{0.0, bright, 0.95}, {1.0, kCobalt, 0.15}});
    cairo_fill(cr);
  }
  const double breath = 0.5 + 0.5 * std::cos(kTau * p);
  Glow(cr, cx, cy, height * (0.45 + 0.1 * breath), kCobaltLight, 0.55 + 0.25 * breath);
  Glow(cr, cx, cy, height * 0.16, kIce, 0.6 + 0.2 * breath);
  // A dark rim keeps the menu text readable at the edges.
  SetRadialGradient(cr, cx, cy, height * 0.35, cx, cy, reach, {{0.0, kBlack, 0.0}, {1.0, kNavy, 0.85}});
  cairo_paint(cr);
}

// One dancer: a rounded figure whose limbs swing with the beat (beat phase b, one a step).
// Limb angles are measured from straight down, positive towards +x.
void DrawDancer(cairo_t* cr, double x, double floor, double size, double b, double style, Rgb color) {
  const double swing = std::sin(kTau * b), sway = std::sin(kTau * b / 2 + style);
  const double bounce = std::fabs(std::sin(kTau * b / 2));
  const double legLength = size * 0.46, armLength = size * 0.36;
  const double hipY = floor - size * (0.86 + 0.06 * bounce), shoulderY = hipY - size * 0.62;
  const double lean = 0.1 * size * sway;
  const double sx = x + lean;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, color);
  auto limb = [&](double ax, double ay, double angle1, double angle2, double length, double thickness) {
    const double kx = ax + length * std::sin(angle1), ky = ay + length * std::cos(angle1);
    const double ex = kx + length * std::sin(angle1 + angle2), ey = ky + length * std::cos(angle1 + angle2);
    cairo_set_line_width(cr, thickness);
    cairo_move_to(cr, ax, ay);
    cairo_line_to(cr, kx, ky);
    cairo_line_to(cr, ex, ey);
    cairo_stroke(cr);
  };
  // Legs apart, one stepping out on every beat, knees bending back under the hips.
  const double left = -0.3 + 0.22 * swing, right = 0.3 + 0.22 * swing;
  limb(x - size * 0.08, hipY, left, -left * 0.7 + 0.15 * std::max(0.0, swing), legLength, size * 0.15);
  limb(x + size * 0.08, hipY, right, -right * 0.7 - 0.15 * std::max(0.0, -swing), legLength, size * 0.15);
  // Arms out and up, waving in turn.
  const double wave = std::sin(kTau * b + style);
  limb(sx - size * 0.12, shoulderY, -(1.9 + 0.7 * wave), 0.7, armLength, size * 0.11);
  limb(sx + size * 0.12, shoulderY, 1.9 - 0.7 * wave, -0.7, armLength, size * 0.11);
  // The body, broad at the shoulders, and the head above it.
  cairo_move_to(cr, x - size * 0.1, hipY);
  cairo_line_to(cr, x + size * 0.1, hipY);
  cairo_line_to(cr, sx + size * 0.15, shoulderY);
  cairo_line_to(cr, sx - size * 0.15, shoulderY);
  cairo_close_path(cr);
  cairo_set_line_width(cr, size * 0.1);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_arc(cr, sx + lean * 0.4, shoulderY - size * 0.24, size * 0.15, 0, kTau);
  cairo_fill(cr);
}

// Dancers: three figures on a lit stage, dancing at 120 beats a minute (8 steps a loop) under
// two sweeping spotlights, with their reflections in the floor.
void Dancers(cairo_t* cr, int width, int height, double p) {
  PaintBackdrop(cr, height);
  const double floor = height * 0.78;
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int light = 0; light < 2; ++light) {
    const double sweep = std::sin(kTau * (p + light * 0.5)) * width * 0.3;
    const double topX = width * (light == 0 ? 0.25 : 0.75), footX = width / 2.0 + sweep;
    cairo_move_to(cr, topX - 6, 0);
    cairo_line_to(cr, topX + 6, 0);
    cairo_line_to(cr, footX + width * 0.16, floor);
    cairo_line_to(cr, footX - width * 0.16, floor);
    cairo_close_path(cr);
    SetLinearGradient(cr, 0, 0, 0, floor, {{0.0, kCobaltLight, 0.35}, {1.0, kCobaltLight, 0.08}});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, footX, floor);
    cairo_scale(cr, 1, 0.18);
    Glow(cr, 0, 0, width * 0.2, kIce, 0.35);
    cairo_restore(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_rectangle(cr, 0, floor, width, height - floor);
  SetColor(cr, kNavy, 0.75);
  cairo_fill(cr);
  const double size = height * 0.24;
  const double beat = p * 8;
  const Rgb colors[] = {kCobaltLight, kIce, kCobaltLight};
  for (int pass = 0; pass < 2; ++pass) {
    cairo_save(cr);
    if (pass == 0) {  // the reflection: mirrored in the floor, faint
      cairo_translate(cr, 0, 2 * floor);
      cairo_scale(cr, 1, -1);
      cairo_push_group(cr);
    }
    for (int dancer = 0; dancer < 3; ++dancer) {
      const double x = width * (0.25 + 0.25 * dancer);
      const double scale = dancer == 1 ? 1.1 : 0.95;
      DrawDancer(cr, x, floor, size * scale, beat + (dancer == 1 ? 0.5 : 0.0), dancer * 0.7,
                 Mix(kNavy, colors[dancer], 0.9));
    }
    if (pass == 0) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.25);
    }
    cairo_restore(cr);
  }
}

// Maps a value from -1 to 1 onto the palette: navy, cobalt, light cobalt, ice.
void PaletteColor(double v, uint8_t* bgra) {
  const double t = std::clamp((v + 1) / 2, 0.0, 1.0);
  Rgb color = t < 0.5    ? Mix(kNavy, kCobalt, t * 2)
              : t < 0.85 ? Mix(kCobalt, kCobaltLight, (t - 0.5) / 0.35)
                         : Mix(kCobaltLight, kIce, (t - 0.85) / 0.15);
  bgra[0] = static_cast<uint8_t>(color.b * 255);
  bgra[1] = static_cast<uint8_t>(color.g * 255);
  bgra[2] = static_cast<uint8_t>(color.r * 255);
  bgra[3] = 255;
}

// Fills the picture pixel by pixel with the field's value (-1 to 1) through the palette.
void PaintField(cairo_t* cr, const std::function<double(double x, double y)>& field) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  uint8_t* pixels = cairo_image_surface_get_data(target);
  const int width = cairo_image_surface_get_width(target), height = cairo_image_surface_get_height(target);
  const int stride = cairo_image_surface_get_stride(target);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      PaletteColor(field(static_cast<double>(x) / height, static_cast<double>(y) / height),
                   pixels + y * stride + x * 4);
  cairo_surface_mark_dirty(target);
}

// Ripples: two wave sources circling each other, their rings crossing.
void Ripples(cairo_t* cr, int width, int height, double p) {
  const double aspect = static_cast<double>(width) / height;
  const double ax = aspect / 2 + 0.25 * std::cos(kTau * p), ay = 0.5 + 0.18 * std::sin(kTau * p);
  const double bx = aspect / 2 - 0.25 * std::cos(kTau * p), by = 0.5 - 0.18 * std::sin(kTau * p);
  PaintField(cr, [&](double x, double y) {
    const double da = std::hypot(x - ax, y - ay), db = std::hypot(x - bx, y - by);
    const double waves = std::sin(kTau * (da * 9 - 3 * p)) + std::sin(kTau * (db * 9 - 3 * p));
    return 0.55 * waves - 0.25;
  });
}

// Plasma: slow interfering sine fields.
void Plasma(cairo_t* cr, int, int, double p) {
  PaintField(cr, [&](double x, double y) {
    const double v = std::sin(kTau * (x * 1.3 + p)) + std::sin(kTau * (y * 1.1 - 2 * p)) +
                     std::sin(kTau * ((x + y) * 0.8 + p)) + std::sin(kTau * (std::hypot(x - 0.67, y - 0.5) * 2.2 - p));
    return v / 3;
  });
}

// Tunnel: hexagonal rings flying outward from the middle, turning a sixth of a turn a loop.
void Tunnel(cairo_t* cr, int width, int height, double p) {
  SetColor(cr, kNavy);
  cairo_paint(cr);
  const double cx = width / 2.0, cy = height / 2.0;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const int rings = 12;
  // Each ring's place z along the tunnel (0 nearest); three rings pass by in a loop, so the set
  // of places at the end is the set at the start.
  double places[rings];
  for (int ring = 0; ring < rings; ++ring) places[ring] = std::fmod(ring + 3.0 * (1 - p), rings);
  std::sort(places, places + rings, [](double a, double b) { return a > b; });
  for (double z : places) {
    const double depth = (z + 0.5) / rings;
    const double radius = height * 0.09 / depth;
    const double spin = kTau / 6 * p + 0.12 * z;  // a sixth of a turn a loop, twisted with depth
    cairo_new_path(cr);
    for (int corner = 0; corner < 6; ++corner) {
      const double a = spin + kTau * corner / 6;
      cairo_line_to(cr, cx + radius * std::cos(a), cy + radius * std::sin(a));
    }
    cairo_close_path(cr);
    const double near = std::clamp(1.1 - depth, 0.0, 1.0);
    const double fadeIn = std::clamp((1 - depth) * 5, 0.0, 1.0);
    const Rgb color = Mix(kCobalt, kCobaltLight, near);
    cairo_set_line_width(cr, 2 + 10 * near);
    SetColor(cr, color, (0.25 + 0.6 * near) * fadeIn);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1 + 1.5 * near);
    SetColor(cr, kIce, (0.2 + 0.5 * near) * fadeIn);
    cairo_stroke(cr);
  }
  Glow(cr, cx, cy, height * 0.2, kCobaltLight, 0.6);
}

void GenerateMovies(const std::filesystem::path& gameDir) {
  WriteMovie(gameDir, "Textures/Menu BG.avi", 320, 240, MOVIE_MPEG4_AVI, MenuBackground);
  WriteMovie(gameDir, "Textures/title screen bg.avi", 640, 480, MOVIE_MPEG4_AVI, TitleBackground);
  WriteMovie(gameDir, "Textures/dancers.avi", 320, 240, MOVIE_MPEG4_AVI, Dancers);
  WriteMovie(gameDir, "Visualizations/Cobalt Tunnel.avi", 320, 240, MOVIE_MPEG4_AVI, Tunnel);
  WriteMovie(gameDir, "Visualizations/Plasma.avi", 320, 240, MOVIE_MPEG4_AVI, Plasma);
  WriteMovie(gameDir, "Visualizations/Ripples.mpg", 320, 240, MOVIE_MPEG1_MPG, Ripples);
  // The demo pack's background change: Prism Cascade's chorus, in an MP4 file as packs bring them.
  WriteMovie(gameDir, "Songs/Kobaltrix Packs/Prism Cascade/prism cascade-chorus.mp4", 320, 240, MOVIE_MPEG4_MP4,
             Tunnel);
}

}  // namespace

REGISTER_GENERATOR("movies", GenerateMovies);
