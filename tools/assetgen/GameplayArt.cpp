// The gameplay and results pictures: the judgement words (one per row of "judgement 1x9.png":
// the five grades, MAX COMBO, COMBO, OK and NG), the life meter's frame and its 17 pills, the
// score frame, the four big words of the gameplay screen (READY, HERE WE GO!, CLEARED,
// FAILED), the results header and the letter grades. Every word is the logo's lettering: bold
// oblique DejaVu with a navy rim over a soft glow, shaded from white at the top to its colour.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Generator.h"
#include "GlyphArt.h"

namespace {

using namespace glyphart;

constexpr Rgb kWhite{1, 1, 1};
// The grade colours, the same as the flashes over the targets.
constexpr Rgb kPerfect{1.0, 0.86, 0.25};
constexpr Rgb kGreat{0.1, 0.95, 0.45};
constexpr Rgb kGood{0.3, 0.75, 1.0};
constexpr Rgb kBad{0.8, 0.2, 0.7};
constexpr Rgb kMiss{0.95, 0.2, 0.2};

struct WordStyle {
  double size;    // pixel size, reduced when the word would not fit
  Rgb bottom;     // the body shades from white at the top to this at the baseline
  Rgb glow;       // the soft halo around the rim
  double tracking = 0;  // extra pixels between letters (negative: tighter)
  double left = -1;     // where the word starts in its cell; below 0: centred
};

// The word centred in a transparent cell of its own, so that its glow never bleeds into a
// neighbouring frame.
cairo_surface_t* WordCell(const Face& face, const std::string& text, int width, int height, WordStyle style) {
  cairo_surface_t* measure = NewPicture(1, 1);
  cairo_t* m = cairo_create(measure);
  double size = style.size;
  std::vector<cairo_glyph_t> glyphs;
  double textWidth = 0;
  for (int attempt = 0; attempt < 2; ++attempt) {
    face.Use(m, size);
    glyphs.clear();
    double x = 0;
    for (unsigned char c : text) {
      const unsigned long glyph = face.GlyphIndex(c);
      glyphs.push_back({glyph, x, 0});
      x += GlyphAdvance(m, glyph) + style.tracking;
    }
    textWidth = x - style.tracking;
    const double room = width - 0.3 * size - 12;
    if (textWidth <= room) break;
    size *= room / textWidth;
  }
  cairo_destroy(m);
  cairo_surface_destroy(measure);

  const double capHeight = 0.73 * size;
  const double baseline = (height + capHeight) / 2;
  // The slant leans the ink right.
  const double left = style.left >= 0 ? style.left : (width - textWidth) / 2 - 0.06 * size;
  for (cairo_glyph_t& glyph : glyphs) {
    glyph.x += left;
    glyph.y = baseline;
  }
  auto path = [&](cairo_t* cr) {
    face.Use(cr, size);
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
  };

  cairo_surface_t* cell = NewPicture(width, height);
  cairo_surface_t* glow = NewPicture(width, height);
  cairo_t* g = cairo_create(glow);
  path(g);
  cairo_set_line_join(g, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(g, 0.22 * size);
  SetColor(g, style.glow);
  cairo_stroke_preserve(g);
  cairo_fill(g);
  cairo_destroy(g);
  Blur(glow, std::max(2, static_cast<int>(size / 12)));

  cairo_t* cr = cairo_create(cell);
  cairo_set_source_surface(cr, glow, 0, 0);
  cairo_paint_with_alpha(cr, 0.85);
  cairo_surface_destroy(glow);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, std::max(3.0, 0.11 * size));
  SetColor(cr, kNavy);
  cairo_stroke_preserve(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, baseline - capHeight, 0, baseline);
  cairo_pattern_add_color_stop_rgb(body, 0.0, 1, 1, 1);
  const Rgb upper{(1 + style.bottom.r) / 2 * 0.3 + 0.7, (1 + style.bottom.g) / 2 * 0.3 + 0.7,
                  (1 + style.bottom.b) / 2 * 0.3 + 0.7};
  cairo_pattern_add_color_stop_rgb(body, 0.4, upper.r, upper.g, upper.b);
  cairo_pattern_add_color_stop_rgb(body, 0.41, style.bottom.r * 0.8 + 0.2, style.bottom.g * 0.8 + 0.2,
                                   style.bottom.b * 0.8 + 0.2);
  cairo_pattern_add_color_stop_rgb(body, 1.0, style.bottom.r * 0.75, style.bottom.g * 0.75, style.bottom.b * 0.75);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return cell;
}

void PaintAt(cairo_surface_t* onto, cairo_surface_t* cell, double x, double y) {
  cairo_t* cr = cairo_create(onto);
  cairo_set_source_surface(cr, cell, x, y);
  cairo_paint(cr);
  cairo_destroy(cr);
}

struct Word {
  const char* text;
  WordStyle style;
};

// Words stacked in one column of cells, first word on top.
void WriteWordColumn(const std::filesystem::path& gameDir, const std::string& relative, const Face& face,
                     int cellWidth, int cellHeight, const std::vector<Word>& words) {
  cairo_surface_t* picture = NewPicture(cellWidth, cellHeight * static_cast<int>(words.size()));
  for (size_t i = 0; i < words.size(); ++i) {
    cairo_surface_t* cell = WordCell(face, words[i].text, cellWidth, cellHeight, words[i].style);
    PaintAt(picture, cell, 0, static_cast<double>(i) * cellHeight);
    cairo_surface_destroy(cell);
  }
  WritePng(picture, PrepareOutput(gameDir, relative));
  cairo_surface_destroy(picture);
}

void WriteWord(const std::filesystem::path& gameDir, const std::string& relative, const Face& face, int width,
               int height, const Word& word) {
  WriteWordColumn(gameDir, relative, face, width, height, {word});
}

// The grade words fill the cell; COMBO, OK and NG are smaller, as they sit beside a number or
// over a single column. COMBO starts right of its cell's middle: the game puts the cell 40
// pixels right of the combo number's centre, and the number grows to the left.
void GenerateJudgements(const std::filesystem::path& gameDir, const Face& face) {
  WriteWordColumn(gameDir, "Textures/judgement 1x9.png", face, 256, 64,
                  {{"PERFECT", {44, kPerfect, Rgb{1.0, 0.6, 0.1}}},
                   {"GREAT", {44, kGreat, Rgb{0.0, 0.6, 0.3}}},
                   {"GOOD", {44, kGood, kCobalt}},
                   {"BAD", {44, kBad, Rgb{0.5, 0.0, 0.45}}},
                   {"MISS", {44, kMiss, Rgb{0.6, 0.0, 0.0}}},
                   {"MAX COMBO", {36, kCobaltLight, kCobalt}},
                   {"COMBO", {28, kCobaltLight, kCobalt, 0, 106}},
                   {"OK", {30, kGreat, Rgb{0.0, 0.6, 0.3}}},
                   {"NG", {30, kMiss, Rgb{0.6, 0.0, 0.0}}}});
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A light silver rim (so the game's pulses tint it plainly) around a dark glass track; the
// pills start 27 pixels in from the left edge, 14 pixels apart.
constexpr int kPillWidth = 14;
constexpr int kPillHeight = 22;
constexpr int kNumPills = 17;

void GenerateLifeMeter(const std::filesystem::path& gameDir) {
  const int width = 27 + (kNumPills - 1) * kPillWidth + 27, height = 40;
  cairo_surface_t* frame = NewPicture(width, height);
  cairo_t* cr = cairo_create(frame);
  RoundedRect(cr, 2, 2, width - 4, height - 4, 12);
  SetColor(cr, kNavy, 0.95);
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, width - 8, height - 8, 10);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 4, 0, height - 4);
  cairo_pattern_add_color_stop_rgb(rim, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(rim, 0.5, kIce.r, kIce.g, kIce.b);
  cairo_pattern_add_color_stop_rgb(rim, 1, 0.55, 0.62, 0.75);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  RoundedRect(cr, 16, 8, width - 32, height - 16, 6);
  cairo_pattern_t* track = cairo_pattern_create_linear(0, 8, 0, height - 8);
  cairo_pattern_add_color_stop_rgb(track, 0, 0.0, 0.02, 0.08);
  cairo_pattern_add_color_stop_rgb(track, 1, 0.04, 0.10, 0.26);
  cairo_set_source(cr, track);
  cairo_fill(cr);
  cairo_pattern_destroy(track);
  // Notches under every pill, so the empty part of the meter still reads as a scale.
  for (int i = 0; i < kNumPills; ++i) {
    RoundedRect(cr, 27 + i * kPillWidth - 4, 13, 8, height - 26, 2);
    SetColor(cr, kCobalt, 0.35);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  WritePng(frame, PrepareOutput(gameDir, "Textures/Life Meter Frame.png"));
  cairo_surface_destroy(frame);

  // The pills shade from deep cobalt on the left to ice white on the right.
  cairo_surface_t* pills = NewPicture(kNumPills * kPillWidth, kPillHeight);
  cr = cairo_create(pills);
  for (int i = 0; i < kNumPills; ++i) {
    const double t = static_cast<double>(i) / (kNumPills - 1);
    const Rgb base = t < 0.6 ? Rgb{kCobalt.r + (kCobaltLight.r - kCobalt.r) * t / 0.6,
                                   kCobalt.g + (kCobaltLight.g - kCobalt.g) * t / 0.6,
                                   kCobalt.b + (kCobaltLight.b - kCobalt.b) * t / 0.6}
                             : Rgb{kCobaltLight.r + (kIce.r - kCobaltLight.r) * (t - 0.6) / 0.4,
                                   kCobaltLight.g + (kIce.g - kCobaltLight.g) * (t - 0.6) / 0.4,
                                   kCobaltLight.b + (kIce.b - kCobaltLight.b) * (t - 0.6) / 0.4};
    const double x = i * kPillWidth + 2;
    RoundedRect(cr, x, 1, kPillWidth - 4, kPillHeight - 2, 3.5);
    SetColor(cr, kNavy);
    cairo_fill(cr);
    RoundedRect(cr, x + 1.2, 2.2, kPillWidth - 6.4, kPillHeight - 4.4, 2.5);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 2, 0, kPillHeight - 2);
    cairo_pattern_add_color_stop_rgb(body, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(body, 0.35, base.r * 0.5 + 0.5, base.g * 0.5 + 0.5, base.b * 0.5 + 0.5);
    cairo_pattern_add_color_stop_rgb(body, 0.36, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(body, 1, base.r * 0.7, base.g * 0.7, base.b * 0.7);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
  }
  cairo_destroy(cr);
  WritePng(pills, PrepareOutput(gameDir, "Textures/Life Meter Pills 17x1.png"));
  cairo_surface_destroy(pills);
}

// A bevelled cobalt ring drawn over the score digits: the middle is left clear for them.
void GenerateScoreFrame(const std::filesystem::path& gameDir) {
  const int width = 290, height = 58;
  cairo_surface_t* picture = NewPicture(width, height);
  cairo_t* cr = cairo_create(picture);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, 2, 2, width - 4, height - 4, 16);
  RoundedRect(cr, 14, 9, width - 28, height - 18, 9);
  SetColor(cr, kNavy, 0.95);
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, width - 8, height - 8, 14);
  RoundedRect(cr, 12, 7, width - 24, height - 14, 10);
  cairo_pattern_t* rim = cairo_pattern_create_linear(0, 4, 0, height - 4);
  cairo_pattern_add_color_stop_rgb(rim, 0, kIce.r, kIce.g, kIce.b);
  cairo_pattern_add_color_stop_rgb(rim, 0.45, kCobaltLight.r, kCobaltLight.g, kCobaltLight.b);
  cairo_pattern_add_color_stop_rgb(rim, 1, kCobalt.r, kCobalt.g, kCobalt.b);
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundedRect(cr, 14, 9, width - 28, height - 18, 9);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, kIce, 0.6);
  cairo_stroke(cr);
  cairo_destroy(cr);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Score Frame.png"));
  cairo_surface_destroy(picture);
}

void GenerateGameplayWords(const std::filesystem::path& gameDir, const Face& face) {
  WriteWord(gameDir, "Textures/Ready.png", face, 512, 140, {"READY", {104, kCobaltLight, kCobalt}});
  WriteWord(gameDir, "Textures/Here We Go.png", face, 600, 140, {"HERE WE GO!", {96, kPerfect, Rgb{1.0, 0.5, 0.1}}});
  WriteWord(gameDir, "Textures/Cleared.png", face, 560, 140, {"CLEARED", {104, kGreat, Rgb{0.0, 0.5, 0.8}}});
  WriteWord(gameDir, "Textures/Failed.png", face, 512, 140, {"FAILED", {104, kMiss, Rgb{0.5, 0.0, 0.1}}});
}

// The header carries a cobalt bar behind the word, like a title strip.
void GenerateResultsHeader(const std::filesystem::path& gameDir, const Face& face) {
  const int width = 600, height = 110;
  cairo_surface_t* picture = NewPicture(width, height);
  cairo_t* cr = cairo_create(picture);
  cairo_pattern_t* bar = cairo_pattern_create_linear(0, 0, width, 0);
  cairo_pattern_add_color_stop_rgba(bar, 0, kCobalt.r, kCobalt.g, kCobalt.b, 0);
  cairo_pattern_add_color_stop_rgba(bar, 0.2, kCobalt.r, kCobalt.g, kCobalt.b, 0.85);
  cairo_pattern_add_color_stop_rgba(bar, 0.8, kCobalt.r, kCobalt.g, kCobalt.b, 0.85);
  cairo_pattern_add_color_stop_rgba(bar, 1, kCobalt.r, kCobalt.g, kCobalt.b, 0);
  cairo_rectangle(cr, 0, 30, width, 50);
  cairo_set_source(cr, bar);
  cairo_fill(cr);
  cairo_pattern_destroy(bar);
  for (double y : {30.0, 78.0}) {
    cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, width, 0);
    cairo_pattern_add_color_stop_rgba(line, 0, kIce.r, kIce.g, kIce.b, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.5, kIce.r, kIce.g, kIce.b, 0.9);
    cairo_pattern_add_color_stop_rgba(line, 1, kIce.r, kIce.g, kIce.b, 0);
    cairo_rectangle(cr, 0, y, width, 2);
    cairo_set_source(cr, line);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
  }
  cairo_destroy(cr);
  cairo_surface_t* word = WordCell(face, "RESULTS", width, height, {80, kCobaltLight, kCobalt, 4});
  PaintAt(picture, word, 0, 0);
  cairo_surface_destroy(word);
  WritePng(picture, PrepareOutput(gameDir, "Textures/Results Header.png"));
  cairo_surface_destroy(picture);
}

