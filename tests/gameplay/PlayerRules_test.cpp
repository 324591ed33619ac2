#include "gameplay/PlayerRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "base/Utils.h"

namespace {

// At 120 beats per minute a quarter second is half a beat (24 rows).
constexpr float W = 0.5f;

// The defaulted comparison lets whole lists of flashes be checked at once, order and number
// included.
struct Flash {
  int iColumn;
  StepGrade grade;
  bool operator==(const Flash&) const = default;
};

// Remembers what the rules told; a column reads as held while the song beat is below its
// "held until" beat.
struct RecordingListener : PlayerRules::Listener {
  void OnColumnStepped(int iColumn) override { stepped.push_back(iColumn); }
  void OnColumnFlash(int iColumn, StepGrade grade) override { flashes.push_back({iColumn, grade}); }
  void OnHoldHeld(int iColumn) override { held.push_back(iColumn); }
  void OnJudgement(StepGrade grade) override { judgements.push_back(grade); }
  void OnHoldJudgement(int iColumn, HoldResult result) override { holdJudgements.push_back({iColumn, result}); }
  void OnCombo(int n) override { combos.push_back(n); }
  void OnPressOffset(StepGrade grade, float fOffsetSeconds) override { offsets.push_back({grade, fOffsetSeconds}); }
  void OnMineHit(int iColumn) override { minesHit.push_back(iColumn); }
  bool IsColumnPressed(int) override { return fBeat < fHeldUntil; }

