// The game mode screen's sprites: the two dancing figures ("Player Animation Male" and
// "Player Animation Female", four poses of a step routine each) and the two dance pads in
// perspective ("Pad Left", "Pad Right", plain and with two panels lit), each a texture in
// "Textures\" and a sprite file in "Sprites\" that steps through it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Drawing.h"
#include "Generator.h"
#include "Picture.h"

namespace {

using namespace drawing;

// One pose of a dancing figure, in a 48 x 64 cell: angles of the upper and lower arms and legs
// in radians from straight down (negative towards the picture's left), left limb first.
struct Pose {
  double armL, foreL, armR, foreR, legL, shinL, legR, shinR, lean;
};

void Limb(cairo_t* cr, double x, double y, double a1, double len1, double a2, double len2) {
  const double kx = x + std::sin(a1) * len1, ky = y + std::cos(a1) * len1;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, kx, ky);
  cairo_line_to(cr, kx + std::sin(a2) * len2, ky + std::cos(a2) * len2);
}

void DrawDancer(cairo_t* cr, double ox, const Pose& pose, Rgb body, Rgb trim, bool bFemale) {
  const double hipX = ox + 24 + pose.lean * 3, hipY = 38, neckX = ox + 24 + pose.lean * 6, neckY = 19;
  auto stroke = [&](double width, Rgb color) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    SetColor(cr, color);
    cairo_stroke(cr);
  };
  for (int pass = 0; pass < 2; ++pass) {
    const double extra = pass == 0 ? 3 : 0;
    const Rgb legs = pass == 0 ? kNavy : Mix(body, kNavy, 0.35);
    const Rgb arms = pass == 0 ? kNavy : body;
    Limb(cr, hipX - 3, hipY, pose.legL, 12, pose.shinL, 12);
    stroke(5.5 + extra, legs);
    Limb(cr, hipX + 3, hipY, pose.legR, 12, pose.shinR, 12);
    stroke(5.5 + extra, legs);
    cairo_move_to(cr, neckX, neckY + 2);
    cairo_line_to(cr, hipX, hipY);
    stroke(9 + extra, pass == 0 ? kNavy : body);
    Limb(cr, neckX - 2, neckY + 3, pose.armL, 9, pose.foreL, 9);
    stroke(4 + extra, arms);
    Limb(cr, neckX + 2, neckY + 3, pose.armR, 9, pose.foreR, 9);
    stroke(4 + extra, arms);
  }
  if (bFemale) {  // a flared skirt
    cairo_move_to(cr, hipX - 5, hipY - 5);
    cairo_line_to(cr, hipX + 5, hipY - 5);
    cairo_line_to(cr, hipX + 10, hipY + 5);
    cairo_line_to(cr, hipX - 10, hipY + 5);
    cairo_close_path(cr);
    SetColor(cr, trim);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, kNavy);
    cairo_stroke(cr);
  } else {  // a belt
    cairo_rectangle(cr, hipX - 5.5, hipY - 5, 11, 3);
    SetColor(cr, trim);
    cairo_fill(cr);
  }
  cairo_arc(cr, neckX, neckY - 7, 6.5, 0, 2 * M_PI);
  SetColor(cr, kNavy);
  cairo_fill(cr);
  cairo_arc(cr, neckX, neckY - 7, 5, 0, 2 * M_PI);
  SetColor(cr, kSkin);
  cairo_fill(cr);
  // Hair: a cap for him, a long tail for her.
  cairo_new_path(cr);
  cairo_arc(cr, neckX, neckY - 8, 5.5, M_PI, 2 * M_PI);
  if (bFemale) {
    cairo_line_to(cr, neckX + 7, neckY + 2);
    cairo_line_to(cr, neckX + 3, neckY - 4);
  }
  cairo_close_path(cr);
  SetColor(cr, trim);
  cairo_fill(cr);
}

