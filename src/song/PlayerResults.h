// PlayerResults: one player's statistics of the last play, filled by the player at the end of a
// song, shown by the results screen and kept in the score records. A jump counts as one row;
// hold notes (and rolls) count only in the two hold counts, lifts as rows, mines only in their own
// two counts, fakes nowhere.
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
  int32_t m_iHoldOKCount = 0;   // holds held to their end
  int32_t m_iHoldNGCount = 0;   // holds let go or never taken
  int32_t m_iMinesHit = 0;      // mines exploded
  int32_t m_iMineCount = 0;     // mines of the pattern
  bool m_bLifeEmptied = false;  // the life reached 0 at some moment of the play
  int32_t m_iFastCount = 0;     // GREAT, GOOD and BAD rows pressed early
  int32_t m_iSlowCount = 0;     // and late
  float m_fMeanOffsetMs = 0.0f;    // of every pressed row: positive late
  float m_fOffsetSpreadMs = 0.0f;  // their standard deviation
  bool m_bFailOff = false;         // failing was switched off during the play (a key)
};
