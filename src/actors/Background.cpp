#include "actors/Background.h"

#include <vector>

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/PictureCache.h"
#include "graphics/TarnTexture.h"
#include "platform/FileSystem.h"
#include "song/Song.h"

namespace {

const char kVisualizationFolder[] = "Visualizations\\";

// The files of the folder that can be shown: pictures and movies, by their extension.
// Anything else (a text file, a subfolder) would end the game when loaded.
std::vector<std::string> ShowableFiles(const std::string& sFolder) {
  static const char* const kPictures[] = {"png", "jpg", "jpeg", "bmp"};
  std::vector<std::string> names;
  for (const DirectoryEntry& entry : ReadDirectory(TranslatePath(sFolder))) {
    if (entry.bIsDirectory) continue;
    const size_t dot = entry.name.rfind('.');
    if (dot == std::string::npos) continue;
    const std::string sExtension = LowerCase(entry.name.substr(dot + 1));
    bool bShowable = IsMovieFileName(entry.name);
    for (const char* pExtension : kPictures) bShowable = bShowable || sExtension == pExtension;
    if (bShowable) names.push_back(entry.name);
  }
  return names;
}

}  // namespace

bool Background::ShowFullScreen(Sprite& sprite, const Song& song, const std::string& sPath) {
  const bool bShown = sprite.LoadFromSongPicture(song, sPath, kDefaultBackgroundPath, "the background");
  if (bShown && IsMovieFileName(sPath))
    sprite.StretchToRect({0, 480, 640, 0});
  else
    sprite.StretchToRect({0, 0, 640, 480});
  sprite.SetColor({0.8f, 0.8f, 0.8f, 1.0f});
  return bShown;
}

void Background::LoadFromSong(const Song* pSong, bool bRandomVis) {
  const std::string sPath = LowerCase(pSong->GetBackgroundPath());
  m_sLoadedPath[0] = sPath;
  // Read already while the steps were chosen: taken over from the picture cache.
  m_pOwnPicture = IsCachedPicture(pSong->GetBackgroundPath(), kDefaultBackgroundPath)
                      ? PICTURES->Take(pSong->GetBackgroundPath())
                      : nullptr;
  bool bMovie = false;
  if (m_pOwnPicture != nullptr) {
    ResetAndRelease();
    ShowBorrowedTexture(m_pOwnPicture.get());
    StretchToRect({0, 0, 640, 480});
    SetColor({0.8f, 0.8f, 0.8f, 1.0f});
  } else {
    bMovie = ShowFullScreen(*this, *pSong, sPath) && IsMovieFileName(sPath);
  }
  // A song with background changes brings its own pictures: no visualization hides them.
  bool bChanges = false;
  for (const std::vector<BackgroundChange>& changes : pSong->m_BackgroundChanges) bChanges = bChanges || !changes.empty();
  if (bMovie || bChanges || !bRandomVis) return;

  const std::vector<std::string> names = ShowableFiles(kVisualizationFolder);
  if (names.empty()) return;
  const std::string& sName = names[static_cast<size_t>(RandomValue()) % names.size()];
  m_sprVisualization.LoadFromTexture(kVisualizationFolder + sName);
  m_sprVisualization.StretchToRect({0, 480, 640, 0});
  m_bShowingVisualization = true;
}

void Background::SetSongBeat(const Song& song, float fBeat) {
  for (int iLayer = 0; iLayer < NUM_BACKGROUND_LAYERS; ++iLayer) {
    const std::vector<BackgroundChange>& changes = song.m_BackgroundChanges[iLayer];
    int iChange = -1;  // the last change at or before the beat
    while (iChange + 1 < static_cast<int>(changes.size()) && changes[static_cast<size_t>(iChange + 1)].fStartBeat <= fBeat)
      ++iChange;
    if (iChange != m_iShownChange[iLayer]) ShowChange(song, iLayer, iChange);
  }
}

// Layer 0 without a change shows the song's background again; a reloaded layer 0 keeps the
// colour gameplay gave it (dimmed on failure).
void Background::ShowChange(const Song& song, int iLayer, int iChange) {
  m_iShownChange[iLayer] = iChange;
  const BackgroundChange* pChange =
      iChange >= 0 ? &song.m_BackgroundChanges[iLayer][static_cast<size_t>(iChange)] : nullptr;
  const std::string sPath = pChange != nullptr ? pChange->sPath : iLayer == 0 ? song.GetBackgroundPath() : "";
  const float fBeat = pChange != nullptr ? pChange->fStartBeat : 0.0f;
  DiagnosticTrace::Write("background %d %.3f %s", iLayer, static_cast<double>(fBeat), sPath.empty() ? "-" : sPath.c_str());
  m_bLayerShown[iLayer] = !sPath.empty();
  if (sPath.empty()) return;
  const std::string sLoad = LowerCase(sPath);
  if (sLoad == m_sLoadedPath[iLayer]) return;  // already on the screen (a movie plays on)
  m_sLoadedPath[iLayer] = sLoad;
  Sprite& sprite = iLayer == 0 ? static_cast<Sprite&>(*this) : m_sprOverlay;
  const ColorRGBA color = sprite.GetColor();
  ShowFullScreen(sprite, song, sLoad);
  if (iLayer == 0) SetColor(color);
}

void Background::Update(float fDeltaTime) {
  Sprite::Update(fDeltaTime);
  if (m_bLayerShown[1]) m_sprOverlay.Update(fDeltaTime);
  m_sprVisualization.Update(fDeltaTime);
}

void Background::Draw() {
  if (m_bLayerShown[0]) Sprite::Draw();
  if (m_bLayerShown[1]) m_sprOverlay.Draw();
  m_sprVisualization.Draw();
}
