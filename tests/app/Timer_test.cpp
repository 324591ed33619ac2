// The frame timer: seconds since the previous reading, 0 while stopped, measured from Start.
#include "app/Timer.h"

#include <gtest/gtest.h>

namespace {

// Timer takes a plain function pointer, which can carry no state, so the tests move time by
// assigning this global.
double g_fNow = 0;
double FakeClock() { return g_fNow; }

class TimerOnFakeClock : public testing::Test {
 protected:
  // Resets the time before each test. The member m_Timer is built before this body runs, so no
  // test may count on a reading taken during its construction.
  TimerOnFakeClock() { g_fNow = 100.0; }
  Timer m_Timer{&FakeClock};
};

TEST_F(TimerOnFakeClock, GivesZeroUntilStarted) {
  g_fNow = 105.0;
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.0f);
  g_fNow = 107.0;
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.0f);
}

TEST_F(TimerOnFakeClock, MeasuresFromStartThenFromThePreviousReading) {
  g_fNow = 110.0;
  m_Timer.Start();
  // Quarters and eighths are exact in binary, which allows exact comparison here.
  g_fNow = 110.25;
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.25f);
  g_fNow = 110.375;
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.125f);
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.0f);
  g_fNow = 113.375;  // a long stall arrives whole
  EXPECT_EQ(m_Timer.GetElapsedTime(), 3.0f);
}

TEST_F(TimerOnFakeClock, StoppedGivesZeroAndStartSkipsTheStoppedTime) {
  m_Timer.Start();
  g_fNow = 100.5;
  m_Timer.Stop();
  g_fNow = 102.0;
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.0f);
  m_Timer.Stop();
  g_fNow = 103.0;
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.0f);
  m_Timer.Start();
  g_fNow = 103.25;
  // Counted from the Start at 103.0; neither the half second before Stop nor the stopped time
  // appears.
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.25f);
}

TEST_F(TimerOnFakeClock, StartAgainRestartsTheMeasurement) {
  m_Timer.Start();
  g_fNow = 101.0;
  m_Timer.Start();
  g_fNow = 101.125;
  // Had the second Start been ignored, this would read 1.125.
  EXPECT_EQ(m_Timer.GetElapsedTime(), 0.125f);
}

}  // namespace
