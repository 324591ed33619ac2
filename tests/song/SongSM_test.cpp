// The SM and SSC reader: song tags, the statement syntax's edge cases, measures of any line
// count, note characters and holds, steps types, difficulty names, per-pattern timing and warps,
// negative time, escapes, keysounds, the charts it leaves out and the files it refuses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Utils.h"
#include "song/Song.h"
#include "song/SongLibrary.h"
#include "support/TestSupport.h"

namespace {

// The rows of one measure, which is always four beats long, however many lines it is written in.
constexpr int kMeasureRows = 4 * ROWS_PER_BEAT;

// Every (row, column bits) of the pattern's grid, in row order.
std::vector<std::pair<int, uint32_t>> NotesOf(const Steps& steps) {
  std::vector<std::pair<int, uint32_t>> notes;
  // Only taps are kept in this grid. Holds are in m_HoldNotes, so a pattern made of holds alone
  // gives an empty list here.
  for (int iRow = 0; iRow < MAX_NOTE_ROWS; ++iRow)
    if (steps.m_TapRows[iRow] != 0) notes.emplace_back(iRow, steps.m_TapRows[iRow]);
  return notes;
}

// An .sm #NOTES statement.
std::string SMNotes(const std::string& type, const std::string& difficulty, int meter, const std::string& notes,
                    const std::string& description = "") {
  // The fields are separated by colons in a fixed order: type, description, difficulty, meter,
  // five radar values, notes. The description is the second field but the last parameter, because
  // most callers leave it empty.
  return "#NOTES:\n     " + type + ":\n     " + description + ":\n     " + difficulty + ":\n     " +
         std::to_string(meter) + ":\n     0.5,0.5,0.5,0.5,0.5:\n" + notes + ";\n";
}

// Loads text as Songs\Pack\My Song\song.<extension> of a fresh program folder.
class SMFileTest : public testing::Test {
 protected:
  SMFileTest() : m_Directory(m_Folder.Path()) {}

