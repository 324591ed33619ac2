// SolidRect: an untextured rectangle in the actor's corner colours, for panels and highlight
// bars behind text. It is a unit square, so its zoom is its size in pixels (a zoom of 200 by 20
// draws a 200 by 20 bar); effects, tweens and the glow work as on any actor. No shadow.
// Not for: pictures (Sprite) or rectangles outside the actor tree (TarnScreen::DrawRect).
#pragma once

#include "actors/Actor.h"

class SolidRect : public Actor {
 public:
  // Draws the square in the corner colours, then the glow over it unless its alpha is 0.
  void Draw() override;
};
