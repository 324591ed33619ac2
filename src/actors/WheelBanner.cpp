/*
 * Shows a song's banner at a fixed size, loaded at once or followed in the picture cache while
 * drawing. LoadFromSong picks the way; Draw then fits each newly shown picture, or draws a plain
 * plate while there is no texture. The song is kept as a pointer and read again later, so it must
 * outlive its use here.
 */
#include "actors/WheelBanner.h"

#include "actors/SolidRect.h"
#include "graphics/PictureCache.h"
#include "graphics/TarnTexture.h"
#include "song/Song.h"

namespace {
const float kBannerWidth = 192, kBannerHeight = 55;
const char kWhat[] = "the banner";
}  // namespace

bool WheelBanner::LoadFromSong(const Song* pSong) {
  m_pSong = pSong;
  m_bCached = IsCachedPicture(pSong->GetBannerPath(), kDefaultBannerPath);
  if (m_bCached) {
    WaitForCachedPicture();
    // Returns before FitPicture, which reads m_pTexture: there is none yet.
    return true;
  }
  LoadFromSongPicture(*pSong, pSong->GetBannerPath(), kDefaultBannerPath, kWhat);
  FitPicture();
  return true;
}

void WheelBanner::FitPicture() {
  if (m_pTexture->GetImageWidth() == m_pTexture->GetImageHeight()) {
    // Bottom-left, top-left, bottom-right, top-right.
    const float fStrip[8] = {0.22f, 0.98f, 0.02f, 0.78f, 0.98f, 0.22f, 0.78f, 0.02f};
    // The strip's long side covers 0.76 in both directions and its short side 0.2, from the
    // picture's lower left to its upper right.
    SetCustomTextureCoords(fStrip);
    SetWidth(kBannerWidth);
    SetHeight(kBannerHeight);
    return;
  }
  CropToSize(static_cast<int>(kBannerWidth), static_cast<int>(kBannerHeight));
}

void WheelBanner::Prefetch() const {
  if (m_bCached) PICTURES->Prefetch(m_pSong->GetBannerPath());
}

void WheelBanner::Draw() {
  if (m_bCached && FollowCachedPicture(*m_pSong, m_pSong->GetBannerPath(), kDefaultBannerPath, kWhat) &&
      m_pTexture != nullptr)
    FitPicture();
  if (m_pTexture == nullptr) {
    DrawPlaceholder();
    return;
  }
  Sprite::Draw();
}

void WheelBanner::DrawPlaceholder() {
  // One plate for every banner: it is placed and drawn at once.
  static SolidRect plate;
  plate.SetXY(GetX(), GetY());
  plate.SetRotation(GetRotation());
  plate.SetZoomX(kBannerWidth * GetZoomX());
  plate.SetZoomY(kBannerHeight * GetZoomY());
  // Only the alpha follows the banner's own colour, so the plate fades with it.
  plate.SetColor({0.16f, 0.2f, 0.32f, m_colorDiffuse[0].a});
  plate.Draw();
}

bool WheelBanner::ShowsGamePlate() const { return m_sTexturePath == kDefaultBannerPath; }
