/*
 * Cairo draws into the surface's memory and the blur rewrites that same memory directly, so cairo
 * is flushed before the bytes are touched and told afterwards that they changed. Blur sends rows
 * and then columns through BoxLine, with one scratch buffer shared by all lines. Both Save
 * overloads end in the same PNG write, and failures go to Fail.
 */
#include "Picture.h"

#include <algorithm>
#include <vector>

#include "Generator.h"

namespace {

// One box pass over a line of premultiplied pixels (each of the four bytes on its own).
void BoxLine(uint8_t* first, int count, int stride, int radius, std::vector<uint32_t>& scratch) {
  scratch.assign(static_cast<size_t>(count) * 4, 0);
  // Pixels beyond the ends count as zero while the divisor stays the full window, so edges fade
  // out. With radius 1, the values 0, 90, 0 become 30, 30, 30, and 90, 0, 0 become 30, 30, 0.
  const int window = 2 * radius + 1;
  for (int channel = 0; channel < 4; ++channel) {
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
      if (i >= 0 && i < count) sum += first[i * stride + channel];
    for (int i = 0; i < count; ++i) {
      scratch[static_cast<size_t>(i) * 4 + channel] = static_cast<uint32_t>((sum + window / 2) / window);
      // The sum slides along by one pixel out and one in, so the cost does not grow with the
      // radius. It reads the original values, which is why results wait in scratch.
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

Picture::Picture(int width, int height)
    : m_iWidth(width),
      m_iHeight(height),
      m_pSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_pContext(cairo_create(m_pSurface)) {
  if (cairo_surface_status(m_pSurface) != CAIRO_STATUS_SUCCESS || cairo_status(m_pContext) != CAIRO_STATUS_SUCCESS)
    Fail("cairo cannot make a picture of " + std::to_string(width) + " x " + std::to_string(height));
}

Picture::~Picture() {
  if (m_pContext != nullptr) cairo_destroy(m_pContext);
  if (m_pSurface != nullptr) cairo_surface_destroy(m_pSurface);
}

Picture::Picture(Picture&& other) noexcept
    : m_iWidth(other.m_iWidth), m_iHeight(other.m_iHeight), m_pSurface(other.m_pSurface), m_pContext(other.m_pContext) {
  // The emptied pointers keep the moved-from picture's destructor from releasing what this one now
  // owns.
  other.m_pSurface = nullptr;
  other.m_pContext = nullptr;
}

void Picture::Blur(int radius, int cellWidth) {
  cairo_surface_flush(m_pSurface);
  uint8_t* pixels = cairo_image_surface_get_data(m_pSurface);
  const int stride = Stride();
  const int cell = cellWidth > 0 ? cellWidth : m_iWidth;
  std::vector<uint32_t> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < m_iHeight; ++y)
      for (int left = 0; left < m_iWidth; left += cell)
        BoxLine(pixels + y * stride + left * 4, std::min(cell, m_iWidth - left), 4, radius, scratch);
    // Columns need no cell limit, as cells only stand side by side.
    for (int x = 0; x < m_iWidth; ++x) BoxLine(pixels + x * 4, m_iHeight, stride, radius, scratch);
  }
  cairo_surface_mark_dirty(m_pSurface);
}

void Picture::PaintOnto(cairo_t* target, double x, double y, double alpha) const {
  cairo_save(target);
  cairo_set_source_surface(target, m_pSurface, x, y);
  cairo_paint_with_alpha(target, alpha);
  cairo_restore(target);
}

const uint8_t* Picture::Pixels() const {
  cairo_surface_flush(m_pSurface);
  return cairo_image_surface_get_data(m_pSurface);
}

int Picture::Stride() const { return cairo_image_surface_get_stride(m_pSurface); }

void Picture::Save(const std::filesystem::path& path) const {
  if (cairo_surface_write_to_png(m_pSurface, path.c_str()) != CAIRO_STATUS_SUCCESS)
    Fail("cannot write " + path.string());
}

void Picture::Save(const std::filesystem::path& gameDir, const std::string& relative) const {
  Save(PrepareOutput(gameDir, relative));
}