  std::vector<int> stepped;
  std::vector<Flash> flashes;
  std::vector<int> held;
  std::vector<StepGrade> judgements;
  std::vector<std::pair<int, HoldResult>> holdJudgements;
  std::vector<int> combos;
  std::vector<std::pair<StepGrade, float>> offsets;
  std::vector<int> minesHit;
  float fBeat = 0.0f;
  // Far below the beats the tests play, so nothing reads as held until a test raises it.
  float fHeldUntil = -100.0f;
};

// Taps at beats, and holds.
std::unique_ptr<Steps> Pattern(std::initializer_list<std::pair<float, uint32_t>> taps,
                               std::vector<HoldNote> holds = {}) {
  auto steps = std::make_unique<Steps>();
  for (auto [fBeat, bits] : taps) steps->m_TapRows.Add(BeatToRow(fBeat), bits);
  steps->m_HoldNotes = std::move(holds);
  return steps;
}

HoldNote Hold(int iColumnBit, float fStartBeat, float fEndBeat) {
  // A negative end beat becomes an end row of -1, the mark of a hold whose tail was never found;
  // passing it through BeatToRow would make it depend on that function's rounding.
  return {iColumnBit, BeatToRow(fStartBeat), fEndBeat < 0 ? -1 : BeatToRow(fEndBeat)};
}

struct Play {
  explicit Play(const Steps& steps, PlayerOptions options = {}, GameMode mode = GAME_MODE_SINGLE,
                bool bKeepFirstPad = false, bool bTakeSecondPad = false)
      : rules(std::make_unique<PlayerRules>(options, mode, listener)) {
    rules->Load(steps, bKeepFirstPad, bTakeSecondPad);
  }
  void Update(float fBeat, float fSeconds = 0.0f) {
    listener.fBeat = fBeat;
    rules->Update(fBeat, W, fSeconds);
  }
  RecordingListener listener;
  std::unique_ptr<PlayerRules> rules;
};

// ---- columns ----

struct LayoutCase {
  GameMode mode;
  // The expected panel bit of each column, the column number being the index, so the list's length
  // is also the expected number of columns.
  std::vector<int> bits;
};

TEST(PlayerRulesColumns, EachGameModeHasItsColumnsAndAnUnknownBitIsColumnZero) {
  const LayoutCase cases[] = {
      {GAME_MODE_SINGLE, {1, 4, 8, 32}},
      {GAME_MODE_6PANELS, {1, 2, 4, 8, 16, 32}},
      {GAME_MODE_VERSUS, {1, 4, 8, 32}},
      {GAME_MODE_DOUBLE, {1, 4, 8, 32, 64, 256, 512, 2048}},
  };
  auto steps = Pattern({});
  for (const LayoutCase& c : cases) {
    Play play(*steps, {}, c.mode);
    ASSERT_EQ(play.rules->GetNumColumns(), static_cast<int>(c.bits.size())) << c.mode;
    for (int i = 0; i < play.rules->GetNumColumns(); ++i) {
      EXPECT_EQ(play.rules->GetColumnBit(i), c.bits[i]) << c.mode;
      EXPECT_EQ(play.rules->GetColumnOfBit(c.bits[i]), i) << c.mode;
    }
    // 4096, one bit above the highest panel of the two pads, belongs to no column in any of the
    // modes.
    EXPECT_EQ(play.rules->GetColumnOfBit(2048 * 2), 0);
  }
  Play single(*steps);
  EXPECT_EQ(single.rules->GetColumnOfBit(2), 0);  // Up+Left is no column in single
}

// ---- loading ----

TEST(PlayerRulesLoad, PadChoiceKeepsOrMovesPanelsAndHolds) {
  // The second pad's bits are the first pad's shifted up by six: 64 is its Left (1), 256 its Down
  // (4) and 2048 its Right (32). Taking the second pad therefore turns 1 | 64 | 2048 into 1 | 32,
  // the first pad's own Left being dropped.
  auto steps = Pattern({{1.0f, 1 | 64 | 2048}}, {Hold(4, 0, 1), Hold(256, 2, 3)});
  struct Case {
    bool bKeepFirst, bTakeSecond;
    uint32_t row;
    std::vector<HoldNote> holds;
  } cases[] = {
      {true, false, 1, {Hold(4, 0, 1)}},
      {false, true, 1 | 32, {Hold(4, 2, 3)}},
      {true, true, 1, {Hold(4, 0, 1)}},
      {false, false, 1 | 64 | 2048, {Hold(4, 0, 1), Hold(256, 2, 3)}},
  };
  for (const Case& c : cases) {
    Play play(*steps, {}, GAME_MODE_DOUBLE, c.bKeepFirst, c.bTakeSecond);
    EXPECT_EQ(play.rules->GetTapNotes(BeatToRow(1)), c.row) << c.bKeepFirst << c.bTakeSecond;
    EXPECT_EQ(play.rules->GetRemaining(BeatToRow(1)), c.row);
    EXPECT_EQ(play.rules->GetRows().size(), 1u);
    // Compares start and end rows too: the moved hold changes its column bit from 256 to 4 but
    // keeps beats 2 to 3.
    EXPECT_EQ(play.rules->GetHolds(), c.holds);
    // The states run parallel to the holds that survived the pad choice, not to those in the
    // pattern, and start out idle.
    EXPECT_EQ(play.rules->GetHoldStates(), std::vector<HoldResult>(c.holds.size(), HOLD_IDLE));
  }
}

TEST(PlayerRulesLoad, HoldsAreDroppedWithFreezesOff) {
  auto steps = Pattern({{0, 1}}, {Hold(4, 0, 1)});
  PlayerOptions options;
  options.m_bFreezes = false;
  Play play(*steps, options);
  EXPECT_TRUE(play.rules->GetHolds().empty());
  // The taps stay; only the holds go.
  EXPECT_EQ(play.rules->GetTapNotes(0), 1u);
  play.listener.fHeldUntil = -100;  // nothing held: a hold would have ended NG
  for (float b = 0; b < 2; b += 0.125f) play.Update(b);
  EXPECT_TRUE(play.listener.holdJudgements.empty());
}

// Row k holds panel bit 1 << k; hold 0 is a Down hold, hold 1 an Up+Left hold.
TEST(PlayerRulesLoad, TurnTablesSendEachPanelWhereTheTurnSays) {
  auto steps = std::make_unique<Steps>();
  for (int k = 0; k < 12; ++k) steps->m_TapRows.Add(k, 1u << k);
  steps->m_HoldNotes = {Hold(4, 3, 4), Hold(2, 5, 6)};
  struct Case {
    TurnType turn;
    // Entry k is the bit that panel 1 << k becomes. The second pad's half repeats the first
    // shifted by six: mirror sends 1 to 32, and so 64 to 2048. The diagonals, such as 2 and 16,
    // stay in every turn.
    uint32_t to[12];
  } cases[] = {
      {TURN_OFF, {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048}},
      {TURN_MIRROR, {32, 2, 8, 4, 16, 1, 2048, 128, 512, 256, 1024, 64}},
      {TURN_LEFT, {4, 2, 32, 1, 16, 8, 256, 128, 2048, 64, 1024, 512}},
      {TURN_RIGHT, {8, 2, 1, 32, 16, 4, 512, 128, 64, 2048, 1024, 256}},
  };
  for (const Case& c : cases) {
    PlayerOptions options;
    options.m_Turn = c.turn;
    Play play(*steps, options, GAME_MODE_DOUBLE);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(play.rules->GetTapNotes(k), c.to[k]) << c.turn << " bit " << (1 << k);
    // The Down hold's bit is 4, or 1 << 2, so entry 2 of the table tells where it must go: the
    // same place as a Down tap. Otherwise a hold would part from its column's arrows.
    EXPECT_EQ(play.rules->GetHolds()[0].iColumnBit, static_cast<int>(c.to[2])) << c.turn;
    EXPECT_EQ(play.rules->GetHolds()[1].iColumnBit, 2) << c.turn;
  }
}

TEST(PlayerRulesLoad, ShufflePermutesEachPadsArrowsAndMovesHoldsWithTheirColumn) {
  auto steps = std::make_unique<Steps>();
  for (int k = 0; k < 12; ++k) steps->m_TapRows.Add(k, 1u << k);
  // One hold for each panel bit, in the same order as the taps, so hold k can be checked against
  // the place where tap row k went.
  for (int k = 0; k < 12; ++k) steps->m_HoldNotes.push_back(Hold(1 << k, 5.0f + k, 5.5f + k));
  PlayerOptions options;
  options.m_Turn = TURN_SHUFFLE;
  std::set<std::vector<uint32_t>> permutations;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    // Seeded before Play is built, because the shuffle is drawn while the pattern loads.
    SeedRandom(seed);
    Play play(*steps, options, GAME_MODE_DOUBLE);
    std::vector<uint32_t> to;
    for (int k = 0; k < 12; ++k) {
      to.push_back(play.rules->GetTapNotes(k));
      EXPECT_EQ(play.rules->GetHolds()[k].iColumnBit, static_cast<int>(to[k])) << "seed " << seed;
    }
    // Bits 2, 16, 128 and 1024 are the diagonals, which the shuffle leaves alone even in double
    // mode.
    for (int diagonal : {1, 4, 7, 10}) EXPECT_EQ(to[diagonal], 1u << diagonal);
    // Once sorted, the four destinations must be exactly the pad's own four arrows. That rules out
    // two panels landing on one column as well as an arrow crossing to the other pad.
    std::vector<uint32_t> pad1{to[0], to[2], to[3], to[5]}, pad2{to[6], to[8], to[9], to[11]};
    std::sort(pad1.begin(), pad1.end());
    std::sort(pad2.begin(), pad2.end());
    EXPECT_EQ(pad1, (std::vector<uint32_t>{1, 4, 8, 32})) << "seed " << seed;
    EXPECT_EQ(pad2, (std::vector<uint32_t>{64, 256, 512, 2048})) << "seed " << seed;
    permutations.insert(to);
  }
  // Guards against a shuffle that gives the same order whatever the seed, while leaving room for a
  // few seeds to agree by chance.
  EXPECT_GT(permutations.size(), 4u);
}

// ---- judging ----

struct TimingCase {
  const char* name;
  float fPressOffset;  // beats after the note; a press only when below 1
  float fLastUpdate;   // the song beat of the last update
  StepGrade grade;
};

TEST(PlayerRulesJudging, GradeFollowsTheDistanceInTheWindow) {
  // The grade goes by distance over window, in quarters: with a window of 0.5 beats, 0.06 gives
  // 0.12 (perfect), 0.2 gives 0.4 (great), 0.3 gives 0.6 (good) and 0.4 gives 0.8 (bad). The miss
  // line trails the song by one window: at beat 4.5 it is on the note at 4, which is not yet
  // missed, and at 4.625 it is past it.
  const TimingCase cases[] = {
      {"0.03 s early", -0.06f, 4.0f, GRADE_PERFECT},
      {"0.1 s late", 0.2f, 4.25f, GRADE_GREAT},
      {"0.15 s early", -0.3f, 4.0f, GRADE_GOOD},
      {"0.2 s late", 0.4f, 4.5f, GRADE_BAD},
      {"0.25 s late, not yet past the miss line", 1.0f, 4.5f, GRADE_NONE},
      {"0.25 s late and more", 1.0f, 4.625f, GRADE_MISS},
  };
  for (const TimingCase& c : cases) {
    auto steps = Pattern({{4, 1}});
    Play play(*steps);
    play.Update(3.5f);
    if (c.fPressOffset < 1.0f) play.rules->Step(4.0f + c.fPressOffset, 1, W);
    play.Update(c.fLastUpdate);
    EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(4)), c.grade) << c.name;
    if (c.grade != GRADE_NONE) {
      EXPECT_EQ(play.listener.judgements, std::vector<StepGrade>{c.grade}) << c.name;
    }
    // A flash belongs to a press, so a missed row is expected to give a judgement but no flash.
    const std::vector<Flash> flashes = c.fPressOffset < 1.0f ? std::vector<Flash>{{0, c.grade}} : std::vector<Flash>{};
    EXPECT_EQ(play.listener.flashes, flashes) << c.name;
  }
}

