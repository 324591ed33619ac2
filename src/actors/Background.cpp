/*
 * Loading decides by file name whether the song's background is a movie, and only a still picture
 * can get a second sprite in front of it. Update and Draw then run the base sprite first and the
 * visualization second, which puts the visualization on top.
 */
#include "actors/Background.h"

#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

const char kVisualizationFolder[] = "Visualizations\\";

bool EndsWith(const std::string& text, const char* ending) {
  const std::string tail(ending);
  // The size test must come first, because the subtraction would wrap around for a text shorter
  // than the ending.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void Background::LoadFromSong(const Song* pSong, bool bRandomVis) {
  const std::string sPath = LowerCase(pSong->GetBackgroundPath());
  const bool bMovie = EndsWith(sPath, "avi") || EndsWith(sPath, "mpg") || EndsWith(sPath, "mpeg");
  LoadFromTexture(sPath);
  if (bMovie)
    StretchToRect({0, 480, 640, 0});
  else
    StretchToRect({0, 0, 640, 480});
  SetColor({0.8f, 0.8f, 0.8f, 1.0f});
  if (bMovie || !bRandomVis) return;

  std::vector<std::string> names;
  ListDirectory(std::string(kVisualizationFolder) + "*.*", names, false);
  // An empty list must stop here, since the modulo below would divide by zero.
  if (names.empty()) return;
  const std::string& sName = names[static_cast<size_t>(RandomValue()) % names.size()];
  m_sprVisualization.LoadFromTexture(kVisualizationFolder + sName);
  m_sprVisualization.StretchToRect({0, 480, 640, 0});
  m_bShowingVisualization = true;
}

void Background::Update(float fDeltaTime) {
  Sprite::Update(fDeltaTime);
  m_sprVisualization.Update(fDeltaTime);
}

void Background::Draw() {
  Sprite::Draw();
  m_sprVisualization.Draw();
}
