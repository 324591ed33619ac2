/*
 * Eases a level towards 1 or 0 and turns it into the sprite's state and alpha on each update.
 */
#include "gameplay/HoldGhostArrow.h"

#include <algorithm>

HoldGhostArrow::HoldGhostArrow() {
  LoadFromSpriteFile("Sprites\\Hold Ghost Arrow.sprite");
  SetColor({1, 1, 1, 1});
  SetZoom(1.1f);
}

void HoldGhostArrow::Update(float fDeltaTime) {
  Sprite::Update(fDeltaTime);
  if (m_bHeld)
    m_fLevel = std::min(m_fLevel + 4 * fDeltaTime, 1.0f);
  else
    m_fLevel = std::max(m_fLevel - 4 * fDeltaTime, 0.0f);
  const float fNumStates = static_cast<float>(GetNumStates());
  // A level of 1 would select one state past the last, hence the cap.
  SetState(static_cast<unsigned>(std::min(fNumStates * m_fLevel, fNumStates - 1)));
  SetColor({1, 1, 1, 3 * m_fLevel});
  m_bHeld = false;
}
