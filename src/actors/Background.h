// Background: a song's background picture or movie over the whole 640 x 480 screen during
// gameplay, darkened to 80 % grey. Movies are shown flipped (their frames arrive bottom row
// first); over a still picture, when the "RandomVis" setting is on, a movie or picture picked
// at random from "Visualizations\" plays in front of it. The song's background changes
// (#BGCHANGES, #BGCHANGES2) replace it, or lay a second picture over it, from their beats on.
// Not for: menu backgrounds (plain sprites) or the banner (WheelBanner).
#pragma once

#include <memory>
#include <string>

#include "actors/Sprite.h"
#include "graphics/TarnTexture.h"

class Song;

class Background : public Sprite {
 public:
  // Shows the song's background path (lower-cased): a movie (IsMovieFileName) as a flipped
  // movie, any other as an unflipped picture, full screen, tinted (0.8, 0.8, 0.8, 1).
  // Over a picture of a song without background changes, with bRandomVis (the "RandomVis"
  // setting) on: the pictures and movies of
  // "Visualizations\" (by extension; other files and subfolders are passed over) are the
  // candidates, and candidate RandomValue() modulo their count is loaded full screen and flipped;
  // no candidate, no visualization. A picture the picture cache has ready (asked for while the
  // steps were chosen) is taken over from it rather than read again.
  void LoadFromSong(const Song* pSong, bool bRandomVis);

  // Shows what the song's background changes give at the song beat: on layer 0 the last change
  // at or before the beat in place of the song's background (nothing for a change to nothing),
  // on layer 1 the last one over it (nothing before its first change). Each change taken is
  // loaded then, as the song's background is (a file that cannot be shown is reported and the
  // default background shown), and traced ("background <layer> <beat> <path or ->"). A beat
  // before the last change taken goes back to what was shown at that beat.
  void SetSongBeat(const Song& song, float fBeat);
  // The change each layer shows now (-1: none; layer 0 then shows the song's background).
  int GetShownChange(int iLayer) const { return m_iShownChange[iLayer]; }
  // Whether the layer draws anything now.
  bool IsLayerShown(int iLayer) const { return m_bLayerShown[iLayer]; }
  const Sprite& GetOverlay() const { return m_sprOverlay; }

  // The background's update, then the overlay's and the visualization's.
  void Update(float fDeltaTime) override;
  // The background, the second layer and then the visualization over them (each only when
  // shown or loaded).
  void Draw() override;

  // True once a visualization has been loaded.
  bool IsShowingVisualization() const { return m_bShowingVisualization; }
  const Sprite& GetVisualization() const { return m_sprVisualization; }

 private:
  // Loads the picture or movie into the sprite as LoadFromSongPicture does, over the whole
  // screen (movies flipped); false when the default was shown instead.
  static bool ShowFullScreen(Sprite& sprite, const Song& song, const std::string& sPath);
  void ShowChange(const Song& song, int iLayer, int iChange);

  Sprite m_sprOverlay;
  int m_iShownChange[2] = {-1, -1};
  bool m_bLayerShown[2] = {true, false};
  std::string m_sLoadedPath[2];  // what each layer's sprite has loaded (lower-cased)
  std::unique_ptr<TarnTexture> m_pOwnPicture;  // taken over from the picture cache
  Sprite m_sprVisualization;
  bool m_bShowingVisualization = false;
};