TEST(PlayerRulesJudging, PressBetweenTwoNotesTakesTheEarlier) {
  auto steps = Pattern({{4, 1}, {4.25f, 1}});
  Play play(*steps);
  play.rules->Step(4.125f, 1, W);  // halfway
  // Both notes are 0.125 beats off and the tie goes to the earlier. 0.125 / 0.5 is exactly 0.25,
  // and a distance on the boundary gets the worse grade, so this is great and not perfect.
  EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(4)), GRADE_GREAT);
  EXPECT_EQ(play.rules->GetRemaining(BeatToRow(4.25f)), 1u);
}

TEST(PlayerRulesJudging, JumpIsJudgedByItsLastFootWithOneFlashPerArrowAndOneComboStep) {
  const std::pair<float, StepGrade> laterFoot[] = {{0.2f, GRADE_GREAT}, {0.3f, GRADE_GOOD}};
  for (auto [fOffset, grade] : laterFoot) {
    auto steps = Pattern({{4, 1 | 32}});
    Play play(*steps);
    play.rules->Step(4.0f, 1, W);
    // The first foot only takes its arrow out of the row; no grade is given until the row is
    // empty.
    EXPECT_EQ(play.rules->GetRemaining(BeatToRow(4)), 32u);
    EXPECT_TRUE(play.listener.judgements.empty());
    play.rules->Step(4.0f + fOffset, 32, W);
    EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(4)), grade);
    EXPECT_EQ(play.listener.judgements, std::vector<StepGrade>{grade});
    // The grade of the last foot flashes on both columns, including the Left that was stepped dead
    // on the beat.
    EXPECT_EQ(play.listener.flashes, (std::vector<Flash>{{0, grade}, {3, grade}}));
    EXPECT_EQ(play.rules->GetCombo(), grade == GRADE_GREAT ? 1 : 0);
  }
}

TEST(PlayerRulesJudging, APressTakesItsArrowOutOfIncompleteRowsOnTheWay) {
  auto steps = Pattern({{4, 1 | 4}, {4.25f, 1}});
  Play play(*steps);
  // Both rows are equally far, so the jump is looked at first. It still needs its Down, so the
  // search goes on with the same press and grades the row at 4.25.
  play.rules->Step(4.125f, 1, W);  // halfway: the jump at 4 loses its Left, the row at 4.25 completes
  EXPECT_EQ(play.rules->GetRemaining(BeatToRow(4)), 4u);
  EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(4)), GRADE_NONE);
  EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(4.25f)), GRADE_GREAT);
  EXPECT_EQ(play.listener.judgements.size(), 1u);
}

// Triplets and 24ths are judged at their own beats: with a tenth of a beat of window an arrow
// an eighth's rounding away (1/24 beat) would be only GREAT.
TEST(PlayerRulesJudging, TripletsAndTwentyFourthsAreJudgedWhereTheyAre) {
  // A beat has 48 rows, which thirds and 24ths divide evenly: 4 + 1/3 is row 208, and two
  // neighbouring 24ths are two rows apart.
  auto steps = Pattern({{4, 1}, {4 + 1.0f / 3, 1}, {4 + 2.0f / 3, 1}, {5 + 1.0f / 24, 4}, {5 + 2.0f / 24, 4}});
  Play play(*steps);
  for (float fBeat : {4.0f, 4 + 1.0f / 3, 4 + 2.0f / 3}) {
    play.rules->Step(fBeat, 1, 0.1f);
    EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(fBeat)), GRADE_PERFECT) << fBeat;
  }
  // Row 243, between the arrows on 242 and 244. The distance is 0.5/24, about 0.021 beats, or 0.21
  // of the window, which is still perfect.
  play.rules->Step(5 + 1.5f / 24, 4, 0.1f);  // halfway between two 24ths: the earlier one
  EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(5 + 1.0f / 24)), GRADE_PERFECT);
  EXPECT_EQ(play.rules->GetRemaining(BeatToRow(5 + 2.0f / 24)), 4u);
}

