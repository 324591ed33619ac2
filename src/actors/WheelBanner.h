// WheelBanner: a song's banner on the song wheel, always 192 x 55. A square banner shows a
// diagonal strip of itself, which reads upright once the wheel turns it by -45 degrees; any
// other is zoomed to cover the area and trimmed equally on the two sides that overhang.
// The song's own picture comes from the picture cache (PICTURES) when the banner is drawn, so
// a wheel of thousands of songs reads only the banners it shows; until it is ready the banner
// is its placeholder (DrawPlaceholder). A picture that cannot be shown is reported for the
// song and the default banner shown instead. Without a picture cache (tests), the picture is
// loaded at once.
// Not for: placing the banner (its owner positions it after the load).
#pragma once

#include <string>

#include "actors/Sprite.h"

class Song;

class WheelBanner : public Sprite {
 public:
  // Shows the song's banner: square, the diagonal strip at 0, 0; otherwise the covering crop,
  // centred at 96, 27.5. With a picture cache the picture is only asked for when drawn.
  // Always true.
  bool LoadFromSong(const Song* pSong);
  // The game's own plate shows (the song has no banner, or its banner could not be shown): the
  // wheel writes the song's title and artist on it.
  bool ShowsGamePlate() const;

  // Asks the picture cache for the banner ahead of its being drawn (a song just off screen).
  void Prefetch() const;
  // Whether the song's picture (or the default one in its place) shows, not the placeholder.
  bool IsPictureShown() const { return m_pTexture != nullptr; }

  // The picture when it is ready, else the placeholder; either at the banner's place.
  void Draw() override;

 private:
  // The covering crop or the diagonal strip of the picture shown.
  void FitPicture();
  // What a song shows until its picture is ready: a plain plate of the banner's size.
  void DrawPlaceholder();

  const Song* m_pSong = nullptr;
  bool m_bCached = false;  // the picture comes from the picture cache
};
