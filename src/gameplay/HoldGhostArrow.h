// HoldGhostArrow: the glow over a target arrow while a hold of its column is held. Its level
// rises to full in a quarter of a second while held and falls as fast when not; the level picks
// the sprite's state and its opacity. Held must be set again before every update.
// Not for: the flash of a judged row (GhostArrow).
#pragma once

#include "actors/Sprite.h"

class HoldGhostArrow : public Sprite {
 public:
  // Loads "Sprites\Hold Ghost Arrow.sprite"; opaque white, zoom 1.1, not held, level 0.
  HoldGhostArrow();
  // Held for the next update only.
  void SetHeld() { m_bHeld = true; }
  // The sprite update, then the level moves by 4 x fDeltaTime (0 to 1), the state and alpha
  // (3 x level) follow it, and held is cleared.
  void Update(float fDeltaTime) override;

  // 0 dark to 1 full glow.
  float GetLevel() const { return m_fLevel; }

 private:
  bool m_bHeld = false;
  float m_fLevel = 0.0f;
};
