// The note field's pictures: the scrolling arrow in two layers (a gray rim that pulses with the
// beat and a white body the game tints), the target arrow plain and lit, the flash over a target
// when a row is judged and the glow over a target while a hold is held, with their sprite files.
// Every arrow points left (the game turns it per column) and shares one outline, so a tap, a
// target and a hold read as the same arrow in different dress.
#include <cstdio>
#include <string>

#include "Generator.h"
#include "GlyphArt.h"

using namespace glyphart;

namespace {

constexpr int kCell = 64;       // arrows and targets: the column spacing
constexpr int kGlowCell = 96;   // flashes and glows: room for the halo around the same arrow
constexpr double kRadius = 26;  // half the arrow's length in pixels

// The arrow outline around (cx, cy): a broad head pointing left and a short, thick shaft.
void ArrowPath(cairo_t* cr, double cx, double cy, double inset = 0) {
  const double r = kRadius - inset;
  const double points[][2] = {{-0.86, 0},    {-0.04, -0.82}, {-0.04, -0.34}, {0.84, -0.34},
                              {0.84, 0.34},  {-0.04, 0.34},  {-0.04, 0.82}};
  cairo_new_path(cr);
  for (const auto& p : points) cairo_line_to(cr, cx + p[0] * r, cy + p[1] * r);
  cairo_close_path(cr);
}

void StrokeArrow(cairo_t* cr, double cx, double cy, double width, Rgb color, double alpha) {
  ArrowPath(cr, cx, cy);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, color, alpha);
  cairo_stroke(cr);
}

void FillArrow(cairo_t* cr, double cx, double cy, Rgb color, double alpha, double inset = 0) {
  ArrowPath(cr, cx, cy, inset);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, color, alpha);
  cairo_fill(cr);
}

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// A soft halo of the arrow's shape: the outline stroked on its own picture, blurred, then laid
// under whatever is drawn next.
void Halo(cairo_t* cr, double cx, double cy, int cell, double width, Rgb color, double alpha, int radius) {
  cairo_surface_t* halo = NewPicture(cell, cell);
  cairo_t* h = cairo_create(halo);
  StrokeArrow(h, cell / 2.0, cell / 2.0, width, color, alpha);
  cairo_destroy(h);
  Blur(halo, radius);
  cairo_set_source_surface(cr, halo, cx - cell / 2.0, cy - cell / 2.0);
  cairo_paint(cr);
  cairo_surface_destroy(halo);
}

// The rim of the scrolling arrow: a navy edge for contrast on any background and a gray ring
// whose brightness pulses over the beat (frame 0 on the beat, the brightest; also the held look).
void GenerateColorArrowGrayPart(const std::filesystem::path& gameDir) {
  const double kRimLevel[4] = {1.0, 0.72, 0.5, 0.72};
  cairo_surface_t* picture = NewPicture(2 * kCell, 2 * kCell);
  cairo_t* cr = cairo_create(picture);
  for (int frame = 0; frame < 4; ++frame) {
    const double cx = (frame % 2 + 0.5) * kCell, cy = (frame / 2 + 0.5) * kCell;
    StrokeArrow(cr, cx, cy, 10, kNavy, 0.9);
    const Rgb rim = Mix(Rgb{0.30, 0.34, 0.42}, Rgb{0.95, 0.97, 1.0}, kRimLevel[frame]);
    StrokeArrow(cr, cx, cy, 5.5, rim, 1.0);
    StrokeArrow(cr, cx, cy, 1.5, Mix(rim, Rgb{1, 1, 1}, 0.5), 1.0);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Color Arrow - gray part 2x2.png"));
  cairo_surface_destroy(picture);
}

// The body the game tints: white at the centre shading to light gray at the edge, with a bright
// bevel along the top so the tinted arrow keeps some depth.
void GenerateColorArrowColorPart(const std::filesystem::path& gameDir) {
  cairo_surface_t* picture = NewPicture(kCell, kCell);
  cairo_t* cr = cairo_create(picture);
  const double c = kCell / 2.0;
  ArrowPath(cr, c, c, 1.5);
  cairo_pattern_t* shade = cairo_pattern_create_radial(c - 4, c - 6, 2, c, c, kRadius);
  cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.62, 0.62, 0.66);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  ArrowPath(cr, c, c, 5);
  cairo_pattern_t* bevel = cairo_pattern_create_linear(0, c - kRadius, 0, c + kRadius);
  cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(bevel, 0.5, 1, 1, 1, 0.0);
  cairo_set_source(cr, bevel);
  cairo_fill(cr);
  cairo_pattern_destroy(bevel);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Color Arrow - color part.png"));
  cairo_surface_destroy(picture);
}

