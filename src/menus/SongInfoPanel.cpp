/*
 * Prepares a song's preview panel and draws it in layers. LoadFromSong sets up the picture, tab,
 * meters and grade parts without touching the score records; the first Draw after it looks the
 * grades up. From then on m_bAnyGrade decides whether Update and Draw go on to the strip, its
 * label and the letters.
 */
#include "menus/SongInfoPanel.h"

#include "base/Utils.h"
#include "song/ScoreBook.h"
#include "song/Song.h"

namespace {
const float kPanelWidth = 320, kPanelHeight = 120;
// The grades sit on a strip along the picture's lower edge, just above the meters; the strip is
// as wide as the tab.
const float kGradeAboveMeter = 23, kGradeZoom = 0.17f;
const float kStripWidth = 172, kStripHeight = 22, kLabelX = -64;
}  // namespace

void SongInfoPanel::LoadFromSong(Song* pSong) {
  m_pSong = pSong;
  m_bGradesLookedUp = false;
  m_bCachedPicture = IsCachedPicture(pSong->GetBackgroundPath(), kDefaultBackgroundPath);
  if (m_bCachedPicture) {
    // No texture to crop can be counted on yet, so on this path Draw does the cropping.
    WaitForCachedPicture();
  } else {
    LoadFromSongPicture(*pSong, pSong->GetBackgroundPath(), kDefaultBackgroundPath, "the background");
    CropToSize(static_cast<int>(kPanelWidth), static_cast<int>(kPanelHeight));
  }

  m_sprTab.LoadFromTexture("Textures\\song difficulty tab.png");
  int iMeters[3];
  pSong->GetMetersForGameMode(m_Selection.m_GameMode, iMeters[0], iMeters[1], iMeters[2]);
  for (int i = 0; i < 3; ++i) {
    m_textMeters[i].LoadFromFontName("Arial Bold");
    m_textMeters[i].SetZoom(0.65f);
    m_textMeters[i].SetText(iMeters[i] > 0 ? FormatString("%d", iMeters[i]) : "");
    m_sprGrades[i].LoadFromTexture("Textures\\Letters 1x7.png");
    // Each frame is one letter, picked by SetState in LookUpBestGrades; left animating, Update
    // could move it off that letter.
    m_sprGrades[i].StopAnimating();
    m_sprGrades[i].SetZoom(kGradeZoom);
    m_iBestGrades[i] = -1;
  }
  m_rectBestStrip.SetColor({0, 0, 0, 0.6f});
  m_rectBestStrip.SetZoomX(kStripWidth);
  m_rectBestStrip.SetZoomY(kStripHeight);
  m_textBest.LoadFromFontName("Arial Bold");
  m_textBest.SetText("BEST");
  m_textBest.SetZoom(0.5f);
  m_textBest.SetColor({1, 0.9f, 0.55f, 1});
  m_bAnyGrade = false;
}

void SongInfoPanel::LookUpBestGrades() {
  // Set even when nothing is found, so a song without records is not looked up again at every
  // Draw.
  m_bGradesLookedUp = true;
  Steps* pSteps[3];
  m_pSong->GetMeterStepsForGameMode(m_Selection.m_GameMode, pSteps);
  for (int i = 0; i < 3; ++i) {
    const PatternBest* pBest =
        pSteps[i] ? m_ScoreBook.FindBest(FingerprintPattern(*m_pSong, *pSteps[i])) : nullptr;
    // 0 is a real grade (AAA), so -1 stands for a missing chart or record.
    m_iBestGrades[i] = pBest ? pBest->m_iGrade : -1;
    if (pBest == nullptr) continue;
    m_sprGrades[i].SetState(static_cast<unsigned>(pBest->m_iGrade));
    m_bAnyGrade = true;
  }
}

void SongInfoPanel::Update(float fDeltaTime) {
  Sprite::Update(fDeltaTime);
  m_sprTab.Update(fDeltaTime);
  for (BitmapText& text : m_textMeters) text.Update(fDeltaTime);
  if (!m_bAnyGrade) return;
  m_rectBestStrip.Update(fDeltaTime);
  m_textBest.Update(fDeltaTime);
  for (Sprite& grade : m_sprGrades) grade.Update(fDeltaTime);
}

void SongInfoPanel::Draw() {
  if (m_bCachedPicture &&
      FollowCachedPicture(*m_pSong, m_pSong->GetBackgroundPath(), kDefaultBackgroundPath, "the background") &&
      m_pTexture != nullptr)
    CropToSize(static_cast<int>(kPanelWidth), static_cast<int>(kPanelHeight));
  // Comes before the m_bAnyGrade test below, so grades found now are drawn in this same call.
  if (!m_bGradesLookedUp && m_pSong != nullptr) LookUpBestGrades();
  m_sprTab.SetXY(GetX(), GetY() + 70);
  for (int i = 0; i < 3; ++i) {
    // Gives x offsets of -28, 9 and 46, shared by each meter and its grade.
    const float fMeterX = GetX() - 28 + 37 * static_cast<float>(i);
    m_textMeters[i].SetXY(fMeterX, GetY() + 70);
    m_sprGrades[i].SetXY(fMeterX, GetY() + 70 - kGradeAboveMeter);
  }
  Sprite::Draw();
  m_sprTab.Draw();
  for (BitmapText& text : m_textMeters) text.Draw();
  if (!m_bAnyGrade) return;
  // 47 below the panel's y; 22 high, the strip covers 36 to 58, just inside the picture's edge at
  // 60.
  const float fStripY = GetY() + 70 - kGradeAboveMeter;
  m_rectBestStrip.SetXY(GetX(), fStripY);
  m_textBest.SetXY(GetX() + kLabelX, fStripY);
  m_rectBestStrip.Draw();
  m_textBest.Draw();
  for (int i = 0; i < 3; ++i)
    if (m_iBestGrades[i] >= 0) m_sprGrades[i].Draw();
}
