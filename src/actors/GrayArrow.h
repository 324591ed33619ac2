// GrayArrow: a target arrow on the target line, plain or lit (for the first quarter of every
// beat), which bumps when its column is pressed.
// Not for: the scrolling arrows (ColorArrow) or the flashes over it (GhostArrow).
#pragma once

#include "actors/Sprite.h"

class GrayArrow : public Sprite {
 public:
  // Loads the plain and lit target picture; it does not animate by itself.
  GrayArrow();
  // Lit while the remainder of the beat by 1 (negative for a negative beat) is below 0.25, so
  // also all through the lead-in.
  virtual void SetBeat(float fSongBeat);
  // Shrinks to half size and grows back in 0.3 s.
  void Step();
};
