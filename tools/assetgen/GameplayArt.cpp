// The gameplay and results pictures: the judgement words (one per row of "judgement 1x9.png":
// the five grades, MAX COMBO, COMBO, OK and NG), the life meter's frame and its 17 pills, the
// score frame, the four big words of the gameplay screen (READY, HERE WE GO!, CLEARED,
// FAILED), the results header and the letter grades. Every word is the logo's lettering: bold
// oblique DejaVu with a navy rim over a soft glow, shaded from white at the top to its colour.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using glyphart::Face;
using glyphart::TextLine;

struct WordStyle {
  double size;          // pixel size, reduced when the word would not fit
  Rgb bottom;           // the body shades from white at the top to this at the baseline
  Rgb glow;             // the soft halo around the rim
  double tracking = 0;  // extra pixels between letters (negative: tighter)
  double left = -1;     // where the word starts in its cell; below 0: centred
};

// The word centred in a transparent cell of its own, so that its glow never bleeds into a
// neighbouring frame.
Picture WordCell(const Face& face, const std::string& text, int width, int height, WordStyle style) {
  double size = style.size;
  TextLine word(face, size, text, style.tracking);
  const double room = width - 0.3 * size - 12;
  if (word.Advance() > room) {
    size *= room / word.Advance();
    word = TextLine(face, size, text, style.tracking);
  }
  const double capHeight = 0.73 * size;
  const double baseline = (height + capHeight) / 2;
  // The slant leans the ink right.
  word.MoveTo(style.left >= 0 ? style.left : (width - word.Advance()) / 2 - 0.06 * size, baseline);

  const Rgb b = style.bottom;
  Picture cell(width, height);
  DrawLettering(cell.Context(), word,
                {.body = {{0.0, kWhite},
                          {0.4, Mix(kWhite, Mix(kWhite, b, 0.5), 0.3)},
                          {0.41, Mix(kWhite, b, 0.8)},
                          {1.0, Shade(b, 0.75)}},
                 .top = baseline - capHeight,
                 .bottom = baseline,
                 .rimWidth = std::max(3.0, 0.11 * size),
                 .glow = style.glow,
                 .glowWidth = 0.22 * size,
                 .glowRadius = std::max(2, static_cast<int>(size / 12)),
                 .glowAlpha = 0.85,
                 .edgeWidth = 1.2,
                 .edgeAlpha = 0.55});
  return cell;
}

struct Word {
  const char* text;
  WordStyle style;
};

// Words stacked in one column of cells, first word on top.
void WriteWordColumn(const std::filesystem::path& gameDir, const std::string& relative, const Face& face, int cellWidth,
                     int cellHeight, const std::vector<Word>& words) {
  Picture picture(cellWidth, cellHeight * static_cast<int>(words.size()));
  for (size_t i = 0; i < words.size(); ++i)
    WordCell(face, words[i].text, cellWidth, cellHeight, words[i].style)
        .PaintOnto(picture.Context(), 0, static_cast<double>(i) * cellHeight);
  picture.Save(gameDir, relative);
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
                  {{"PERFECT", {44, kPerfect, kPerfectGlow}},
                   {"GREAT", {44, kGreat, kGreatGlow}},
                   {"GOOD", {44, kGood, kCobalt}},
                   {"BAD", {44, kBad, kBadGlow}},
                   {"MISS", {44, kMiss, kMissGlow}},
                   {"MAX COMBO", {36, kCobaltLight, kCobalt}},
                   {"COMBO", {28, kCobaltLight, kCobalt, 0, 106}},
                   {"OK", {30, kGreat, kGreatGlow}},
                   {"NG", {30, kMiss, kMissGlow}}});
}

// A light silver rim (so the game's pulses tint it plainly) around a dark glass track; the
// pills start 27 pixels in from the left edge, 14 pixels apart.
constexpr int kPillWidth = 14;
constexpr int kPillHeight = 22;
constexpr int kNumPills = 17;

