// The song wheel's held-button scroll: its delay, its speed curve and its stop on release, at
// any frame rate.
#include "menus/WheelScroll.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Moves made by a button held from 0 to fUntil, the wheel updated every fStep seconds.
int HeldMoves(float fUntil, float fStep) {
  WheelScroll scroll;
  int iMoves = scroll.Press(+1, 0);
  for (int k = 1; static_cast<float>(k) * fStep < fUntil; ++k) iMoves += scroll.Update(static_cast<float>(k) * fStep);
  return iMoves + scroll.Update(fUntil);
}

TEST(WheelScroll, SpeedCurve) {
  struct Case {
    float held;
    int minMoves, maxMoves;
  };
  const Case cases[] = {
      {0.30f, 1, 1},    // within the delay: the press's own move only
      {0.35f, 1, 1},
      {1.35f, 11, 12},  // one second from 8 a second, a little faster already
      {3.00f, 20, 60},  // the e2e check: 3 s held moves 20 songs or more
      {3.35f, 57, 58},  // the ramp's 57 and the press's one
      {4.35f, 87, 88},  // then the top rate of 30 a second
  };
  for (const Case& c : cases)
    for (float step : {1 / 60.0f, 1 / 144.0f, 0.1f}) {
      const int moves = HeldMoves(c.held, step);
      EXPECT_GE(moves, c.minMoves) << c.held << " s at step " << step;
      EXPECT_LE(moves, c.maxMoves) << c.held << " s at step " << step;
    }
}

TEST(WheelScroll, StopsOnReleaseAndRestartsOnThePress) {
  WheelScroll scroll;
  EXPECT_EQ(-1, scroll.Press(-1, 10));
  EXPECT_EQ(0, scroll.Update(10.2f));
  EXPECT_LT(scroll.Update(11.0f), 0);  // moves left once past the delay
  scroll.Release();
  EXPECT_FALSE(scroll.IsHeld());
  EXPECT_EQ(0, scroll.Update(20));     // no moves owed after the release
  EXPECT_EQ(1, scroll.Press(+1, 30));  // a new press starts the delay over
  EXPECT_EQ(0, scroll.Update(30.3f));
  // A frame that comes late owes every move of the time it missed, none twice.
  const int late = scroll.Update(31.35f);
  EXPECT_NEAR(late, WheelScroll::MovesAfter(1.35f), 1.0f);
  EXPECT_EQ(0, scroll.Update(31.35f));
}

}  // namespace
