// TransitionLogoDots: a soft-edged black band, 320 pixels wide, that sweeps across the screen
// with solid black behind it, and the game logo ("Textures\Logo dots.png") fading in over the
// last third of a closing and out over the first third of an opening. Wiping right sweeps from
// the left edge, wiping left from the right. A frame longer than 0.2 s (a stall while the next
// screen loads) counts as 0.02 s, so the band never jumps. The closed picture is the start of
// a rightward sweep, black to the right of a band at the left edge.
// Not for: screens that need the whole screen covered while closed (use a fade).
#pragma once

#include "actors/Sprite.h"
#include "ui/Transition.h"

class TransitionLogoDots : public Transition {
 public:
  // Loads the logo, centred at 320, 240; a missing picture is fatal.
  TransitionLogoDots();

  // The base update, with a fDeltaTime above 0.2 s replaced by 0.02 s.
  void Update(float fDeltaTime);
  // Nothing when opened; otherwise the black side, the band and the logo.
  void Draw() override;

 private:
  Sprite m_sprLogo;
};
