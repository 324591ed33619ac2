// TransitionStarburst: white rays ("Textures\Starburst.png") that spin and zoom over the
// screen while it fades through white: closing, the rays grow from nothing and the white rises
// over the second half; opening, they shrink away while the white falls over the first half.
// Started with OpenBurst and CloseBurst (the plain openings and closings fade the white the
// same way but leave the rays where they are).
// Not for: covering in black (the closed picture is all white).
#pragma once

#include "actors/Sprite.h"
#include "ui/Transition.h"

class TransitionStarburst : public Transition {
 public:
  // Loads the rays, centred at 320, 240, zoom 0.01, white with alpha 0; a missing picture is fatal.
  TransitionStarburst();

  // The base update, then the rays' own (their tween).
  void Update(float fDeltaTime);
  // While opening or closing the rays, then white over the whole screen with alpha 0 opened,
  // 1 closed, max(0, 2 x progress - 1) closing and max(0, 1 - 2 x progress) opening.
  void Draw() override;

  // Opens wiping right with message 0: the rays jump to zoom 10, rotation 4, opaque, and tween
  // linearly over the duration to zoom 0, rotation 0, alpha 0.
  void OpenBurst();
  // Closes wiping right with message 0 (the close-right sound plays if on): the rays start at
  // zoom 0, rotation 0, alpha 0 and tween linearly to zoom 10, rotation 4, opaque.
  void CloseBurst();

 private:
  Sprite m_sprBurst;
};
