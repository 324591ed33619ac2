// The menu pictures: the song, steps and options screen headers, the animated chevrons either
// side of the song preview, the difficulty tab under the preview (three coloured slots for the
// easy, medium and hard meters) and the eight description badges of the steps rows. All share
// the cobalt palette: navy plates, cobalt rims, ice lettering with a soft glow.
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "GlyphArt.h"

using namespace glyphart;

namespace {

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// The glyphs of an ASCII text laid out from x = 0 on the baseline, and its total advance.
std::vector<cairo_glyph_t> LayOutText(cairo_t* cr, const Face& face, const std::string& text,
                                      double tracking, double& advance) {
  std::vector<cairo_glyph_t> glyphs;
  double x = 0;
  for (char c : text) {
    const unsigned long glyph = face.GlyphIndex(static_cast<unsigned char>(c));
    glyphs.push_back({glyph, x, 0});
    x += GlyphAdvance(cr, glyph) + tracking;
  }
  advance = x - tracking;
  return glyphs;
}

// Appends the outline of the text centred on (cx, cy) at the size, capitals' middle on cy.
void CentredTextPath(cairo_t* cr, const Face& face, const std::string& text, double size,
                     double cx, double cy, double tracking = 0) {
  face.Use(cr, size);
  double advance = 0;
  std::vector<cairo_glyph_t> glyphs = LayOutText(cr, face, text, tracking, advance);
  const double baseline = cy + size * 0.36;  // DejaVu capitals stand about 0.73 em tall
  for (cairo_glyph_t& glyph : glyphs) {
    glyph.x += cx - advance / 2;
    glyph.y = baseline;
  }
  cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
}

// A glow of the current path's shape in the colour, blurred on a picture of its own and laid
// onto the target; the path is consumed.
void GlowPath(cairo_t* target, cairo_t* cr, cairo_surface_t* layer, Rgb color, double alpha,
              double lineWidth, int radius) {
  SetColor(cr, color, alpha);
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  Blur(layer, radius);
  cairo_set_source_surface(target, layer, 0, 0);
  cairo_paint(target);
}

// Lettering with a glow behind it, a navy edge and an ice-to-white face.
void GlowingText(cairo_t* cr, int width, int height, const Face& face, const std::string& text,
                 double size, double cx, double cy, Rgb glow, double tracking) {
  cairo_surface_t* layer = NewPicture(width, height);
  cairo_t* g = cairo_create(layer);
  CentredTextPath(g, face, text, size, cx, cy, tracking);
  GlowPath(cr, g, layer, glow, 0.9, size * 0.16, static_cast<int>(size * 0.14) + 2);
  cairo_destroy(g);
  cairo_surface_destroy(layer);

  CentredTextPath(cr, face, text, size, cx, cy, tracking);
  SetColor(cr, kNavy, 1);
  cairo_set_line_width(cr, size * 0.09);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* face_fill = cairo_pattern_create_linear(0, cy - size * 0.4, 0, cy + size * 0.4);
  cairo_pattern_add_color_stop_rgb(face_fill, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(face_fill, 1, kIce.r, kIce.g, kIce.b);
  cairo_set_source(cr, face_fill);
  cairo_fill(cr);
  cairo_pattern_destroy(face_fill);
}

// A screen header: a slanted navy plate with a cobalt rim and a light top edge, the title in
// capitals across it. Drawn centred at (320, 50), over the grey edge of the black band.
void GenerateHeader(const std::filesystem::path& gameDir, const std::string& file,
                    const std::string& title) {
  const int width = 420, height = 72;
  const Face face("DejaVuSans-Bold.ttf");
  cairo_surface_t* picture = NewPicture(width, height);
  cairo_t* cr = cairo_create(picture);

  cairo_surface_t* shadow = NewPicture(width, height);
  cairo_t* s = cairo_create(shadow);
  RoundedRect(s, 18, 12, width - 36, height - 20, 10);
  SetColor(s, {0, 0, 0}, 0.8);
  cairo_fill(s);
  cairo_destroy(s);
  Blur(shadow, 6);
  cairo_set_source_surface(cr, shadow, 0, 3);
  cairo_paint(cr);
  cairo_surface_destroy(shadow);

  cairo_save(cr);
  cairo_translate(cr, width / 2.0, height / 2.0);
  const cairo_matrix_t slant{1, 0, -0.25, 1, 0, 0};
  cairo_transform(cr, &slant);
  RoundedRect(cr, -(width - 60) / 2.0, -(height - 24) / 2.0, width - 60, height - 24, 8);
  cairo_restore(cr);
  cairo_pattern_t* plate = cairo_pattern_create_linear(0, 12, 0, height - 12);
  cairo_pattern_add_color_stop_rgb(plate, 0, kCobalt.r, kCobalt.g, kCobalt.b);
  cairo_pattern_add_color_stop_rgb(plate, 0.55, kNavy.r, kNavy.g, kNavy.b);
  cairo_pattern_add_color_stop_rgb(plate, 1, kNavy.r * 0.5, kNavy.g * 0.5, kNavy.b * 0.5);
  cairo_set_source(cr, plate);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(plate);
  SetColor(cr, kCobaltLight, 1);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);

  GlowingText(cr, width, height, face, title, 30, width / 2.0, height / 2.0, kCobaltLight, 2);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/" + file));
  cairo_surface_destroy(picture);
}

void GenerateHeaders(const std::filesystem::path& gameDir) {
  GenerateHeader(gameDir, "Select Song Header.png", "SELECT MUSIC");
  GenerateHeader(gameDir, "Select Steps Header.png", "SELECT STEPS");
  GenerateHeader(gameDir, "Header - PlayerOptions.png", "PLAYER OPTIONS");
  GenerateHeader(gameDir, "Header - SongOptions.png", "SONG OPTIONS");
}

// The chevrons either side of the preview: three chevrons pointing at the preview, one more of
// them lit in each frame and the lit ones travelling inward, so the animation draws the eye to
// the picture. Frames are stacked (1 x 4); the game halves their height.
void GenerateChevrons(const std::filesystem::path& gameDir, const std::string& file, bool bPointRight) {
  const int cellWidth = 140, cellHeight = 200, frames = 4;
  cairo_surface_t* picture = NewPicture(cellWidth, cellHeight * frames);
  cairo_t* cr = cairo_create(picture);
  for (int frame = 0; frame < frames; ++frame) {
    cairo_surface_t* cell = NewPicture(cellWidth, cellHeight);
    cairo_t* c = cairo_create(cell);
    if (!bPointRight) {
      cairo_translate(c, cellWidth, 0);
      cairo_scale(c, -1, 1);
    }
    for (int i = 0; i < 3; ++i) {
      // Chevron i is lit when the frame has reached it; the newest lit one is brightest.
      const bool bLit = i <= frame - 1 || frame == 0;
      const double light = frame == 0 ? 0.35 : (i == frame - 1 ? 1.0 : (i < frame - 1 ? 0.6 : 0.2));
      const double x = 22 + i * 36;
      auto chevron = [&](cairo_t* target) {
        cairo_new_path(target);
        cairo_move_to(target, x, 40);
        cairo_line_to(target, x + 28, cellHeight / 2.0);
        cairo_line_to(target, x, cellHeight - 40);
        cairo_set_line_cap(target, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(target, CAIRO_LINE_JOIN_ROUND);
      };
      if (bLit && light > 0.5) {
        cairo_surface_t* glow = NewPicture(cellWidth, cellHeight);
        cairo_t* g = cairo_create(glow);
        if (!bPointRight) {
          cairo_translate(g, cellWidth, 0);
          cairo_scale(g, -1, 1);
        }
        chevron(g);
        SetColor(g, kCobaltLight, light);
        cairo_set_line_width(g, 22);
        cairo_stroke(g);
        cairo_destroy(g);
        Blur(glow, 8);
        cairo_save(c);
        cairo_identity_matrix(c);
        cairo_set_source_surface(c, glow, 0, 0);
        cairo_paint(c);
        cairo_restore(c);
        cairo_surface_destroy(glow);
      }
      chevron(c);
      SetColor(c, kNavy, 1);
      cairo_set_line_width(c, 18);
      cairo_stroke(c);
      chevron(c);
      const Rgb face{kCobalt.r + (kIce.r - kCobalt.r) * light, kCobalt.g + (kIce.g - kCobalt.g) * light,
                     kCobalt.b + (kIce.b - kCobalt.b) * light};
      SetColor(c, face, 1);
      cairo_set_line_width(c, 11);
      cairo_stroke(c);
    }
    cairo_destroy(c);
    cairo_set_source_surface(cr, cell, 0, frame * cellHeight);
    cairo_paint(cr);
    cairo_surface_destroy(cell);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/" + file));
  cairo_surface_destroy(picture);
}

void GeneratePreviewGraphics(const std::filesystem::path& gameDir) {
  GenerateChevrons(gameDir, "Preview Graphic Left 1x4.png", true);
  GenerateChevrons(gameDir, "Preview Graphic Right 1x4.png", false);
}

// The difficulty colours, shared by the tab's slots and the badges: basic yellow, the harder
// ones red, maniac green, the two-player kinds and the rest cobalt and grey.
constexpr Rgb kBasic{1.0, 0.82, 0.1};
constexpr Rgb kTrick{0.92, 0.16, 0.2};
constexpr Rgb kManiac{0.16, 0.82, 0.3};

// The tab under the preview picture: a plate with a small "FEET" label on the left and three
// slots whose centres lie 37 pixels apart at -28, 9 and 46 from the middle, where the game
// writes the easy, medium and hard meters.
void GenerateDifficultyTab(const std::filesystem::path& gameDir) {
  const int width = 176, height = 30;
  const Face face("DejaVuSans-Bold.ttf");
  cairo_surface_t* picture = NewPicture(width, height);
  cairo_t* cr = cairo_create(picture);
  RoundedRect(cr, 1.5, 1.5, width - 3, height - 3, 8);
  SetColor(cr, kNavy, 0.92);
  cairo_fill_preserve(cr);
  SetColor(cr, kCobaltLight, 1);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  CentredTextPath(cr, face, "FEET", 10, width / 2.0 - 64, height / 2.0, 0.5);
  SetColor(cr, kIce, 1);
  cairo_fill(cr);

  const Rgb slots[3] = {kBasic, kTrick, kManiac};
  for (int i = 0; i < 3; ++i) {
    const double cx = width / 2.0 - 28 + 37 * i;
    RoundedRect(cr, cx - 16, 5, 32, height - 10, 5);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 5, 0, height - 5);
    cairo_pattern_add_color_stop_rgb(fill, 0, slots[i].r * 0.75, slots[i].g * 0.75, slots[i].b * 0.75);
    cairo_pattern_add_color_stop_rgb(fill, 1, slots[i].r * 0.35, slots[i].g * 0.35, slots[i].b * 0.35);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColor(cr, slots[i], 1);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/song difficulty tab.png"));
  cairo_surface_destroy(picture);
}

// The steps rows' description badges, stacked 1 x 8 in the order the steps screen picks them:
// BASIC, TRICK, ANOTHER, MANIAC, SSR, BATTLE, COUPLE and a plain one for any other description.
void GenerateDescriptionBadges(const std::filesystem::path& gameDir) {
  struct Badge {
    const char* text;
    Rgb color;
  };
  const Badge badges[8] = {{"BASIC", kBasic},       {"TRICK", kTrick},         {"ANOTHER", kTrick},
                           {"MANIAC", kManiac},     {"SSR", kManiac},          {"BATTLE", kCobaltLight},
                           {"COUPLE", kCobaltLight}, {"OTHER", {0.7, 0.72, 0.78}}};
  // Narrow enough to stay clear of the ten feet (240 pixels) between the two badges.
  const int cellWidth = 78, cellHeight = 30;
  const Face face("DejaVuSans-Bold.ttf");
  cairo_surface_t* picture = NewPicture(cellWidth, cellHeight * 8);
  cairo_t* cr = cairo_create(picture);
  for (int i = 0; i < 8; ++i) {
    const double top = i * cellHeight;
    const Rgb c = badges[i].color;
    RoundedRect(cr, 2, top + 3, cellWidth - 4, cellHeight - 6, 9);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top + 3, 0, top + cellHeight - 3);
    cairo_pattern_add_color_stop_rgb(fill, 0, c.r * 0.8, c.g * 0.8, c.b * 0.8);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, c.r * 0.45, c.g * 0.45, c.b * 0.45);
    cairo_pattern_add_color_stop_rgb(fill, 1, c.r * 0.25, c.g * 0.25, c.b * 0.25);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColor(cr, c, 1);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    CentredTextPath(cr, face, badges[i].text, 12, cellWidth / 2.0, top + cellHeight / 2.0, 0.5);
    SetColor(cr, kNavy, 1);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColor(cr, {1, 1, 1}, 1);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Steps Description 1x8.png"));
  cairo_surface_destroy(picture);
}

void GenerateMenuArt(const std::filesystem::path& gameDir) {
  GenerateHeaders(gameDir);
  GeneratePreviewGraphics(gameDir);
  GenerateDifficultyTab(gameDir);
  GenerateDescriptionBadges(gameDir);
}

}  // namespace

REGISTER_GENERATOR("menu art", GenerateMenuArt);
