// The pictures of the title, game mode, caution and intro screens: the title logo and its
// "MAX" flash, the game mode cards, the game mode header, the two dancing figures and the two
// dance pads with their sprite files, the caution panel and nine covers of imaginary Kobaltrix
// releases for the attract intro. All in the cobalt palette of the rest of the art.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "GlyphArt.h"

using namespace glyphart;

namespace {

// Blends linearly per channel: t = 0 gives a, t = 1 gives b. t isn't clamped, so it has to stay in
// 0..1.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kGold{1.0, 0.78, 0.22};
constexpr Rgb kMagenta{0.92, 0.25, 0.72};
constexpr Rgb kTeal{0.1, 0.78, 0.78};

// Text laid out left to right on the baseline, centred on cx, as a path.
void CenteredTextPath(cairo_t* cr, const std::string& text, double cx, double baseline) {
  // Measures with the font currently set on cr, so Face::Use has to come first. The advance width
  // sets the start: an advance of 200 around cx 256 begins at 156. The text is added to the
  // current path, which lets a caller collect several texts and fill them together, but also means
  // that leftovers must be cleared with cairo_new_path before.
  cairo_text_extents_t ink;
  cairo_text_extents(cr, text.c_str(), &ink);
  cairo_move_to(cr, cx - ink.x_advance / 2, baseline);
  cairo_text_path(cr, text.c_str());
}

// Bold lettering: a blurred glow of glowColor, a navy rim of rimWidth, a vertical gradient
// from top to bottom colour, and a thin light edge.
void Lettering(cairo_t* cr, int width, int height, const Face& face, double size, const std::string& text,
               double cx, double baseline, Rgb top, Rgb bottom, Rgb glowColor, double rimWidth) {
  // The glow gets a surface of its own because the blur must not touch what is already on cr. It
  // is laid over cr at 0, 0, so width and height have to be those of the target picture and cr
  // must be untransformed.
  cairo_surface_t* glow = NewPicture(width, height);
  cairo_t* g = cairo_create(glow);
  face.Use(g, size);
  CenteredTextPath(g, text, cx, baseline);
  cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
  // The 6 extra units make the glow reach 3 pixels past the rim on either side before it is
  // blurred.
  cairo_set_line_width(g, rimWidth + 6);
  SetColor(g, glowColor);
  cairo_stroke_preserve(g);
  cairo_fill(g);
  cairo_destroy(g);
  Blur(glow, 4);
  cairo_set_source_surface(cr, glow, 0, 0);
  cairo_paint_with_alpha(cr, 0.85);
  // cr still has the glow as its source and keeps a reference of its own, so this one can be
  // dropped here.
  cairo_surface_destroy(glow);

  // The font belongs to the context, so the choice made on g doesn't carry over to cr.
  face.Use(cr, size);
  cairo_new_path(cr);
  CenteredTextPath(cr, text, cx, baseline);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The stroke is centred on the outline and the body then covers its inner half, so a rimWidth of
  // 8 shows as 4 pixels of navy outside the letters.
  cairo_set_line_width(cr, rimWidth);
  SetColor(cr, kNavy);
  cairo_stroke_preserve(cr);
  // The gradient spans roughly the height of the capitals: size 92 on baseline 98 runs from y 29
  // to 98. Beyond its ends the end colours continue, so descenders take the bottom colour.
  cairo_pattern_t* body = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
  cairo_pattern_add_color_stop_rgb(body, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(body, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  // Last use of the path: the edge goes on top of the body, and this stroke also clears the path
  // for the caller.
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_stroke(cr);
}

// Adds a closed outline to the current path without clearing it. The arcs run clockwise from the
// top right corner, and cairo joins them with the straight sides by itself. r has to be at most
// half of the shorter side, or the corners overlap.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// A panel: a dark gradient body with a bright cobalt rim and a soft shadow.
void Panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom) {
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
  // The outline is kept after the fill so that the rim follows it. The rim is 3 wide and centred
  // on the edge, so it reaches 1.5 pixels outside the given rectangle and callers need to leave
  // that margin.
  RoundedRect(cr, x, y, w, h, r);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  cairo_set_line_width(cr, 3);
  SetColor(cr, kCobaltLight);
  cairo_stroke(cr);
  // Insetting by 4 and taking 4 off the radius keeps the inner line parallel to the rim in the
  // corners; the floor of 1 keeps the radius positive for small r.
  RoundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(1.0, r - 4));
  cairo_set_line_width(cr, 1);
  SetColor(cr, kIce, 0.35);
  cairo_stroke(cr);
}

// An arrow pointing up with its centre at cx, cy, turned by angle, of half length r.
void ArrowShape(cairo_t* cr, double cx, double cy, double r, double angle) {
  // Outline in units of r with y pointing down, starting at the tip and going clockwise.
  const double points[][2] = {{0, -0.9}, {0.8, -0.05}, {0.32, -0.05}, {0.32, 0.85},
                              {-0.32, 0.85}, {-0.32, -0.05}, {-0.8, -0.05}};
  cairo_new_path(cr);
  for (const auto& p : points) {
    // Positive angles turn clockwise on screen: with pi/2 the tip (0, -0.9) goes to (0.9, 0) and
    // the arrow points right. The result is left as the current path, for the caller to colour and
    // fill.
    const double x = p[0] * std::cos(angle) - p[1] * std::sin(angle);
    const double y = p[0] * std::sin(angle) + p[1] * std::cos(angle);
    cairo_line_to(cr, cx + x * r, cy + y * r);
  }
  cairo_close_path(cr);
}

// Writes the text file that tells which frames of a texture to show, and for how long. A state is
// a pair of frame number and delay text; states are numbered apart from frames, so an animation
// can show the same frame repeatedly. The second state {1, "0.25"} becomes Frame0001=1 and
// Delay0001=0.25.
void WriteSpriteFile(const std::filesystem::path& gameDir, const std::string& name, const std::string& texture,
                     const std::vector<std::pair<int, const char*>>& states) {
  std::string text = "[Sprite]\r\nTexture=Textures\\" + texture + "\r\n";
  char line[64];
  for (size_t i = 0; i < states.size(); ++i) {
    // Both lines have to fit in the 64 bytes; snprintf would cut off a longer delay text. A delay
    // such as 0.25 takes 29 characters in total.
    snprintf(line, sizeof line, "Frame%04zu=%d\r\nDelay%04zu=%s\r\n", i, states[i].first, i, states[i].second);
    text += line;
  }
  WriteBytes(PrepareOutput(gameDir, "Sprites/" + name + ".sprite"), text);
}

// ---- the title logo and its flash ---------------------------------------------------------

void GenerateLogo(const std::filesystem::path& gameDir) {
  const int w = 512, h = 150;
  const Face face("DejaVuSans-BoldOblique.ttf");
  cairo_surface_t* picture = NewPicture(w, h);
  cairo_t* cr = cairo_create(picture);

  // A swoosh behind the word: a cobalt arc that sweeps from the lower left to the upper right.
  cairo_surface_t* swoosh = NewPicture(w, h);
  cairo_t* s = cairo_create(swoosh);
  // One curve goes out to the upper right and a second, slightly higher one comes back to the
  // start, so the filled area is a thin blade with a point at both ends.
  cairo_move_to(s, 24, 118);
  cairo_curve_to(s, 160, 140, 360, 118, 490, 24);
  cairo_curve_to(s, 380, 100, 180, 128, 24, 118);
  SetColor(s, kCobaltLight);
  cairo_fill(s);
  cairo_destroy(s);
  Blur(swoosh, 2);
  cairo_set_source_surface(cr, swoosh, 0, 0);
  cairo_paint_with_alpha(cr, 0.9);
  cairo_surface_destroy(swoosh);

  // Drawn after the swoosh so that the word lies over it. This also changes the font of cr, which
  // is why the strapline selects its own below.
  Lettering(cr, w, h, face, 92, "Kobaltrix", w / 2.0, 98, kWhite, kCobalt, kCobaltLight, 8);

  // The strapline under the word.
  const Face small("DejaVuSans-Bold.ttf");
  small.Use(cr, 17);
  cairo_new_path(cr);
  // The text holds non-ASCII dots, and cairo reads its strings as UTF-8, so the source has to stay
  // in that encoding.
  CenteredTextPath(cr, "D A N C E   ·   R H Y T H M   ·   C O B A L T", w / 2.0, 138);
  SetColor(cr, kNavy);
  cairo_set_line_width(cr, 4);
  cairo_stroke_preserve(cr);
  SetColor(cr, kIce);
  cairo_fill(cr);

  // The drawing context goes first, then the finished surface is written, and the surface stays
  // owned by this function until its own destroy below. The other generators keep the same order.
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Logo.png"));
  cairo_surface_destroy(picture);
}

void GenerateLogoMax(const std::filesystem::path& gameDir) {
  const int w = 144, h = 56;
  const Face face("DejaVuSans-BoldOblique.ttf");
  cairo_surface_t* picture = NewPicture(w, h);
  cairo_t* cr = cairo_create(picture);
  // A slanted tag of gold under the lettering.
  cairo_move_to(cr, 18, 5);
  // The top edge sits 14 pixels further right than the bottom edge, a slant that goes with the
  // oblique lettering. The margins leave room for the 2 pixels that the rim adds outside.
  cairo_line_to(cr, 140, 5);
  cairo_line_to(cr, 126, 51);
  cairo_line_to(cr, 4, 51);
  cairo_close_path(cr);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 5, 0, 51);
  cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.92, 0.55);
  cairo_pattern_add_color_stop_rgb(fill, 1, 0.85, 0.45, 0.05);
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  SetColor(cr, kNavy);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Lettering(cr, w, h, face, 38, "MAX", w / 2.0, 43, kWhite, kCobaltLight, kCobalt, 6);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Logo - max.png"));
  cairo_surface_destroy(picture);
}

