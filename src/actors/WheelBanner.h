// WheelBanner: a song's banner on the song wheel, always 192 x 55. A square banner shows a
// diagonal strip of itself, which reads upright once the wheel turns it by -45 degrees; any
// other is zoomed to cover the area and trimmed equally on the two sides that overhang.
// Not for: placing the banner (its owner positions it after the load).
#pragma once

#include "actors/Sprite.h"

class Song;

class WheelBanner : public Sprite {
 public:
  // Shows the song's banner path (a missing file is fatal): square, the diagonal strip at 0, 0;
  // otherwise the covering crop, centred at 96, 27.5. Always true.
  bool LoadFromSong(const Song* pSong);
  // The game's own plate shows (the song has no banner, or its banner could not be shown): the
  // wheel writes the song's title and artist on it.
  bool ShowsGamePlate() const;
};
