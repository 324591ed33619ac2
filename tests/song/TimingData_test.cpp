// The tempo map with delays and warps: what the beat is at a music time, and that the walk for
// them agrees with the plain one where there are none to walk.
#include "song/TimingData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct DelayWarpCase {
  const char* name;
  std::vector<BPMSegment> bpms;
  std::vector<FreezeSegment> stops;
  std::vector<DelaySegment> delays;
  std::vector<WarpSegment> warps;
  float offset;
  float time;
  float beat;
  float bps;
};

const std::vector<BPMSegment> k120 = {{0, 120}};

const DelayWarpCase kDelayWarpCases[] = {
    {"DelayHoldsItsBeat", k120, {}, {{4, 1}}, {}, 0, 2.5f, 4, 2},
    {"DelayThenOn", k120, {}, {{4, 1}}, {}, 0, 3.5f, 5, 2},
    {"BeforeTheStart", k120, {}, {{4, 1}}, {}, 0, -1, -2, 2},
    {"OffsetAdded", k120, {}, {{4, 1}}, {}, 0.5f, 1.5f, 4, 2},
    {"StopAndDelayOnOneBeatHoldForTheirSum", k120, {{4, 1}}, {{4, 0.5f}}, {}, 0, 3.4f, 4, 2},
    {"StopAndDelayOnOneBeatThenOn", k120, {{4, 1}}, {{4, 0.5f}}, {}, 0, 4.0f, 5, 2},
    {"StopsBeforeAndAfterADelay", k120, {{2, 1}, {6, 1}}, {{4, 1}}, {}, 0, 6.5f, 7, 2},
    {"DelayOnATempoChange", {{0, 120}, {4, 60}}, {}, {{4, 1}}, {}, 0, 3.5f, 4.5f, 1},
    {"BeforeAWarp", k120, {}, {}, {{4, 2}}, 0, 1.9f, 3.8f, 2},
    {"WarpJumpsAtItsStart", k120, {}, {}, {{4, 2}}, 0, 2.05f, 6.1f, 2},
    {"AfterAWarp", k120, {}, {}, {{4, 2}}, 0, 2.5f, 7, 2},
    {"StopInsideAWarpLeftOut", k120, {{5, 1}}, {}, {{4, 2}}, 0, 2.5f, 7, 2},
    {"StopOnAWarpsStartLeftOut", k120, {{4, 1}}, {}, {{4, 2}}, 0, 2.5f, 7, 2},
    {"StopOnAWarpsEndHeld", k120, {{6, 1}}, {}, {{4, 2}}, 0, 2.9f, 6, 2},
    {"StopOnAWarpsEndThenOn", k120, {{6, 1}}, {}, {{4, 2}}, 0, 3.5f, 7, 2},
    {"TempoChangeInsideAWarpGovernsAfterIt", {{0, 120}, {5, 240}}, {}, {}, {{4, 2}}, 0, 2.5f, 8, 4},
    {"OverlappingWarpsJumpToTheLaterEnd", k120, {}, {}, {{4, 2}, {5, 3}}, 0, 2.25f, 8.5f, 2},
    {"PastTheLastSegmentTheTempoGoesOn", k120, {}, {{4, 1}}, {}, 0, 30000, 59998, 2},
};

TEST(TimingDataTest, DelaysAndWarps) {
  for (const DelayWarpCase& c : kDelayWarpCases) {
    SCOPED_TRACE(c.name);
    TimingData timing;
    timing.m_BPMSegments = c.bpms;
    timing.m_FreezeSegments = c.stops;
    timing.m_DelaySegments = c.delays;
    timing.m_WarpSegments = c.warps;
    timing.m_fOffsetSeconds = c.offset;
    float fBeat = -99, fBPS = -99;
    timing.GetBeatAndBPSAtTime(c.time, fBeat, fBPS);
    EXPECT_NEAR(fBeat, c.beat, 1e-3);
    EXPECT_FLOAT_EQ(fBPS, c.bps);
  }
}

// A warp beyond every time asked sends the walk through the delay-and-warp path; up to it the
// beats are the plain walk's.
TEST(TimingDataTest, BothWalksAgreeWithoutDelaysOrWarps) {
  TimingData plain;
  plain.m_fOffsetSeconds = 0.3f;
  plain.AddBPMSegment({0, 150});
  for (int i = 1; i <= 12; ++i) {
    plain.AddBPMSegment({i * 8.0f, 90.0f + (i % 4) * 30.0f});
    plain.AddFreezeSegment({i * 8.0f - 3.0f, 0.4f});
    if (i % 3 == 0) plain.AddFreezeSegment({i * 8.0f, 0.25f});  // on a segment's start
  }
  TimingData walked = plain;
  walked.AddWarpSegment({1000, 1});
  for (float fTime = -2.0f; fTime < 60.0f;
       fTime += 0.0371f) {  // never just on a tempo change, where float sums may disagree
    float fPlainBeat = 0, fPlainBPS = 0, fBeat = 0, fBPS = 0;
    plain.GetBeatAndBPSAtTime(fTime, fPlainBeat, fPlainBPS);
    walked.GetBeatAndBPSAtTime(fTime, fBeat, fBPS);
    ASSERT_NEAR(fBeat, fPlainBeat, 2e-3) << fTime;
    ASSERT_EQ(fBPS, fPlainBPS) << fTime;
  }
}

TEST(TimingDataTest, WarpedBeatsAndWhatIsLeftOut) {
  TimingData timing;
  timing.AddWarpSegment({4, 2});
  timing.AddWarpSegment({10, 0});  // no length: no warp
  timing.AddDelaySegment({3, 0});  // no length: no delay
  timing.AddDelaySegment({3, -1});
  EXPECT_TRUE(timing.m_DelaySegments.empty());
  ASSERT_EQ(timing.m_WarpSegments.size(), 1u);
  const struct {
    float beat;
    bool warped;
  } cases[] = {{3.99f, false}, {4, true}, {5.9f, true}, {6, false}, {10, false}};
  for (const auto& c : cases) EXPECT_EQ(timing.IsWarped(c.beat), c.warped) << c.beat;
}

}  // namespace
