#include "graphics/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/RecordingDevice.h"

namespace {

// A w x h picture of one grey level, opaque.
std::vector<uint8_t> Solid(int w, int h, uint8_t level) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, level);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return rgba;
}

TEST(GlyphAtlas, GlyphsAreFoundAgainInTheirCellWithTheirPixelsAndPlace) {
  RecordingDevice device;
  GlyphAtlas atlas(device, 16, 32, 64);  // 2 x 2 cells at first
  EXPECT_EQ(atlas.GetTexture(), 0u) << "no texture before the first glyph";
  EXPECT_EQ(atlas.Find(7, -1), -1);

  const std::vector<uint8_t> pixels = Solid(5, 3, 200);
  const int slot = atlas.Insert(7, pixels.data(), 5, 3, -1.0f, -12.0f);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(atlas.Find(7, -1), slot);
  EXPECT_EQ(atlas.Find(7, slot), slot);
  EXPECT_EQ(atlas.Find(8, slot), -1) << "a hint holding another key finds nothing";
  const GlyphAtlas::Slot& s = atlas.GetSlot(slot);
  EXPECT_EQ(s.width, 5);
  EXPECT_EQ(s.height, 3);
  EXPECT_FLOAT_EQ(s.left, -1.0f);
  EXPECT_FLOAT_EQ(s.top, -12.0f);
  EXPECT_EQ(atlas.GetBytes(), 32u * 32u * 4u);

  // The pixels sit one pixel in from the cell's corner, where the coordinates point, and the
  // margin around them stays clear.
  const RecordedTexture* pTexture = device.FindTexture(atlas.GetTexture());
  ASSERT_NE(pTexture, nullptr);
  const int x0 = static_cast<int>(s.u0 * 32 + 0.5f), y0 = static_cast<int>(s.v0 * 32 + 0.5f);
  EXPECT_EQ(static_cast<int>(s.u1 * 32 + 0.5f) - x0, 5);
  EXPECT_EQ(static_cast<int>(s.v1 * 32 + 0.5f) - y0, 3);
  const auto alpha = [&](int x, int y) { return pTexture->pixels[(static_cast<size_t>(y) * 32 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(x0, y0), 255);
  EXPECT_EQ(alpha(x0 + 4, y0 + 2), 255);
  EXPECT_EQ(alpha(x0 - 1, y0), 0);
  EXPECT_EQ(alpha(x0 + 5, y0), 0);
  EXPECT_EQ(alpha(x0, y0 + 3), 0);

  // A picture larger than a cell is clipped to it, never spilling into a neighbour.
  const std::vector<uint8_t> big = Solid(40, 40, 90);
  const int bigSlot = atlas.Insert(9, big.data(), 40, 40, 0, 0);
  EXPECT_EQ(atlas.GetSlot(bigSlot).width, atlas.GetRoom());
  EXPECT_EQ(atlas.GetSlot(bigSlot).height, atlas.GetRoom());
}

TEST(GlyphAtlas, AFullAtlasGrowsThenDropsTheLeastRecentlyUsedGlyph) {
  RecordingDevice device;
  GlyphAtlas atlas(device, 16, 32, 64);
  const std::vector<uint8_t> pixels = Solid(4, 4, 255);
  for (uint64_t key = 1; key <= 4; ++key) atlas.Insert(key, pixels.data(), 4, 4, 0, 0);
  EXPECT_EQ(atlas.GetGlyphCount(), 4);
  EXPECT_EQ(atlas.GetSize(), 32);
  const int generation = atlas.GetGeneration();

  // The fifth glyph finds no cell: the texture doubles and every glyph is dropped.
  atlas.Insert(5, pixels.data(), 4, 4, 0, 0);
  EXPECT_EQ(atlas.GetSize(), 64);
  EXPECT_EQ(atlas.GetCellCount(), 16);
  EXPECT_NE(atlas.GetGeneration(), generation);
  EXPECT_EQ(atlas.Find(1, -1), -1);
  EXPECT_GE(atlas.Find(5, -1), 0);
  EXPECT_EQ(device.GetNumTextures(), 1) << "the smaller texture is gone";

  // At its largest size the least recently used glyph gives up its cell.
  int oldest = -1;
  for (uint64_t key = 10; key < 25; ++key) {
    const int slot = atlas.Insert(key, pixels.data(), 4, 4, 0, 0);
    if (key == 10) oldest = slot;
  }
  EXPECT_EQ(atlas.GetGlyphCount(), 16);
  ASSERT_GE(atlas.Find(5, -1), 0);  // 5, inserted first, is now the most recently used
  const int reused = atlas.Insert(99, pixels.data(), 4, 4, 0, 0);
  EXPECT_EQ(reused, oldest);
  EXPECT_EQ(atlas.Find(10, -1), -1);
  EXPECT_GE(atlas.Find(5, -1), 0);
  EXPECT_GE(atlas.Find(11, -1), 0);
  EXPECT_EQ(atlas.GetSize(), 64) << "never beyond the largest size";
}

TEST(GlyphAtlas, NoTextureNoGlyph) {
  RecordingDevice device;
  device.SetFailTextureCreation(true);
  GlyphAtlas atlas(device, 16, 32, 64);
  const std::vector<uint8_t> pixels = Solid(4, 4, 255);
  EXPECT_EQ(atlas.Insert(1, pixels.data(), 4, 4, 0, 0), -1);
  EXPECT_EQ(atlas.GetTexture(), 0u);
}

}  // namespace