void GenerateLifeMeter(const std::filesystem::path& gameDir) {
  const int width = 27 + (kNumPills - 1) * kPillWidth + 27, height = 40;
  Picture frame(width, height);
  cairo_t* cr = frame.Context();
  RoundedRect(cr, 2, 2, width - 4, height - 4, 12);
  SetColor(cr, kNavy, 0.95);
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, width - 8, height - 8, 10);
  SetLinearGradient(cr, 0, 4, 0, height - 4, {{0, kWhite}, {0.5, kIce}, {1, kSilver}});
  cairo_fill(cr);
  RoundedRect(cr, 16, 8, width - 32, height - 16, 6);
  SetLinearGradient(cr, 0, 8, 0, height - 8, {{0, kGlassTop}, {1, kGlassBottom}});
  cairo_fill(cr);
  // Notches under every pill, so the empty part of the meter still reads as a scale.
  for (int i = 0; i < kNumPills; ++i) {
    RoundedRect(cr, 27 + i * kPillWidth - 4, 13, 8, height - 26, 2);
    SetColor(cr, kCobalt, 0.35);
    cairo_fill(cr);
  }
  frame.Save(gameDir, "Textures/Life Meter Frame.png");

  // The pills shade from deep cobalt on the left to ice white on the right.
  Picture pills(kNumPills * kPillWidth, kPillHeight);
  cr = pills.Context();
  for (int i = 0; i < kNumPills; ++i) {
    const double t = static_cast<double>(i) / (kNumPills - 1);
    const Rgb base = t < 0.6 ? Mix(kCobalt, kCobaltLight, t / 0.6) : Mix(kCobaltLight, kIce, (t - 0.6) / 0.4);
    const double x = i * kPillWidth + 2;
    RoundedRect(cr, x, 1, kPillWidth - 4, kPillHeight - 2, 3.5);
    SetColor(cr, kNavy);
    cairo_fill(cr);
    RoundedRect(cr, x + 1.2, 2.2, kPillWidth - 6.4, kPillHeight - 4.4, 2.5);
    SetLinearGradient(cr, 0, 2, 0, kPillHeight - 2,
                      {{0, kWhite}, {0.35, Mix(base, kWhite, 0.5)}, {0.36, base}, {1, Shade(base, 0.7)}});
    cairo_fill(cr);
  }
  pills.Save(gameDir, "Textures/Life Meter Pills 17x1.png");
}

// A bevelled cobalt ring drawn over the score digits: the middle is left clear for them.
void GenerateScoreFrame(const std::filesystem::path& gameDir) {
  const int width = 290, height = 58;
  Picture picture(width, height);
  cairo_t* cr = picture.Context();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  RoundedRect(cr, 2, 2, width - 4, height - 4, 16);
  RoundedRect(cr, 14, 9, width - 28, height - 18, 9);
  SetColor(cr, kNavy, 0.95);
  cairo_fill(cr);
  RoundedRect(cr, 4, 4, width - 8, height - 8, 14);
  RoundedRect(cr, 12, 7, width - 24, height - 14, 10);
  SetLinearGradient(cr, 0, 4, 0, height - 4, {{0, kIce}, {0.45, kCobaltLight}, {1, kCobalt}});
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  RoundedRect(cr, 14, 9, width - 28, height - 18, 9);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, kIce, 0.6);
  cairo_stroke(cr);
  picture.Save(gameDir, "Textures/Score Frame.png");
}

void GenerateGameplayWords(const std::filesystem::path& gameDir, const Face& face) {
  WriteWord(gameDir, "Textures/Ready.png", face, 512, 140, {"READY", {104, kCobaltLight, kCobalt}});
  WriteWord(gameDir, "Textures/Here We Go.png", face, 600, 140, {"HERE WE GO!", {96, kPerfect, kHereWeGoGlow}});
  WriteWord(gameDir, "Textures/Cleared.png", face, 560, 140, {"CLEARED", {104, kGreat, kClearedGlow}});
  WriteWord(gameDir, "Textures/Failed.png", face, 512, 140, {"FAILED", {104, kMiss, kFailedGlow}});
}

// The header carries a cobalt band behind the word, like a title strip, edged with light.
void GenerateResultsHeader(const std::filesystem::path& gameDir, const Face& face) {
  const int width = 600, height = 110;
  Picture picture(width, height);
  cairo_t* cr = picture.Context();
  FadingBand(cr, width, 30, 50, kCobalt, 0.85, 0.2);
  for (double y : {30.0, 78.0}) FadingBand(cr, width, y, 2, kIce, 0.9, 0.5);
  WordCell(face, "RESULTS", width, height, {80, kCobaltLight, kCobalt, 4}).PaintOnto(cr);
  picture.Save(gameDir, "Textures/Results Header.png");
}

void GenerateLetters(const std::filesystem::path& gameDir, const Face& face) {
  WriteWordColumn(gameDir, "Textures/Letters 1x7.png", face, 240, 128,
                  {{"AAA", {100, kPerfect, kPerfectGlow, -8}},
                   {"AA", {104, kPerfect, kPerfectGlow, -6}},
                   {"A", {108, kGreat, kGreatGlow}},
                   {"B", {108, kGood, kCobalt}},
                   {"C", {108, kCobaltLight, kCobalt}},
                   {"D", {108, kBad, kBadGlow}},
                   {"E", {108, kMiss, kMissGlow}}});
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
