// SongInfoPanel: the song wheel's preview of the current song: its background picture cropped
// to 320 x 120, the difficulty tab under it and the easy, medium and hard meters of the current
// game mode written on the tab and, on a dark strip above the tab labelled "BEST", the best
// letter grade of each meter's pattern in the score records.
// Not for: the banner (WheelBanner) or the title and tempo (the song selection screen's own).
#pragma once

#include "actors/BitmapText.h"
#include "actors/SolidRect.h"
#include "actors/Sprite.h"
#include "song/ScoreBook.h"
#include "state/Selection.h"

class Song;

class SongInfoPanel : public Sprite {
 public:
  // The meters of the selection's game mode, the grades of these score records.
  SongInfoPanel(const Selection& selection, const ScoreBook& scores) : m_Selection(selection), m_ScoreBook(scores) {}

  // Shows the song's background path covering 320 x 120 (zoomed to cover, the overhanging
  // sides trimmed equally), loads the tab and writes each meter above 0 of the game mode
  // as "%d" (none stays empty). With a picture cache the picture shows once it is ready
  // (nothing before); without one it is loaded at once.
  void LoadFromSong(Song* pSong);

  // The picture, the tab and the three meter texts.
  void Update(float fDeltaTime) override;
  // Places the tab at the panel's position + (0, 70) and meter i at + (-28 + 37 i, 70), then
  // draws the picture, the tab and the meters; with any grade, the strip, its label and the
  // grades over the meters. The grades are looked up in the score records the first time
  // the panel is drawn (the wheel builds a panel for every song but draws only the current one).
  void Draw() override;

  // Meter i: 0 easy, 1 medium, 2 hard.
  const BitmapText& GetMeterText(int i) const { return m_textMeters[i]; }
  // Meter i's best letter grade (0 AAA to 6 E), or -1 without records or before the first Draw.
  int GetBestGrade(int i) const { return m_iBestGrades[i]; }

 private:
  void LookUpBestGrades();

  const Selection& m_Selection;
  const ScoreBook& m_ScoreBook;

  Song* m_pSong = nullptr;
  Sprite m_sprTab;
  BitmapText m_textMeters[3];
  SolidRect m_rectBestStrip;
  BitmapText m_textBest;
  Sprite m_sprGrades[3];
  int m_iBestGrades[3] = {-1, -1, -1};
  bool m_bAnyGrade = false;
  bool m_bGradesLookedUp = false;
  bool m_bCachedPicture = false;  // the background comes from the picture cache when drawn
};
