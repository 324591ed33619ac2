// PlayerResults: one player's statistics of the last play, filled by the player at the end of a
// song and shown by the results screen. A jump counts as one row; hold notes count nowhere.
// Not for: judging (the player) or the letter grade (the results screen).
#pragma once

#include <cstdint>

struct PlayerResults {
  int32_t m_iPerfectCount = 0;  // rows graded perfect
  int32_t m_iGreatCount = 0;
  int32_t m_iGoodCount = 0;
  int32_t m_iBadCount = 0;
  int32_t m_iMissCount = 0;
  int32_t m_iMaxCombo = 0;
  float m_fScore = 0.0f;
};
