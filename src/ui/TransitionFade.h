// TransitionFade: the plainest transition, a rectangle over the whole screen in the
// transition's colour that fades in while closing and out while opening. Every channel of the
// colour, alpha and colour alike, is multiplied by the covered fraction, so a white fade
// passes through grey; with the default black it is black of growing alpha.
// Not for: wipes with a direction (the direction makes no difference to a fade).
#pragma once

#include "ui/Transition.h"

class TransitionFade : public Transition {
 public:
  // Opened: alpha 0; closed: the colour itself; otherwise the colour x the covered fraction.
  void Draw() override;
};
