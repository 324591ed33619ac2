#include "actors/Background.h"

#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

const char kVisualizationFolder[] = "Visualizations\\";

bool EndsWith(const std::string& text, const char* ending) {
  const std::string tail(ending);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The files of the folder that can be shown: pictures and movies, by their extension.
// Anything else (a text file, a subfolder) would end the game when loaded.
std::vector<std::string> ShowableFiles(const std::string& sFolder) {
  static const char* const kExtensions[] = {"png", "jpg", "jpeg", "bmp", "avi", "mpg", "mpeg"};
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : ReadDirectory(TranslatePath(sFolder))) {
    if (entry.bIsDirectory) continue;
    const size_t dot = entry.name.rfind('.');
    if (dot == std::string::npos) continue;
    const std::string sExtension = LowerCase(entry.name.substr(dot + 1));
    for (const char* pExtension : kExtensions)
      if (sExtension == pExtension) names.push_back(entry.name);
  }
  return names;
}

}  // namespace

void Background::LoadFromSong(const Song* pSong, bool bRandomVis) {
  std::string sPath = LowerCase(pSong->GetBackgroundPath());
  if (!LoadFromSongPicture(*pSong, sPath, kDefaultBackgroundPath, "the background")) sPath = kDefaultBackgroundPath;
  const bool bMovie = EndsWith(sPath, "avi") || EndsWith(sPath, "mpg") || EndsWith(sPath, "mpeg");
  if (bMovie)
    StretchToRect({0, 480, 640, 0});
  else
    StretchToRect({0, 0, 640, 480});
  SetColor({0.8f, 0.8f, 0.8f, 1.0f});
  if (bMovie || !bRandomVis) return;

  const std::vector<std::string> names = ShowableFiles(kVisualizationFolder);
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
