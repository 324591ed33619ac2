// The game's three bitmap fonts: "Fonts/<name> 16x16.png" (one 32 x 32 cell per byte value,
// Windows-1252 glyphs for 32 to 255, arrows in cells 1 to 6) and "Fonts/<name>.widths" (the
// advance of each byte value, one raw byte each). Glyphs are white so that the game's vertex
// colours tint them; only the outline is dark. Beside each, "Fonts/<name>.face" tells the game's
// players' text path (FreeType) how to draw any other letter in the same style: the face file,
// its size, stroke and rim, where the baseline sits in a cell and the colours.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Drawing.h"
#include "Generator.h"
#include "GlyphArt.h"
#include "Picture.h"

namespace {

using namespace drawing;
using namespace glyphart;

constexpr int kCell = 32;
constexpr int kGrid = 16;

struct FontStyle {
  const char* name;
  const char* faceFile;
  double pixelSize;
  double weight;   // white stroke that thickens every glyph, 0 for none
  double outline;  // dark rim around every glyph, 0 for none
  bool bShaded;    // fill fades from white to ice blue towards the baseline
};

const FontStyle kFonts[] = {
    {"Arial Bold", "DejaVuSansCondensed-Bold.ttf", 22.0, 0.0, 0.0, false},
    {"Arial Black with Outline", "DejaVuSans-Bold.ttf", 20.0, 1.0, 2.0, false},
    {"Black Wolf", "DejaVuSerifCondensed-BoldItalic.ttf", 22.0, 0.0, 1.5, true},
};

// Windows-1252 for 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
const uint32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Unicode character a byte value shows, or 0 for none.
uint32_t CodePoint(int byte) {
  if (byte < 32 || byte == 127) return 0;
  if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
  return static_cast<uint32_t>(byte);
}

// Degrees clockwise from Up of the arrows in cells 1 to 6: Left, Right, Up, Down, Up-Left,
// Up-Right.
const double kArrowAngles[6] = {-90.0, 90.0, 0.0, 180.0, -45.0, 45.0};

// "RRGGBBAA" of a colour and an alpha, as the face file writes colours.
std::string Hex(Rgb c, double alpha) {
  char text[9];
  const auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(alpha));
  return text;
}

// The style as the game reads it back: an ini file with one [Face] section.
std::string FaceFile(const FontStyle& style, double baseline, double capHeight) {
  char numbers[256];
  std::snprintf(numbers, sizeof numbers,
                "PixelSize=%g\nWeight=%g\nOutline=%g\nBaseline=%g\nCapHeight=%g\nCell=%d\nShaded=%d\n",
                style.pixelSize, style.weight, style.outline, baseline, capHeight, kCell, style.bShaded ? 1 : 0);
  return std::string("[Face]\nFile=") + FaceFolder() + style.faceFile + "\n" + numbers +
         "RimColor=" + Hex(kNavy, 0.95) + "\nShadeColor=" + Hex(Shade(kIce, 0.86), 1.0) + "\n";
}

// Paints the current path in the style: dark rim, then the white (or shaded) body.
void PaintShape(cairo_t* cr, const FontStyle& style, double top, double bottom) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (style.outline > 0) {
    cairo_set_line_width(cr, 2 * style.outline + style.weight);
    SetColor(cr, kNavy, 0.95);
    cairo_stroke_preserve(cr);
  }
  if (style.bShaded)
    SetLinearGradient(cr, 0, top, 0, bottom, {{0.0, kWhite}, {0.55, kWhite}, {1.0, Shade(kIce, 0.86)}});
  else
    SetColor(cr, kWhite);
  cairo_fill_preserve(cr);
  if (style.weight > 0) {
    cairo_set_line_width(cr, style.weight);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

// Where the baseline sits in a cell: capitals centred, moved as far as needed (and possible) to
// keep the tallest accent and the deepest descender inside the cell's 1-pixel margin.
double Baseline(cairo_t* cr, const Face& face, double capHeight, double rim) {
  double ascent = 0;
  double descent = 0;
  for (int byte = 32; byte < 256; ++byte) {
    if (const uint32_t code = CodePoint(byte); code != 0) {
      const cairo_text_extents_t ink = GlyphInk(cr, face.GlyphIndex(code));
      ascent = std::max(ascent, -ink.y_bearing);
      descent = std::max(descent, ink.y_bearing + ink.height);
    }
  }
  const double highest = std::ceil(1 + rim + ascent);
  const double lowest = std::floor(kCell - 1 - rim - descent);
  if (highest > lowest) return std::round((highest + lowest) / 2);
  return std::clamp(std::round(kCell / 2.0 + capHeight / 2.0), highest, lowest);
}

void WriteFont(const std::filesystem::path& gameDir, const FontStyle& style) {
  const Face face(style.faceFile);
  Picture picture(kCell * kGrid, kCell * kGrid);
  cairo_t* cr = picture.Context();
  face.Use(cr, style.pixelSize);

  const double capHeight = -GlyphInk(cr, face.GlyphIndex('H')).y_bearing;
  const double rim = style.outline + style.weight / 2;
  const double baseline = Baseline(cr, face, capHeight, rim);
  std::string widths(256, '\0');

  for (int byte = 0; byte < 256; ++byte) {
    const double cellX = (byte % kGrid) * kCell;
    const double cellY = (byte / kGrid) * kCell;
    cairo_save(cr);
    cairo_rectangle(cr, cellX + 1, cellY + 1, kCell - 2, kCell - 2);
    cairo_clip(cr);
    const double top = cellY + baseline - capHeight;
    const double bottom = cellY + baseline;
    if (byte >= 1 && byte <= 6) {
      const double size = style.pixelSize * 0.82;
      widths[byte] = static_cast<char>(std::lround(size * 0.92 + 2 * rim + 3));
      cairo_translate(cr, cellX + kCell / 2.0, cellY + baseline - capHeight / 2);
      cairo_rotate(cr, kArrowAngles[byte - 1] * M_PI / 180.0);
      ArrowPath(cr, 0, 0, size * 0.56);  // about as wide as the advance, as high as the size
      cairo_identity_matrix(cr);
      PaintShape(cr, style, top, bottom);
    } else if (const uint32_t code = CodePoint(byte); code != 0) {
      const unsigned long glyph = face.GlyphIndex(code);
      const double advance = GlyphAdvance(cr, glyph) + rim;
      widths[byte] = static_cast<char>(std::lround(advance));
      GlyphPath(cr, glyph, cellX + (kCell - advance) / 2 + rim / 2, cellY + baseline);
      PaintShape(cr, style, top, bottom);
    }
    cairo_restore(cr);
  }
  const std::string stem = std::string("Fonts/") + style.name;
  picture.Save(gameDir, stem + " 16x16.png");
  WriteBytes(PrepareOutput(gameDir, stem + ".widths"), widths);
  WriteBytes(PrepareOutput(gameDir, stem + ".face"), FaceFile(style, baseline, capHeight));
}

void GenerateFonts(const std::filesystem::path& gameDir) {
  for (const FontStyle& style : kFonts) WriteFont(gameDir, style);
}

}  // namespace

REGISTER_GENERATOR("fonts", GenerateFonts);