// ---- the game mode screen -----------------------------------------------------------------

// A dance pad seen from above: a 3 x 3 grid whose arrow panels in `lit` glow.
void PadIcon(cairo_t* cr, double x, double y, double cell, const std::vector<int>& lit) {
  // Covers the area under the nine cells plus 2 pixels around them; it shows through between the
  // cells as the grid lines.
  RoundedRect(cr, x - 2, y - 2, cell * 3 + 4, cell * 3 + 4, 3);
  SetColor(cr, kNavy);
  cairo_fill(cr);
  // Arrow directions by cell, counted row by row from the top left: up-left, up and up-right in
  // the top row, left and right at the sides, down at the bottom centre. The zeros for cells 4, 6
  // and 8 merely fill the table; a lit cell there would show an arrow pointing up.
  const double angles[9] = {-M_PI / 4, 0, M_PI / 4, -M_PI / 2, 0, M_PI / 2, 0, M_PI, 0};
  for (int i = 0; i < 9; ++i) {
    // Cell 5 is column 5 % 3 = 2 and row 5 / 3 = 1, the right cell of the middle row.
    const double cx = x + (i % 3) * cell + cell / 2, cy = y + (i / 3) * cell + cell / 2;
    RoundedRect(cr, cx - cell / 2 + 1, cy - cell / 2 + 1, cell - 2, cell - 2, 2);
    SetColor(cr, Mix(kNavy, kCobalt, 0.5));
    cairo_fill(cr);
    // An unlit cell keeps its plain square and gets no arrow.
    if (std::find(lit.begin(), lit.end(), i) == lit.end()) continue;
    ArrowShape(cr, cx, cy, cell * 0.4, angles[i]);
    SetColor(cr, kIce);
    cairo_fill(cr);
  }
}