// Presses anywhere, forwards and backwards in the song, with windows of every size, against the
// plain search over every row of the grid: outwards from the press row, the earlier row first,
// each press taking its arrow out of the rows it passes until one is complete.
TEST(PlayerRulesJudging, TheSearchTakesWhatAPlainWalkOverEveryRowWouldTake) {
  // A fixed seed, so a failure comes back on the next run with the same round and row.
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    constexpr int kRows = 30 * ROWS_PER_BEAT;
    std::vector<uint32_t> remaining(kRows, 0);
    std::vector<StepGrade> grades(kRows, GRADE_NONE);
    auto steps = std::make_unique<Steps>();
    for (int iRow = 0; iRow < kRows; iRow += static_cast<int>(1 + random() % 16)) {
      // Up is in every row while Left and Down come and go, so many rows need several presses and
      // the search often has to pass an incomplete one.
      const uint32_t bits = (random() % 2 ? 1u : 0u) | (random() % 2 ? 4u : 0u) | 8u;
      steps->m_TapRows.Add(iRow, bits);
      remaining[static_cast<size_t>(iRow)] = bits;
    }
    Play play(*steps);
    for (int press = 0; press < 300; ++press) {
      // From 2 beats before the first row to almost 2 beats past the 30 beats of the grid, so both
      // ends of the search get clipped.
      const float fBeat = static_cast<float>(static_cast<int>(random() % 3400) - 200) / 100.0f;
      const float kWindows[] = {0.05f, 0.5f, 2.0f, 3e8f};
      const float fWindow = kWindows[random() % 4];
      const uint32_t kBits[] = {1u, 4u, 8u};
      const uint32_t bit = kBits[random() % 3];
      play.rules->Step(fBeat, static_cast<int>(bit), fWindow);

      // Kept in double because 3e8 beats are 1.44e10 rows, more than an int holds. Truncation goes
      // towards zero: beat -2 gives -95.5 and so row -95, where rounding down would give -96.
      const double fNow = std::trunc(fBeat * static_cast<float>(ROWS_PER_BEAT) + 0.5f);
      const double fReach = std::trunc(fWindow * static_cast<float>(ROWS_PER_BEAT) + 0.5f);
      const int iFirst = static_cast<int>(std::max(fNow - fReach, 0.0));
      // A press whose reach ends outside the grid can leave the last row below the first; the walk
      // is then empty and nothing is taken.
      const int iLast = static_cast<int>(std::min(fNow + fReach, static_cast<double>(kRows - 1)));
      std::vector<int> order;
      for (int iRow = iFirst; iRow <= iLast; ++iRow) order.push_back(iRow);
      // Rows were added in rising order and the sort is stable, so of two equally distant rows the
      // earlier stays in front.
      std::stable_sort(order.begin(), order.end(),
                       [fNow](int a, int b) { return std::fabs(a - fNow) < std::fabs(b - fNow); });
      for (int iRow : order) {
        uint32_t& left = remaining[static_cast<size_t>(iRow)];
        if (!(left & bit)) continue;
        // Taken out even when the row stays incomplete, and never given back: later presses see
        // the row without this arrow.
        left &= ~bit;
        if (left != 0) continue;
        // Measured from the exact beat of the press, although the search order above used the
        // press rounded to a row.
        const float x = std::fabs(RowToBeat(iRow) - fBeat) / fWindow;
        grades[static_cast<size_t>(iRow)] = x < 0.25f   ? GRADE_PERFECT
                                            : x < 0.5f  ? GRADE_GREAT
                                            : x < 0.75f ? GRADE_GOOD
                                                        : GRADE_BAD;
        break;
      }
    }
    // Checked after all 300 presses, since one wrong choice shows up in what is left. No Update
    // has run, so no row can have been graded as a miss.
    for (int iRow = 0; iRow < kRows; ++iRow) {
      ASSERT_EQ(play.rules->GetRemaining(iRow), remaining[static_cast<size_t>(iRow)]) << round << " row " << iRow;
      ASSERT_EQ(play.rules->GetRowGrade(iRow), grades[static_cast<size_t>(iRow)]) << round << " row " << iRow;
    }
  }
}

TEST(PlayerRulesJudging, PressWithNothingInReachOnlyBumpsTheTarget) {
  auto steps = Pattern({{10, 8}});  // far away
  Play play(*steps);
  play.rules->Step(4.0f, 8, W);
  play.rules->Step(10.0f, 0, W);  // no column bit: double mode's Up+Left, Back, Next
  // Each press is reported even when it hits nothing. Up is column 2, and a press without a column
  // bit falls back to column 0, as an unknown bit does.
  EXPECT_EQ(play.listener.stepped, (std::vector<int>{2, 0}));
  EXPECT_TRUE(play.listener.judgements.empty());
  // The second press was right on the arrow's beat, but with no bit it must not take it.
  EXPECT_EQ(play.rules->GetRemaining(BeatToRow(10)), 8u);
  EXPECT_EQ(play.rules->GetScore(), 0.0f);
  EXPECT_EQ(play.rules->GetLife(), 0.5f);
}

// A song's tempo can be absurd (the window is a quarter second of beats) and the song time long
// before its start: the window and the press row may lie beyond what an int holds. The press
// still finds the nearest arrow the window reaches on the grid, and starts the holds in it.
TEST(PlayerRulesJudging, WindowsAndPressesFarBeyondTheGridStillFindTheArrowsInReach) {
  const struct {
    const char* name;
    float fBeat, fWindow;
    int iColumnBit;
    StepGrade tapGrade;
    HoldResult holdState;
  } cases[] = {
      {"on the arrow, a window of 3e8 beats", 10.0f, 3e8f, 1, GRADE_PERFECT, HOLD_IDLE},
      {"on the hold's head, a window of 3e8 beats", 10.0f, 3e8f, 4, GRADE_NONE, HOLD_ACTIVE},
      {"2e8 beats early, the window reaching the song", -2e8f, 3e8f, 1, GRADE_GOOD, HOLD_IDLE},
      {"2e8 beats early, the window reaching the hold", -2e8f, 3e8f, 4, GRADE_NONE, HOLD_ACTIVE},
      {"2e8 beats early, the window ending before the song", -2e8f, 1e8f, 1, GRADE_NONE, HOLD_IDLE},
      {"2e9 beats late, the window ending after the song", 2e9f, 1e9f, 1, GRADE_NONE, HOLD_IDLE},
  };
  for (const auto& c : cases) {
    // The tap and the hold's head share row 10 but not a column, so the pressed bit alone decides
    // which of them reacts.
    auto steps = Pattern({{10, 1}}, {Hold(4, 10, 12)});  // a Left arrow and a Down hold
    Play play(*steps);
    play.rules->Step(c.fBeat, c.iColumnBit, c.fWindow);
    EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(10)), c.tapGrade) << c.name;
    EXPECT_EQ(play.rules->GetHoldStates()[0], c.holdState) << c.name;
    EXPECT_EQ(play.listener.stepped, std::vector<int>{c.iColumnBit == 1 ? 0 : 1}) << c.name;
  }
}

// A frame whose miss line lies beyond what an int holds (a huge tempo) misses every row not yet
// judged.
TEST(PlayerRulesJudging, AnUpdateFarPastTheGridMissesEveryRowLeft) {
  auto steps = Pattern({{10, 1}});
  steps->m_TapRows.Add(MAX_NOTE_ROWS - 1, 8);
  Play play(*steps);
  // Goes around Play's Update to pass a window of its own: the miss line is at 2.25e9 beats,
  // beyond the last row the grid can have.
  play.rules->Update(3e9f, 3e9f / 4);
  EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(10)), GRADE_MISS);
  EXPECT_EQ(play.rules->GetRowGrade(MAX_NOTE_ROWS - 1), GRADE_MISS);
  EXPECT_EQ(play.listener.judgements, std::vector<StepGrade>{GRADE_MISS});
}

