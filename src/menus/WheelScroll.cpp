/*
 * Turns the time a button has been held into whole songs to move: Update takes the running total
 * from MovesAfter and returns only the part not yet handed out, so uneven frames lose nothing.
 */
#include "menus/WheelScroll.h"

#include <algorithm>
#include <cmath>

int WheelScroll::Press(int iDirection, float fNow) {
  m_iDirection = iDirection < 0 ? -1 : 1;
  m_fPressedAt = fNow;
  m_iMovesMade = 0;
  return m_iDirection;
}

int WheelScroll::Update(float fNow) {
  if (m_iDirection == 0) return 0;
  const int iDue = static_cast<int>(std::floor(MovesAfter(fNow - m_fPressedAt)));
  const int iMoves = std::max(0, iDue - m_iMovesMade);
  m_iMovesMade += iMoves;
  return iMoves * m_iDirection;
}

float WheelScroll::MovesAfter(float fHeld) {
  const float t = fHeld - kDelay;
  if (t <= 0) return 0;
  // The rate rises linearly over the ramp, then stays at the top: the area under it.
  const float fRamp = std::min(t, kRampSeconds);
  const float fSlope = (kTopRate - kStartRate) / kRampSeconds;
  // Over the full ramp this comes to 8 * 3 + 0.5 * 7.33 * 9 = 57 songs.
  const float fMoves = kStartRate * fRamp + 0.5f * fSlope * fRamp * fRamp;
  return fMoves + kTopRate * std::max(0.0f, t - kRampSeconds);
}
