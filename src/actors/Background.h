// Background: a song's background picture or movie over the whole 640 x 480 screen during
// gameplay, darkened to 80 % grey. Movies are shown flipped (their frames arrive bottom row
// first); over a still picture, when the "RandomVis" setting is on, a movie or picture picked
// at random from "Visualizations\" plays in front of it.
// Not for: menu backgrounds (plain sprites) or the banner (WheelBanner).
#pragma once

#include <memory>

#include "actors/Sprite.h"
#include "graphics/TarnTexture.h"

class Song;

class Background : public Sprite {
 public:
  // Shows the song's background path (lower-cased): a name ending in "avi", "mpg" or "mpeg" as
  // a flipped movie, any other as an unflipped picture, full screen, tinted (0.8, 0.8, 0.8, 1).
  // Over a picture, with bRandomVis (the "RandomVis" setting) on: the pictures and movies of
  // "Visualizations\" (by extension; other files and subfolders are passed over) are the
  // candidates, and candidate RandomValue() modulo their count is loaded full screen and flipped;
  // no candidate, no visualization. A picture the picture cache has ready (asked for while the
  // steps were chosen) is taken over from it rather than read again.
  void LoadFromSong(const Song* pSong, bool bRandomVis);

  // The background's update, then the visualization's.
  void Update(float fDeltaTime) override;
  // The background, then the visualization over it (nothing when none was loaded).
  void Draw() override;

  // True once a visualization has been loaded.
  bool IsShowingVisualization() const { return m_bShowingVisualization; }
  const Sprite& GetVisualization() const { return m_sprVisualization; }

 private:
  std::unique_ptr<TarnTexture> m_pOwnPicture;  // taken over from the picture cache
  Sprite m_sprVisualization;
  bool m_bShowingVisualization = false;
};