TEST(PlayerRulesJudging, ThreeRowsMissedInOneFrameShowOneMissAndCostTwiceTheirLife) {
  auto steps = Pattern({{1, 1}, {2, 4}, {3, 8 | 32}});
  Play play(*steps);
  play.Update(0.0f);
  // The line passes all three rows in a single frame. Each takes 0.06 of life, the jump at beat 3
  // counting as one row, which makes the 0.18 below; the player is shown one judgement.
  play.Update(3.75f);  // miss line: beat 3.25
  for (float fBeat : {1, 2, 3}) EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(fBeat)), GRADE_MISS);
  EXPECT_EQ(play.listener.judgements, std::vector<StepGrade>{GRADE_MISS});
  EXPECT_NEAR(play.rules->GetLife(), 0.5f - 0.18f, 1e-6);
  EXPECT_EQ(play.rules->GetCombo(), 0);
  EXPECT_TRUE(play.listener.flashes.empty());
  play.Update(3.875f);
  EXPECT_EQ(play.listener.judgements.size(), 1u);  // a row is missed once
}

// Row n at beat n; each entry is a press offset (beats) or a miss, then the combo after it.
TEST(PlayerRulesJudging, PerfectAndGreatExtendTheComboGoodBadAndMissBreakIt) {
  // A marker rather than an offset: the row it stands for gets no press.
  constexpr float MISS = 99.0f;
  const std::pair<float, int> sequence[] = {
      {0.0f, 1}, {0.2f, 2}, {0.0f, 3}, {0.3f, 0}, {0.0f, 1}, {-0.4f, 0}, {0.0f, 1}, {0.0f, 2}, {MISS, 0}, {0.0f, 1},
  };
  auto steps = std::make_unique<Steps>();
  for (int n = 1; n <= 10; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT, 1);
  Play play(*steps);
  int n = 1;
  for (auto [fOffset, iCombo] : sequence) {
    if (fOffset != MISS) play.rules->Step(static_cast<float>(n) + fOffset, 1, W);
    // Puts the miss line at n + 0.25, past row n but short of row n + 1, so an unpressed row is
    // missed before its combo is read.
    play.Update(static_cast<float>(n) + 0.75f);
    EXPECT_EQ(play.rules->GetCombo(), iCombo) << "row at beat " << n;
    ++n;
  }
  // The longest run is rows 1 to 3; the later ones reach 2 at most, and breaking the combo does
  // not lower the maximum.
  EXPECT_EQ(play.rules->GetMaxCombo(), 3);
}

TEST(PlayerRulesJudging, ScoreGrowsWithTheSquareOfTheComboBeforeTheRow) {
  auto steps = std::make_unique<Steps>();
  for (int n = 1; n <= 7; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT, 1);
  Play play(*steps);
  for (int n = 1; n <= 5; ++n) play.rules->Step(static_cast<float>(n), 1, W);
  // The perfect rows fit 500 + 300 x q x q with q a quarter of the combo before the row: the first
  // has q = 0 and gives 500, the fifth has q = 1 and gives 800. The sums are whole quarters, which
  // a float holds exactly, so exact comparison is fine.
  EXPECT_EQ(play.rules->GetScore(), 500.0f + 518.75f + 575.0f + 668.75f + 800.0f);
  play.rules->Step(6.2f, 1, W);  // great at combo 5: q = 1.25
  EXPECT_EQ(play.rules->GetScore(), 3062.5f + 456.25f);
  // The good row breaks the combo, yet its points still use the 6 that stood before it.
  play.rules->Step(7.3f, 1, W);  // good at combo 6: q = 1.5
  EXPECT_EQ(play.rules->GetScore(), 3518.75f + 250.0f);
}

TEST(PlayerRulesJudging, LifeStopsAtFullAndHasNoLowerLimit) {
  auto steps = std::make_unique<Steps>();
  for (int n = 1; n <= 40; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT, 1);
  for (int n = 50; n <= 68; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT, 4);
  Play play(*steps);
  for (int n = 1; n <= 40; ++n) play.rules->Step(static_cast<float>(n), 1, W);
  EXPECT_EQ(play.rules->GetLife(), 1.0f);
  // The miss line is now at 40.5, where nothing is left to miss. The next update takes it to
  // 68.25, past all 19 remaining rows in one frame.
  play.Update(41.0f);
  play.Update(68.75f);  // 19 missed rows: 1 - 19 x 0.06
  EXPECT_NEAR(play.rules->GetLife(), -0.14f, 1e-5);
}

// ---- holds ----

struct HoldCase {
  const char* name;
  HoldNote hold;
  bool bStepHead;
  // The song beat at which the button reads as released; 99 outlasts the hold and -100 means it
  // was never down.
  float fHeldUntil;
  HoldResult result;
  // How often the rules report the hold as held, once for each update in which it is active and
  // its button down.
  size_t numHeldFrames;
};

// A Left hold from beat 2 to 6, updated every eighth of a beat; the head is stepped at beat 2.
TEST(PlayerRulesHolds, HoldEndsByHowLongItsButtonStaysDown) {
  const HoldCase cases[] = {
      {"held to the end", Hold(1, 2, 6), true, 99.0f, HOLD_OK, 31},
      {"released a beat before the tail", Hold(1, 2, 6), true, 5.0f, HOLD_NG, 23},
      {"released in the last half window", Hold(1, 2, 6), true, 5.75f, HOLD_OK, 29},
      {"never stepped, never held", Hold(1, 2, 6), false, -100.0f, HOLD_NG, 0},
      {"never stepped, held through", Hold(1, 2, 6), false, 99.0f, HOLD_IDLE, 0},
      {"tail never found", Hold(1, 2, -1), true, -100.0f, HOLD_OK, 0},
  };
  for (const HoldCase& c : cases) {
    auto steps = Pattern({}, {c.hold});
    Play play(*steps);
    play.listener.fHeldUntil = c.fHeldUntil;
    // Eighths are exact in a float, so the loop hits 2.0 precisely and the comparison below can be
    // trusted to match once.
    for (float b = 0.0f; b <= 7.0f; b += 0.125f) {
      play.Update(b);
      if (b == 2.0f && c.bStepHead) play.rules->Step(b, 1, W);
    }
    EXPECT_EQ(play.rules->GetHoldStates()[0], c.result) << c.name;
    EXPECT_EQ(play.listener.held.size(), c.numHeldFrames) << c.name;
    const auto judgements = c.result == HOLD_IDLE ? std::vector<std::pair<int, HoldResult>>{}
                                                  : std::vector<std::pair<int, HoldResult>>{{0, c.result}};
    EXPECT_EQ(play.listener.holdJudgements, judgements) << c.name;
    // Holds leave combo, score and life as they were, whether they end OK or NG.
    EXPECT_EQ(play.rules->GetCombo(), 0) << c.name;
    EXPECT_EQ(play.rules->GetScore(), 0.0f) << c.name;
    EXPECT_EQ(play.rules->GetLife(), 0.5f) << c.name;
  }
}

