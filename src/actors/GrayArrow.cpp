/*
 * Picks the frame from the beat's fraction and answers a press with a zoom tween.
 */
#include "actors/GrayArrow.h"

#include <cmath>

GrayArrow::GrayArrow() {
  LoadFromTexture("Textures\\Gray Arrow 1x2.png");
  StopAnimating();
}

void GrayArrow::SetBeat(float fSongBeat) { SetState(std::fmod(fSongBeat, 1.0f) < 0.25f ? 1 : 0); }

void GrayArrow::Step() {
  // Set before StartTween so that the tween starts from half size.
  SetZoom(0.5f);
  StartTween(0.3f, TweenLinear);
  SetTargetZoom(1.0f);
}
