#include "menus/SongInfoPanel.h"

#include "base/Utils.h"
#include "song/GameContext.h"
#include "song/Song.h"

namespace {
const float kPanelWidth = 320, kPanelHeight = 120;
}

void SongInfoPanel::LoadFromSong(Song* pSong) {
  LoadFromTexture(pSong->GetBackgroundPath());
  CropToSize(static_cast<int>(kPanelWidth), static_cast<int>(kPanelHeight));

  m_sprTab.LoadFromTexture("Textures\\song difficulty tab.png");
  int iMeters[3];
  pSong->GetMetersForGameMode(CONTEXT->m_GameMode, iMeters[0], iMeters[1], iMeters[2]);
  for (int i = 0; i < 3; ++i) {
    m_textMeters[i].LoadFromFontName("Arial Bold");
    m_textMeters[i].SetZoom(0.65f);
    m_textMeters[i].SetText(iMeters[i] > 0 ? FormatString("%d", iMeters[i]) : "");
  }
}

void SongInfoPanel::Update(float fDeltaTime) {
  Sprite::Update(fDeltaTime);
  m_sprTab.Update(fDeltaTime);
  for (BitmapText& text : m_textMeters) text.Update(fDeltaTime);
}

void SongInfoPanel::Draw() {
  m_sprTab.SetXY(GetX(), GetY() + 70);
  for (int i = 0; i < 3; ++i) m_textMeters[i].SetXY(GetX() - 28 + 37 * i, GetY() + 70);
  Sprite::Draw();
  m_sprTab.Draw();
  for (BitmapText& text : m_textMeters) text.Draw();
}
