/*
 * Turns rows into pixel distances from the target line. Set comes first for a pattern and fixes
 * the kind and its factor, which PixelsBelow and GetDrawnBeats then read. Under C both go through
 * time and the tempo map; otherwise they work in beats.
 */
#include "gameplay/ScrollSpeed.h"

#include "song/Steps.h"
#include "song/TimingData.h"

namespace {

// The song time is found by halving: the beat grows with time (it stands during stops) and
// jumps forward over warps, never back.
constexpr int SEARCH_STEPS = 40;
constexpr float EARLIEST_SECONDS = -600.0f;
constexpr float LATEST_SECONDS = 1.0e6f;

}  // namespace

void ScrollSpeed::Set(const PlayerOptions& options, const TimingData* pTiming) {
  m_pTiming = pTiming;
  m_Kind = options.m_SpeedKind;
  m_fMultiplier = options.m_fSpeed;
  m_fConstantBPS = 0;
  float fLow = 0, fHigh = 0;
  if (pTiming) pTiming->GetTempoRange(fLow, fHigh);
  // Without a map fHigh stays 0, so the kind becomes x and neither drawing method touches the null
  // m_pTiming.
  if (fHigh <= 0) m_Kind = SPEED_X;
  switch (m_Kind) {
    case SPEED_X: if (options.m_SpeedKind != SPEED_X) m_fMultiplier = 1; break;
    case SPEED_C: m_fConstantBPS = options.m_fSpeed / 60.0f; break;
    // 400 over a highest tempo of 200 gives x2.
    case SPEED_M: m_fMultiplier = options.m_fSpeed / fHigh; break;
  }
}

float ScrollSpeed::TimeOfBeat(float fBeat) const {
  const auto beatAt = [this](float fTime) {
    float fBeatAt = -1.0e9f, fBPS = 0;
    m_pTiming->GetBeatAndBPSAtTime(fTime, fBeatAt, fBPS);
    return fBeatAt;
  };
  float lo = EARLIEST_SECONDS, hi = lo + 1;
  while (beatAt(hi) < fBeat && hi < LATEST_SECONDS) hi = lo + (hi - lo) * 2;
  // hi stays at or past fBeat, so it closes on the first such moment; the step cap ends the search
  // where floats are coarser than 1e-5.
  for (int i = 0; i < SEARCH_STEPS && hi - lo > 1e-5f; ++i) {
    const float mid = (lo + hi) / 2;
    (beatAt(mid) < fBeat ? lo : hi) = mid;
  }
  return hi;
}

float ScrollSpeed::PixelsBelow(int iRow, float fSongBeat, float fTimingSeconds) const {
  if (m_Kind == SPEED_C)
    return (TimeOfBeat(RowToBeat(iRow)) - fTimingSeconds) * m_fConstantBPS * m_fPixelsPerBeat;
  return (RowToBeat(iRow) - fSongBeat) * m_fPixelsPerBeat * m_fMultiplier;
}

void ScrollSpeed::GetDrawnBeats(float fSongBeat, float fTimingSeconds, float fBehind, float fAhead, float& fFirst,
                                float& fLast) const {
  fFirst = fSongBeat - fBehind;
  fLast = fSongBeat + fAhead;
  if (m_Kind != SPEED_C) return;
  float fBPS = 0;
  m_pTiming->GetBeatAndBPSAtTime(fTimingSeconds - fBehind / m_fConstantBPS, fFirst, fBPS);
  // At 300 a minute, 8 beats ahead is 8 / 5 = 1.6 s.
  m_pTiming->GetBeatAndBPSAtTime(fTimingSeconds + fAhead / m_fConstantBPS, fLast, fBPS);
}
