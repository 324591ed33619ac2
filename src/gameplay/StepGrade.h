// StepGrade: the grade of one row of a pattern, from not judged yet to missed. The player keeps
// one per row; the judgement display and the results count them.
// Not for: hold notes (HoldResult) or what a grade is worth (the player's rules).
#pragma once

#include <cstdint>

enum StepGrade : int32_t {
  GRADE_NONE = 0,     // not judged yet, or the row has no notes
  GRADE_PERFECT = 1,  // within a quarter of the timing window
  GRADE_GREAT = 2,    // within half of it
  GRADE_GOOD = 3,     // within three quarters
  GRADE_BAD = 4,      // inside the window
  GRADE_MISS = 5,     // the row left the window with arrows not stepped
};
