// Helpers shared by the menu screen tests: where a picture was drawn, and the screen on top of
// the window manager.
#pragma once

#include <string>
#include <vector>

#include "graphics/RecordingDevice.h"
#include "graphics/TarnTexture.h"
#include "graphics/TarnTextureManager.h"
#include "ui/WindowManager.h"

struct DrawnAt {
  float x, y;
};

// The centre of every strip drawn with the picture since the strips were last cleared, in
// drawing order. The picture must be loaded already (its count is left as it was).
inline std::vector<DrawnAt> WhereDrawn(const RecordingDevice& device, const std::string& sPicture) {
  const TextureHandle handle = TEXTURES->LoadTexture(sPicture)->GetD3DTexture();
  TEXTURES->UnloadTexture(sPicture);
  std::vector<DrawnAt> centres;
  for (const RecordedStrip& strip : device.GetStrips()) {
    if (strip.texture != handle) continue;
    DrawnAt centre{0, 0};
    for (const Vertex& vertex : strip.vertices) {
      centre.x += vertex.x / 4;
      centre.y += vertex.y / 4;
    }
    centres.push_back(centre);
  }
  return centres;
}

// The top window as T, or nullptr when it is something else.
template <class T>
T* TopWindowAs() {
  return dynamic_cast<T*>(WINDOWMGR->GetTopWindow());
}
