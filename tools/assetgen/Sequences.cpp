// The number sequences and the difficulty feet: "SpriteSequences\<name>.seq" files naming a
// one-row picture in "Textures\" whose frames stand, in order, for the file's "Characters".
// LED Numbers (segment digits of the tempo display), MAX Numbers (the combo counter), Bold
// Numbers (scores and counts) and feet (an unlit and a lit foot for the difficulty meter).
// The pictures are white where the game tints them and navy where they need an edge.
#include <cmath>
#include <string>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"
#include "platform/IniFile.h"

namespace {

using namespace drawing;
using namespace glyphart;

// The digits and the blank; the blank comes first so the value does not end in a space.
const char kDigits[] = " 0123456789";
constexpr int kDigitCount = 11;

void WriteSequence(const std::filesystem::path& gameDir, const std::string& name, const std::string& texture,
                   const std::string& characters) {
  IniFile ini;
  ini.SetFilePath(PrepareOutput(gameDir, "SpriteSequences/" + name + ".seq").string());
  ini.SetValueString("Sequence", "Texture", texture, true);
  ini.SetValueString("Sequence", "Characters", characters, true);
  ini.WriteIniFile();
}

// The silhouette of the picture in one colour, blurred per cell of cellWidth: the halo or
// glow to lay under it.
Picture BlurredSilhouette(const Picture& picture, Rgb color, int radius, int cellWidth) {
  Picture silhouette(picture.Width(), picture.Height());
  SetColor(silhouette.Context(), color);
  cairo_mask_surface(silhouette.Context(), picture.Surface(), 0, 0);
  silhouette.Blur(radius, cellWidth);
  return silhouette;
}

// ---- LED digits: seven slanted segments, unlit ones faintly visible, lit ones glowing.

enum Segment { SEG_A, SEG_B, SEG_C, SEG_D, SEG_E, SEG_F, SEG_G };
// Bit n set: segment n lit. Blank, then 0 to 9.
const unsigned kLedMasks[kDigitCount] = {0x00, 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
constexpr int kLedWidth = 24;
constexpr int kLedHeight = 40;

// One segment as a pointed bar between two points, in a cell whose left edge is at left.
void SegmentPath(cairo_t* cr, double left, Segment segment) {
  const double x0 = 6, x1 = 18, y0 = 7, y1 = 20, y2 = 33;  // the digit's corners
  const double half = 2.0, gap = 1.0;
  double ax, ay, bx, by;
  switch (segment) {
    case SEG_A:
      ax = x0;
      ay = y0;
      bx = x1;
      by = y0;
      break;
    case SEG_G:
      ax = x0;
      ay = y1;
      bx = x1;
      by = y1;
      break;
    case SEG_D:
      ax = x0;
      ay = y2;
      bx = x1;
      by = y2;
      break;
    case SEG_F:
      ax = x0;
      ay = y0;
      bx = x0;
      by = y1;
      break;
    case SEG_E:
      ax = x0;
      ay = y1;
      bx = x0;
      by = y2;
      break;
    case SEG_B:
      ax = x1;
      ay = y0;
      bx = x1;
      by = y1;
      break;
    default:
      ax = x1;
      ay = y1;
      bx = x1;
      by = y2;
      break;
  }
  const double length = std::hypot(bx - ax, by - ay);
  const double ux = (bx - ax) / length, uy = (by - ay) / length;  // along the bar
  const double nx = -uy, ny = ux;                                 // across it
  const double points[6][2] = {{ax + ux * gap, ay + uy * gap},
                               {ax + ux * (gap + half) + nx * half, ay + uy * (gap + half) + ny * half},
                               {bx - ux * (gap + half) + nx * half, by - uy * (gap + half) + ny * half},
                               {bx - ux * gap, by - uy * gap},
                               {bx - ux * (gap + half) - nx * half, by - uy * (gap + half) - ny * half},
                               {ax + ux * (gap + half) - nx * half, ay + uy * (gap + half) - ny * half}};
  const double slant = 0.12;  // the digits lean right
  for (int i = 0; i < 6; ++i) {
    const double x = left + points[i][0] + (kLedHeight / 2.0 - points[i][1]) * slant;
    if (i == 0)
      cairo_move_to(cr, x, points[i][1]);
    else
      cairo_line_to(cr, x, points[i][1]);
  }
  cairo_close_path(cr);
}

void WriteLedNumbers(const std::filesystem::path& gameDir) {
  Picture picture(kLedWidth * kDigitCount, kLedHeight);
  Picture lit(kLedWidth * kDigitCount, kLedHeight);
  cairo_t* dim = picture.Context();
  cairo_t* bright = lit.Context();
  SetColor(dim, kWhite, 0.13);
  SetColor(bright, kWhite);
  for (int frame = 0; frame < kDigitCount; ++frame) {
    for (int segment = SEG_A; segment <= SEG_G; ++segment) {
      cairo_t* cr = (kLedMasks[frame] >> segment & 1) != 0 ? bright : dim;
      SegmentPath(cr, frame * kLedWidth, static_cast<Segment>(segment));
      cairo_fill(cr);
    }
  }
  BlurredSilhouette(lit, kWhite, 2, kLedWidth).PaintOnto(dim, 0, 0, 0.8);
  lit.PaintOnto(dim);
  picture.Save(gameDir, "Textures/LED Numbers 11x1.png");
  WriteSequence(gameDir, "LED Numbers", "Textures\\LED Numbers 11x1.png", kDigits);
}

// ---- Lettered digits from DejaVu: a soft navy halo, a navy rim and a shaded white body.

struct DigitStyle {
  const char* name;
  const char* faceFile;
  double pixelSize;
  int cellWidth, cellHeight;
  double weight, outline;
  Rgb bottom;  // the body fades from white at the top to this at the bottom
};

void WriteLetteredNumbers(const std::filesystem::path& gameDir, const DigitStyle& style) {
  const Face face(style.faceFile);
  const int width = style.cellWidth * kDigitCount;
  Picture body(width, style.cellHeight);
  cairo_t* cr = body.Context();
  face.Use(cr, style.pixelSize);
  const cairo_text_extents_t zero = GlyphInk(cr, face.GlyphIndex('0'));
  const double top = (style.cellHeight - zero.height) / 2;
  const double baseline = top + zero.height;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int frame = 1; frame < kDigitCount; ++frame) {
    const unsigned long glyph = face.GlyphIndex(static_cast<unsigned char>(kDigits[frame]));
    const cairo_text_extents_t ink = GlyphInk(cr, glyph);
    const double x = frame * style.cellWidth + (style.cellWidth - ink.width) / 2 - ink.x_bearing;
    GlyphPath(cr, glyph, x, baseline);
    cairo_set_line_width(cr, 2 * style.outline + style.weight);
    SetColor(cr, kNavy);
    cairo_stroke_preserve(cr);
    SetLinearGradient(cr, 0, top, 0, baseline, {{0.0, kWhite}, {0.45, kWhite}, {1.0, style.bottom}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, style.weight);
    cairo_stroke(cr);
  }

  // The halo: the digits' silhouette, blurred and darkened, under the digits.
  Picture picture(width, style.cellHeight);
  BlurredSilhouette(body, kNavy, 2, style.cellWidth).PaintOnto(picture.Context(), 0, 0, 0.7);
  body.PaintOnto(picture.Context());

  const std::string texture = std::string(style.name) + " 11x1.png";
  picture.Save(gameDir, "Textures/" + texture);
  WriteSequence(gameDir, style.name, "Textures\\" + texture, kDigits);
}

// ---- Feet: a footprint, dim when unlit, bright with a glow when lit.

constexpr int kFootCell = 48;

// The print of a right foot centred in the cell whose left edge is at left.
void FootPath(cairo_t* cr, double left) {
  cairo_save(cr);
  cairo_translate(cr, left + kFootCell / 2.0, kFootCell / 2.0 + 4);
  cairo_rotate(cr, 10 * M_PI / 180);
  cairo_scale(cr, 0.84, 0.84);
  // The sole: broad at the ball, narrow at the arch, round at the heel.
  cairo_move_to(cr, -2.5, 17);
  cairo_curve_to(cr, -8.5, 17, -9.5, 9, -8.5, 3);
  cairo_curve_to(cr, -7.5, -3, -12, -7, -10.5, -12);
  cairo_curve_to(cr, -9, -17.5, 8, -17.5, 9.5, -11);
  cairo_curve_to(cr, 10.5, -5, 5.5, 0, 5.5, 6);
  cairo_curve_to(cr, 5.5, 12, 4, 17, -2.5, 17);
  cairo_close_path(cr);
  // The toes along an arc over the ball, big toe first, a little apart from each other.
  const double toes[5][3] = {
      {-6.2, -23.6, 3.6}, {1.2, -25.0, 2.6}, {6.6, -23.3, 2.2}, {10.3, -19.9, 1.8}, {12.4, -16.0, 1.5}};
  for (const auto& toe : toes) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, toe[0], toe[1], toe[2], 0, 2 * M_PI);
  }
  cairo_restore(cr);
}

