// GlyphArt: the FreeType side of the generator's lettering: DejaVu faces, glyph outlines and
// their measures, and lines of text laid out glyph by glyph.
// Not for: the game itself (the generator only), or sounds and movies.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace glyphart {

// The folder the DejaVu faces are read from, ending in "/".
const char* FaceFolder();

// A DejaVu face from /usr/share/fonts/truetype/dejavu, loaded through FreeType.
class Face {
 public:
  // Loads the named file ("DejaVuSans-Bold.ttf"); ends the generator when it cannot.
  explicit Face(const char* fileName);
  ~Face();
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // The glyph index of a Unicode code point; 0 when the face has no glyph for it.
  unsigned long GlyphIndex(uint32_t codePoint) const;
  // Makes this face current on the context at the pixel size, unhinted and antialiased.
  void Use(cairo_t* cr, double pixelSize) const;

 private:
  struct Impl;
  Impl* m_pImpl;
};

// Appends the glyph's outline with its origin (on the baseline) at x, y.
void GlyphPath(cairo_t* cr, unsigned long glyph, double x, double y);
// The glyph's advance in pixels at the current size.
double GlyphAdvance(cairo_t* cr, unsigned long glyph);
// The glyph's ink box relative to its origin at the current size.
cairo_text_extents_t GlyphInk(cairo_t* cr, unsigned long glyph);

// One line of UTF-8 text in a face at a pixel size, laid out glyph after glyph by the face's
// advances (plus the tracking between letters), its origin on the baseline at the left end.
class TextLine {
 public:
  TextLine(const Face& face, double size, std::string_view text, double tracking = 0);

  // From the first glyph's origin to the end of the last one's advance.
  double Advance() const { return m_fAdvance; }
  double Size() const { return m_fSize; }
  const std::vector<cairo_glyph_t>& Glyphs() const { return m_Glyphs; }
  // The ink box of glyph i around its own origin.
  cairo_text_extents_t Ink(size_t i) const;

  // Puts the line's origin at (x, baseline) / its middle on cx.
  void MoveTo(double x, double baseline);
  void CentreOn(double cx, double baseline) { MoveTo(cx - m_fAdvance / 2, baseline); }
  // Makes the face current on the context at the line's size and appends the outline.
  void AppendPath(cairo_t* cr) const;

 private:
  const Face* m_pFace;
  double m_fSize;
  double m_fAdvance = 0;
  double m_fX = 0, m_fBaseline = 0;
  std::vector<cairo_glyph_t> m_Glyphs;  // at origin (0, 0)
};

}  // namespace glyphart
