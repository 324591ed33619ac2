// The note field's pictures: the scrolling arrow in two layers (a gray rim that pulses with the
// beat and a white body the game tints), the target arrow plain and lit, the flash over a target
// when a row is judged and the glow over a target while a hold is held, with their sprite files;
// the mine (a dark spiked orb with a red core, four frames of its pulse), the burst over a target
// when one explodes, and the lift (the arrow hollow, with a bar across its tail).
// Every arrow points left (the game turns it per column) and shares one outline, so a tap, a
// target and a hold read as the same arrow in different dress.
#include <cmath>
#include <string>

#include "Drawing.h"
#include "Generator.h"
#include "Picture.h"

namespace {

using namespace drawing;

constexpr int kCell = 64;       // arrows and targets: the column spacing
constexpr int kGlowCell = 96;   // flashes and glows: room for the halo around the same arrow
constexpr double kRadius = 26;  // half the arrow's length in pixels

// The game's arrow pointing left around (cx, cy), drawn `inset` pixels smaller.
void LeftArrow(cairo_t* cr, double cx, double cy, double inset = 0) {
  cairo_new_path(cr);
  ArrowPath(cr, cx, cy, kRadius - inset, -M_PI / 2);
}

void StrokeArrow(cairo_t* cr, double cx, double cy, double width, Rgb color, double alpha, double inset = 0) {
  LeftArrow(cr, cx, cy, inset);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, color, alpha);
  cairo_stroke(cr);
}

void FillArrow(cairo_t* cr, double cx, double cy, Rgb color, double alpha) {
  LeftArrow(cr, cx, cy);
  SetColor(cr, color, alpha);
  cairo_fill(cr);
}

// A soft halo of the arrow's shape: the outline stroked and blurred, under whatever is drawn
// next. It is kept inside the arrow's cell of `cell` pixels, clear of the neighbouring frames.
void Halo(cairo_t* cr, double cx, double cy, int cell, double width, Rgb color, double alpha, int radius) {
  cairo_save(cr);
  cairo_rectangle(cr, cx - cell / 2.0, cy - cell / 2.0, cell, cell);
  cairo_clip(cr);
  SoftLayer(cr, radius, 1.0, [&](cairo_t* halo) { StrokeArrow(halo, cx, cy, width, color, alpha); });
  cairo_restore(cr);
}

// The rim of the scrolling arrow: a navy edge for contrast on any background and a gray ring
// whose brightness pulses over the beat (frame 0 on the beat, the brightest; also the held look).
void GenerateColorArrowGrayPart(const std::filesystem::path& gameDir) {
  const double kRimLevel[4] = {1.0, 0.72, 0.5, 0.72};
  Picture picture(2 * kCell, 2 * kCell);
  cairo_t* cr = picture.Context();
  for (int frame = 0; frame < 4; ++frame) {
    const double cx = (frame % 2 + 0.5) * kCell, cy = (frame / 2 + 0.5) * kCell;
    StrokeArrow(cr, cx, cy, 10, kNavy, 0.9);
    const Rgb rim = Mix(kRimDim, kRimBright, kRimLevel[frame]);
    StrokeArrow(cr, cx, cy, 5.5, rim, 1.0);
    StrokeArrow(cr, cx, cy, 1.5, Mix(rim, kWhite, 0.5), 1.0);
  }
  picture.Save(gameDir, "Textures/Color Arrow - gray part 2x2.png");
}

// The body the game tints: white at the centre shading to light gray at the edge, with a bright
// bevel along the top so the tinted arrow keeps some depth.
void GenerateColorArrowColorPart(const std::filesystem::path& gameDir) {
  Picture picture(kCell, kCell);
  cairo_t* cr = picture.Context();
  const double c = kCell / 2.0;
  LeftArrow(cr, c, c, 1.5);
  SetRadialGradient(cr, c - 4, c - 6, 2, c, c, kRadius, {{0, kWhite}, {1, kBodyEdge}});
  cairo_fill(cr);
  LeftArrow(cr, c, c, 5);
  SetLinearGradient(cr, 0, c - kRadius, 0, c + kRadius, {{0, kWhite, 0.9}, {0.5, kWhite, 0.0}});
  cairo_fill(cr);
  picture.Save(gameDir, "Textures/Color Arrow - color part.png");
}