void GenerateGameModes(const std::filesystem::path& gameDir) {
  const int cw = 120, ch = 100;
  const Face face("DejaVuSansCondensed-Bold.ttf");
  cairo_surface_t* picture = NewPicture(cw, ch * 4);  // one column of four frames
  cairo_t* cr = cairo_create(picture);
  // Labels and accents are indexed by frame, as are the cases of the switch below, so a change of
  // order has to be made in all three places.
  const char* labels[4] = {"SINGLE", "6 PANELS", "VERSUS", "DOUBLE"};
  const Rgb accents[4] = {kCobaltLight, kTeal, kMagenta, kGold};
  // The six-panel layout is the four-panel one plus the two upper diagonals, cells 0 and 2.
  const std::vector<int> fourPanels{1, 3, 5, 7}, sixPanels{0, 1, 2, 3, 5, 7};
  for (int i = 0; i < 4; ++i) {
    // Frame i is drawn as if it were at the top and moved down by i * 100, so frame 2 fills y 200
    // to 300. The restore at the end of the loop undoes the move; without it the offsets would add
    // up.
    cairo_save(cr);
    cairo_translate(cr, 0, i * ch);
    const double x = 0;
    Panel(cr, x + 4, 4, cw - 8, ch - 8, 12, Mix(kCobalt, accents[i], 0.35), kNavy);
    switch (i) {
      // Three cells of 15 make a pad 45 wide, so starting at 38 puts its middle at 60.5, close to
      // the centre of the 120 wide card.
      case 0: PadIcon(cr, x + 38, 12, 15, fourPanels); break;
      case 1: PadIcon(cr, x + 38, 12, 15, sixPanels); break;
      // Versus and double share the picture of two pads; the accent, the label and the player
      // marks below tell them apart.
      default:
        PadIcon(cr, x + 14, 22, 13, fourPanels);
        PadIcon(cr, x + 66, 22, 13, fourPanels);
        break;
    }
    if (i == 2) {
      face.Use(cr, 13);
      cairo_new_path(cr);
      // Both marks are gathered in one path and filled together. The pads are 39 wide and start at
      // 14 and 66, so their middles are at 33.5 and 85.5, which the 34 and 86 here follow.
      CenteredTextPath(cr, "1P", x + 34, 18);
      CenteredTextPath(cr, "2P", x + 86, 18);
      SetColor(cr, kGold);
      cairo_fill(cr);
    }
    face.Use(cr, 19);
    cairo_new_path(cr);
    CenteredTextPath(cr, labels[i], x + cw / 2.0, 84);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, kNavy);
    cairo_stroke_preserve(cr);
    SetColor(cr, kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/GameModes 1x4.png"));
  cairo_surface_destroy(picture);
}

void GenerateGameModeHeader(const std::filesystem::path& gameDir) {
  const int w = 480, h = 72;
  const Face face("DejaVuSans-BoldOblique.ttf");
  cairo_surface_t* picture = NewPicture(w, h);
  cairo_t* cr = cairo_create(picture);
  // A bar that fades out towards both ends, under the lettering.
  cairo_pattern_t* bar = cairo_pattern_create_linear(0, 0, w, 0);
  // The same colour at changing alpha: it fades in over the first 96 pixels, holds 0.9 up to 384
  // and fades out to 480.
  cairo_pattern_add_color_stop_rgba(bar, 0, kCobalt.r, kCobalt.g, kCobalt.b, 0);
  cairo_pattern_add_color_stop_rgba(bar, 0.2, kCobalt.r, kCobalt.g, kCobalt.b, 0.9);
  cairo_pattern_add_color_stop_rgba(bar, 0.8, kCobalt.r, kCobalt.g, kCobalt.b, 0.9);
  cairo_pattern_add_color_stop_rgba(bar, 1, kCobalt.r, kCobalt.g, kCobalt.b, 0);
  cairo_rectangle(cr, 0, 16, w, 44);
  cairo_set_source(cr, bar);
  cairo_fill(cr);
  cairo_pattern_destroy(bar);
  // The bar ends at y 60, so this 3 pixel line sits directly under it, brightest in the middle.
  cairo_rectangle(cr, 0, 60, w, 3);
  cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(line, 0, 1, 1, 1, 0);
  cairo_pattern_add_color_stop_rgba(line, 0.5, 1, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(line, 1, 1, 1, 1, 0);
  cairo_set_source(cr, line);
  cairo_fill(cr);
  cairo_pattern_destroy(line);
  Lettering(cr, w, h, face, 38, "SELECT GAME MODE", w / 2.0, 52, kWhite, kIce, kCobaltLight, 5);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Header - SelectGameMode.png"));
  cairo_surface_destroy(picture);
}

// One pose of a dancing figure, in a 48 x 64 cell: angles of the upper and lower arms and legs
// in radians from straight down (negative towards the picture's left), left limb first.
struct Pose {
  // The lower limb's angle is also measured from straight down, not from the upper limb, so a
  // straight arm has equal values. lean is a factor rather than an angle: it shifts the neck by 6
  // pixels per unit and the hip by 3.
  double armL, foreL, armR, foreR, legL, shinL, legR, shinR, lean;
};

// Adds a two-part limb to the path as one line, so that the joint at knee or elbow gets the round
// line join. Angle 0 points down and positive angles swing right: 2.5 with length 9 puts the elbow
// about 5.4 to the right and 7.2 up.
void Limb(cairo_t* cr, double x, double y, double a1, double len1, double a2, double len2) {
  const double kx = x + std::sin(a1) * len1, ky = y + std::cos(a1) * len1;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, kx, ky);
  cairo_line_to(cr, kx + std::sin(a2) * len2, ky + std::cos(a2) * len2);
}

void DrawDancer(cairo_t* cr, double ox, const Pose& pose, Rgb body, Rgb trim, bool bFemale) {
  // The neck moves twice as far as the hip, which tilts the torso: a lean of -0.5 moves them 3 and
  // 1.5 pixels left. Nothing clips the figure to its cell, so poses have to stay within the 48
  // pixels that start at ox.
  const double hipX = ox + 24 + pose.lean * 3, hipY = 38, neckX = ox + 24 + pose.lean * 6, neckY = 19;
  // Paints and clears the path built just before, so a body part has to be added and stroked
  // before the next begins.
  auto stroke = [&](double width, Rgb color) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, width);
    SetColor(cr, color);
    cairo_stroke(cr);
  };
  // The first pass draws the whole figure in navy, 3 units wider, and the second draws it again in
  // colour. That leaves an outline of 1.5 pixels around the silhouette; outlining limb by limb
  // would put navy lines across the joints. Within a pass the later parts lie in front: legs,
  // torso, arms.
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
  // The navy disc is 1.5 larger in radius than the face, which matches the outline of the limbs.
  cairo_arc(cr, neckX, neckY - 7, 6.5, 0, 2 * M_PI);
  SetColor(cr, kNavy);
  cairo_fill(cr);
  cairo_arc(cr, neckX, neckY - 7, 5, 0, 2 * M_PI);
  SetColor(cr, {0.98, 0.84, 0.72});
  cairo_fill(cr);
  // Hair: a cap for him, a long tail for her.
  cairo_new_path(cr);
  // With y pointing down, pi to 2 pi is the upper half of the circle, drawn from left to right.
  // The tail therefore continues from the right end, and closing the path leads back to the left.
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
  // One cell of 48 per pose, side by side; the 4x1 in the texture name below states this layout.
  cairo_surface_t* picture = NewPicture(48 * 4, 64);
  cairo_t* cr = cairo_create(picture);
  cairo_save(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    if (i == 3) cairo_translate(cr, 0, -3);  // the jump leaves the ground
    DrawDancer(cr, 48.0 * i, poses[i], body, trim, bFemale);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  cairo_destroy(cr);
  const std::string texture = std::string(name) + " 4x1.png";
  WritePng(picture, PrepareOutput(gameDir, "Textures/" + texture));
  cairo_surface_destroy(picture);
  // The centre pose comes between the others, so the loop reads left, centre, right, centre, left,
  // centre, jump, centre. Eight states play from four drawn frames, and the delays add up to 2.
  WriteSpriteFile(gameDir, name, texture, {{0, "0.25"}, {1, "0.25"}, {2, "0.25"}, {1, "0.25"},
                                           {0, "0.25"}, {1, "0.25"}, {3, "0.25"}, {1, "0.25"}});
}

