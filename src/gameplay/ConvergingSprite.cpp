/*
 * Draws one sprite three times, spread by an amount that Update moves between 1 and 0 until the
 * entering or leaving state reaches its end.
 */
#include "gameplay/ConvergingSprite.h"

void ConvergingSprite::Update(float fDeltaTime) {
  switch (m_State) {
    case STATE_ENTERING:
      m_fAmount -= 2 * fDeltaTime;
      if (m_fAmount <= 0) {
        m_fAmount = 0;
        m_State = STATE_SHOWN;
      }
      break;
    case STATE_LEAVING:
      m_fAmount += 2 * fDeltaTime;
      if (m_fAmount >= 1) {
        m_fAmount = 1;
        m_State = STATE_HIDDEN;
      }
      break;
    case STATE_SHOWN:
    case STATE_HIDDEN: break;
  }
}

void ConvergingSprite::Draw() {
  if (m_State == STATE_HIDDEN) return;
  const float a = m_fAmount;
  const float fX = GetX(), fY = GetY();
  SetColor({1, 1, 1, 0.5f - 0.5f * a});
  SetXY(fX - 60 * a, fY + 30 * a);
  Sprite::Draw();
  SetXY(fX + 60 * a, fY - 30 * a);
  Sprite::Draw();
  // Puts the sprite back on its own position, for the third copy and because the next Draw reads
  // its centre from there.
  SetXY(fX, fY);
  Sprite::Draw();
}

void ConvergingSprite::StartEntering() {
  m_fAmount = 1;
  m_State = STATE_ENTERING;
}

void ConvergingSprite::StartLeaving() {
  m_fAmount = 0;
  m_State = STATE_LEAVING;
}
