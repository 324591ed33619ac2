// Picture: one transparent ARGB picture of the generator with the cairo context that draws on
// it. It owns both, blurs itself for glows and shadows, and saves itself as PNG.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

class Picture {
 public:
  // A transparent picture; ends the generator when cairo cannot make one.
  Picture(int width, int height);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  Picture& operator=(Picture&&) = delete;

  cairo_t* Context() const { return m_pContext; }
  cairo_surface_t* Surface() const { return m_pSurface; }
  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }

  // Blurs the picture in place (three box passes of the radius, about a Gaussian). With a cell
  // width, each column of cells is blurred on its own so that nothing bleeds into a neighbour.
  void Blur(int radius, int cellWidth = 0);
  // Lays the picture onto the target with its top left corner at (x, y) in the target's
  // current coordinates.
  void PaintOnto(cairo_t* target, double x = 0, double y = 0, double alpha = 1) const;
  // The pixels, premultiplied BGRA rows of Stride() bytes, with all drawing done.
  const uint8_t* Pixels() const;
  int Stride() const;

  // Writes the picture as PNG; ends the generator when the file cannot be written.
  void Save(const std::filesystem::path& path) const;
  // The same at gameDir/relative, making its folders first.
  void Save(const std::filesystem::path& gameDir, const std::string& relative) const;

 private:
  int m_iWidth, m_iHeight;
  cairo_surface_t* m_pSurface;
  cairo_t* m_pContext;
};