TEST(PlayerRulesHolds, OnePressStartsEveryIdleHoldOfItsColumnInTheWindow) {
  // The window reaches from beat 1.625 to 2.625.
  auto steps = Pattern({}, {Hold(1, 2, 2.125f), Hold(1, 2.625f, 3.75f), Hold(4, 2, 3.75f), Hold(1, 2.75f, 3.75f)});
  Play play(*steps);
  play.rules->Step(2.125f, 1, W);
  // Both ends of the reach count, so the hold starting at 2.625 begins while the one at 2.75 does
  // not. The Down hold is in reach but in another column.
  EXPECT_EQ(play.rules->GetHoldStates(), (std::vector<HoldResult>{HOLD_ACTIVE, HOLD_ACTIVE, HOLD_IDLE, HOLD_IDLE}));
}

// ---- results ----

TEST(PlayerRulesResults, EveryGradedRowCountsOnceAndAStallMissesEveryRowItSkipped) {
  auto steps = std::make_unique<Steps>();
  // Even beats are jumps, because the conditional binds more loosely than the bitwise or: they get
  // 1 | 32 and odd beats 1.
  for (int n = 1; n <= 20; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT, n % 2 ? 1 : 1 | 32);
  for (int n = 42; n <= 50; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT / 2, 8);  // beats 21 to 25
  steps->m_HoldNotes = {Hold(4, 1, 5)};
  Play play(*steps);
  play.Update(0.0f);
  for (int n = 1; n <= 20; ++n) {
    play.rules->Step(static_cast<float>(n), 1, W);
    if (n % 2 == 0) play.rules->Step(static_cast<float>(n), 32, W);
  }
  play.Update(20.0f);
  // The miss line goes from 19.5 to 25.5, over the nine rows half a beat apart. Though the player
  // is shown one judgement for a frame, the results must count all nine.
  play.Update(26.0f);  // a stall of 3 s at 120 BPM: the miss line jumps 6 beats
  PlayerResults results;
  play.rules->GetResults(results);
  EXPECT_EQ(results.m_iPerfectCount, 20);
  EXPECT_EQ(results.m_iMissCount, 9);
  EXPECT_EQ(results.m_iGreatCount + results.m_iGoodCount + results.m_iBadCount, 0);
  EXPECT_EQ(results.m_iMaxCombo, 20);
  EXPECT_EQ(results.m_fScore, play.rules->GetScore());
  // 20 + 9 = 29: every tap row has exactly one grade, a jump counts as one row, and the hold is
  // not among them.
  EXPECT_EQ(results.m_iPerfectCount + results.m_iMissCount, steps->GetNumTapRows());
}

// Each pressed row tells how far its press was from it in real seconds (the window is a quarter
// second: half a beat here), early negative; the results count the early and late GREATs, GOODs
// and BADs and take the mean and spread of every pressed row, PERFECTs included, misses not.
TEST(PlayerRulesResults, PressOffsetsGiveFastSlowMeanAndSpread) {
  const struct {
    float fBeatOffset;
    StepGrade grade;
    float fSeconds;
  } presses[] = {
      {-0.2f, GRADE_GREAT, -0.1f}, {0.3f, GRADE_GOOD, 0.15f}, {0.4f, GRADE_BAD, 0.2f},
      {0.02f, GRADE_PERFECT, 0.01f}, {-0.3f, GRADE_GOOD, -0.15f}, {0.2f, GRADE_GREAT, 0.1f},
  };
  auto steps = Pattern({{2, 1}, {4, 1}, {6, 1}, {8, 1}, {10, 1}, {12, 1}, {14, 1}});
  Play play(*steps);
  play.Update(0.0f);
  double fSum = 0, fSquares = 0;
  for (size_t i = 0; i < std::size(presses); ++i) {
    const float fRowBeat = 2.0f * static_cast<float>(i + 1);
    play.Update(fRowBeat - 0.5f);
    play.rules->Step(fRowBeat + presses[i].fBeatOffset, 1, W);
    ASSERT_EQ(play.listener.offsets.size(), i + 1);
    EXPECT_EQ(play.listener.offsets[i].first, presses[i].grade) << i;
    EXPECT_NEAR(play.listener.offsets[i].second, presses[i].fSeconds, 1e-5f) << i;
    fSum += presses[i].fSeconds * 1000;
    fSquares += presses[i].fSeconds * 1000 * presses[i].fSeconds * 1000;
  }
  play.Update(20.0f);  // beat 14 is missed: no offset
  EXPECT_EQ(play.listener.offsets.size(), std::size(presses));
  PlayerResults results;
  play.rules->GetResults(results);
  EXPECT_EQ(results.m_iFastCount, 2);
  EXPECT_EQ(results.m_iSlowCount, 3);
  const double fMean = fSum / 6;
  EXPECT_NEAR(results.m_fMeanOffsetMs, fMean, 0.01);
  EXPECT_NEAR(results.m_fOffsetSpreadMs, std::sqrt(fSquares / 6 - fMean * fMean), 0.01);
}

// Holds count OK or NG once they have been judged; one still to come, or never stepped but held
// through (which is never judged), counts in neither.
TEST(PlayerRulesResults, HoldsCountByHowTheyEnded) {
  auto steps = Pattern({}, {Hold(1, 2, 3), Hold(4, 2, 3), Hold(8, 5, 6), Hold(32, 10, 12)});
  Play play(*steps);
  play.listener.fHeldUntil = 99.0f;  // every button held down
  for (float b = 0.0f; b <= 7.0f; b += 0.125f) {
    play.Update(b);
    if (b == 2.0f) play.rules->Step(b, 1, W);  // Left taken; Down never stepped but held: NG
    if (b == 5.0f) play.rules->Step(b, 8, W);
  }
  PlayerResults results;
  play.rules->GetResults(results);
  // Left and Up were stepped on their heads and held through, which makes the two.
  EXPECT_EQ(results.m_iHoldOKCount, 2);
  EXPECT_EQ(results.m_iHoldNGCount, 0) << "Down's hold is idle, the Right one not reached yet";
  play.listener.fHeldUntil = -100.0f;  // let go before the Right hold
  for (float b = 7.0f; b <= 13.0f; b += 0.125f) play.Update(b);
  play.rules->GetResults(results);
  // Still two after a second call into the same results, so the counts are set afresh and not
  // added up.
  EXPECT_EQ(results.m_iHoldOKCount, 2);
  EXPECT_EQ(results.m_iHoldNGCount, 1);
}

