// SongOptions: the options of the song being played (the fail rule), set on the song options
// screen and by the gameplay screen. Lives only for the run; never saved.
// Not for: the players' own options (PlayerOptions).
#pragma once

#include <cstdint>

enum FailType : int32_t { FAIL_ARCADE = 0, FAIL_END_OF_SONG = 1, FAIL_OFF = 2 };

struct SongOptions {
  FailType m_FailType = FAIL_ARCADE;
};