// The target: a hollow cobalt outline over a dark glass fill; lit, the outline turns ice white
// and glows.
void GenerateGrayArrow(const std::filesystem::path& gameDir) {
  Picture picture(kCell, 2 * kCell);
  cairo_t* cr = picture.Context();
  for (int frame = 0; frame < 2; ++frame) {
    const bool bLit = frame == 1;
    const double cx = kCell / 2.0, cy = (frame + 0.5) * kCell;
    if (bLit) Halo(cr, cx, cy, kCell, 7, kCobaltLight, 1.0, 3);
    FillArrow(cr, cx, cy, bLit ? kCobalt : kNavy, bLit ? 0.55 : 0.45);
    StrokeArrow(cr, cx, cy, 8, kNavy, 0.85);
    StrokeArrow(cr, cx, cy, 4.5, bLit ? kIce : Mix(kCobalt, kSteel, 0.5), 1.0);
    StrokeArrow(cr, cx, cy, 1.5, bLit ? kIce : kCobaltLight, bLit ? 0.8 : 0.45, 8);  // an inner line
  }
  picture.Save(gameDir, "Textures/Gray Arrow 1x2.png");
}

// The flash over a target, tinted by the grade: a white arrow with a halo that opens into a
// ring over its four frames (0.3 s, the length of the flash).
void GenerateGhostArrow(const std::filesystem::path& gameDir) {
  Picture picture(4 * kGlowCell, kGlowCell);
  cairo_t* cr = picture.Context();
  for (int frame = 0; frame < 4; ++frame) {
    const double cx = (frame + 0.5) * kGlowCell, cy = kGlowCell / 2.0;
    Halo(cr, cx, cy, kGlowCell, 12 - 2 * frame, kWhite, 1.0 - 0.15 * frame, 5);
    FillArrow(cr, cx, cy, kWhite, frame == 0 ? 1.0 : 0.7 - 0.2 * frame);
    StrokeArrow(cr, cx, cy, 5.0 - frame, kWhite, 1.0);
  }
  picture.Save(gameDir, "Textures/Ghost Arrow 4x1.png");
  WriteSpriteFile(gameDir, "Ghost Arrow", "Ghost Arrow 4x1.png", FramesInOrder(4, "0.075"));
}

// The glow over a target while a hold is held: four levels of a white halo around the outline,
// chosen by how long the hold has been held.
void GenerateHoldGhostArrow(const std::filesystem::path& gameDir) {
  Picture picture(4 * kGlowCell, kGlowCell);
  cairo_t* cr = picture.Context();
  for (int frame = 0; frame < 4; ++frame) {
    const double cx = (frame + 0.5) * kGlowCell, cy = kGlowCell / 2.0;
    const double level = (frame + 1) / 4.0;
    Halo(cr, cx, cy, kGlowCell, 6 + 8 * level, Mix(kCobaltLight, kWhite, level), 0.6 + 0.4 * level, 6);
    StrokeArrow(cr, cx, cy, 2 + 2 * level, kWhite, 0.5 + 0.5 * level);
  }
  picture.Save(gameDir, "Textures/Hold Ghost Arrow 4x1.png");
  WriteSpriteFile(gameDir, "Hold Ghost Arrow", "Hold Ghost Arrow 4x1.png", FramesInOrder(4, "0.1"));
}

