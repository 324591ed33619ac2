// DrawnText: reads back the text a BitmapText or SpriteSequence drew on the recording device,
// from the frames of its glyph picture, for the gameplay screen tests.
// Not for: anything but pictures whose frames are one glyph each.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "graphics/RecordingDevice.h"
#include "graphics/TarnTexture.h"
#include "graphics/TarnTextureManager.h"

// The strips drawn with the picture (cols x rows frames) whose centres lie in the box, left to
// right, as characters: frame k is characters[k], or the byte k when characters is empty.
inline std::string DrawnText(const RecordingDevice& device, const char* sTexture, int iCols, int iRows, float fLeft,
                             float fTop, float fRight, float fBottom, const std::string& characters = "") {
  TarnTexture* pTexture = TEXTURES->LoadTexture(sTexture);
  const TextureHandle handle = pTexture->GetD3DTexture();
  TEXTURES->UnloadTexture(sTexture);
  std::vector<std::pair<float, char>> glyphs;
  for (const RecordedStrip& strip : device.GetStrips()) {
    if (strip.texture != handle || strip.stageMode != STAGE_MODULATE) continue;
    float x = 0, y = 0, u = 1, v = 1;
    for (const Vertex& vertex : strip.vertices) {
      x += vertex.x / 4;
      y += vertex.y / 4;
      u = std::min(u, vertex.u);
      v = std::min(v, vertex.v);
    }
    if (x < fLeft || x > fRight || y < fTop || y > fBottom) continue;
    const long frame = std::lround(v * static_cast<float>(iRows)) * iCols + std::lround(u * static_cast<float>(iCols));
    glyphs.push_back({x, characters.empty() ? static_cast<char>(frame) : characters[static_cast<size_t>(frame)]});
  }
  std::sort(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& glyph : glyphs) text += glyph.second;
  return text;
}