// The target: a hollow cobalt outline over a dark glass fill; lit, the outline turns ice white
// and glows.
void GenerateGrayArrow(const std::filesystem::path& gameDir) {
  cairo_surface_t* picture = NewPicture(kCell, 2 * kCell);
  cairo_t* cr = cairo_create(picture);
  for (int frame = 0; frame < 2; ++frame) {
    const bool bLit = frame == 1;
    const double cx = kCell / 2.0, cy = (frame + 0.5) * kCell;
    if (bLit) Halo(cr, cx, cy, kCell, 7, kCobaltLight, 1.0, 3);
    FillArrow(cr, cx, cy, bLit ? kCobalt : kNavy, bLit ? 0.55 : 0.45);
    StrokeArrow(cr, cx, cy, 8, kNavy, 0.85);
    StrokeArrow(cr, cx, cy, 4.5, bLit ? kIce : Mix(kCobalt, Rgb{0.55, 0.6, 0.7}, 0.5), 1.0);
    ArrowPath(cr, cx, cy, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, bLit ? kIce : kCobaltLight, bLit ? 0.8 : 0.45);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Gray Arrow 1x2.png"));
  cairo_surface_destroy(picture);
}

void WriteSprite(const std::filesystem::path& gameDir, const std::string& name, const std::string& texture,
                 int numFrames, const char* delay) {
  std::string text = "[Sprite]\r\nTexture=Textures\\" + texture + "\r\n";
  for (int i = 0; i < numFrames; ++i) {
    char digits[8];
    snprintf(digits, sizeof digits, "%04d", i);
    text += std::string("Frame") + digits + "=" + std::to_string(i) + "\r\n";
    text += std::string("Delay") + digits + "=" + delay + "\r\n";
  }
  WriteBytes(PrepareOutput(gameDir, "Sprites/" + name + ".sprite"), text);
}

// The flash over a target, tinted by the grade: a white arrow with a halo that opens into a
// ring over its four frames (0.3 s, the length of the flash).
void GenerateGhostArrow(const std::filesystem::path& gameDir) {
  cairo_surface_t* picture = NewPicture(4 * kGlowCell, kGlowCell);
  cairo_t* cr = cairo_create(picture);
  for (int frame = 0; frame < 4; ++frame) {
    const double cx = (frame + 0.5) * kGlowCell, cy = kGlowCell / 2.0;
    Halo(cr, cx, cy, kGlowCell, 12 - 2 * frame, Rgb{1, 1, 1}, 1.0 - 0.15 * frame, 5);
    if (frame == 0)
      FillArrow(cr, cx, cy, Rgb{1, 1, 1}, 1.0);
    else
      FillArrow(cr, cx, cy, Rgb{1, 1, 1}, 0.7 - 0.2 * frame);
    StrokeArrow(cr, cx, cy, 5.0 - frame, Rgb{1, 1, 1}, 1.0);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Ghost Arrow 4x1.png"));
  cairo_surface_destroy(picture);
  WriteSprite(gameDir, "Ghost Arrow", "Ghost Arrow 4x1.png", 4, "0.075");
}

// The glow over a target while a hold is held: four levels of a white halo around the outline,
// chosen by how long the hold has been held.
void GenerateHoldGhostArrow(const std::filesystem::path& gameDir) {
  cairo_surface_t* picture = NewPicture(4 * kGlowCell, kGlowCell);
  cairo_t* cr = cairo_create(picture);
  for (int frame = 0; frame < 4; ++frame) {
    const double cx = (frame + 0.5) * kGlowCell, cy = kGlowCell / 2.0;
    const double level = (frame + 1) / 4.0;
    Halo(cr, cx, cy, kGlowCell, 6 + 8 * level, Mix(kCobaltLight, Rgb{1, 1, 1}, level), 0.6 + 0.4 * level, 6);
    StrokeArrow(cr, cx, cy, 2 + 2 * level, Rgb{1, 1, 1}, 0.5 + 0.5 * level);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Hold Ghost Arrow 4x1.png"));
  cairo_surface_destroy(picture);
  WriteSprite(gameDir, "Hold Ghost Arrow", "Hold Ghost Arrow 4x1.png", 4, "0.1");
}

void GenerateNoteFieldArt(const std::filesystem::path& gameDir) {
  GenerateColorArrowGrayPart(gameDir);
  GenerateColorArrowColorPart(gameDir);
  GenerateGrayArrow(gameDir);
  GenerateGhostArrow(gameDir);
  GenerateHoldGhostArrow(gameDir);
}

}  // namespace

REGISTER_GENERATOR("note field art", GenerateNoteFieldArt);
