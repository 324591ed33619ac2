// ConvergingSprite: the big words of the gameplay screen (READY, HERE WE GO!, CLEARED, FAILED).
// Entering, two half-transparent copies slide in from the lower left and the upper right and
// meet over a third in 0.5 s; leaving, they slide apart and fade out in 0.5 s; hidden, nothing
// is drawn. A new one is hidden.
// Not for: animated, tweened or effect-driven sprites (its update replaces the sprite's).
#pragma once

#include "actors/Sprite.h"

class ConvergingSprite : public Sprite {
 public:
  enum State { STATE_SHOWN = 0, STATE_ENTERING = 1, STATE_HIDDEN = 2, STATE_LEAVING = 3 };

  // Amount 1 (apart), hidden.
  ConvergingSprite() = default;

  // Entering: the amount falls by 2 a second to 0, then shown; leaving: it rises by 2 a second
  // to 1, then hidden; no animation, tween or effect runs.
  void Update(float fDeltaTime) override;
  // Nothing while hidden; otherwise three copies, each with alpha 0.5 - 0.5 x amount, at
  // (x - 60 amount, y + 30 amount), (x + 60 amount, y - 30 amount) and (x, y).
  void Draw() override;

  // From apart (amount 1) to together.
  void StartEntering();
  // From together (amount 0) to apart.
  void StartLeaving();

  State GetState() const { return m_State; }
  // 0 together, 1 apart.
  float GetAmount() const { return m_fAmount; }

 private:
  float m_fAmount = 1.0f;
  State m_State = STATE_HIDDEN;
};