void GenerateDancers(const std::filesystem::path& gameDir) {
  GenerateDancer(gameDir, "Player Animation Male", kCobaltLight, kGold, false);
  GenerateDancer(gameDir, "Player Animation Female", kMagenta, kIce, true);
}

// A dance pad in perspective, 116 x 56, in two frames: the panels of `lit` glowing in frame 1.
void DrawPad(cairo_t* cr, double ox, Rgb accent, const std::vector<int>& lit) {
  // Maps grid positions to a trapezoid. The far edge, v = 0, is 88 wide at y 6 and the near edge,
  // v = 1, is 116 wide at y 50. Values outside 0..1 extend the same plane, which the frame around
  // the grid makes use of.
  auto corner = [&](double u, double v, double& x, double& y) {  // u, v in 0..1 over the grid
    const double half = 44 + 14 * v;
    x = ox + 58 + (u * 2 - 1) * half;
    y = 6 + v * 44;
  };
  // Leaves the four-sided shape as the current path. Straight edges are enough, because lines of
  // constant u or v stay straight under corner.
  auto quad = [&](double u0, double v0, double u1, double v1) {
    double x, y;
    cairo_new_path(cr);
    corner(u0, v0, x, y); cairo_move_to(cr, x, y);
    corner(u1, v0, x, y); cairo_line_to(cr, x, y);
    corner(u1, v1, x, y); cairo_line_to(cr, x, y);
    corner(u0, v1, x, y); cairo_line_to(cr, x, y);
    cairo_close_path(cr);
  };
  quad(-0.03, -0.05, 1.03, 1.1);  // the frame, with its front edge
  SetColor(cr, kNavy);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  SetColor(cr, Mix(kCobalt, accent, 0.4));
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    // g trims a panel on its four sides, so neighbours are 0.05 of the grid apart and the navy
    // frame shows between them.
    const double u = (i % 3) / 3.0, v = (i / 3) / 3.0, g = 0.025;
    quad(u + g, v + g, u + 1 / 3.0 - g, v + 1 / 3.0 - g);
    const bool bArrow = i == 1 || i == 3 || i == 5 || i == 7;
    const bool bLit = std::find(lit.begin(), lit.end(), i) != lit.end();
    // Lit wins over the other two colours; after that the arrow panels stand out from the corners
    // and the centre.
    SetColor(cr, bLit ? Mix(accent, kWhite, 0.45) : (bArrow ? Mix(kCobalt, accent, 0.3) : Mix(kNavy, kCobalt, 0.45)));
    cairo_fill(cr);
  }
  // The arrows on the four arrow panels, flattened by the perspective.
  const double angles[4] = {0, -M_PI / 2, M_PI / 2, M_PI};
  const int panels[4] = {1, 3, 5, 7};
  for (int k = 0; k < 4; ++k) {
    const int i = panels[k];
    double x, y;
    // The added sixth is half a panel and gives its centre. Panel 5 is at u = 5/6, v = 1/2, where
    // the half width is 51, so the arrow goes to x = ox + 58 + 34 = ox + 92 and y = 28.
    corner((i % 3) / 3.0 + 1 / 6.0, (i / 3) / 3.0 + 1 / 6.0, x, y);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, 0.5);
    ArrowShape(cr, 0, 0, 9, angles[k]);
    // The path keeps its squashed shape after the restore, since cairo transforms points as they
    // are added. The colour is set afterwards because the restore would bring the previous one
    // back.
    cairo_restore(cr);
    SetColor(cr, kIce, 0.9);
    cairo_fill(cr);
  }
}

