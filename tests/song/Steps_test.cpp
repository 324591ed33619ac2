/*
 * Checks how Steps reads DWI step strings into tap rows and holds, and how beats, grid rows and
 * note characters are converted. Most cases are table rows holding tokens with the expected taps
 * and holds; one parameterized test loads the tokens, scales the expectations from eighths of a
 * beat to grid rows, and compares. The smaller tests cover refused characters, the header tokens,
 * rounding and range limits, and the column bits on which the tables rely.
 */
#include "song/Steps.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>

#include "base/Utils.h"
#include "support/TestSupport.h"

// googletest finds this overload through the argument's type, so it stands outside the unnamed
// namespace. Failures show grid rows, not the table's eighths: a hold written {1, 0, 12} prints as
// {1, 0, 72}.
void PrintTo(const HoldNote& hold, std::ostream* out) {
  *out << "{" << hold.iColumnBit << ", " << hold.iStartRow << ", " << hold.iEndRow << "}";
}

namespace {

using Rows = std::map<int, uint32_t>;

// Copies the taps into the map type the tables use. An entry with no bits set would still count as
// a row and break the comparison, so empty notes must leave no entry behind.
Rows TapRows(const Steps& steps) {
  Rows rows;
  for (const auto [row, bits] : steps.m_TapRows) rows[row] = bits;
  return rows;
}

// The tables spell rows in eighths of a beat, the unit DWI files are read in; these are their
// rows on the grid.
Rows OnGrid(const Rows& eighths) {
  Rows rows;
  // An eighth of a beat is 6 rows, with 48 rows to the beat, so eighth 4 becomes row 24.
  for (const auto& [eighth, bits] : eighths) rows[eighth * ROWS_PER_EIGHTH] = bits;
  return rows;
}
std::vector<HoldNote> OnGrid(std::vector<HoldNote> holds) {
  for (HoldNote& hold : holds) {
    hold.iStartRow *= ROWS_PER_EIGHTH;
    // -1 marks a hold that was never ended; scaling it would turn the marker into -6.
    if (hold.iEndRow != -1) hold.iEndRow *= ROWS_PER_EIGHTH;
  }
  return holds;
}

// Tokens run tag, description, meter, then the step strings. Taps map a row to its column bits,
// and holds give column bit, start row and end row.
struct StepStringCase {
  const char* name;
  std::vector<std::string> tokens;
  Rows taps;
  std::vector<HoldNote> holds;
};

std::vector<std::string> Single(const std::string& steps) { return {"#SINGLE", "BASIC", "1", steps}; }

const std::string kPastTheGrid(5000, '0');  // 5000 eighth notes: beat 2500, the grid's end

// A plain character advances 4 eighths, one in (...) 2. In [...] the step is 4/3, so notes at 0,
// 1.33 and 2.67 round to 0, 1 and 3. In {...} it is 1/2, so 0.5 and 1 both land on 1. The
// character after '!' holds its columns from the note just placed until that column's next note.
// Neither the held arrow nor the ending one stays a tap: "4!4 0 0 4" leaves only a hold from 0 to
// 12. A second string starts again at row 0, on pad 2.
const StepStringCase kStepStringCases[] = {
    {"EighthNotes", Single("4826"), {{0, 1}, {4, 8}, {8, 4}, {12, 32}}, {}},
    {"SixteenthsThenEighthAgain", Single("(4826)8"), {{0, 1}, {2, 8}, {4, 4}, {6, 32}, {8, 8}}, {}},
    {"TwentyFourthsRounded", Single("[444]"), {{0, 1}, {1, 1}, {3, 1}}, {}},
    {"SixtyFourthsCollide", Single("{4444}"), {{0, 1}, {1, 1}, {2, 1}}, {}},
    {"HoldEndsAtNextNoteOfColumn", Single("4!4 0 0 4"), {}, {{1, 0, 12}}},
    {"CornerStartsTwoHolds", Single("7!7 0 4 8"), {}, {{1, 0, 8}, {8, 0, 12}}},
    {"HoldRestartedWhereItEndedMerges", Single("4!4 4!4 4"), {}, {{1, 0, 8}}},
    {"HoldMarksLastNoteInsideBrackets", Single("(48)!8 0 8"), {{0, 1}}, {{8, 2, 8}}},
    {"HoldWithoutEndKeepsMinusOne", Single("4!4 8"), {{4, 8}}, {{1, 0, -1}}},
    {"DoubleSecondStringOnPad2", {"#DOUBLE", "MANIAC", "9", "48", "26"}, {{0, 1 | 256}, {4, 8 | 2048}}, {}},
    {"PadsShareTheFirstPadsLastRow", {"#DOUBLE", "BASIC", "2", "804", "004"}, {{0, 8}, {8, 1 | 64}}, {}},
    {"CoupleSecondStringHoldsOnPad2", {"#COUPLE", "BASIC", "3", "4", "4!4 4"}, {{0, 1}}, {{64, 0, 4}}},
    {"Pad2NotesLeavePad1HoldOpen", {"#COUPLE", "BASIC", "3", "4!4", "4 4"}, {{0, 64}, {4, 64}}, {{1, 0, -1}}},
    {"TwoOpenHoldsOfAColumnEndTogether", Single("4!4!4 4"), {}, {{1, 0, 4}, {1, 0, 4}}},
    {"SingleIgnoresFurtherStrings", {"#SINGLE", "BASIC", "3", "4", "8"}, {{0, 1}}, {}},
    {"GroupPlacesArrowsTogetherThenAdvances", Single("<48>2"), {{0, 9}, {4, 4}}, {}},
    {"GroupHoldHeadAndEnd", Single("<4!48>0<24>"), {{0, 8}, {8, 4}}, {{1, 0, 8}}},
    {"HoldBeforeAnyNoteIgnored", Single("!4 4"), {{0, 1}}, {}},
    // A "<...>" group is one note: its columns together, placed once.
    {"GroupNamingAColumnTwiceIsOneArrow", Single("<44>2"), {{0, 1}, {4, 4}}, {}},
    {"GroupEndingAHoldWithItsColumnTwiceLeavesNoTail", Single("4!4 <44>"), {}, {{1, 0, 4}}},
    {"GroupEndingAHoldWithACornerOfItsColumnLeavesNoTail", Single("4!4 <14>"), {{4, 4}}, {{1, 0, 4}}},
    {"GroupEndingTwoHoldsLeavesNoTails", Single("B!B <64B>"), {}, {{1, 0, 4}, {32, 0, 4}}},
    {"HoldStartedInAGroupNamingItsColumnAgainStaysOpen", Single("<4!44> 0 4"), {}, {{1, 0, 8}}},
    {"HoldStartedInAGroupBeforeItsColumnIsNamedAgain", Single("<8!84> 8"), {{0, 1}}, {{8, 0, 4}}},
    {"GroupHoldsStartInTheirOrder", Single("<6!64!4> 0 <46>"), {}, {{32, 0, 8}, {1, 0, 8}}},
    {"TwoHoldMarksOfAColumnInAGroupAreTwoHolds", Single("<4!4!4> 4"), {}, {{1, 0, 4}, {1, 0, 4}}},
    {"HoldMarkBeforeTheGroupsFirstNoteMarksTheNoteBefore", Single("4<!48>0 4"), {{4, 8}}, {{1, 0, 12}}},
    {"GroupLeftOpenIsPlacedWhereItStands", Single("4<82"), {{0, 1}, {4, 12}}, {}},
    {"GroupOfEmptyNotesPlacesNothingButAdvances", Single("<00>4"), {{4, 1}}, {}},
    {"HoldOnAnEmptyGroupNoteStartsOnTheGroupsRow", Single("4<0!4> 4"), {{0, 1}}, {{1, 4, 8}}},
    {"GroupOnPad2", {"#DOUBLE", "BASIC", "1", "", "4!4 <44>"}, {}, {{64, 0, 4}}},
    {"NotesPastTheGridDroppedReadingGoesOn", {"#DOUBLE", "BASIC", "1", kPastTheGrid + "4!4 4", "4"}, {{0, 64}}, {}},
};

class StepStringTest : public testing::TestWithParam<StepStringCase> {};

TEST_P(StepStringTest, FillsRowsAndHolds) {
  Steps steps;
  EXPECT_TRUE(steps.LoadFromDWITokens(GetParam().tokens));
  EXPECT_EQ(TapRows(steps), OnGrid(GetParam().taps));
  // Vectors compare in order, so the sequence in which holds are stored is checked too: "<6!64!4>"
  // expects column 32 before column 1.
  EXPECT_EQ(steps.m_HoldNotes, OnGrid(GetParam().holds));
}

INSTANTIATE_TEST_SUITE_P(DWI, StepStringTest, testing::ValuesIn(kStepStringCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A '>' with no open group is refused, whereas a '<' left open is accepted by the table above.
TEST(StepsDWI, InvalidNoteCharacterRefusesThePattern) {
  for (const char* steps : {"48a2", "!a", "4>"}) {
    Steps pattern;
    // Picks the offending character out of the string, since the expected error message quotes it.
    const char bad = steps[std::string(steps).find_first_of("a>")];
    EXPECT_EQ(pattern.LoadFromDWITokens(Single(steps)).sError, FormatString("invalid note character '%c'", bad))
        << steps;
  }
}

TEST(StepsDWI, TagDescriptionAndMeter) {
  struct Case {
    std::vector<std::string> tokens;
    NotesType type;
    DifficultyClass difficulty;
    int meter;
  };
  // Difficulty names match by exact case, so "basic" becomes DIFFICULTY_OTHER while the
  // description keeps the text. The meter is read from the leading number: "9x" gives 9, " 12"
  // gives 12, and "x" or an empty token gives 0.
  const Case cases[] = {
      {{"#SINGLE", "BASIC", "3", ""}, NOTES_TYPE_SINGLE, DIFFICULTY_BASIC, 3},
      {{"#DOUBLE", "ANOTHER", "9x", "", ""}, NOTES_TYPE_DOUBLE, DIFFICULTY_ANOTHER, 9},
      {{"#COUPLE", "MANIAC", "", "", ""}, NOTES_TYPE_COUPLE, DIFFICULTY_MANIAC, 0},
      {{"#SINGLE", "basic", "x", ""}, NOTES_TYPE_SINGLE, DIFFICULTY_OTHER, 0},
      {{"#SINGLE", "SMANIAC", " 12", ""}, NOTES_TYPE_SINGLE, DIFFICULTY_OTHER, 12},
  };
  for (const Case& c : cases) {
    Steps steps;
    steps.LoadFromDWITokens(c.tokens);
    EXPECT_EQ(steps.m_NotesType, c.type) << c.tokens[0];
    EXPECT_EQ(steps.m_sDescription, c.tokens[1]);
    EXPECT_EQ(steps.m_DifficultyClass, c.difficulty) << c.tokens[1];
    EXPECT_EQ(steps.m_iMeter, c.meter) << c.tokens[2];
  }
}

TEST(StepsGrid, BeatsRowsAndTapRowCount) {
  EXPECT_EQ(BeatToRow(1.0f), 48);
  EXPECT_EQ(BeatToRow(0.03125f), 2);  // half a row rounds up
  EXPECT_EQ(BeatToRow(1.0f / 3.0f), 16);
  EXPECT_EQ(BeatToRow(2499.875f), MAX_NOTE_ROWS - ROWS_PER_EIGHTH);
  // The last row must survive the trip to a float beat and back without slipping to a neighbour.
  EXPECT_EQ(BeatToRow(RowToBeat(MAX_NOTE_ROWS - 1)), MAX_NOTE_ROWS - 1);
  EXPECT_EQ(RowToBeat(72), 1.5f);
  // Every eighth of a beat on the grid is exactly the beat it always was.
  for (int iEighth = 0; iEighth < MAX_NOTE_ROWS / ROWS_PER_EIGHTH; ++iEighth)
    ASSERT_EQ(RowToBeat(iEighth * ROWS_PER_EIGHTH), static_cast<float>(iEighth) * 0.125f) << iEighth;

  Steps steps;
  // Taps fall on eighths 0 and 4; the hold runs from 8 to 12 and takes both of its notes out of
  // the taps.
  steps.LoadFromDWITokens(Single("<48>2 4!4 4"));
  EXPECT_EQ(steps.GetNumTapRows(), 2);  // a row of two arrows counts once, holds not at all
}

// BeatToRow is RoundToInt of beat x 48: beats whose row lies beyond the int range give INT_MAX
// or INT_MIN, NaN gives row 0.
TEST(StepsGrid, BeatToRowOutsideTheIntRange) {
  const float kInfinity = std::numeric_limits<float>::infinity();
  // 5e7 beats would be row 2.4e9, above INT_MAX, while 3e7 beats give 1.44e9 and still fit. 1e38 x
  // 48 exceeds even the float range, so it checks that an overflow to infinity is limited as well.
  const struct {
    float beat;
    int row;
  } cases[] = {{5e7f, INT_MAX},
               {-3e8f, INT_MIN},
               {1e38f, INT_MAX},
               {-1e38f, INT_MIN},
               {kInfinity, INT_MAX},
               {-kInfinity, INT_MIN},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {-2.0f, -95},
               {3e7f, 1440000000}};
  for (const auto& c : cases) EXPECT_EQ(BeatToRow(c.beat), c.row) << c.beat;
}

TEST(StepsDWI, NoteTableForBothPads) {
  const std::string characters = "0123456789AB";
  // Entries follow the order of the characters above. Single arrows have one bit and two-arrow
  // characters combine two: '7' is 9, the bits of '4' (1) and '8' (8). '0' and '5' name no column.
  const uint32_t pad1[] = {0, 5, 4, 36, 1, 0, 32, 9, 8, 40, 12, 33};
  for (size_t i = 0; i < characters.size(); ++i) {
    EXPECT_EQ(DWINoteToColumns(characters[i], 1), pad1[i]) << characters[i];
    // Pad 2 uses the same bits moved up by 6, so '4' becomes 64 and 'B' becomes 33 x 64 = 2112.
    EXPECT_EQ(DWINoteToColumns(characters[i], 2), pad1[i] << 6) << characters[i];
  }
}

}  // namespace
