#include "actors/WheelBanner.h"

#include "graphics/TarnTexture.h"
#include "song/Song.h"

bool WheelBanner::LoadFromSong(const Song* pSong) {
  LoadFromTexture(pSong->GetBannerPath());
  const float fBannerWidth = 192, fBannerHeight = 55;
  if (m_pTexture->GetImageWidth() == m_pTexture->GetImageHeight()) {
    // Bottom-left, top-left, bottom-right, top-right.
    const float fStrip[8] = {0.22f, 0.98f, 0.02f, 0.78f, 0.98f, 0.22f, 0.78f, 0.02f};
    SetCustomTextureCoords(fStrip);
    SetWidth(fBannerWidth);
    SetHeight(fBannerHeight);
    return true;
  }
  ScaleToRect({0, 0, 192, 55}, 1);
  const float fScaledWidth = GetScaledWidth(), fScaledHeight = GetScaledHeight();
  if (fScaledWidth > fBannerWidth) {
    const float b = (fScaledWidth - fBannerWidth) / fScaledWidth / 2;
    SetCustomTextureRect(b, 0, 1 - b, 1);
  } else {
    const float b = (fScaledHeight - fBannerHeight) / fScaledHeight / 2;
    SetCustomTextureRect(0, b, 1, 1 - b);
  }
  SetWidth(fBannerWidth);
  SetHeight(fBannerHeight);
  SetZoom(1);
  return true;
}