void GeneratePad(const std::filesystem::path& gameDir, const char* name, Rgb accent) {
  cairo_surface_t* picture = NewPicture(116 * 2, 56);
  cairo_t* cr = cairo_create(picture);
  // Frame 0 has no lit panel and frame 1 lights the left and right ones; the sprite file
  // alternates the two.
  DrawPad(cr, 0, accent, {});
  DrawPad(cr, 116, accent, {3, 5});
  cairo_destroy(cr);
  const std::string texture = std::string(name) + " 2x1.png";
  WritePng(picture, PrepareOutput(gameDir, "Textures/" + texture));
  cairo_surface_destroy(picture);
  WriteSpriteFile(gameDir, name, texture, {{0, "0.25"}, {1, "0.25"}});
}

void GeneratePads(const std::filesystem::path& gameDir) {
  GeneratePad(gameDir, "Pad Left", kCobaltLight);
  GeneratePad(gameDir, "Pad Right", kMagenta);
}

// ---- the caution panel --------------------------------------------------------------------

void HazardBand(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  // The clip cuts the slanted stripes off at the ends of the band, and the save and restore around
  // it keep it from affecting later drawing.
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  SetColor(cr, kNavy);
  cairo_paint(cr);
  // Stripes lean right by the height of the band, so the first one starts h early to fill the left
  // corner: with h = 16 its bottom begins at x - 16 and its top at x. A stripe is 14 wide in a
  // period of 28, so gold and navy get equal shares.
  for (double sx = x - h; sx < x + w + h; sx += 28) {
    cairo_move_to(cr, sx, y + h);
    cairo_line_to(cr, sx + h, y);
    cairo_line_to(cr, sx + h + 14, y);
    cairo_line_to(cr, sx + 14, y + h);
    cairo_close_path(cr);
  }
  SetColor(cr, kGold);
  cairo_fill(cr);
  cairo_restore(cr);
}

