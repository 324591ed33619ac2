// ScrollSpeed: how far below the target line an arrow is drawn, by the player's speed kind: a
// multiplier of the song's own scroll (x), a constant tempo whatever the song's tempo does (C:
// the arrows come at that tempo's speed through tempo changes and stops, placed by time), or a
// multiplier chosen so the pattern's highest tempo moves at that speed (M). Judging never sees it.
// Not for: the scroll effects (BOOST, WAVE) or reverse scroll (the Player).
#pragma once

#include "song/PlayerOptions.h"

class TimingData;

class ScrollSpeed {
 public:
  // fPixelsPerBeat: the distance of a beat at x1.
  explicit ScrollSpeed(float fPixelsPerBeat) : m_fPixelsPerBeat(fPixelsPerBeat) {}
  // The options' speed on the pattern's tempo map (none: C and M move as x1).
  void Set(const PlayerOptions& options, const TimingData* pTiming);
  // Pixels from the target line down to the arrow of iRow, at the song beat and the time on the
  // tempo map's own clock (offset not yet added) the beat was read at.
  float PixelsBelow(int iRow, float fSongBeat, float fTimingSeconds) const;
  // The beats to draw, fBehind beats behind the song beat to fAhead ahead; under C the same
  // distances at the constant tempo, whatever beats the song covers in that time.
  void GetDrawnBeats(float fSongBeat, float fTimingSeconds, float fBehind, float fAhead, float& fFirst,
                     float& fLast) const;
  // The multiplier of the song's scroll the x and M kinds move at.
  float GetMultiplier() const { return m_fMultiplier; }
  // The first moment (on the tempo map's clock) the song reaches fBeat; a stop on the beat
  // starts there.
  float TimeOfBeat(float fBeat) const;

 private:
  float m_fPixelsPerBeat;
  SpeedKind m_Kind = SPEED_X;
  float m_fMultiplier = 1.0f;
  float m_fConstantBPS = 0.0f;  // C: beats per second of the constant tempo
  const TimingData* m_pTiming = nullptr;
};
