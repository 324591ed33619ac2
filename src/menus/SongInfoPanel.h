// SongInfoPanel: the song wheel's preview of the current song: its background picture cropped
// to 320 x 120, the difficulty tab under it and the easy, medium and hard meters of the current
// game mode written on the tab.
// Not for: the banner (WheelBanner) or the title and tempo (the song selection screen's own).
#pragma once

#include "actors/BitmapText.h"
#include "actors/Sprite.h"

class Song;

class SongInfoPanel : public Sprite {
 public:
  // Shows the song's background path covering 320 x 120 (zoomed to cover, the overhanging
  // sides trimmed equally), loads the tab and writes each meter above 0 of CONTEXT's game mode
  // as "%d" (none stays empty). A missing picture is fatal.
  void LoadFromSong(Song* pSong);

  // The picture, the tab and the three meter texts.
  void Update(float fDeltaTime) override;
  // Places the tab at the panel's position + (0, 70) and meter i at + (-28 + 37 i, 70), then
  // draws the picture, the tab and the meters.
  void Draw() override;

  // Meter i: 0 easy, 1 medium, 2 hard.
  const BitmapText& GetMeterText(int i) const { return m_textMeters[i]; }

 private:
  Sprite m_sprTab;
  BitmapText m_textMeters[3];
};