void GenerateCaution(const std::filesystem::path& gameDir) {
  // Drawn at zoom 0.8 behind the notice, which the screen writes over the well in the middle.
  const int w = 760, h = 540;
  const Face face("DejaVuSans-Bold.ttf");
  cairo_surface_t* picture = NewPicture(w, h);
  cairo_t* cr = cairo_create(picture);
  Panel(cr, 6, 6, w - 12, h - 12, 24, Mix(kNavy, kCobalt, 0.55), kNavy);
  HazardBand(cr, 32, 24, w - 64, 16);
  // Mirrors the upper band: 500 to 516 leaves the same 24 pixels to the edge as above.
  HazardBand(cr, 32, h - 40, w - 64, 16);
  // The warning sign on both sides of the heading.
  for (int side = -1; side <= 1; side += 2) {
    const double cx = w / 2.0 + side * 190, cy = 78;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - 22);
    cairo_line_to(cr, cx + 25, cy + 20);
    cairo_line_to(cr, cx - 25, cy + 20);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    SetColor(cr, kNavy);
    cairo_stroke_preserve(cr);
    SetColor(cr, kGold);
    cairo_fill(cr);
    face.Use(cr, 28);
    cairo_new_path(cr);
    CenteredTextPath(cr, "!", cx, cy + 16);
    SetColor(cr, kNavy);
    cairo_fill(cr);
  }
  Lettering(cr, w, h, face, 46, "CAUTION", w / 2.0, 96, kWhite, kGold, kGold, 6);
  // The dark well takes up y 120 to 420 and stays empty here; new decoration in that area would
  // end up behind the notice.
  RoundedRect(cr, 30, 120, w - 60, 300, 16);
  SetColor(cr, kNavy, 0.75);
  cairo_fill(cr);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Caution.png"));
  cairo_surface_destroy(picture);
}

