// GlyphAtlas: one device texture cut into equal square cells, each holding one rasterised glyph
// (RGBA, straight alpha). A glyph is put in once and found again by its key; the texture starts
// small and doubles on demand up to a largest size, and once that is full the least recently
// used glyph gives up its cell. Growing drops every glyph (they are rasterised again as they are
// next drawn), so callers look their glyphs up again whenever GetGeneration changes.
// Not for: laying out text (UnicodeFont) or pictures of any other kind (TarnTexture).
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "graphics/GraphicsDevice.h"

class GlyphAtlas {
 public:
  // Where a glyph sits: its picture's size and texture coordinates, and where its top-left
  // corner lies from the glyph's origin (pen position on the baseline, y down), in pixels.
  struct Slot {
    uint64_t key = 0;
    uint64_t lastUse = 0;  // 0: empty
    int width = 0, height = 0;
    float left = 0, top = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  // Cells of iCell pixels; the texture starts iFirstSize square and grows to iLargestSize.
  // No texture is made until the first glyph comes.
  GlyphAtlas(GraphicsDevice& device, int iCell, int iFirstSize, int iLargestSize);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The cell holding the key, marked as used now; -1 when the key is not in. iHint, a cell the
  // caller found the key in before, is checked first (no hash look-up when it still holds it).
  int Find(uint64_t key, int iHint);
  // Puts a width x height RGBA picture (top row first; clipped to the cell less a one-pixel
  // margin) in a free cell, growing the texture or dropping the least recently used glyph when
  // there is none. Returns the cell, or -1 when the device made no texture.
  int Insert(uint64_t key, const uint8_t* pRgba, int width, int height, float left, float top);
  const Slot& GetSlot(int iSlot) const { return m_Slots[static_cast<size_t>(iSlot)]; }

  // 0 before the first glyph.
  TextureHandle GetTexture() const { return m_Texture; }
  // Counts every growth (and so every drop of all glyphs).
  int GetGeneration() const { return m_iGeneration; }
  // The texture's side in pixels (0 before the first glyph) and its memory (4 bytes a pixel).
  int GetSize() const { return m_iSize; }
  size_t GetBytes() const { return static_cast<size_t>(m_iSize) * static_cast<size_t>(m_iSize) * 4; }
  // Glyphs held now, and how many cells the texture has.
  int GetGlyphCount() const { return static_cast<int>(m_Index.size()); }
  int GetCellCount() const { return static_cast<int>(m_Slots.size()); }
  // The largest picture a cell takes (the cell less its margins).
  int GetRoom() const { return m_iCell - 2; }

 private:
  // Makes the texture iSize square with every cell empty; false when the device refused.
  bool MakeTexture(int iSize);

  GraphicsDevice& m_Device;
  const int m_iCell, m_iFirstSize, m_iLargestSize;
  int m_iSize = 0;
  TextureHandle m_Texture = 0;
  int m_iGeneration = 0;
  uint64_t m_uClock = 0;
  std::vector<Slot> m_Slots;
  std::vector<int> m_FreeSlots;
  std::unordered_map<uint64_t, int> m_Index;
  std::vector<uint8_t> m_Cell;  // one cell's pixels, margins clear, reused for every upload
};