// The life running out is remembered though perfect rows fill it up again (versus and the
// fail rule OFF play on with an empty life).
TEST(PlayerRulesResults, ALifeThatRanOutStaysRunOut) {
  auto steps = std::make_unique<Steps>();
  for (int n = 1; n <= 9; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT, 1);
  // Far behind the first nine rows, so the updates below do not reach them and they remain to
  // refill the life.
  for (int n = 30; n <= 60; ++n) steps->m_TapRows.Add(n * ROWS_PER_BEAT, 4);
  const auto missUntil = [](Play& play, float fBeat) {
    for (float b = 0.0f; b <= fBeat; b += 0.125f) play.Update(b);
  };
  PlayerResults results;
  Play untouched(*steps);
  // The miss line ends at 8.25: 0.5 - 8 x 0.06 leaves 0.02, the smallest life above empty that
  // misses can reach from the start.
  missUntil(untouched, 8.75f);  // 8 rows missed, 0.06 each
  untouched.rules->GetResults(results);
  ASSERT_GT(untouched.rules->GetLife(), 0.0f);
  EXPECT_FALSE(results.m_bLifeEmptied);

  Play play(*steps);
  // One row more than before: 0.5 - 9 x 0.06 = -0.04, so the life is empty.
  missUntil(play, 9.75f);
  play.rules->GetResults(results);
  ASSERT_LE(play.rules->GetLife(), 0.0f);
  EXPECT_TRUE(results.m_bLifeEmptied);
  for (int n = 30; n <= 60; ++n) play.rules->Step(static_cast<float>(n), 4, W);
  // Makes sure the refill really happened; with the life still at or below zero the last check
  // would prove nothing.
  ASSERT_GT(play.rules->GetLife(), 0.0f);
  play.rules->GetResults(results);
  EXPECT_TRUE(results.m_bLifeEmptied);
}

}  // namespace

// ---- mines, rolls, lifts, fakes ----

// At 120 BPM a beat is half a second: a mine's 0.09 s is 0.18 beats, a roll's 0.35 s 0.7 beats.
constexpr float kFrameBeats = 0.03125f;  // frames of 1/64 s
constexpr float kFrameSeconds = kFrameBeats / 2;