// ---- covers of imaginary releases for the attract intro -----------------------------------

struct Cover {
  // Has to be unique, since covers with the same name would overwrite each other's picture; titles
  // may repeat.
  const char* name;    // the file name after "CD Cover - "
  const char* title;   // the lettering on the cover
  // Drawn under the title; an empty string leaves that line out. It must not be null, because its
  // first character is read.
  const char* edition;
  Rgb top, bottom, accent;
  int motif;  // 0 rings, 1 arrows, 2 rays, 3 squares, 4 waves
};

// The size is fixed, so it has to change together with the entries: an entry left out would leave
// null strings that GenerateCovers reads.
const Cover kCovers[9] = {
    {"Kobaltrix", "Kobaltrix", "", kCobaltLight, kNavy, kIce, 0},
    {"Kobaltrix 2nd Mix", "Kobaltrix", "2nd MIX", {0.1, 0.5, 0.9}, {0.05, 0.05, 0.3}, kGold, 1},
    {"Kobaltrix 3rd Mix", "Kobaltrix", "3rd MIX", {0.6, 0.2, 0.8}, kNavy, kIce, 2},
    {"Kobaltrix Max", "Kobaltrix", "MAX", {0.95, 0.6, 0.1}, {0.3, 0.1, 0.1}, kWhite, 3},
    {"Cobalt Club", "Cobalt Club", "NON-STOP", kTeal, kNavy, kWhite, 4},
    {"Kobaltrix Solo", "Kobaltrix", "SOLO", {0.2, 0.8, 0.5}, {0.02, 0.15, 0.2}, kGold, 1},
    {"Blue Shift", "Blue Shift", "REMIXES", {0.3, 0.4, 1.0}, {0.0, 0.0, 0.1}, kMagenta, 2},
    {"Kobaltrix Extreme", "Kobaltrix", "EXTREME", {0.9, 0.15, 0.3}, {0.1, 0.0, 0.15}, kGold, 0},
    {"Midnight Steps", "Midnight Steps", "VOL. 1", {0.15, 0.2, 0.5}, {0.0, 0.0, 0.05}, kCobaltLight, 4},
};

