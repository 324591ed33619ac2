// The SM and SSC reader: song tags, the statement syntax's edge cases, measures of any line
// count, note characters and holds, steps types, difficulty names, per-pattern timing and warps,
// and its fatal errors.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Utils.h"
#include "song/Song.h"
#include "support/TestSupport.h"

namespace {

constexpr int kMeasureRows = 4 * ROWS_PER_BEAT;

// Every (row, column bits) of the pattern's grid, in row order.
std::vector<std::pair<int, uint32_t>> NotesOf(const Steps& steps) {
  std::vector<std::pair<int, uint32_t>> notes;
  for (int iRow = 0; iRow < MAX_NOTE_ROWS; ++iRow)
    if (steps.m_TapRows[iRow] != 0) notes.emplace_back(iRow, steps.m_TapRows[iRow]);
  return notes;
}

// An .sm #NOTES statement.
std::string SMNotes(const std::string& type, const std::string& difficulty, int meter, const std::string& notes,
                    const std::string& description = "") {
  return "#NOTES:\n     " + type + ":\n     " + description + ":\n     " + difficulty + ":\n     " +
         std::to_string(meter) + ":\n     0.5,0.5,0.5,0.5,0.5:\n" + notes + ";\n";
}

// Loads text as Songs\Pack\My Song\song.<extension> of a fresh program folder.
class SMFileTest : public testing::Test {
 protected:
  SMFileTest() : m_Directory(m_Folder.Path()) {}