  // Calls the reader directly, without a library scan, so the group and folder have to come from
  // the path alone. Each call overwrites the file of the same extension, which lets a loop load
  // one case after another.
  Song Load(const std::string& text, const std::string& extension = "sm") {
    m_Folder.Write("Songs/Pack/My Song/song." + extension, text);
    Song song;
    song.LoadFromSMFile("Songs\\Pack\\My Song\\song." + extension);
    return song;
  }
  // The notes of the one single pattern of a song at 120 BPM.
  Steps LoadSingle(const std::string& notes) {
    const Song song = Load("#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, notes));
    // Cannot be an ASSERT: GoogleTest allows those only in functions that return nothing. The next
    // line therefore guards against an empty list itself.
    EXPECT_EQ(song.m_arraySteps.size(), 1u);
    return song.m_arraySteps.empty() ? Steps() : song.m_arraySteps[0];
  }

  // Declared before m_Directory, which takes its path when it is built.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Directory;
};

TEST_F(SMFileTest, SongTags) {
  m_Folder.Write("Songs/Pack/My Song/music.OGG", "ogg");
  m_Folder.Write("Songs/Pack/My Song/Art/BN.png", "banner");
  const Song song = Load(
      "#TITLE:My Title;\n#SUBTITLE:(Long Mix);\n#ARTIST: Someone ;\n#CREDIT:Stepper;\n#MUSIC:Music.ogg;\n"
      "#BANNER:art/bn.png;\n#BACKGROUND:;\n#OFFSET:-0.5;\n#BPMS:0=120,8=60;\n#STOPS:4=1;\n#DELAYS:4=0.5,x,6=0;\n"
      "#SAMPLESTART:12.5;\n#SAMPLELENGTH:15;\n#GENRE:skipped;\n" +
      SMNotes("dance-single", "Easy", 2, "1000\n0000\n0000\n0000\n"));
  EXPECT_EQ(song.m_sSongFilePath, "Songs\\Pack\\My Song\\song.sm");
  EXPECT_EQ(song.m_sGroupName, "pack");
  EXPECT_EQ(song.m_sTitle, "My Title");
  EXPECT_EQ(song.m_sSubtitle, "(Long Mix)");
  EXPECT_EQ(song.m_sArtist, "Someone");
  EXPECT_EQ(song.m_sCreator, "Stepper");
  EXPECT_EQ(song.m_sMusicPath, "Songs\\Pack\\My Song\\music.OGG");  // found whatever its case, named as found
  EXPECT_EQ(song.m_sBannerPath, "Songs\\Pack\\My Song\\art\\bn.png");
  EXPECT_FLOAT_EQ(song.m_fSampleStartSeconds, 12.5f);
  EXPECT_FLOAT_EQ(song.m_fSampleLengthSeconds, 15);
  EXPECT_TRUE(song.m_bSelectable);
  EXPECT_EQ(song.m_fDisplayBPMMax, 0);
  ASSERT_EQ(song.m_BPMSegments.size(), 2u);
  EXPECT_EQ(song.m_BPMSegments[1].m_fStartBeat, 8);
  EXPECT_EQ(song.m_BPMSegments[1].m_fBPM, 60);
  ASSERT_EQ(song.m_FreezeSegments.size(), 1u);
  EXPECT_EQ(song.m_FreezeSegments[0].m_fFreezeSeconds, 1);
  ASSERT_EQ(song.m_DelaySegments.size(), 1u);  // an entry that is no pair and one of no length left out
  EXPECT_EQ(song.m_DelaySegments[0].m_fStartBeat, 4);
  EXPECT_EQ(song.m_DelaySegments[0].m_fDelaySeconds, 0.5f);
  // Beat 0 is half a second into the music.
  float fBeat = -1, fBPS = -1;
  song.GetBeatAndBPSAtTime(0.5f, fBeat, fBPS);
  EXPECT_NEAR(fBeat, 0, 1e-6);
  song.GetBeatAndBPSAtTime(1.5f, fBeat, fBPS);
  EXPECT_NEAR(fBeat, 2, 1e-6);
}

TEST_F(SMFileTest, DisplayTempoAndSelectable) {
  const struct {
    const char* tags;
    float low, high;
    bool selectable;
  } cases[] = {
      {"#DISPLAYBPM:150;", 150, 150, true}, {"#DISPLAYBPM:200:100;", 100, 200, true}, {"#DISPLAYBPM:*;", 0, 0, true},
      {"#DISPLAYBPM:abc;", 0, 0, true},     {"#SELECTABLE:NO;", 0, 0, false},         {"#SELECTABLE:no ;", 0, 0, false},
      {"#SELECTABLE:YES;", 0, 0, true},     {"#SELECTABLE:ROULETTE;", 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tags);
    const Song song = Load(std::string("#BPMS:0=120;") + c.tags);
    EXPECT_EQ(song.m_fDisplayBPMMin, c.low);
    EXPECT_EQ(song.m_fDisplayBPMMax, c.high);
    EXPECT_EQ(song.m_bSelectable, c.selectable);
    EXPECT_EQ(song.m_bDisplayBPMHidden, std::string(c.tags) == "#DISPLAYBPM:*;");
    float fLow, fHigh;
    song.GetDisplayBPMRange(nullptr, fLow, fHigh);
    EXPECT_EQ(fLow, c.low > 0 ? c.low : 120);
    EXPECT_EQ(fHigh, c.high > 0 ? c.high : 120);
  }
}

// Each way of writing the same song reads the same.
TEST_F(SMFileTest, StatementSyntax) {
  // One note on the first line and one on the last line of the second measure, so a line lost or
  // added in between would move the second note.
  const std::string notes = "0100\n0000\n0000\n0000\n,\n0000\n0000\n0000\n0010\n";
  // What each variant puts at risk: a colon inside a comment must not start a new field, the end
  // of the file must close an open statement, and a tag at the start of a line must close one
  // whose semicolon was forgotten.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"Plain", "#TITLE:A: B;#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, notes)},
      {"Comments",
       "// a song\n#TITLE:A: B;// the title\n#BPMS:0=120; // tempo\n#NOTES:dance-single:// x:y\n:Hard:5:"
       "0,0,0,0,0:\n0100 // first\n0000\n0000\n0000\n,// two\n0000\n0000\n0000\n0010\n;"},
      {"NoFinalSemicolon", "#TITLE:A: B;#BPMS:0=120;#NOTES:dance-single::Hard:5:0,0,0,0,0:" + notes},
      {"CRLF",
       "#TITLE:A: B;\r\n#BPMS:0=120;\r\n#NOTES:\r\n dance-single:\r\n:\r\n Hard:\r\n 5:\r\n 0,0,0,0,0:\r\n"
       "0100\r\n0000\r\n0000\r\n0000\r\n,\r\n0000\r\n0000\r\n0000\r\n0010\r\n;\r\n"},
      {"ByteOrderMark", "\xEF\xBB\xBF#TITLE:A: B;#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, notes)},
      {"LowerCaseTagsAndBlanks",
       "#title:A: B;\n\n  #bpms: 0.000 = 120.000 ;\n" + SMNotes("  DANCE-SINGLE ", " hard ", 5,
                                                                "  0100  \n\n0000\n0000\n0000\n , "
                                                                "\n0000\n0000\n0000\n  0010\n\n")},
      {"ForgottenSemicolonBeforeATag", "#TITLE:A: B\n#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, notes)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Load(c.text);
    // The title contains a colon, which separates fields in other tags; here the whole text has to
    // be kept.
    EXPECT_EQ(song.m_sTitle, "A: B");
    ASSERT_EQ(song.m_BPMSegments.size(), 1u);
    EXPECT_EQ(song.m_BPMSegments[0].m_fBPM, 120);
    ASSERT_EQ(song.m_arraySteps.size(), 1u);
    const std::vector<std::pair<int, uint32_t>> expected = {{0, COLUMN_DOWN},
                                                            {kMeasureRows + 3 * ROWS_PER_BEAT, COLUMN_UP}};
    EXPECT_EQ(NotesOf(song.m_arraySteps[0]), expected);
    EXPECT_EQ(song.m_arraySteps[0].m_DifficultyClass, DIFFICULTY_MANIAC);
  }
}

// Line i of a measure of n lines lies i/n of the way through its four beats, on the nearest row.
TEST_F(SMFileTest, MeasuresOfAnyLineCount) {
  // All counts but 5 and 7 divide 192 evenly; those two need rounding.
  for (int n : {4, 8, 12, 16, 24, 32, 48, 64, 96, 192, 5, 7}) {
    SCOPED_TRACE(n);
    std::string measure;
    // Left and right alternate, so two neighbouring lines cannot be mistaken for each other.
    for (int i = 0; i < n; ++i) measure += i % 2 == 0 ? "1000\n" : "0001\n";
    // An empty measure goes first, so the measure under test has to start at row kMeasureRows and
    // not at 0.
    const Steps steps = LoadSingle("0000\n0000\n0000\n0000\n,\n" + measure);
    // (A grid coarser than a line count merges lines; the 192-row measure holds every count.)
    std::vector<std::pair<int, uint32_t>> expected;
    for (int i = 0; i < n; ++i) {
      const int iRow = kMeasureRows + (2 * i * kMeasureRows + n) / (2 * n);
      // Checks the formula above on its own, in beats: no line may be more than half a row from
      // its exact place.
      EXPECT_NEAR(iRow / static_cast<double>(ROWS_PER_BEAT), 4.0 + 4.0 * i / n, 0.5 / ROWS_PER_BEAT) << i;
      const uint32_t bit = i % 2 == 0 ? COLUMN_LEFT : COLUMN_RIGHT;
      // Two lines that round to the same row share it, with their column bits joined.
      if (!expected.empty() && expected.back().first == iRow)
        expected.back().second |= bit;
      else
        expected.emplace_back(iRow, bit);
    }
    EXPECT_EQ(NotesOf(steps), expected);
  }
}

std::vector<std::pair<int, uint32_t>> RowsOf(const NoteRows& grid) {
  std::vector<std::pair<int, uint32_t>> rows;
  for (const NoteRows::Row row : grid) rows.emplace_back(row.row, row.bits);
  return rows;
}

// Each kind of note in the grid of its own: taps, holds (rolls flagged), mines, lifts, fakes.
TEST_F(SMFileTest, NoteCharactersAndHolds) {
  const int b = ROWS_PER_BEAT;
  using Rows = std::vector<std::pair<int, uint32_t>>;
  const struct {
    const char* name;
    const char* notes;
    Rows taps;
    std::vector<HoldNote> holds;
    Rows mines, lifts, fakes;
  } cases[] = {
      {"TapAndLift", "1000\n0L00\n0000\n0000\n", {{0, COLUMN_LEFT}}, {}, {}, {{b, COLUMN_DOWN}}, {}},
      {"MineFakeKeysound", "MFK0\n0000\n0000\n0000\n", {}, {}, {{0, COLUMN_LEFT}}, {}, {{0, COLUMN_DOWN}}},
      {"Hold", "0200\n0000\n0300\n0000\n", {}, {{COLUMN_DOWN, 0, 2 * b}}, {}, {}, {}},
      {"Roll", "0004\n0000\n0000\n0003\n", {}, {{COLUMN_RIGHT, 0, 3 * b, true}}, {}, {}, {}},
      {"RollWithoutTailIsATap", "0004\n0000\n0000\n0000\n", {{0, COLUMN_RIGHT}}, {}, {}, {}, {}},
      {"HoldAcrossAMeasure", "0000\n0000\n0000\n2000\n,\n3000\n0000\n0000\n0000\n", {}, {{COLUMN_LEFT, 3 * b, 4 * b}},
       {}, {}, {}},
      {"HoldWithoutTailIsATap", "0020\n0000\n0000\n0000\n", {{0, COLUMN_UP}}, {}, {}, {}, {}},
      {"HeadBeforeANoteIsATap", "2000\n1000\n3000\n0000\n", {{0, COLUMN_LEFT}, {b, COLUMN_LEFT}}, {}, {}, {}, {}},
      {"HeadBeforeAMineIsATap", "2000\nM000\n3000\n0000\n", {{0, COLUMN_LEFT}}, {}, {{b, COLUMN_LEFT}}, {}, {}},
      {"TailWithoutHeadNothing", "0000\n3000\n0000\n0000\n", {}, {}, {}, {}, {}},
      {"HoldsBesideTaps",
       "2100\n0020\n3000\n0031\n",
       {{0, COLUMN_DOWN}, {3 * b, COLUMN_RIGHT}},
       {{COLUMN_LEFT, 0, 2 * b}, {COLUMN_UP, b, 3 * b}},
       {},
       {},
       {}},
      {"EveryKindInOneRow", "1ML2\n00F0\n0003\n0000\n", {{0, COLUMN_LEFT}}, {{COLUMN_RIGHT, 0, 2 * b}},
       {{0, COLUMN_DOWN}}, {{0, COLUMN_UP}}, {{b, COLUMN_UP}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Steps steps = LoadSingle(c.notes);
    EXPECT_EQ(NotesOf(steps), c.taps);
    EXPECT_EQ(steps.m_HoldNotes, c.holds);
    EXPECT_EQ(RowsOf(steps.m_MineRows), c.mines);
    EXPECT_EQ(RowsOf(steps.m_LiftRows), c.lifts);
    EXPECT_EQ(RowsOf(steps.m_FakeRows), c.fakes);
  }
}

// Every note from a #FAKES span's beat up to its end is a fake tap (a hold its head, a mine
// nothing); a pattern's own list stands for the song's.
TEST_F(SMFileTest, FakeSpans) {
  const int b = ROWS_PER_BEAT;
  using Rows = std::vector<std::pair<int, uint32_t>>;
  const std::string notes = "1000\n0L00\n2M00\n3001\n";
  const struct {
    const char* name;
    std::string songFakes, patternFakes;
    Rows taps, fakes, mines, lifts;
    size_t iHolds;
  } cases[] = {
      {"NoSpans", "", "", {{0, COLUMN_LEFT}, {3 * b, COLUMN_RIGHT}}, {}, {{2 * b, COLUMN_DOWN}}, {{b, COLUMN_DOWN}}, 1},
      {"BeatsOneAndTwo", "#FAKES:1=2;", "", {{0, COLUMN_LEFT}, {3 * b, COLUMN_RIGHT}},
       {{b, COLUMN_DOWN}, {2 * b, COLUMN_LEFT}}, {}, {}, 0},
      {"EndNotFaked", "#FAKES:0=1.0;", "", {{3 * b, COLUMN_RIGHT}}, {{0, COLUMN_LEFT}}, {{2 * b, COLUMN_DOWN}},
       {{b, COLUMN_DOWN}}, 1},
      {"ThePatternsOwn", "#FAKES:1=2;", "#FAKES:3=1;", {{0, COLUMN_LEFT}}, {{3 * b, COLUMN_RIGHT}},
       {{2 * b, COLUMN_DOWN}}, {{b, COLUMN_DOWN}}, 1},
      {"NoLengthOrNoNumber", "#FAKES:1=0,x=2;", "", {{0, COLUMN_LEFT}, {3 * b, COLUMN_RIGHT}}, {},
       {{2 * b, COLUMN_DOWN}}, {{b, COLUMN_DOWN}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Load("#BPMS:0=120;" + c.songFakes + "#NOTEDATA:;#STEPSTYPE:dance-single;#DIFFICULTY:Hard;" +
                               c.patternFakes + "#NOTES:" + notes + ";",
                           "ssc");
    ASSERT_EQ(song.m_arraySteps.size(), 1u);
    const Steps& steps = song.m_arraySteps[0];
    EXPECT_EQ(NotesOf(steps), c.taps);
    EXPECT_EQ(RowsOf(steps.m_FakeRows), c.fakes);
    EXPECT_EQ(RowsOf(steps.m_MineRows), c.mines);
    EXPECT_EQ(RowsOf(steps.m_LiftRows), c.lifts);
    EXPECT_EQ(steps.m_HoldNotes.size(), c.iHolds);
  }
}

// A note on each column in turn, one line each: the column's bit of the game.
TEST_F(SMFileTest, StepsTypesAndTheirColumns) {
  // The second pad uses the same four bits as the first, moved up by this shift.
  const uint32_t p2 = PAD_2_COLUMN_SHIFT;
  const std::vector<uint32_t> pads = {COLUMN_LEFT,       COLUMN_DOWN,       COLUMN_UP,       COLUMN_RIGHT,
                                      COLUMN_LEFT << p2, COLUMN_DOWN << p2, COLUMN_UP << p2, COLUMN_RIGHT << p2};
  const struct {
    const char* type;
    NotesType notesType;
    std::vector<uint32_t> columns;
  } cases[] = {
      {"dance-single", NOTES_TYPE_SINGLE, {COLUMN_LEFT, COLUMN_DOWN, COLUMN_UP, COLUMN_RIGHT}},
      {"dance-solo",
       NOTES_TYPE_6PANELS,
       {COLUMN_LEFT, COLUMN_UPLEFT, COLUMN_DOWN, COLUMN_UP, COLUMN_UPRIGHT, COLUMN_RIGHT}},
      {"dance-double", NOTES_TYPE_DOUBLE, pads},
      {"dance-couple", NOTES_TYPE_COUPLE, pads},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const size_t n = c.columns.size();
    std::string measure;
    for (size_t i = 0; i < n; ++i) measure += std::string(i, '0') + "1" + std::string(n - 1 - i, '0') + "\n";
    // The pump-single pattern, with five columns, comes first to show that an unknown type is
    // passed over without an error and does not disturb the pattern after it.
    const Song song =
        Load("#BPMS:0=120;" + SMNotes("pump-single", "Hard", 5, "10000\n") + SMNotes(c.type, "Hard", 5, measure));
    ASSERT_EQ(song.m_arraySteps.size(), 1u);  // the other type is skipped
    EXPECT_EQ(song.m_arraySteps[0].m_NotesType, c.notesType);
    const std::vector<std::pair<int, uint32_t>> notes = NotesOf(song.m_arraySteps[0]);
    ASSERT_EQ(notes.size(), n);
    // Notes come in row order, which is the order of the lines, so note i belongs to column i.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(notes[i].second, c.columns[i]) << i;
  }
}

TEST_F(SMFileTest, DifficultyNames) {
  // Names are matched without regard to case, older names such as Basic and Trick map to the
  // present ones, and an unknown name counts as Edit. The class is coarser than the difficulty:
  // Beginner and Easy share one, as do Challenge and Edit. Only an Edit shows its own description,
  // so "by me" on an Easy pattern is replaced by "Easy".
  const struct {
    const char* name;
    const char* description;
    StepsDifficulty difficulty;
    DifficultyClass difficultyClass;
    const char* shown;
  } cases[] = {
      {"Beginner", "", STEPS_DIFFICULTY_BEGINNER, DIFFICULTY_BASIC, "Beginner"},
      {"Easy", "by me", STEPS_DIFFICULTY_EASY, DIFFICULTY_BASIC, "Easy"},
      {"medium", "", STEPS_DIFFICULTY_MEDIUM, DIFFICULTY_ANOTHER, "Medium"},
      {"HARD", "", STEPS_DIFFICULTY_HARD, DIFFICULTY_MANIAC, "Hard"},
      {"Challenge", "", STEPS_DIFFICULTY_CHALLENGE, DIFFICULTY_OTHER, "Challenge"},
      {"Edit", "My Edit", STEPS_DIFFICULTY_EDIT, DIFFICULTY_OTHER, "My Edit"},
      {"Edit", "", STEPS_DIFFICULTY_EDIT, DIFFICULTY_OTHER, "Edit"},
      {"Unheard", "", STEPS_DIFFICULTY_EDIT, DIFFICULTY_OTHER, "Edit"},
      {"Basic", "", STEPS_DIFFICULTY_EASY, DIFFICULTY_BASIC, "Easy"},
      {"Trick", "", STEPS_DIFFICULTY_MEDIUM, DIFFICULTY_ANOTHER, "Medium"},
      {"maniac", "", STEPS_DIFFICULTY_HARD, DIFFICULTY_MANIAC, "Hard"},
      {"SManiac", "", STEPS_DIFFICULTY_CHALLENGE, DIFFICULTY_OTHER, "Challenge"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Load("#BPMS:0=120;" + SMNotes("dance-single", c.name, 7, "1000\n", c.description));
    ASSERT_EQ(song.m_arraySteps.size(), 1u);
    EXPECT_EQ(song.m_arraySteps[0].m_Difficulty, c.difficulty);
    EXPECT_EQ(song.m_arraySteps[0].m_DifficultyClass, c.difficultyClass);
    EXPECT_EQ(song.m_arraySteps[0].m_sDescription, c.shown);
    EXPECT_EQ(song.m_arraySteps[0].m_iMeter, 7);
  }
}

TEST_F(SMFileTest, WheelMetersOfNamedDifficulties) {
  // Each slot takes the meter of its own difficulty, and -1 means none. Beginner fills the easy
  // slot only when there is no Easy: the first case gives 3 and not 1, the second gives 1.
  // Challenge and Edit fill no slot, so the third case is -1 throughout.
  const struct {
    std::vector<std::pair<const char*, int>> patterns;
    int easy, medium, hard;
  } cases[] = {
      {{{"Challenge", 10}, {"Hard", 8}, {"Medium", 5}, {"Easy", 3}, {"Beginner", 1}, {"Edit", 4}}, 3, 5, 8},
      {{{"Beginner", 1}, {"Hard", 9}}, 1, -1, 9},
      {{{"Challenge", 2}, {"Edit", 6}}, -1, -1, -1},
  };
  for (const auto& c : cases) {
    std::string text = "#BPMS:0=120;";
    for (const auto& [name, meter] : c.patterns) text += SMNotes("dance-single", name, meter, "1000\n");
    Song song = Load(text);
    int iEasy, iMedium, iHard;
    // The patterns are listed from hard to easy in the first case, so the result cannot depend on
    // their order in the file.
    song.GetMetersForGameMode(GAME_MODE_SINGLE, iEasy, iMedium, iHard);
    EXPECT_EQ(iEasy, c.easy);
    EXPECT_EQ(iMedium, c.medium);
    EXPECT_EQ(iHard, c.hard);
  }
}

// Texts are kept as UTF-8: UTF-8 as written, Windows-1252 converted; the romanised names too.
TEST_F(SMFileTest, Utf8AndWindows1252Texts) {
  const struct {
    const char* name;
    std::string title;
    std::string shown;
  } cases[] = {
      {"Utf8", "Caf\xC3\xA9 \xC3\x9C" "ber \xE2\x82\xAC \xE6\x97\xA5 リア充爆発しろ！", "Café Über € 日 リア充爆発しろ！"},
      {"Windows1252", "Caf\xE9 \xDC" "ber \x80", "Café Über €"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Load("#TITLE:" + c.title + ";#ARTIST:" + c.title + ";#SUBTITLE:" + c.title +
                           ";#TITLETRANSLIT:" + c.title + ";#SUBTITLETRANSLIT:" + c.title +
                           ";#ARTISTTRANSLIT:" + c.title + ";#BPMS:0=120;");
    EXPECT_EQ(song.m_sTitle, c.shown);
    EXPECT_EQ(song.m_sArtist, c.shown);
    EXPECT_EQ(song.m_sSubtitle, c.shown);
    EXPECT_EQ(song.m_sTitleTranslit, c.shown);
    EXPECT_EQ(song.m_sSubtitleTranslit, c.shown);
    EXPECT_EQ(song.m_sArtistTranslit, c.shown);
  }
}

// With romanised names on, the menus show the romanised title, subtitle and artist where the
// file has them, else the texts as written.
TEST_F(SMFileTest, RomanisedNamesWhereTheFileHasThem) {
  const Song song = Load("#TITLE:リア充爆発しろ！;#TITLETRANSLIT:Riajuu Bakuhatsu Shiro!;#SUBTITLE:(ミックス);"
                         "#ARTIST:初音ミク;#ARTISTTRANSLIT:Hatsune Miku;#BPMS:0=120;");
  const Song plain = Load("#TITLE:千本桜;#ARTIST:黒うさP;#BPMS:0=120;");
  for (const bool bRomanised : {false, true}) {
    Song::SetRomanisedNames(bRomanised);
    EXPECT_EQ(song.GetDisplayTitle(), bRomanised ? "Riajuu Bakuhatsu Shiro! (ミックス)" : "リア充爆発しろ！ (ミックス)");
    EXPECT_EQ(song.GetDisplayArtist(), bRomanised ? "Hatsune Miku" : "初音ミク");
    EXPECT_EQ(plain.GetDisplayTitle(), "千本桜");
    EXPECT_EQ(plain.GetDisplayArtist(), "黒うさP");
  }
  Song::SetRomanisedNames(false);
  EXPECT_EQ(song.GetRomanisedTitle(), "Riajuu Bakuhatsu Shiro! (ミックス)") << "whatever the option";
  EXPECT_EQ(plain.GetRomanisedTitle(), "");
}

TEST_F(SMFileTest, SSCBlocksWithTheirOwnTiming) {
  const Song song = Load(
      "#VERSION:0.83;\n#TITLE:Blocks;\n#OFFSET:-0.25;\n#BPMS:0=120;\n#STOPS:8=0.5;\n"
      "#NOTEDATA:;\n#CHARTNAME:x;\n#STEPSTYPE:dance-single;\n#DESCRIPTION:;\n#DIFFICULTY:Easy;\n#METER:3;\n"
      "#NOTES:\n1000\n0000\n0000\n0000\n;\n"
      "#NOTEDATA:;\n#STEPSTYPE:dance-double;\n#DIFFICULTY:Hard;\n#METER:9;\n#BPMS:0=60,4=240;\n#DELAYS:2=1;\n"
      "#NOTES:\n00000001\n00000000\n00000000\n00000000\n;\n"
      "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DIFFICULTY:Challenge;\n#METER:11;\n#OFFSET:0.5;\n"
      "#NOTES:\n0001\n;\n",
      "ssc");
  ASSERT_EQ(song.m_arraySteps.size(), 3u);
  const Steps& easy = song.m_arraySteps[0];
  const Steps& hard = song.m_arraySteps[1];
  const Steps& challenge = song.m_arraySteps[2];
  EXPECT_EQ(easy.m_pTiming, nullptr);
  EXPECT_EQ(&song.GetTiming(&easy), static_cast<const TimingData*>(&song));
  EXPECT_EQ(hard.m_NotesType, NOTES_TYPE_DOUBLE);
  EXPECT_EQ(NotesOf(hard), (std::vector<std::pair<int, uint32_t>>{{0, COLUMN_RIGHT << PAD_2_COLUMN_SHIFT}}));

  ASSERT_NE(hard.m_pTiming, nullptr);
  const TimingData& hardTiming = song.GetTiming(&hard);
  EXPECT_FLOAT_EQ(hardTiming.m_fOffsetSeconds, -0.25f);  // the song's
  ASSERT_EQ(hardTiming.m_BPMSegments.size(), 2u);
  EXPECT_EQ(hardTiming.m_BPMSegments[1].m_fBPM, 240);
  ASSERT_EQ(hardTiming.m_FreezeSegments.size(), 1u);  // the song's
  ASSERT_EQ(hardTiming.m_DelaySegments.size(), 1u);
  float fBeat, fBPS;
  hardTiming.GetBeatAndBPSAtTime(2.25f + 0.5f, fBeat, fBPS);  // beat 2 after 2 s, then the delay
  EXPECT_FLOAT_EQ(fBeat, 2);
  float fLow, fHigh;
  song.GetDisplayBPMRange(&hard, fLow, fHigh);
  EXPECT_EQ(fLow, 60);
  EXPECT_EQ(fHigh, 240);

  const TimingData& challengeTiming = song.GetTiming(&challenge);
  EXPECT_FLOAT_EQ(challengeTiming.m_fOffsetSeconds, 0.5f);
  ASSERT_EQ(challengeTiming.m_BPMSegments.size(), 1u);
  EXPECT_EQ(challengeTiming.m_BPMSegments[0].m_fBPM, 120);
  EXPECT_FLOAT_EQ(song.m_fOffsetSeconds, -0.25f);
}

TEST_F(SMFileTest, WarpedNotesAreLeftOut) {
  const int b = ROWS_PER_BEAT;
  // The warp starts at beat 1 and is 2 beats long, so it ends at beat 3. The first pattern has a
  // tap on each of beats 0 to 3 and a hold well after the warp, from beat 4 to beat 6.
  const Song song = Load("#BPMS:0=120;#WARPS:1=2;" +
                         SMNotes("dance-single", "Hard", 5, "1000\n0100\n0010\n0001\n,\n2000\n0000\n3000\n0000\n") +
                         SMNotes("dance-single", "Easy", 5, "0000\n2000\n0000\n3000\n"));
  ASSERT_EQ(song.m_arraySteps.size(), 2u);
  // Beats 1 and 2 are warped over; beat 3, the warp's end, is played.
  EXPECT_EQ(NotesOf(song.m_arraySteps[0]),
            (std::vector<std::pair<int, uint32_t>>{{0, COLUMN_LEFT}, {3 * b, COLUMN_RIGHT}}));
  EXPECT_EQ(song.m_arraySteps[0].m_HoldNotes, (std::vector<HoldNote>{{COLUMN_LEFT, 4 * b, 6 * b}}));
  // The tail at beat 3 lies outside the warp, but without its head the hold is dropped whole.
  EXPECT_TRUE(song.m_arraySteps[1].m_HoldNotes.empty());  // its head is warped over
  // Nor may the dropped hold leave a tap behind.
  EXPECT_TRUE(NotesOf(song.m_arraySteps[1]).empty());
}

TEST_F(SMFileTest, RowsBeyondTheGridAreDropped) {
  std::string notes;
  // The number of whole measures that fit in the grid, rounded down.
  const int iMeasures = MAX_NOTE_ROWS / kMeasureRows;
  for (int m = 0; m < iMeasures; ++m) notes += "0000\n0000\n0000\n0000\n,";
  notes += "1000\n,\n1000\n";  // measures past the last row
  const Steps steps = LoadSingle("0000\n0000\n0000\n1000\n," + notes.substr(20));
  const std::vector<std::pair<int, uint32_t>> found = NotesOf(steps);
  // Stops here on an empty list, since front and back below need at least one note.
  ASSERT_FALSE(found.empty());
  // The note on beat 3 of the first measure has to survive; dropping the late rows must not cost
  // the early ones.
  EXPECT_EQ(found.front().first, 3 * ROWS_PER_BEAT);
  EXPECT_LT(found.back().first, MAX_NOTE_ROWS);
}

// A backslash takes the next character literally in any value and is not kept; "//" still
// starts a comment. An escaped ":" in a chart's description no longer shifts its fields.
TEST_F(SMFileTest, Escapes) {
  const struct {
    const char* name;
    std::string text;
    const char* title;
  } cases[] = {
      {"Colon", "#TITLE:a\\:b;", "a:b"},
      {"Semicolon", "#TITLE:a\\;b;", "a;b"},
      {"Hash", "#TITLE:\n\\#1;", "#1"},
      {"Backslash", "#TITLE:a\\\\;#ARTIST:x;", "a\\"},
      {"Slashes", "#TITLE:a\\//b;", "a//b"},
      {"CommentStillACommentAfterText", "#TITLE:a // b;\n;", "a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Load("#BPMS:0=120;" + c.text).GetTitle(), c.title);
  }
  const Song song = Load("#BPMS:0=120;" + SMNotes("dance-single", "Edit", 3, "1000\n", "\\:3 \\;)"));
  ASSERT_EQ(song.m_arraySteps.size(), 1u);
  EXPECT_EQ(song.m_arraySteps[0].m_sDescription, ":3 ;)");
  EXPECT_EQ(NotesOf(song.m_arraySteps[0]), (std::vector<std::pair<int, uint32_t>>{{0, COLUMN_LEFT}}));
}

// #NOTES2 reads as #NOTES (SM and SSC); keysound indices after a note are skipped, the note kept.
TEST_F(SMFileTest, NotesTwoAndKeysounds) {
  const std::string sNotes = "1[12]0[3]00\n2[3]000\n3000\n0001[7]\n";
  const struct {
    const char* name;
    std::string text;
    const char* extension;
  } cases[] = {
      {"SmNotes", "#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, sNotes), "sm"},
      {"SmNotes2", "#BPMS:0=120;#NOTES2:dance-single::Hard:5:0:\n" + sNotes + ";", "sm"},
      {"SscNotes2", "#BPMS:0=120;#NOTEDATA:;#STEPSTYPE:dance-single;#DIFFICULTY:Hard;#NOTES2:\n" + sNotes + ";",
       "ssc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Load(c.text, c.extension);
    ASSERT_EQ(song.m_arraySteps.size(), 1u);
    const Steps& steps = song.m_arraySteps[0];
    EXPECT_EQ(steps.m_Difficulty, STEPS_DIFFICULTY_HARD);
    EXPECT_EQ(NotesOf(steps), (std::vector<std::pair<int, uint32_t>>{{0, COLUMN_LEFT}, {3 * ROWS_PER_BEAT, COLUMN_RIGHT}}));
    EXPECT_EQ(steps.m_HoldNotes, (std::vector<HoldNote>{{COLUMN_LEFT, ROWS_PER_BEAT, 2 * ROWS_PER_BEAT}}));
  }
}

// One chart that cannot be read is left out with its reason; the song keeps the others, and is
// refused only when none is left.
TEST_F(SMFileTest, OneBadChartDropsThatChartOnly) {
  const std::string sGood = SMNotes("dance-single", "Easy", 1, "1000\n");
  const struct {
    const char* name;
    std::string text;
    const char* extension;
    size_t charts;
    std::vector<std::string> leftOut;
    const char* error;
  } cases[] = {
      {"InvalidNote", sGood + SMNotes("dance-single", "Medium", 4, "10x0\n") + SMNotes("dance-double", "Hard", 8, "1"),
       "sm", 2, {"chart 2 (dance-single Medium): invalid note character 'x'"}, ""},
      {"UnknownType", sGood + SMNotes("pump-single", "Hard", 8, "10000\n"), "sm", 1,
       {"chart 2 (pump-single Hard): a steps type this game does not play"}, ""},
      {"BrokenBlock",
       "#NOTEDATA:;#STEPSTYPE:dance-single;#DIFFICULTY:Hard;#NOTEDATA:;#STEPSTYPE:dance-single;#NOTES:1000;", "ssc", 1,
       {"chart 1 (dance-single Hard): no #NOTES"}, ""},
      {"BlockWithUnusableOwnTempo",
       "#NOTEDATA:;#STEPSTYPE:dance-single;#BPMS:0=0;#NOTES:1000;#NOTEDATA:;#STEPSTYPE:dance-single;#NOTES:1000;",
       "ssc", 1, {"chart 1 (dance-single Edit): No #BPMS"}, ""},
      // Refused with the first chart's reason.
      {"NoneLeft", SMNotes("dance-single", "Hard", 8, "1x00\n") + SMNotes("dance-single", "Easy", 8, "y000\n"), "sm", 0,
       {}, "chart 1 (dance-single Hard): invalid note character 'x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Song song;
    const ReadResult result = song.ReadSM("#BPMS:0=120;" + c.text, std::string("Songs\\Pack\\S\\s.") + c.extension);
    EXPECT_EQ(result.sError, c.error);
    EXPECT_EQ(song.m_arraySteps.size(), c.charts);
    EXPECT_EQ(result.leftOut, c.leftOut);
  }
  // The scan keeps the song and reports the chart, by its file.
  m_Folder.Write("Songs/Pack/My Song/song.sm",
                 "#BPMS:0=120;" + sGood + SMNotes("dance-single", "Medium", 4, "10x0\n") + sGood);
  std::vector<std::unique_ptr<Song>> songs;
  const std::vector<SongNotRead> notRead = LoadSongLibrary(songs);
  ASSERT_EQ(songs.size(), 1u);
  EXPECT_EQ(songs[0]->m_arraySteps.size(), 2u);
  ASSERT_EQ(notRead.size(), 1u);
  EXPECT_TRUE(notRead[0].bSongKept);
  EXPECT_EQ(SongsNotReadReport(notRead),
            "Charts left out of songs that are on the song wheel:\n\n"
            "Songs/Pack/My Song/song.sm: chart 2 (dance-single Medium): invalid note character 'x'\n");
}

// Every timing event's beat is on the nearest 48th of a beat, as the notes are, so a note and
// the event written at its beat meet (a change at 408.985 is at row 19631, with the note there).
TEST_F(SMFileTest, TimingEventsOnTheGrid) {
  const Song song = Load(
      "#BPMS:0=120,408.985=240;#STOPS:1.01=0.5;#DELAYS:2.99=0.25;#WARPS:3.004=0.99;"
      "#NOTEDATA:;#STEPSTYPE:dance-single;#BPMS:0=120,7.9896=60;#NOTES:1000;",
      "ssc");
  const float fRow19631 = RowToBeat(19631);
  ASSERT_EQ(song.m_BPMSegments.size(), 2u);
  EXPECT_EQ(song.m_BPMSegments[1].m_fStartBeat, fRow19631);
  ASSERT_EQ(song.m_FreezeSegments.size(), 1u);
  EXPECT_EQ(song.m_FreezeSegments[0].m_fStartBeat, 1.0f);
  ASSERT_EQ(song.m_DelaySegments.size(), 1u);
  EXPECT_EQ(song.m_DelaySegments[0].m_fStartBeat, 3.0f);
  ASSERT_EQ(song.m_WarpSegments.size(), 1u);
  EXPECT_EQ(song.m_WarpSegments[0].m_fStartBeat, 3.0f);
  EXPECT_EQ(song.m_WarpSegments[0].m_fLengthBeats, 1.0f);  // its end, 3.994, on the grid too
  ASSERT_EQ(song.m_arraySteps.size(), 1u);
  const TimingData& own = song.GetTiming(&song.m_arraySteps[0]);
  ASSERT_EQ(own.m_BPMSegments.size(), 2u);
  EXPECT_EQ(own.m_BPMSegments[1].m_fStartBeat, 8.0f);  // a pattern's own too
}

// A negative tempo or a negative stop makes the song time run backwards: the beats from there
// to where the time is back are a warp, their notes left out; checked against note times worked
// out by hand. The beat at a time is the one the note of that beat is judged at.
TEST_F(SMFileTest, NegativeTemposAndStopsAreWarps) {
  struct Time {
    float seconds, beat;
  };
  const struct {
    const char* name;
    const char* timing;
    std::vector<std::pair<float, float>> warps;  // start, length
    std::vector<Time> times;
    std::vector<int> beatsPlayed;  // of the notes on beats 0 to 15
  } cases[] = {
      // 0-4 at 120 BPM: 2 s. 4-6 at -60: 2 s back, so beat 6 is at 0 s; 2 s at 120 more reach
      // beat 10 at 2 s again. Beat 11 at 2.5 s, 12 at 3 s.
      {"NegativeTempo", "#BPMS:0=120,4=-60,6=120;", {{4, 6}}, {{1, 2}, {2.5f, 11}, {3, 12}},
       {0, 1, 2, 3, 10, 11, 12, 13, 14, 15}},
      // Back within a later tempo: 4-5 at -120 is 0.5 s back; 5-6 at 240 is 0.25 s, 6 on at 60
      // makes up the other 0.25 s in a quarter beat: beat 6.25, not on the grid of quarter
      // notes, so beat 6 is left out and beat 7 is at 2.75 s.
      {"BackInALaterTempo", "#BPMS:0=120,4=-120,5=240,6=60;", {{4, 2.25f}}, {{2.75f, 7}},
       {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      // A stop of -1 s at beat 4 of a 120 BPM song skips the 2 beats that 1 s plays there.
      {"NegativeStop", "#BPMS:0=120;#STOPS:4=-1;", {{4, 2}}, {{2.5f, 7}, {3, 8}},
       {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      // Time never comes back: the rest of the song is skipped.
      {"NegativeToTheEnd", "#BPMS:0=120,8=-120;", {{8, SONG_END_BEAT - 8}}, {{1, 2}}, {0, 1, 2, 3, 4, 5, 6, 7}},
      // Zero and infinite tempos are no tempos, as before.
      {"ZeroIsNoTempo", "#BPMS:0=120,4=0,6=inf;", {}, {{3, 6}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  std::string sNotes;  // a tap on every beat, 0 to 15
  for (int m = 0; m < 4; ++m) sNotes += "1000\n1000\n1000\n1000\n,";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Load(std::string(c.timing) + SMNotes("dance-single", "Hard", 5, sNotes));
    std::vector<std::pair<float, float>> warps;
    for (const WarpSegment& warp : song.m_WarpSegments) warps.emplace_back(warp.m_fStartBeat, warp.m_fLengthBeats);
    EXPECT_EQ(warps, c.warps);
    for (const BPMSegment& tempo : song.m_BPMSegments) EXPECT_GT(tempo.m_fBPM, 0);
    EXPECT_TRUE(song.m_FreezeSegments.empty());
    for (const Time& time : c.times) {
      float fBeat = -1, fBPS = -1;
      song.GetBeatAndBPSAtTime(time.seconds, fBeat, fBPS);
      EXPECT_NEAR(fBeat, time.beat, 1e-4) << time.seconds << " s";
    }
    ASSERT_EQ(song.m_arraySteps.size(), 1u);
    std::vector<int> played;
    for (const auto& [iRow, bits] : NotesOf(song.m_arraySteps[0])) played.push_back(iRow / ROWS_PER_BEAT);
    EXPECT_EQ(played, c.beatsPlayed);
  }
}

// #BGCHANGES as packs write it (beat=file=rate=... and fields after those) and #BGCHANGES2 as
// the layer over it: beats on the grid, files found in the song folder in any letter case,
// "-nosongbg-" a change to nothing, entries that name nothing to show skipped.
TEST_F(SMFileTest, BackgroundChanges) {
  m_Folder.Write("Songs/Pack/My Song/Bg2.PNG", "picture");
  m_Folder.Write("Songs/Pack/My Song/clip.MP4", "movie");
  m_Folder.Write("Songs/Pack/My Song/a,b.webm", "movie");
  m_Folder.Write("Songs/Pack/My Song/Art/Flash.jpg", "picture");
  m_Folder.Write("Songs/Pack/My Song/notes.txt", "text");
  m_Folder.Write("Songs/Pack/My Song/anim/default.xml", "an animation folder");
  const std::string kDir = "Songs\\Pack\\My Song\\";
  using Changes = std::vector<BackgroundChange>;
  const struct {
    const char* what;
    std::string tags;
    Changes layer0, layer1;
  } cases[] = {
      {"the fields packs write, extra ones ignored",
       "#BGCHANGES:0.000=bg2.png=1.000=0=0=1=====,\n4.000=CLIP.mp4=1.000=1=0=1=StretchNoLoop==CrossFade=;",
       {{0.0f, kDir + "Bg2.PNG"}, {4.0f, kDir + "clip.MP4"}},
       {}},
      {"two fields are enough", "#BGCHANGES:2=bg2.png;", {{2.0f, kDir + "Bg2.PNG"}}, {}},
      {"beats on the grid", "#BGCHANGES:1.99=bg2.png=1,408.985=clip.mp4=1;",
       {{2.0f, kDir + "Bg2.PNG"}, {RowToBeat(19631), kDir + "clip.MP4"}},
       {}},
      {"in beat order whatever the order written", "#BGCHANGES:8=clip.mp4,4=bg2.png;",
       {{4.0f, kDir + "Bg2.PNG"}, {8.0f, kDir + "clip.MP4"}},
       {}},
      {"-nosongbg- in any case turns the background off", "#BGCHANGES:0=bg2.png,16=-NoSongBG-=1.000=0=0=0;",
       {{0.0f, kDir + "Bg2.PNG"}, {16.0f, ""}},
       {}},
      {"a file in a folder of the song, either slash", "#BGCHANGES:1=art/flash.jpg,2=Art\\\\Flash.JPG;",
       {{1.0f, kDir + "art\\flash.jpg"}, {2.0f, kDir + "Art\\Flash.JPG"}},
       {}},
      {"an escaped separator inside a name", "#BGCHANGES:3=a\\,b.webm=1;", {{3.0f, kDir + "a,b.webm"}}, {}},
      {"entries naming nothing to show are skipped",
       "#BGCHANGES:1=missing.png=1,2=notes.txt,3=anim=1,x=bg2.png,4,5=,6= =1,7=bg2.png;",
       {{7.0f, kDir + "Bg2.PNG"}},
       {}},
      {"the second layer", "#BGCHANGES:0=bg2.png;#BGCHANGES2:4=clip.mp4=1,12=-nosongbg-;",
       {{0.0f, kDir + "Bg2.PNG"}},
       {{4.0f, kDir + "clip.MP4"}, {12.0f, ""}}},
      {"the second layer alone", "#BGCHANGES2:1=bg2.png;", {}, {{1.0f, kDir + "Bg2.PNG"}}},
      {"an empty list", "#BGCHANGES:;", {}, {}},
  };
  for (const auto& c : cases) {
    for (const char* extension : {"sm", "ssc"}) {
      SCOPED_TRACE(std::string(c.what) + " (" + extension + ")");
      const Song song = Load("#BPMS:0=120;" + c.tags + SMNotes("dance-single", "Easy", 1, "1000"), extension);
      EXPECT_EQ(song.m_BackgroundChanges[0], c.layer0);
      EXPECT_EQ(song.m_BackgroundChanges[1], c.layer1);
    }
  }
}

TEST_F(SMFileTest, TransliteratedTextsAreKept) {
  const Song song = Load(
      "#BPMS:0=120;#TITLE:\xE6\x98\x9F;#TITLETRANSLIT:Hoshi;#SUBTITLETRANSLIT:(Long Mix);#ARTISTTRANSLIT: Someone ;");
  EXPECT_EQ(song.m_sTitleTranslit, "Hoshi");
  EXPECT_EQ(song.m_sSubtitleTranslit, "(Long Mix)");
  EXPECT_EQ(song.m_sArtistTranslit, "Someone");
}

TEST_F(SMFileTest, RefusedFilesSayWhy) {
  const struct {
    const char* name;
    std::string text;
    const char* extension;
    const char* reason;
  } cases[] = {
      {"InvalidNote", "#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, "1000\n0x00\n"), "sm",
       "chart 1 (dance-single Hard): invalid note character 'x'"},
      {"NoTempo", "#BPMS:0=0,4=-60;#TITLE:x;", "sm", "No #BPMS"},
      {"Empty", "", "ssc", "empty file"},
      {"OnlyBlanks", " \r\n\t\n", "sm", "empty file"},
      {"BlockWithoutNotes", "#BPMS:0=120;#NOTEDATA:;#STEPSTYPE:dance-single;#METER:2;", "ssc",
       "chart 1 (dance-single Edit): no #NOTES"},
      {"BlockWithoutType", "#BPMS:0=120;#NOTEDATA:;#NOTES:1000;#NOTEDATA:;#METER:2;#NOTES:1000;", "ssc",
       "chart 1 (no type Edit): no #STEPSTYPE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_Folder.Write(std::string("Songs/Pack/My Song/song.") + c.extension, c.text);
    EXPECT_EQ(Song().LoadFromSMFile(std::string("Songs\\Pack\\My Song\\song.") + c.extension).sError, c.reason);
    EXPECT_EQ(Song().ReadSM(c.text, std::string("Songs\\Pack\\My Song\\song.") + c.extension).sError, c.reason);
  }
  EXPECT_EQ(Song().LoadFromSMFile("Songs\\Pack\\None\\none.sm").sError,
            "cannot be opened (No such file or directory)");
}

}  // namespace