void GenerateDancer(const std::filesystem::path& gameDir, const char* name, Rgb body, Rgb trim, bool bFemale) {
  // Four poses of a step routine: left step with the arm up, centre, right step, a jump.
  const Pose poses[4] = {
      {-2.5, -2.9, 0.5, 0.9, -0.45, -0.2, 0.1, 0.05, -0.5},
      {-1.5, -2.1, 1.5, 2.1, -0.18, -0.1, 0.18, 0.1, 0},
      {-0.5, -0.9, 2.5, 2.9, -0.1, -0.05, 0.45, 0.2, 0.5},
      {-2.6, -2.9, 2.6, 2.9, -0.55, 0.25, 0.55, -0.25, 0},
  };
  Picture picture(48 * 4, 64);
  cairo_t* cr = picture.Context();
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    if (i == 3) cairo_translate(cr, 0, -3);  // the jump leaves the ground
    DrawDancer(cr, 48.0 * i, poses[i], body, trim, bFemale);
    cairo_restore(cr);
  }
  const std::string texture = std::string(name) + " 4x1.png";
  picture.Save(gameDir, "Textures/" + texture);
  WriteSpriteFile(
      gameDir, name, texture,
      {{0, "0.25"}, {1, "0.25"}, {2, "0.25"}, {1, "0.25"}, {0, "0.25"}, {1, "0.25"}, {3, "0.25"}, {1, "0.25"}});
}

void GenerateDancers(const std::filesystem::path& gameDir) {
  GenerateDancer(gameDir, "Player Animation Male", kCobaltLight, kGold, false);
  GenerateDancer(gameDir, "Player Animation Female", kMagenta, kIce, true);
}

// A dance pad in perspective, 116 x 56, in two frames: the panels of `lit` glowing in frame 1.
void DrawPad(cairo_t* cr, double ox, Rgb accent, const std::vector<int>& lit) {
  auto corner = [&](double u, double v, double& x, double& y) {  // u, v in 0..1 over the grid
    const double half = 44 + 14 * v;
    x = ox + 58 + (u * 2 - 1) * half;
    y = 6 + v * 44;
  };
  auto quad = [&](double u0, double v0, double u1, double v1) {
    double x, y;
    cairo_new_path(cr);
    corner(u0, v0, x, y);
    cairo_move_to(cr, x, y);
    corner(u1, v0, x, y);
    cairo_line_to(cr, x, y);
    corner(u1, v1, x, y);
    cairo_line_to(cr, x, y);
    corner(u0, v1, x, y);
    cairo_line_to(cr, x, y);
    cairo_close_path(cr);
  };
  quad(-0.03, -0.05, 1.03, 1.1);  // the frame, with its front edge
  SetColor(cr, kNavy);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Mix(kCobalt, accent, 0.4));
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    const double u = (i % 3) / 3.0, v = (i / 3) / 3.0, g = 0.025;
    quad(u + g, v + g, u + 1 / 3.0 - g, v + 1 / 3.0 - g);
    const bool bArrow = i == 1 || i == 3 || i == 5 || i == 7;
    const bool bLit = std::find(lit.begin(), lit.end(), i) != lit.end();
    SetColor(cr, bLit ? Mix(accent, kWhite, 0.45) : (bArrow ? Mix(kCobalt, accent, 0.3) : Mix(kNavy, kCobalt, 0.45)));
    cairo_fill(cr);
  }
  // The arrows on the four arrow panels, flattened by the perspective.
  const double angles[4] = {0, -M_PI / 2, M_PI / 2, M_PI};
  const int panels[4] = {1, 3, 5, 7};
  for (int k = 0; k < 4; ++k) {
    const int i = panels[k];
    double x, y;
    corner((i % 3) / 3.0 + 1 / 6.0, (i / 3) / 3.0 + 1 / 6.0, x, y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.5);
    ArrowPath(cr, 0, 0, 9.4, angles[k]);
    cairo_restore(cr);
    SetColor(cr, kIce, 0.9);
    cairo_fill(cr);
  }
}

void GeneratePad(const std::filesystem::path& gameDir, const char* name, Rgb accent) {
  Picture picture(116 * 2, 56);
  DrawPad(picture.Context(), 0, accent, {});
  DrawPad(picture.Context(), 116, accent, {3, 5});
  const std::string texture = std::string(name) + " 2x1.png";
  picture.Save(gameDir, "Textures/" + texture);
  WriteSpriteFile(gameDir, name, texture, FramesInOrder(2, "0.25"));
}

void GeneratePads(const std::filesystem::path& gameDir) {
  GeneratePad(gameDir, "Pad Left", kCobaltLight);
  GeneratePad(gameDir, "Pad Right", kMagenta);
}

}  // namespace

REGISTER_GENERATOR("game mode dancers", GenerateDancers);
REGISTER_GENERATOR("game mode pads", GeneratePads);
