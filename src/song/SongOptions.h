// SongOptions: the options of the song being played: the fail rule, and the rate and pitch of
// the play that follows, set on the song options screen (the fail rule also by the gameplay
// screen). The song selection puts the rate and pitch back to 100% and +0, so a play that did
// not pass through the song options screen is at its own speed and pitch. Lives only for the
// run; never saved.
// Not for: the players' own options (PlayerOptions).
#pragma once

#include <cstdint>

enum FailType : int32_t { FAIL_ARCADE = 0, FAIL_END_OF_SONG = 1, FAIL_OFF = 2 };

struct SongOptions {
  FailType m_FailType = FAIL_ARCADE;
  // Music seconds per real second: the music plays this many times as fast at its own pitch and
  // the steps follow it (0.5 to 2).
  float m_fRate = 1.0f;
  // The music's shift in semitones at its own speed (-1.5 to +1.5).
  float m_fPitch = 0.0f;
};