// The mine: eight spikes round a dark steel orb, a red core that swells and glows brighter over
// the four frames and back (the game steps them with the beat), the spikes turning a little.
void GenerateMine(const std::filesystem::path& gameDir) {
  constexpr Rgb kMineSteel{0.16, 0.17, 0.22};
  constexpr Rgb kMineRed{0.95, 0.08, 0.05};
  Picture picture(4 * kCell, kCell);
  cairo_t* cr = picture.Context();
  for (int frame = 0; frame < 4; ++frame) {
    const double cx = (frame + 0.5) * kCell, cy = kCell / 2.0;
    const double pulse = frame == 0 ? 0.0 : frame == 2 ? 1.0 : 0.5;
    cairo_new_path(cr);
    for (int k = 0; k < 16; ++k) {
      const double a = k * M_PI / 8 + frame * M_PI / 32;
      const double r = k % 2 == 0 ? 28.0 : 15.0;
      if (k == 0)
        cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
      else
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    SetColor(cr, Mix(kMineSteel, kSilver, 0.35));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, kNavy, 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
    SetRadialGradient(cr, cx - 5, cy - 6, 2, cx, cy, 17, {{0, Mix(kMineSteel, kSilver, 0.6)}, {1, Shade(kMineSteel, 0.5)}});
    cairo_fill(cr);
    Glow(cr, cx, cy, 9 + 4 * pulse, kMineRed, 0.5 + 0.4 * pulse);
    cairo_arc(cr, cx, cy, 5 + 2 * pulse, 0, 2 * M_PI);
    SetRadialGradient(cr, cx - 1, cy - 1, 0.5, cx, cy, 5 + 2 * pulse, {{0, Mix(kMineRed, kWhite, 0.5 + 0.3 * pulse)}, {1, kMineRed}});
    cairo_fill(cr);
  }
  picture.Save(gameDir, "Textures/Mine 4x1.png");
}

// The burst over a target when a mine explodes: a white-hot centre in a red and ember halo and
// jagged rays; the game grows and fades it.
void GenerateMineExplosion(const std::filesystem::path& gameDir) {
  Picture picture(kGlowCell, kGlowCell);
  cairo_t* cr = picture.Context();
  const double c = kGlowCell / 2.0;
  Glow(cr, c, c, 44, kEmber, 0.8);
  cairo_new_path(cr);
  for (int k = 0; k < 24; ++k) {
    const double a = k * M_PI / 12;
    const double r = k % 2 == 0 ? 42.0 : 20.0 + 6 * (k % 4 == 1);
    if (k == 0)
      cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    else
      cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
  }
  cairo_close_path(cr);
  SetRadialGradient(cr, c, c, 2, c, c, 42, {{0, kWhite}, {0.35, kPaleGold}, {0.7, kEmber}, {1, kMiss, 0.0}});
  cairo_fill(cr);
  Glow(cr, c, c, 14, kWhite, 1.0);
  picture.Save(gameDir, "Textures/Mine Explosion.png");
}

// The lift: the arrow's outline alone, violet and white, no body, with a bar across its tail
// (the arrow points left; the bar stands behind it, on the right).
void GenerateLiftArrow(const std::filesystem::path& gameDir) {
  Picture picture(kCell, kCell);
  cairo_t* cr = picture.Context();
  const double c = kCell / 2.0;
  Halo(cr, c, c, kCell, 6, kViolet, 0.7, 3);
  StrokeArrow(cr, c, c, 9, kNavy, 0.9, 2);
  StrokeArrow(cr, c, c, 5, kViolet, 1.0, 2);
  StrokeArrow(cr, c, c, 1.5, kWhite, 0.9, 2);
  RoundedRect(cr, c + kRadius - 4, c - 16, 5, 32, 2);
  SetColor(cr, kWhite, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, kNavy, 0.9);
  cairo_stroke(cr);
  picture.Save(gameDir, "Textures/Lift Arrow.png");
}

void GenerateNoteFieldArt(const std::filesystem::path& gameDir) {
  GenerateMine(gameDir);
  GenerateMineExplosion(gameDir);
  GenerateLiftArrow(gameDir);
  GenerateColorArrowGrayPart(gameDir);
  GenerateColorArrowColorPart(gameDir);
  GenerateGrayArrow(gameDir);
  GenerateGhostArrow(gameDir);
  GenerateHoldGhostArrow(gameDir);
}

}  // namespace

REGISTER_GENERATOR("note field art", GenerateNoteFieldArt);