void CoverMotif(cairo_t* cr, const Cover& cover, double size) {
  SetColor(cr, cover.accent, 0.35);
  // The motifs with a centre use c across and c * 0.8 down, which is (64, 51.2) on a 128 cover,
  // above the title on baseline 96.
  const double c = size / 2;
  switch (cover.motif) {
    case 0:
      // Radii 10, 24 and so on up to 122; the edge of the picture cuts off the larger rings.
      // Stroking inside the loop clears the path, or cairo would join one ring to the next with a
      // line.
      for (double r = 10; r < size; r += 14) {
        cairo_arc(cr, c, c * 0.8, r, 0, 2 * M_PI);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
      }
      break;
    case 1:
      for (int i = 0; i < 4; ++i) {
        // Four arrows in a zigzag, turned a quarter further from one to the next: up, right, down,
        // left. Positions are fixed pixels and don't follow size.
        ArrowShape(cr, 20 + i * 30, 50 + (i % 2) * 16, 15, i * M_PI / 2);
        cairo_fill(cr);
      }
      break;
    case 2:
      for (int i = 0; i < 16; ++i) {
        // Sixteen wedges spaced pi / 8, about 0.39, and 0.12 wide. Their length of size reaches
        // past the corners of the picture, and one fill for the lot keeps the transparency even
        // where they meet at the centre.
        const double a = i * M_PI / 8;
        cairo_move_to(cr, c, c * 0.8);
        cairo_line_to(cr, c + std::cos(a) * size, c * 0.8 + std::sin(a) * size);
        cairo_line_to(cr, c + std::cos(a + 0.12) * size, c * 0.8 + std::sin(a + 0.12) * size);
        cairo_close_path(cr);
      }
      cairo_fill(cr);
      break;
    case 3:
      for (int i = 0; i < 6; ++i) {
        // The turn and shift apply while the square is added to the path; they are undone before
        // the stroke. Squares grow from 20 to 110 a side, turning by 0.26 more at a time.
        cairo_save(cr);
        cairo_translate(cr, c, c * 0.8);
        cairo_rotate(cr, i * 0.26);
        cairo_rectangle(cr, -10 - i * 9, -10 - i * 9, 20 + i * 18, 20 + i * 18);
        cairo_restore(cr);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
    default:
      for (int k = 0; k < 6; ++k) {
        cairo_move_to(cr, 0, 20 + k * 14);
        // Short segments of 4 pixels approximate the sine. Adding k shifts the phase from wave to
        // wave, so that the six lines don't run in parallel.
        for (double x = 0; x <= size; x += 4) cairo_line_to(cr, x, 20 + k * 14 + std::sin(x / 12 + k) * 6);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
      }
      break;
  }
}

void GenerateCovers(const std::filesystem::path& gameDir) {
  const int size = 128;
  const Face face("DejaVuSans-BoldOblique.ttf");
  const Face small("DejaVuSansCondensed-Bold.ttf");
  for (const Cover& cover : kCovers) {
    cairo_surface_t* picture = NewPicture(size, size);
    cairo_t* cr = cairo_create(picture);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, size * 0.4, size);
    cairo_pattern_add_color_stop_rgb(fill, 0, cover.top.r, cover.top.g, cover.top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, cover.bottom.r, cover.bottom.g, cover.bottom.b);
    cairo_rectangle(cr, 0, 0, size, size);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    CoverMotif(cr, cover, size);

    const std::string title = cover.title;
    // Longer titles get smaller type to stay on the cover: Kobaltrix with 9 characters is set at
    // 20, Cobalt Club with 11 at 15 and Midnight Steps with 14 at 13.
    const double titleSize = title.size() > 12 ? 13 : (title.size() > 10 ? 15 : 20);
    Lettering(cr, size, size, face, titleSize, title, size / 2.0, 96, kWhite, kIce, cover.top, 3);
    if (cover.edition[0] != '\0') {
      small.Use(cr, 13);
      cairo_new_path(cr);
      CenteredTextPath(cr, cover.edition, size / 2.0, 114);
      cairo_set_line_width(cr, 3);
      SetColor(cr, kNavy);
      cairo_stroke_preserve(cr);
      SetColor(cr, cover.accent);
      cairo_fill(cr);
    }
    // The jewel case's spine and a gloss over the top.
    cairo_rectangle(cr, 0, 0, 7, size);
    SetColor(cr, kNavy, 0.55);
    cairo_fill(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, size, size);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.28);
    // The white thins out along the diagonal and then drops to nothing between 0.45 and 0.46,
    // which gives the reflection a visible edge instead of a soft fade.
    cairo_pattern_add_color_stop_rgba(gloss, 0.45, 1, 1, 1, 0.04);
    cairo_pattern_add_color_stop_rgba(gloss, 0.46, 1, 1, 1, 0);
    cairo_rectangle(cr, 0, 0, size, size);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    // The half pixel offset places the 1 wide line on whole pixels; on integer coordinates it
    // would smear over two rows.
    cairo_rectangle(cr, 0.5, 0.5, size - 1, size - 1);
    cairo_set_line_width(cr, 1);
    SetColor(cr, kIce, 0.6);
    cairo_stroke(cr);
    cairo_destroy(cr);
    WritePng(picture, PrepareOutput(gameDir, std::string("Textures/CD Cover - ") + cover.name + ".png"));
    cairo_surface_destroy(picture);
  }
}

}  // namespace

// The generator functions are local to this file, so they have to be registered here. A
// registration may produce several files: the dancers and the pads write two textures with their
// sprite files, and the covers write nine pictures.
REGISTER_GENERATOR("title logo", GenerateLogo);
REGISTER_GENERATOR("title logo max", GenerateLogoMax);
REGISTER_GENERATOR("game mode cards", GenerateGameModes);
REGISTER_GENERATOR("game mode header", GenerateGameModeHeader);
REGISTER_GENERATOR("game mode dancers", GenerateDancers);
REGISTER_GENERATOR("game mode pads", GeneratePads);
REGISTER_GENERATOR("caution panel", GenerateCaution);
REGISTER_GENERATOR("intro covers", GenerateCovers);
