/*
 * Checks how Song turns a playback time into a beat and a tempo, keeps its segments sorted, and
 * picks patterns and meters for a game mode. The timing cases are rows of a table that one
 * parameterized test copies straight into the public segment vectors, so Song sees segments in
 * exactly the order a row lists them. The remaining tests build a small Song by hand and check
 * what it returns or leaves untouched.
 */
#include "song/Song.h"

#include <gtest/gtest.h>

namespace {

// One row of the timing table: the song's setup and a time in seconds, then the expected beat and
// beats per second. The last is BPM / 60, so 120 BPM is expected as 2.
struct TimingCase {
  const char* name;
  std::vector<BPMSegment> bpms;
  std::vector<FreezeSegment> freezes;
  float offset;
  float time;
  float beat;
  float bps;
};

// The shared vectors must stay above the table, which copies them during initialization in order
// of definition.
const std::vector<BPMSegment> k120 = {{0, 120}};
const std::vector<BPMSegment> k60Then120 = {{0, 60}, {4, 120}};

const std::vector<BPMSegment> kThreeTempos = {{0, 60}, {4, 120}, {8, 60}};
// Each stop is a start beat and a length in seconds. With the three tempos, beat 4 comes at 4 +
// 1.5 = 5.5 s and beat 8 at 5.5 + 2 + 1 = 8.5 s. The last stop then holds beat 8 until 10.5 s, so
// 12 s is beat 9.5.
const std::vector<FreezeSegment> kFourStops = {{1, 1.0f}, {2, 0.5f}, {5, 1.0f}, {8, 2.0f}};

// The instant of a tempo change still belongs to the earlier segment: 4.0 s expects 1 beat per
// second, 5.0 s expects 2. A freeze on that boundary is held in the later segment and must be
// subtracted once: at 5.5 s, 4 s of beats and 1 s of freeze leave 0.5 s at 2, giving beat 5.
const TimingCase kTimingCases[] = {
    {"StartOfSong", k120, {}, 0, 0.0f, 0, 2},
    {"OneAndAHalfSeconds", k120, {}, 0, 1.5f, 3, 2},
    {"NegativeOffsetDelaysBeatZero", k120, {}, -0.5f, 0.5f, 0, 2},
    {"FreezeReached", k120, {{4, 1.0f}}, 0, 2.0f, 4, 2},
    {"FreezeHeld", k120, {{4, 1.0f}}, 0, 2.5f, 4, 2},
    {"FreezeEnds", k120, {{4, 1.0f}}, 0, 3.0f, 4, 2},
    {"AfterFreeze", k120, {{4, 1.0f}}, 0, 3.5f, 5, 2},
    {"LaterAfterFreeze", k120, {{4, 1.0f}}, 0, 5.0f, 8, 2},
    {"BoundaryBelongsToFirstSegment", k60Then120, {}, 0, 4.0f, 4, 1},
    {"SecondSegment", k60Then120, {}, 0, 5.0f, 6, 2},
    {"FirstSegmentAtBeat16", {{16, 120}}, {}, 0, 0.0f, 16, 2},
    {"SameBeatFirstCoversOnlyZero", {{0, 60}, {0, 120}}, {}, 0, 0.0f, 0, 1},
    {"SameBeatSecondCoversPositiveTimes", {{0, 60}, {0, 120}}, {}, 0, 1.0f, 2, 2},
    {"NegativeTime", k60Then120, {}, 0, -1.0f, -1, 1},
    {"FreezeOfEarlierSegmentNotSubtractedAgain", k60Then120, {{2, 1.0f}}, 0, 6.0f, 6, 2},
    {"FreezeOfEarlierSegmentHolds", k60Then120, {{2, 1.0f}}, 0, 2.5f, 2, 1},
    {"BoundaryFreezeBeforeItStarts", k60Then120, {{4, 1.0f}}, 0, 4.0f, 4, 1},
    {"BoundaryFreezeHeldInLaterSegment", k60Then120, {{4, 1.0f}}, 0, 4.5f, 4, 2},
    {"BoundaryFreezeCountedOnce", k60Then120, {{4, 1.0f}}, 0, 5.5f, 5, 2},
    {"StopsOfFirstSegment", kThreeTempos, kFourStops, 0, 2.5f, 1.5f, 1},
    {"StopOfMiddleSegment", kThreeTempos, kFourStops, 0, 7.25f, 5.5f, 2},
    {"StopOnLastSegmentsStartHeld", kThreeTempos, kFourStops, 0, 9.5f, 8, 1},
    {"AfterEveryStop", kThreeTempos, kFourStops, 0, 12.0f, 9.5f, 1},
};

class TimingTest : public testing::TestWithParam<TimingCase> {};

TEST_P(TimingTest, BeatAndBPSAtTime) {
  const TimingCase& c = GetParam();
  Song song;
  song.m_BPMSegments = c.bpms;
  song.m_FreezeSegments = c.freezes;
  song.m_fOffsetSeconds = c.offset;
  // No row expects -99, so an output left unwritten fails.
  float beat = -99, bps = -99;
  song.GetBeatAndBPSAtTime(c.time, beat, bps);
  EXPECT_NEAR(beat, c.beat, 1e-4);
  EXPECT_NEAR(bps, c.bps, 1e-5);
}

// googletest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Song, TimingTest, testing::ValuesIn(kTimingCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SongTiming, WithoutTempoWritesNothing) {
  Song song;
  float beat = 7, bps = 9;
  song.GetBeatAndBPSAtTime(1.0f, beat, bps);
  EXPECT_EQ(beat, 7);
  EXPECT_EQ(bps, 9);
}