// A mine on Left at beat 4 after a PERFECT tap at beat 2 (combo 1): how it is touched decides.
TEST(PlayerRulesMines, AMineExplodesWhenPressedNearItOrHeldAsItArrives) {
  struct Case {
    const char* name;
    float fPressBeat;  // < 0: no press
    int iPressBit;
    float fHeldFrom, fHeldUntil;  // the column reads held between (for the listener, from beat 0)
    bool bHit;
  };
  const Case cases[] = {
      {"pressed on time", 4.0f, 1, 0, -100, true},
      {"pressed 0.08 s early", 4.0f - 0.16f, 1, 0, -100, true},
      {"pressed 0.08 s late", 4.0f + 0.16f, 1, 0, -100, true},
      {"pressed 0.1 s late", 4.2f, 1, 0, -100, false},
      {"pressed 0.1 s early", 3.8f, 1, 0, -100, false},
      {"another column pressed on time", 4.0f, 4, 0, -100, false},
      {"held down as it arrives", -1, 1, 0, 4.5f, true},
      {"let go just before it arrives", -1, 1, 0, 3.97f, false},
      {"untouched", -1, 1, 0, -100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto steps = Pattern({{2.0f, 4}});
    steps->m_MineRows.Add(BeatToRow(4.0f), 1);
    Play play(*steps);
    play.listener.fHeldUntil = c.fHeldUntil;
    bool bPressed = c.fPressBeat < 0;
    for (float b = 0.0f; b <= 6.0f; b += kFrameBeats) {
      if (b == 2.0f) play.rules->Step(b, 4, W);
      if (!bPressed && b + kFrameBeats > c.fPressBeat) {
        play.rules->Step(c.fPressBeat, c.iPressBit, W);
        bPressed = true;
      }
      play.Update(b, kFrameSeconds);
    }
    EXPECT_EQ(play.rules->GetMines()[0].result, c.bHit ? MINE_HIT : MINE_AVOIDED);
    EXPECT_EQ(play.listener.minesHit, c.bHit ? std::vector<int>{0} : std::vector<int>{});
    EXPECT_FLOAT_EQ(play.rules->GetLife(), 0.5f + 0.015f - (c.bHit ? 0.06f : 0.0f));  // a missed row's cost
    EXPECT_EQ(play.rules->GetCombo(), 1);
    PlayerResults results;
    play.rules->GetResults(results);
    EXPECT_EQ(results.m_iMinesHit, c.bHit ? 1 : 0);
    EXPECT_EQ(results.m_iMineCount, 1);
    EXPECT_EQ(results.m_iPerfectCount, 1);
    EXPECT_EQ(results.m_iMissCount, 0);
  }
}

// A roll on Left from beat 2 to beat 5 (1.5 s), its head stepped at beat 2, then tapped every
// so many beats, or held down.
TEST(PlayerRulesRolls, ARollLivesOnTapsAtLeastEvery035Seconds) {
  struct Case {
    const char* name;
    bool bStepHead;
    float fTapEvery;  // beats; 0: no taps after the head
    float fHeldUntil;
    HoldResult result;
  };
  const Case cases[] = {
      {"tapped every 0.125 s", true, 0.25f, -100, HOLD_OK},
      {"tapped every 0.3 s", true, 0.6f, -100, HOLD_OK},
      {"tapped every 0.4 s", true, 0.8f, -100, HOLD_NG},
      {"head only, held down to the tail", true, 0, 99, HOLD_NG},
      {"head missed, tapped from past its window on", false, 0.25f, -100, HOLD_NG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldNote roll = Hold(1, 2, 5);
    roll.bRoll = true;
    auto steps = Pattern({}, {roll});
    Play play(*steps);
    play.listener.fHeldUntil = c.fHeldUntil;
    float fNextTap = c.bStepHead ? 2.0f + c.fTapEvery : 2.0f + W + kFrameBeats;
    for (float b = 0.0f; b <= 6.0f; b += kFrameBeats) {
      if (b == 2.0f && c.bStepHead) play.rules->Step(b, 1, W);
      if (c.fTapEvery > 0 && b > 2.0f && b < 5.0f && b >= fNextTap) {
        play.rules->Step(b, 1, W);
        fNextTap += c.fTapEvery;
      }
      play.Update(b, kFrameSeconds);
      if (play.rules->GetHoldStates()[0] == HOLD_ACTIVE) {
        EXPECT_GT(play.rules->GetRollLives()[0], 0.0f);
      }
    }
    EXPECT_EQ(play.rules->GetHoldStates()[0], c.result);
    EXPECT_EQ(play.listener.holdJudgements, (std::vector<std::pair<int, HoldResult>>{{0, c.result}}));
    PlayerResults results;
    play.rules->GetResults(results);
    EXPECT_EQ(results.m_iHoldOKCount + results.m_iHoldNGCount, 1);
    EXPECT_EQ(play.rules->GetLife(), 0.5f);
  }
}

// A holds's rules are not a roll's: held down it is OK, tapped without holding NG.
TEST(PlayerRulesRolls, AHoldStillWantsHolding) {
  auto steps = Pattern({}, {Hold(1, 2, 5)});
  Play play(*steps);
  for (float b = 0.0f; b <= 6.0f; b += kFrameBeats) {
    if (b == 2.0f) play.rules->Step(b, 1, W);
    if (b > 2.0f && b < 5.0f && std::fmod(b, 0.25f) == 0.0f) play.rules->Step(b, 1, W);
    play.Update(b, kFrameSeconds);
  }
  EXPECT_EQ(play.rules->GetHoldStates()[0], HOLD_NG);
}

// A lift on Left at beat 4, and a tap on Right beside it.
TEST(PlayerRulesLifts, ALiftIsTakenByItsReleaseWithATapsGrades) {
  struct Case {
    const char* name;
    std::vector<std::pair<float, bool>> inputs;  // (beat, true for a press of Left / false for a release)
    StepGrade grade;
    int iCombo;
  };
  const Case cases[] = {
      {"released on time", {{3.9f, true}, {4.0f, false}}, GRADE_PERFECT, 2},
      {"released a little late", {{3.8f, true}, {4.2f, false}}, GRADE_GREAT, 2},
      {"released late in the window", {{3.8f, true}, {4.45f, false}}, GRADE_BAD, 0},
      {"pressed on time, never released", {{4.0f, true}}, GRADE_MISS, 0},
      {"held past the window", {{3.8f, true}, {4.6f, false}}, GRADE_MISS, 0},
      {"released before the window", {{3.0f, true}, {3.4f, false}}, GRADE_MISS, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto steps = Pattern({{4.0f, 32}});
    steps->m_LiftRows.Add(BeatToRow(4.0f), 1);
    Play play(*steps);
    size_t iNext = 0;
    for (float b = 0.0f; b <= 6.0f; b += kFrameBeats) {
      if (b == 4.0f) play.rules->Step(b, 32, W);
      for (; iNext < c.inputs.size() && c.inputs[iNext].first < b + kFrameBeats; ++iNext) {
        if (c.inputs[iNext].second)
          play.rules->Step(c.inputs[iNext].first, 1, W);
        else
          play.rules->Lift(c.inputs[iNext].first, 1, W);
      }
      play.Update(b, kFrameSeconds);
    }
    EXPECT_EQ(play.rules->GetLifts()[0].grade, c.grade);
    EXPECT_EQ(play.rules->GetRowGrade(BeatToRow(4.0f)), GRADE_PERFECT) << "the tap beside it";
    EXPECT_EQ(play.rules->GetCombo(), c.iCombo);
    PlayerResults results;
    play.rules->GetResults(results);
    EXPECT_EQ(results.m_iPerfectCount + results.m_iGreatCount + results.m_iGoodCount + results.m_iBadCount +
                  results.m_iMissCount,
              2);
  }
}

// Fakes are loaded (turned like the rest) and drawn, but no press takes them and none is missed.
TEST(PlayerRulesFakes, FakesAreNeverJudgedNorCounted) {
  auto steps = Pattern({});
  steps->m_FakeRows.Add(BeatToRow(2.0f), 1 | 32);
  steps->m_FakeRows.Add(BeatToRow(3.0f), 4);
  PlayerOptions options;
  options.m_Turn = TURN_MIRROR;
  Play play(*steps, options);
  EXPECT_EQ(play.rules->GetFakes().size(), 2u);
  EXPECT_EQ(play.rules->GetFakes()[0].bits, 1u | 32u);
  EXPECT_EQ(play.rules->GetFakes()[1].bits, 8u) << "Down mirrored is Up";
  for (float b = 0.0f; b <= 5.0f; b += kFrameBeats) {
    if (b == 2.0f) play.rules->Step(b, 1, W);
    play.Update(b, kFrameSeconds);
  }
  EXPECT_TRUE(play.listener.judgements.empty());
  EXPECT_TRUE(play.listener.flashes.empty());
  EXPECT_EQ(play.rules->GetLife(), 0.5f);
  PlayerResults results;
  play.rules->GetResults(results);
  EXPECT_EQ(results.m_iPerfectCount + results.m_iMissCount + results.m_iMineCount, 0);
}

// Mines and lifts follow the pad choice and the turn, one note per column.
TEST(PlayerRulesLoad, MinesAndLiftsFollowThePadChoiceAndTheTurn) {
  auto steps = Pattern({});
  steps->m_MineRows.Add(BeatToRow(1.0f), 1 | (4 << PAD_2_COLUMN_SHIFT));
  steps->m_LiftRows.Add(BeatToRow(2.0f), 8 << PAD_2_COLUMN_SHIFT);
  PlayerOptions options;
  options.m_Turn = TURN_MIRROR;
  Play second(*steps, options, GAME_MODE_VERSUS, false, true);
  ASSERT_EQ(second.rules->GetMines().size(), 1u);
  EXPECT_EQ(second.rules->GetMines()[0].iColumnBit, 8) << "pad 2's Down, mirrored";
  ASSERT_EQ(second.rules->GetLifts().size(), 1u);
  EXPECT_EQ(second.rules->GetLifts()[0].iColumnBit, 4);
  Play first(*steps, {}, GAME_MODE_VERSUS, true, false);
  ASSERT_EQ(first.rules->GetMines().size(), 1u);
  EXPECT_EQ(first.rules->GetMines()[0].iColumnBit, 1);
  EXPECT_TRUE(first.rules->GetLifts().empty());
}