void WriteFeet(const std::filesystem::path& gameDir) {
  Picture picture(2 * kFootCell, kFootCell);
  Picture lit(2 * kFootCell, kFootCell);
  cairo_t* cr = picture.Context();
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Frame 0, unlit: a faint body with a light rim.
  FootPath(cr, 0);
  SetColor(cr, kWhite, 0.16);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.2);
  SetColor(cr, kWhite, 0.45);
  cairo_stroke(cr);
  // Frame 1, lit: a glow, a navy rim and a white body.
  cairo_t* bright = lit.Context();
  cairo_set_line_join(bright, CAIRO_LINE_JOIN_ROUND);
  FootPath(bright, kFootCell);
  cairo_set_line_width(bright, 2);
  SetColor(bright, kNavy);
  cairo_stroke_preserve(bright);
  SetColor(bright, kWhite);
  cairo_fill(bright);
  BlurredSilhouette(lit, kWhite, 1, kFootCell).PaintOnto(cr, 0, 0, 0.9);
  lit.PaintOnto(cr);
  picture.Save(gameDir, "Textures/feet 2x1.png");
  WriteSequence(gameDir, "feet", "Textures\\feet 2x1.png", "01");
}

const DigitStyle kMaxNumbers{"MAX Numbers", "DejaVuSans-BoldOblique.ttf", 44, 42, 54, 1.2, 2.5, kCobaltLight};
const DigitStyle kBoldNumbers{"Bold Numbers", "DejaVuSans-Bold.ttf", 28, 28, 38, 0.6, 2.0, kIce};

void GenerateSequences(const std::filesystem::path& gameDir) {
  WriteLedNumbers(gameDir);
  WriteLetteredNumbers(gameDir, kMaxNumbers);
  WriteLetteredNumbers(gameDir, kBoldNumbers);
  WriteFeet(gameDir);
}

}  // namespace

REGISTER_GENERATOR("sequences", GenerateSequences);