  Song Load(const std::string& text, const std::string& extension = "sm") {
    m_Folder.Write("Songs/Pack/My Song/song." + extension, text);
    Song song;
    song.LoadFromSMFile("Songs\\Pack\\My Song\\song." + extension);
    return song;
  }
  // The notes of the one single pattern of a song at 120 BPM.
  Steps LoadSingle(const std::string& notes) {
    const Song song = Load("#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, notes));
    EXPECT_EQ(song.m_arraySteps.size(), 1u);
    return song.m_arraySteps.empty() ? Steps() : song.m_arraySteps[0];
  }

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
  EXPECT_EQ(song.m_sMusicPath, "Songs\\Pack\\My Song\\Music.ogg");  // found whatever its case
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
    float fLow, fHigh;
    song.GetDisplayBPMRange(nullptr, fLow, fHigh);
    EXPECT_EQ(fLow, c.low > 0 ? c.low : 120);
    EXPECT_EQ(fHigh, c.high > 0 ? c.high : 120);
  }
}

// Each way of writing the same song reads the same.
TEST_F(SMFileTest, StatementSyntax) {
  const std::string notes = "0100\n0000\n0000\n0000\n,\n0000\n0000\n0000\n0010\n";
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
  for (int n : {4, 8, 12, 16, 24, 32, 48, 64, 96, 192, 5, 7}) {
    SCOPED_TRACE(n);
    std::string measure;
    for (int i = 0; i < n; ++i) measure += i % 2 == 0 ? "1000\n" : "0001\n";
    const Steps steps = LoadSingle("0000\n0000\n0000\n0000\n,\n" + measure);
    // (A grid coarser than a line count merges lines; the 192-row measure holds every count.)
    std::vector<std::pair<int, uint32_t>> expected;
    for (int i = 0; i < n; ++i) {
      const int iRow = kMeasureRows + (2 * i * kMeasureRows + n) / (2 * n);
      EXPECT_NEAR(iRow / static_cast<double>(ROWS_PER_BEAT), 4.0 + 4.0 * i / n, 0.5 / ROWS_PER_BEAT) << i;
      const uint32_t bit = i % 2 == 0 ? COLUMN_LEFT : COLUMN_RIGHT;
      if (!expected.empty() && expected.back().first == iRow)
        expected.back().second |= bit;
      else
        expected.emplace_back(iRow, bit);
    }
    EXPECT_EQ(NotesOf(steps), expected);
  }
}

TEST_F(SMFileTest, NoteCharactersAndHolds) {
  const int b = ROWS_PER_BEAT;
  const struct {
    const char* name;
    const char* notes;
    std::vector<std::pair<int, uint32_t>> taps;
    std::vector<HoldNote> holds;
  } cases[] = {
      {"TapAndLift", "1000\n0L00\n0000\n0000\n", {{0, COLUMN_LEFT}, {b, COLUMN_DOWN}}, {}},
      {"MinesFakesKeysoundsNothing", "MFK0\n0000\n0000\n0000\n", {}, {}},
      {"Hold", "0200\n0000\n0300\n0000\n", {}, {{COLUMN_DOWN, 0, 2 * b}}},
      {"RollIsAHold", "0004\n0000\n0000\n0003\n", {}, {{COLUMN_RIGHT, 0, 3 * b}}},
      {"HoldAcrossAMeasure", "0000\n0000\n0000\n2000\n,\n3000\n0000\n0000\n0000\n", {}, {{COLUMN_LEFT, 3 * b, 4 * b}}},
      {"HoldWithoutTailIsATap", "0020\n0000\n0000\n0000\n", {{0, COLUMN_UP}}, {}},
      {"HeadBeforeANoteIsATap", "2000\n1000\n3000\n0000\n", {{0, COLUMN_LEFT}, {b, COLUMN_LEFT}}, {}},
      {"TailWithoutHeadNothing", "0000\n3000\n0000\n0000\n", {}, {}},
      {"HoldsBesideTaps",
       "2100\n0020\n3000\n0031\n",
       {{0, COLUMN_DOWN}, {3 * b, COLUMN_RIGHT}},
       {{COLUMN_LEFT, 0, 2 * b}, {COLUMN_UP, b, 3 * b}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Steps steps = LoadSingle(c.notes);
    EXPECT_EQ(NotesOf(steps), c.taps);
    EXPECT_EQ(steps.m_HoldNotes, c.holds);
  }
}

// A note on each column in turn, one line each: the column's bit of the game.
TEST_F(SMFileTest, StepsTypesAndTheirColumns) {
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
    const Song song =
        Load("#BPMS:0=120;" + SMNotes("pump-single", "Hard", 5, "10000\n") + SMNotes(c.type, "Hard", 5, measure));
    ASSERT_EQ(song.m_arraySteps.size(), 1u);  // the other type is skipped
    EXPECT_EQ(song.m_arraySteps[0].m_NotesType, c.notesType);
    const std::vector<std::pair<int, uint32_t>> notes = NotesOf(song.m_arraySteps[0]);
    ASSERT_EQ(notes.size(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(notes[i].second, c.columns[i]) << i;
  }
}

TEST_F(SMFileTest, DifficultyNames) {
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
    song.GetMetersForGameMode(GAME_MODE_SINGLE, iEasy, iMedium, iHard);
    EXPECT_EQ(iEasy, c.easy);
    EXPECT_EQ(iMedium, c.medium);
    EXPECT_EQ(iHard, c.hard);
  }
}

TEST_F(SMFileTest, Utf8AndWindows1252Texts) {
  const struct {
    const char* name;
    std::string title;
    std::string shown;
  } cases[] = {
      {"Utf8",
       "Caf\xC3\xA9 \xC3\x9C"
       "ber Ni\xC3\xB1o Stra\xC3\x9F"
       "e \xE2\x82\xAC \xE6\x97\xA5",
       "Caf\xE9 \xDC"
       "ber Ni\xF1o Stra\xDF"
       "e \x80 ?"},
      {"Windows1252",
       "Caf\xE9 \xDC"
       "ber",
       "Caf\xE9 \xDC"
       "ber"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Song song = Load("#TITLE:" + c.title + ";#ARTIST:" + c.title + ";#SUBTITLE:" + c.title + ";#BPMS:0=120;");
    EXPECT_EQ(song.m_sTitle, c.shown);
    EXPECT_EQ(song.m_sArtist, c.shown);
    EXPECT_EQ(song.m_sSubtitle, c.shown);
  }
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
  const Song song = Load("#BPMS:0=120;#WARPS:1=2;" +
                         SMNotes("dance-single", "Hard", 5, "1000\n0100\n0010\n0001\n,\n2000\n0000\n3000\n0000\n") +
                         SMNotes("dance-single", "Easy", 5, "0000\n2000\n0000\n3000\n"));
  ASSERT_EQ(song.m_arraySteps.size(), 2u);
  // Beats 1 and 2 are warped over; beat 3, the warp's end, is played.
  EXPECT_EQ(NotesOf(song.m_arraySteps[0]),
            (std::vector<std::pair<int, uint32_t>>{{0, COLUMN_LEFT}, {3 * b, COLUMN_RIGHT}}));
  EXPECT_EQ(song.m_arraySteps[0].m_HoldNotes, (std::vector<HoldNote>{{COLUMN_LEFT, 4 * b, 6 * b}}));
  EXPECT_TRUE(song.m_arraySteps[1].m_HoldNotes.empty());  // its head is warped over
  EXPECT_TRUE(NotesOf(song.m_arraySteps[1]).empty());
}

TEST_F(SMFileTest, RowsBeyondTheGridAreDropped) {
  std::string notes;
  const int iMeasures = MAX_NOTE_ROWS / kMeasureRows;
  for (int m = 0; m < iMeasures; ++m) notes += "0000\n0000\n0000\n0000\n,";
  notes += "1000\n,\n1000\n";  // measures past the last row
  const Steps steps = LoadSingle("0000\n0000\n0000\n1000\n," + notes.substr(20));
  const std::vector<std::pair<int, uint32_t>> found = NotesOf(steps);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().first, 3 * ROWS_PER_BEAT);
  EXPECT_LT(found.back().first, MAX_NOTE_ROWS);
}

TEST_F(SMFileTest, FatalErrorsNameTheFile) {
  const struct {
    const char* name;
    std::string text;
    const char* extension;
    std::string fatal;
  } cases[] = {
      {"InvalidNote", "#BPMS:0=120;" + SMNotes("dance-single", "Hard", 5, "1000\n0x00\n"), "sm",
       "Encountered invalid note character 'x' in 'Songs\\Pack\\My Song\\song.sm'"},
      {"NoTempo", "#BPMS:0=0,4=-60;#TITLE:x;", "sm", "No #BPM specified in 'Songs\\Pack\\My Song\\song.sm.'"},
      {"BlockWithoutNotes", "#BPMS:0=120;#NOTEDATA:;#STEPSTYPE:dance-single;#METER:2;", "ssc",
       "The #NOTEDATA block 1 of 'Songs\\Pack\\My Song\\song.ssc' has no #NOTES."},
      {"BlockWithoutType", "#BPMS:0=120;#NOTEDATA:;#NOTES:1000;#NOTEDATA:;#METER:2;#NOTES:1000;", "ssc",
       "The #NOTEDATA block 1 of 'Songs\\Pack\\My Song\\song.ssc' has no #STEPSTYPE."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fatal = CaptureFatal([&] { Load(c.text, c.extension); });
    EXPECT_EQ(fatal.rfind(c.fatal, 0), 0u) << fatal;
  }
  EXPECT_EQ(CaptureFatal([] {
              Song().LoadFromSMFile("Songs\\Pack\\None\\none.sm");
            }).rfind("Error opening song file 'Songs\\Pack\\None\\none.sm'.", 0),
            0u);
}

}  // namespace
