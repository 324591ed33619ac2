/*
 * Keeps a sprite at alpha 0 until Flash gives it the grade's colour at zoom 1.2, from where the
 * sprite's own tween takes it to zoom 2.5 and alpha 0.
 */
#include "gameplay/GhostArrow.h"

namespace {

// Flash colours of GRADE_PERFECT to GRADE_BAD.
const ColorRGBA FLASH_COLORS[] = {
    {1, 1, 0.3f, 1},
    {0, 1, 0.4f, 1},
    {0.3f, 0.8f, 1, 1},
    {0.8f, 0, 0.6f, 1},
};

}  // namespace

GhostArrow::GhostArrow() {
  LoadFromSpriteFile("Sprites\\Ghost Arrow.sprite");
  SetColor({1, 1, 1, 0});
}

void GhostArrow::Flash(StepGrade grade) {
  const ColorRGBA color = FLASH_COLORS[grade - GRADE_PERFECT];
  SetColor(color);
  SetState(0);
  SetZoom(1.2f);
  StartTween(0.3f, TweenLinear);
  SetTargetZoom(2.5f);
  SetTargetColor({color.r, color.g, color.b, 0});
}