void GenerateLetters(const std::filesystem::path& gameDir, const Face& face) {
  WriteWordColumn(gameDir, "Textures/Letters 1x7.png", face, 240, 128,
                  {{"AAA", {100, kPerfect, Rgb{1.0, 0.6, 0.1}, -8}},
                   {"AA", {104, kPerfect, Rgb{1.0, 0.6, 0.1}, -6}},
                   {"A", {108, kGreat, Rgb{0.0, 0.6, 0.3}}},
                   {"B", {108, kGood, kCobalt}},
                   {"C", {108, kCobaltLight, kCobalt}},
                   {"D", {108, kBad, Rgb{0.5, 0.0, 0.45}}},
                   {"E", {108, kMiss, Rgb{0.6, 0.0, 0.0}}}});
}

void GenerateGameplayArt(const std::filesystem::path& gameDir) {
  const Face face("DejaVuSans-BoldOblique.ttf");
  GenerateJudgements(gameDir, face);
  GenerateLifeMeter(gameDir);
  GenerateScoreFrame(gameDir);
  GenerateGameplayWords(gameDir, face);
  GenerateResultsHeader(gameDir, face);
  GenerateLetters(gameDir, face);
}

}  // namespace

REGISTER_GENERATOR("gameplay art", GenerateGameplayArt);
