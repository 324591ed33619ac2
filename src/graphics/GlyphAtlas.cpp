/*
 * Hands out the cells of one square texture to glyph pictures. Callers need to try Find before
 * Insert, which does not check whether the key is already held. Both stamp the cell from one
 * rising clock, and the lowest stamp decides which glyph is replaced. A cell number therefore
 * holds good only until a later Insert reuses the cell or grows the texture.
 */
#include "graphics/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

// A cell is at least 4 pixels wide, leaving a room of 2 inside its margins, and the first texture
// holds at least one cell.
GlyphAtlas::GlyphAtlas(GraphicsDevice& device, int iCell, int iFirstSize, int iLargestSize)
    : m_Device(device),
      m_iCell(std::max(iCell, 4)),
      m_iFirstSize(std::max(iFirstSize, m_iCell)),
      m_iLargestSize(std::max(iLargestSize, m_iFirstSize)) {}

GlyphAtlas::~GlyphAtlas() {
  if (m_Texture != 0) m_Device.DestroyTexture(m_Texture);
}

bool GlyphAtlas::MakeTexture(int iSize) {
  // The new texture is made before the old one goes: the device draws what it has batched
  // with the old one first.
  const TextureHandle texture = m_Device.CreateTexture(iSize, iSize, nullptr);
  // Nothing has changed yet, so after a refusal the old texture and its glyphs stay usable.
  if (texture == 0) return false;
  if (m_Texture != 0) m_Device.DestroyTexture(m_Texture);
  m_Texture = texture;
  m_iSize = iSize;
  ++m_iGeneration;
  const int iPerRow = iSize / m_iCell;
  m_Slots.assign(static_cast<size_t>(iPerRow) * static_cast<size_t>(iPerRow), Slot());
  m_FreeSlots.clear();
  // Pushed from the highest down, so that cells are taken from 0 upwards.
  for (int i = static_cast<int>(m_Slots.size()) - 1; i >= 0; --i) m_FreeSlots.push_back(i);
  m_Index.clear();
  return true;
}

int GlyphAtlas::Find(uint64_t key, int iHint) {
  if (iHint >= 0 && iHint < static_cast<int>(m_Slots.size())) {
    Slot& slot = m_Slots[static_cast<size_t>(iHint)];
    if (slot.lastUse != 0 && slot.key == key) {
      slot.lastUse = ++m_uClock;
      return iHint;
    }
  }
  const auto found = m_Index.find(key);
  if (found == m_Index.end()) return -1;
  m_Slots[static_cast<size_t>(found->second)].lastUse = ++m_uClock;
  return found->second;
}

int GlyphAtlas::Insert(uint64_t key, const uint8_t* pRgba, int width, int height, float left, float top) {
  if (m_Texture == 0 && !MakeTexture(m_iFirstSize)) return -1;
  // A refused growth is not fatal here: no cell is free then, and the oldest glyph is replaced
  // instead.
  if (m_FreeSlots.empty() && m_iSize < m_iLargestSize) MakeTexture(std::min(m_iSize * 2, m_iLargestSize));
  int iSlot;
  if (!m_FreeSlots.empty()) {
    iSlot = m_FreeSlots.back();
    m_FreeSlots.pop_back();
  } else {
    const auto oldest = std::min_element(m_Slots.begin(), m_Slots.end(),
                                         [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    iSlot = static_cast<int>(oldest - m_Slots.begin());
    m_Index.erase(oldest->key);
  }

  const int iRoom = GetRoom();
  width = std::clamp(width, 0, iRoom);
  height = std::clamp(height, 0, iRoom);
  // Clearing the whole cell wipes the previous glyph and keeps the margin transparent, so linear
  // filtering picks up no neighbour.
  m_Cell.assign(static_cast<size_t>(m_iCell) * static_cast<size_t>(m_iCell) * 4, 0);
  for (int y = 0; y < height; ++y)
    std::memcpy(&m_Cell[(static_cast<size_t>(y + 1) * m_iCell + 1) * 4], pRgba + static_cast<size_t>(y) * 4 * width,
                static_cast<size_t>(width) * 4);
  const int iPerRow = m_iSize / m_iCell;
  // With 32-pixel cells in a 256-pixel texture, 8 fit in a row, so cell 10 lies at x 64, y 32, and
  // its u0 is 65 / 256.
  const int x = (iSlot % iPerRow) * m_iCell, y = (iSlot / iPerRow) * m_iCell;
  m_Device.UpdateTexture(m_Texture, x, y, m_iCell, m_iCell, m_Cell.data(), m_iCell, PIXELS_RGBA8);

  Slot& slot = m_Slots[static_cast<size_t>(iSlot)];
  slot.key = key;
  slot.lastUse = ++m_uClock;
  slot.width = width;
  slot.height = height;
  slot.left = left;
  slot.top = top;
  const float fSize = static_cast<float>(m_iSize);
  slot.u0 = static_cast<float>(x + 1) / fSize;
  slot.v0 = static_cast<float>(y + 1) / fSize;
  slot.u1 = static_cast<float>(x + 1 + width) / fSize;
  slot.v1 = static_cast<float>(y + 1 + height) / fSize;
  m_Index[key] = iSlot;
  return iSlot;
}
