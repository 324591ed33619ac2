/*
 * Turns UTF-8 text into glyph outlines on cairo contexts, with FreeType loading the faces and
 * finding glyph indices. A TextLine looks up its code points in a Face and measures their pen
 * positions on a shared 1 x 1 context; AppendPath later adds those glyphs to the real drawing's
 * path. The glyph functions read whatever face and size are current on the context, so Face::Use
 * has to run first.
 */
#include "GlyphArt.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "Generator.h"

namespace glyphart {

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) Fail("FreeType could not start");
    return made;
  }();
  return library;
}

// A context on a tiny picture of its own, for measuring glyphs away from any drawing.
cairo_t* Measuring() {
  static cairo_t* context = [] {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* made = cairo_create(surface);
    cairo_surface_destroy(surface);  // the context keeps it
    return made;
  }();
  return context;
}

// The code points of UTF-8 text; a malformed byte stands for itself.
std::vector<uint32_t> CodePoints(std::string_view text) {
  std::vector<uint32_t> codes;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes, and the mask below keeps its payload
    // bits. The dotless i, C4 B1, has extra = 1: C4 & 1F is 4, and 4 << 6 | 31 makes 131 hex.
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    uint32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    bool bValid = i + extra < text.size();
    for (int k = 1; bValid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      bValid = (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    codes.push_back(bValid ? code : byte);
    // After a broken or cut-off sequence only the lead byte is consumed, so the bytes behind it
    // are decoded afresh.
    i += bValid ? extra + 1 : 1;
  }
  return codes;
}

}  // namespace

const char* FaceFolder() { return kFontFolder; }

struct Face::Impl {
  FT_Face face = nullptr;
  cairo_font_face_t* cairoFace = nullptr;
};

Face::Face(const char* fileName) : m_pImpl(new Impl) {
  const std::string path = std::string(kFontFolder) + fileName;
  if (FT_New_Face(Library(), path.c_str(), 0, &m_pImpl->face) != 0) Fail("cannot load " + path);
  m_pImpl->cairoFace = cairo_ft_font_face_create_for_ft_face(m_pImpl->face, FT_LOAD_NO_HINTING);
}

Face::~Face() {
  cairo_font_face_destroy(m_pImpl->cairoFace);
  FT_Done_Face(m_pImpl->face);
  delete m_pImpl;
}

unsigned long Face::GlyphIndex(uint32_t codePoint) const { return FT_Get_Char_Index(m_pImpl->face, codePoint); }

void Face::Use(cairo_t* cr, double pixelSize) const {
  cairo_set_font_face(cr, m_pImpl->cairoFace);
  cairo_set_font_size(cr, pixelSize);
  cairo_font_options_t* options = cairo_font_options_create();
  // With hinting off, outlines and advances scale in proportion to the size, so a line measured at
  // one size can be fitted to a width by simple ratio.
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void GlyphPath(cairo_t* cr, unsigned long glyph, double x, double y) {
  cairo_glyph_t one{glyph, x, y};
  cairo_glyph_path(cr, &one, 1);
}

double GlyphAdvance(cairo_t* cr, unsigned long glyph) { return GlyphInk(cr, glyph).x_advance; }

cairo_text_extents_t GlyphInk(cairo_t* cr, unsigned long glyph) {
  cairo_glyph_t one{glyph, 0, 0};
  cairo_text_extents_t extents;
  cairo_glyph_extents(cr, &one, 1, &extents);
  return extents;
}

TextLine::TextLine(const Face& face, double size, std::string_view text, double tracking)
    : m_pFace(&face), m_fSize(size) {
  cairo_t* cr = Measuring();
  face.Use(cr, size);
  double x = 0;
  for (uint32_t code : CodePoints(text)) {
    const unsigned long glyph = face.GlyphIndex(code);
    m_Glyphs.push_back({glyph, x, 0});
    x += GlyphAdvance(cr, glyph) + tracking;
  }
  // The loop adds tracking after the last glyph too, so one is taken back: nine glyphs keep eight
  // gaps. Empty text has none to take back.
  m_fAdvance = m_Glyphs.empty() ? 0 : x - tracking;
}

cairo_text_extents_t TextLine::Ink(size_t i) const {
  cairo_t* cr = Measuring();
  // Set again on each call, because another line may have left its own face or size on the shared
  // context.
  m_pFace->Use(cr, m_fSize);
  return GlyphInk(cr, m_Glyphs.at(i).index);
}

void TextLine::MoveTo(double x, double baseline) {
  m_fX = x;
  m_fBaseline = baseline;
}

void TextLine::AppendPath(cairo_t* cr) const {
  m_pFace->Use(cr, m_fSize);
  // Works on a copy so that m_Glyphs stays at origin (0, 0) and the line can be moved and drawn
  // repeatedly.
  std::vector<cairo_glyph_t> placed = m_Glyphs;
  for (cairo_glyph_t& glyph : placed) {
    glyph.x += m_fX;
    glyph.y += m_fBaseline;
  }
  cairo_glyph_path(cr, placed.data(), static_cast<int>(placed.size()));
}

}  // namespace glyphart
