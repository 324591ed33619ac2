#include "actors/WheelBanner.h"

#include "graphics/TarnTexture.h"
#include "song/Song.h"

bool WheelBanner::LoadFromSong(const Song* pSong) {
  LoadFromSongPicture(*pSong, pSong->GetBannerPath(), kDefaultBannerPath, "the banner");
  const float fBannerWidth = 192, fBannerHeight = 55;
  if (m_pTexture->GetImageWidth() == m_pTexture->GetImageHeight()) {
    // Bottom-left, top-left, bottom-right, top-right.
    const float fStrip[8] = {0.22f, 0.98f, 0.02f, 0.78f, 0.98f, 0.22f, 0.78f, 0.02f};
    SetCustomTextureCoords(fStrip);
    SetWidth(fBannerWidth);
    SetHeight(fBannerHeight);
    return true;
  }
  CropToSize(192, 55);
  return true;
}

bool WheelBanner::ShowsGamePlate() const { return m_sTexturePath == kDefaultBannerPath; }
