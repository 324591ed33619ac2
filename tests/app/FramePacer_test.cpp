#include "app/FramePacer.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPeriod = 0.016;

TEST(FramePacerTest, RefreshRatesAndTheSyncProbe) {
  const struct {
    int iHz;
    double fPeriod;
  } rates[] = {{60, 1.0 / 60}, {144, 1.0 / 144}, {75, 1.0 / 75}, {0, 1.0 / 60}, {-1, 1.0 / 60}, {1, 1.0 / 60}};
  for (const auto& rate : rates) EXPECT_DOUBLE_EQ(FramePacer::PeriodOfRefreshRate(rate.iHz), rate.fPeriod) << rate.iHz;

  EXPECT_TRUE(FramePacer::SwapsWaited(6 * kPeriod, 6, kPeriod));
  EXPECT_TRUE(FramePacer::SwapsWaited(3 * kPeriod, 6, kPeriod));
  EXPECT_FALSE(FramePacer::SwapsWaited(6 * 0.0002, 6, kPeriod));  // Xvfb: every swap at once
  EXPECT_FALSE(FramePacer::SwapsWaited(1, 0, kPeriod));
}

// Without sync, frames begin a period apart by the clock, whenever within its slot a frame
// began or how long its work took.
TEST(FramePacerTest, UnsyncedFramesKeepACadenceOfOnePeriod) {
  FramePacer pacer(kPeriod);
  EXPECT_EQ(pacer.GetNextFrameTime(), 0.0);  // the first frame at once
  pacer.FrameDone(100.0, 100.003, 100.004);
  EXPECT_DOUBLE_EQ(pacer.GetNextFrameTime(), 100.016);
  pacer.FrameDone(100.0163, 100.020, 100.021);  // began a little after its time
  EXPECT_DOUBLE_EQ(pacer.GetNextFrameTime(), 100.032);
  pacer.FrameDone(100.032, 100.0465, 100.047);  // long work, still inside the slot
  EXPECT_DOUBLE_EQ(pacer.GetNextFrameTime(), 100.048);
}

// A frame that overruns its slots is followed by one at once and then the cadence resumes from
// there: no burst of frames to make up for the lost ones.
TEST(FramePacerTest, ALateFrameDoesNotCatchUpWithABurst) {
  FramePacer pacer(kPeriod);
  pacer.FrameDone(100.0, 100.001, 100.002);
  pacer.FrameDone(100.016, 100.080, 100.081);  // 65 ms of work: four slots lost
  EXPECT_DOUBLE_EQ(pacer.GetNextFrameTime(), 100.081);
  pacer.FrameDone(100.081, 100.083, 100.084);
  EXPECT_DOUBLE_EQ(pacer.GetNextFrameTime(), 100.097);
}

// The budget for a frame's work is the second longest of the recent frames plus a millisecond:
// one freak frame does not stretch it, two do, up to three quarters of a period.
TEST(FramePacerTest, TheWorkBudgetFollowsTheRecentFrames) {
  FramePacer pacer(kPeriod);
  const struct {
    double fWork, fBudget;
  } frames[] = {{0.003, 0.004}, {0.003, 0.004}, {0.001, 0.004}, {0.030, 0.004}, {0.020, 0.012}, {0.002, 0.012}};
  double fStart = 100.0;
  for (const auto& frame : frames) {
    pacer.FrameDone(fStart, fStart + frame.fWork, fStart + frame.fWork);
    EXPECT_NEAR(pacer.GetWorkBudget(), frame.fBudget, 1e-9) << frame.fWork;
    fStart = pacer.GetNextFrameTime();
  }
}

// Without sync a frame is presented a budget after it began, however soon it was drawn, so that
// frames show at even intervals; with sync the swap itself waits, and the next frame begins early
// enough for its work before the following refresh.
TEST(FramePacerTest, PresentTimesAndTheSyncedCadence) {
  FramePacer unsynced(kPeriod);
  unsynced.FrameDone(100.0, 100.004, 100.005);
  EXPECT_NEAR(unsynced.GetPresentTime(100.016), 100.021, 1e-9);

  FramePacer synced(kPeriod);
  synced.SetSynced(true);
  EXPECT_EQ(synced.GetPresentTime(100.0), 100.0);
  synced.FrameDone(100.0, 100.003, 100.016);  // the swap returned at a refresh
  EXPECT_NEAR(synced.GetNextFrameTime(), 100.016 + kPeriod - 0.004, 1e-9);
  synced.FrameDone(100.028, 100.040, 100.048);
  synced.FrameDone(100.048, 100.062, 100.064);  // work beyond the budget's cap: back to back
  EXPECT_DOUBLE_EQ(synced.GetWorkBudget(), 0.75 * kPeriod);
  EXPECT_NEAR(synced.GetNextFrameTime(), 100.064 + 0.25 * kPeriod, 1e-9);
}

TEST(FramePacerTest, SleepsAreShortAndNeverNegative) {
  FramePacer pacer(kPeriod);
  pacer.FrameDone(100.0, 100.002, 100.003);  // next at 100.016
  const struct {
    double fNow, fSleep;
  } cases[] = {{100.003, 0.001}, {100.0155, 0.0005}, {100.016, 0.0}, {100.020, 0.0}, {99.0, 0.001}};
  for (const auto& c : cases) {
    EXPECT_NEAR(pacer.GetSleep(c.fNow, 0.001), c.fSleep, 1e-12) << c.fNow;
    // The same wait for any time, as the frame loop sleeps towards a frame's present time.
    EXPECT_NEAR(FramePacer::SleepUntil(100.016, c.fNow, 0.001), c.fSleep, 1e-12) << c.fNow;
    EXPECT_NEAR(FramePacer::SleepUntil(200.016, c.fNow + 100, 0.001), c.fSleep, 1e-9) << c.fNow;
  }
  EXPECT_EQ(pacer.GetSleep(100.003, -1), 0.0);
}

}  // namespace
