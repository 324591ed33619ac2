#include "GlyphArt.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace glyphart {

namespace {

const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

[[noreturn]] void Fail(const std::string& text) {
  fprintf(stderr, "assetgen: %s\n", text.c_str());
  exit(1);
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) Fail("FreeType could not start");
    return made;
  }();
  return library;
}

// One box pass over a line of premultiplied pixels (each of the four bytes on its own).
void BoxLine(uint8_t* first, int count, int stride, int radius, std::vector<uint32_t>& scratch) {
  scratch.assign(static_cast<size_t>(count) * 4, 0);
  const int window = 2 * radius + 1;
  for (int channel = 0; channel < 4; ++channel) {
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
      if (i >= 0 && i < count) sum += first[i * stride + channel];
    for (int i = 0; i < count; ++i) {
      scratch[static_cast<size_t>(i) * 4 + channel] = static_cast<uint32_t>((sum + window / 2) / window);
      const int leaving = i - radius;
      const int entering = i + radius + 1;
      if (leaving >= 0) sum -= first[leaving * stride + channel];
      if (entering < count) sum += first[entering * stride + channel];
    }
  }
  for (int i = 0; i < count; ++i)
    for (int channel = 0; channel < 4; ++channel)
      first[i * stride + channel] = static_cast<uint8_t>(scratch[static_cast<size_t>(i) * 4 + channel]);
}

}  // namespace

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

unsigned long Face::GlyphIndex(uint32_t codePoint) const {
  return FT_Get_Char_Index(m_pImpl->face, codePoint);
}

void Face::Use(cairo_t* cr, double pixelSize) const {
  cairo_set_font_face(cr, m_pImpl->cairoFace);
  cairo_set_font_size(cr, pixelSize);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void SetColor(cairo_t* cr, Rgb color, double alpha) {
  cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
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

cairo_surface_t* NewPicture(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) Fail("cairo cannot make a picture");
  return surface;
}

void Blur(cairo_surface_t* surface, int radius, int cellWidth) {
  cairo_surface_flush(surface);
  uint8_t* pixels = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int cell = cellWidth > 0 ? cellWidth : width;
  std::vector<uint32_t> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < height; ++y)
      for (int left = 0; left < width; left += cell)
        BoxLine(pixels + y * stride + left * 4, std::min(cell, width - left), 4, radius, scratch);
    for (int x = 0; x < width; ++x) BoxLine(pixels + x * 4, height, stride, radius, scratch);
  }
  cairo_surface_mark_dirty(surface);
}

void WritePng(cairo_surface_t* surface, const std::filesystem::path& path) {
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    Fail("cannot write " + path.string());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write " + path.string());
}

}  // namespace glyphart
