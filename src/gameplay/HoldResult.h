// HoldResult: where one hold note stands: not started, running, held to its end, or lost.
// Only IDLE -> ACTIVE, IDLE or ACTIVE -> NG and ACTIVE -> OK ever happen.
// Not for: tap rows (StepGrade).
#pragma once

#include <cstdint>

enum HoldResult : int32_t {
  HOLD_IDLE = 0,    // the head has not been stepped
  HOLD_ACTIVE = 1,  // the head was stepped, the hold is running
  HOLD_OK = 2,      // held to the end
  HOLD_NG = 3,      // let go, or never taken, in the middle
};
