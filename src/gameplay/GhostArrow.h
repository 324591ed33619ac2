// GhostArrow: the flash over a target arrow when a row with an arrow in its column is judged,
// coloured by the grade; it grows and fades out in 0.3 s. Invisible until the first flash.
// Not for: the glow of a held hold (HoldGhostArrow).
#pragma once

#include "actors/Sprite.h"
#include "gameplay/StepGrade.h"

class GhostArrow : public Sprite {
 public:
  // Loads "Sprites\Ghost Arrow.sprite"; white with alpha 0.
  GhostArrow();
  // Restarts the flash in the grade's colour; grade GRADE_PERFECT to GRADE_BAD.
  void Flash(StepGrade grade);
};