TEST(SongTiming, AddingSegmentsKeepsThemSorted) {
  Song song;
  // Each BPM is ten times its beat, so the checks below also notice a BPM parted from its start
  // beat.
  for (float beat : {8.0f, 2.0f, 16.0f, 4.0f}) song.AddBPMSegment({beat, beat * 10});
  song.AddFreezeSegment({3, 0.5f});
  song.AddFreezeSegment({1, 0.25f});
  ASSERT_EQ(song.m_BPMSegments.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(song.m_BPMSegments[i].m_fStartBeat, 2.0f * (1 << i));
    EXPECT_EQ(song.m_BPMSegments[i].m_fBPM, 20.0f * (1 << i));
  }
  EXPECT_EQ(song.m_FreezeSegments[0].m_fStartBeat, 1);
  EXPECT_EQ(song.m_FreezeSegments[1].m_fFreezeSeconds, 0.5f);
}

Steps Pattern(NotesType type, DifficultyClass difficulty, int meter) {
  Steps steps;
  steps.m_NotesType = type;
  steps.m_DifficultyClass = difficulty;
  steps.m_iMeter = meter;
  return steps;
}

// Unclassed patterns fill the slots in the order easy, hard, medium; the fourth, with meter 2,
// finds none left.
TEST(SongPatterns, MetersOfOtherPatternsFillEasyHardMedium) {
  Song song;
  for (int meter : {3, 8, 5, 2}) song.m_arraySteps.push_back(Pattern(NOTES_TYPE_SINGLE, DIFFICULTY_OTHER, meter));
  int easy, medium, hard;
  song.GetMetersForGameMode(GAME_MODE_SINGLE, easy, medium, hard);
  EXPECT_EQ(easy, 3);
  EXPECT_EQ(hard, 8);
  EXPECT_EQ(medium, 5);

  // The variables still hold 3, 5 and 8 here, so this also shows that a mode without patterns
  // resets them to -1.
  song.GetMetersForGameMode(GAME_MODE_DOUBLE, easy, medium, hard);
  EXPECT_EQ(easy, -1);
  EXPECT_EQ(medium, -1);
  EXPECT_EQ(hard, -1);
}

// The second MANIAC pattern replaces 9 with 10, and the OTHER pattern's meter 1 must not show in
// any result.
TEST(SongPatterns, MetersByClassLaterOverwritesEarlier) {
  Song song;
  song.m_arraySteps.push_back(Pattern(NOTES_TYPE_SINGLE, DIFFICULTY_MANIAC, 9));
  song.m_arraySteps.push_back(Pattern(NOTES_TYPE_SINGLE, DIFFICULTY_BASIC, 2));
  song.m_arraySteps.push_back(Pattern(NOTES_TYPE_SINGLE, DIFFICULTY_MANIAC, 10));
  song.m_arraySteps.push_back(Pattern(NOTES_TYPE_SINGLE, DIFFICULTY_OTHER, 1));  // easy taken
  song.m_arraySteps.push_back(Pattern(NOTES_TYPE_SINGLE, DIFFICULTY_ANOTHER, 6));
  int easy, medium, hard;
  song.GetMetersForGameMode(GAME_MODE_SINGLE, easy, medium, hard);
  EXPECT_EQ(easy, 2);
  EXPECT_EQ(medium, 6);
  EXPECT_EQ(hard, 10);
}

TEST(SongPatterns, StepsForEachGameMode) {
  Song song;
  for (NotesType type : {NOTES_TYPE_DOUBLE, NOTES_TYPE_SINGLE, NOTES_TYPE_6PANELS, NOTES_TYPE_BATTLE, NOTES_TYPE_COUPLE,
                         NOTES_TYPE_SINGLE})
    song.m_arraySteps.push_back(Pattern(type, DIFFICULTY_BASIC, 1));
  // Turns the returned pointers into positions in m_arraySteps, which works only while they point
  // into that vector and it isn't resized. Taking an int lets the last check pass 7, a mode that
  // is expected to find nothing.
  auto indices = [&song](int mode) {
    std::vector<Steps*> found;
    song.GetStepsForGameMode(static_cast<GameMode>(mode), found);
    std::vector<long> result;
    for (Steps* steps : found) result.push_back(steps - song.m_arraySteps.data());
    return result;
  };
  EXPECT_EQ(indices(GAME_MODE_SINGLE), (std::vector<long>{1, 5}));
  EXPECT_EQ(indices(GAME_MODE_6PANELS), (std::vector<long>{2}));
  EXPECT_EQ(indices(GAME_MODE_VERSUS), (std::vector<long>{1, 3, 4, 5}));
  EXPECT_EQ(indices(GAME_MODE_DOUBLE), (std::vector<long>{0}));
  EXPECT_TRUE(indices(7).empty());
}

}  // namespace
