// GlyphArt: the cairo and FreeType helpers shared by the generators that draw lettering and
// glyph art (fonts, number sequences, the logo): DejaVu faces, glyph outlines, the palette,
// a soft blur for glows and shadows, and PNG output.
// Not for: the game itself (the generator only), or sounds and movies.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace glyphart {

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

// The palette every generated picture shares.
struct Rgb {
  double r, g, b;
};
inline constexpr Rgb kCobalt{0.0, 0.28, 0.67};
inline constexpr Rgb kCobaltLight{0.38, 0.62, 1.0};
inline constexpr Rgb kIce{0.82, 0.92, 1.0};
inline constexpr Rgb kNavy{0.02, 0.04, 0.14};
void SetColor(cairo_t* cr, Rgb color, double alpha = 1.0);

// Appends the glyph's outline with its origin (on the baseline) at x, y.
void GlyphPath(cairo_t* cr, unsigned long glyph, double x, double y);
// The glyph's advance in pixels at the current size.
double GlyphAdvance(cairo_t* cr, unsigned long glyph);
// The glyph's ink box relative to its origin at the current size.
cairo_text_extents_t GlyphInk(cairo_t* cr, unsigned long glyph);

// A new transparent ARGB picture; ends the generator when cairo cannot make one.
cairo_surface_t* NewPicture(int width, int height);
// Blurs the picture in place (three box passes of the radius, about a Gaussian). With a cell
// width, each column of cells is blurred on its own so that nothing bleeds into a neighbour.
void Blur(cairo_surface_t* surface, int radius, int cellWidth = 0);
// Writes the picture as PNG; ends the generator when the file cannot be written.
void WritePng(cairo_surface_t* surface, const std::filesystem::path& path);
// Writes bytes to a file; ends the generator when it cannot.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace glyphart
