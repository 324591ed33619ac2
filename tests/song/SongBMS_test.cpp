/*
 * Checks how BMS texts become songs, from the key and value map of one file, through the rows and
 * holds of a pattern, to whole song folders and the library scan. The fixture writes small files
 * into a temporary folder that is also the current directory, and the loaders are then given paths
 * relative to it. Expected rows are written in eighths of a beat and scaled to the grid just
 * before they are compared. Song folders are often written in one letter case and loaded in
 * another, so many tests also depend on path lookup that ignores case.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "base/Utils.h"
#include "song/BmsFile.h"
#include "song/Song.h"
#include "song/SongLibrary.h"
#include "support/TestSupport.h"

namespace {

class BmsTest : public testing::Test {
 protected:
  BmsTest() : m_Directory(m_Folder.Path()) {}

  // Reuses one file name, so a test may call it in a loop and gets the steps of the latest text.
  // The check is an EXPECT because gtest's ASSERT macros return without a value and do not compile
  // in a function that returns one.
  Steps Pattern(const std::string& text) {
    m_Folder.Write("pattern.bms", text);
    Steps steps;
    EXPECT_TRUE(steps.LoadFromBMSFile("pattern.bms"));
    return steps;
  }

  // Must stay declared before m_Directory: its path is needed to construct that member, and since
  // members are destroyed in reverse order, the folder outlives the use of it as current
  // directory.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Directory;
};

// Copies the rows into a std::map so that one comparison covers them all: a missing row, an extra
// row and wrong bits each fail the test.
std::map<int, uint32_t> TapRows(const Steps& steps) {
  std::map<int, uint32_t> rows;
  for (const auto [row, bits] : steps.m_TapRows) rows[row] = bits;
  return rows;
}

// The tables spell rows in eighths of a beat (32 a measure), the unit BMS pairs are read in;
// these are their rows on the grid.
std::map<int, uint32_t> OnGrid(const std::map<int, uint32_t>& eighths) {
  std::map<int, uint32_t> rows;
  for (const auto& [eighth, bits] : eighths) rows[eighth * ROWS_PER_EIGHTH] = bits;
  return rows;
}
// Takes the holds by value and scales the copy, so the shared case table stays in eighths. Only
// the two rows change; the panel is no row and keeps its value.
std::vector<HoldNote> OnGrid(std::vector<HoldNote> holds) {
  for (HoldNote& hold : holds) {
    hold.iStartRow *= ROWS_PER_EIGHTH;
    hold.iEndRow *= ROWS_PER_EIGHTH;
  }
  return holds;
}

// A colon splits a line before a space does, so "#TITLE Part:Two" gives the key "#TITLE Part" and
// leaves "#TITLE" alone. A repeated key keeps its last value, a key alone gets an empty one, and
// the colon after 0101 is not part of the value. Lines that do not begin with # are skipped, even
// where only a space precedes it.
TEST_F(BmsTest, FileReadsKeysAndValues) {
  m_Folder.Write("a.bms",
                 "#TITLE My Song\r\n#00111:01000100\r\n#TITLE Part:Two\r\n#ARTIST First\n"
                 "#ARTIST Second\nplain line\n #GENRE indented\n#BPM\n#00211:0101:\n");
  BmsFile file("a.bms");
  EXPECT_TRUE(file.ReadFile());
  const std::map<std::string, std::string> expected = {{"#TITLE", "My Song"},  {"#00111", "01000100"},
                                                       {"#TITLE Part", "Two"}, {"#ARTIST", "Second"},
                                                       {"#BPM", ""},           {"#00211", "0101"}};
  EXPECT_EQ(file.m_mapValues, expected);

  BmsFile missing("none.bms");
  EXPECT_FALSE(missing.ReadFile());
  EXPECT_TRUE(missing.m_mapValues.empty());
}

// Length and digits both count: "#WAV11" has the right length but letters, and "#0O111" has the
// letter O where a digit belongs. A key wrongly accepted here would have its value read as notes.
TEST_F(BmsTest, ChannelKeysAreHashAndFiveDigits) {
  for (const char* key : {"#00111", "#99926"}) EXPECT_TRUE(IsBmsChannelKey(key)) << key;
  for (const char* key : {"#WAV11", "#0011", "#001111", "00111x", "#0O111"}) EXPECT_FALSE(IsBmsChannelKey(key)) << key;
}

// The taps map a row to the bits of the panels hit on it. A hold is written as panel, start row
// and end row, with the end row included, and its panel is the same bit a tap has: channel 13
// gives 4 both in SixteenthsStayTaps and in ThreeThirtySecondsAreOneHold.
struct PatternCase {
  const char* name;
  const char* text;
  std::map<int, uint32_t> taps;
  std::vector<HoldNote> holds;
};

// The first three digits of a key are the measure, the last two the channel. "#00211:01000100"
// starts at eighth 2 * 32 = 64 and has four pairs, 8 eighths apart, so pairs 0 and 2 land on 64
// and 80. Notes on neighbouring eighths join into a hold, two being enough; sixteenths lie two
// eighths apart and stay taps. The grid ends after 19999: measure 625 would start at 20000. A run
// becomes a hold once an empty row follows it, so one reaching 19999 stays taps.
const PatternCase kPatternCases[] = {
    {"WorkedExampleMeasure2", "#00211:01000100\n", {{64, 1}, {80, 1}}, {}},
    {"SixPanelsKeepsDiagonals",
     "#TITLE Song <6panels basic>\n#00115:01\n#00112:0001\n#00125:01\n",
     {{32, 16 | 1024}, {48, 2}},
     {}},
    {"FourPanelsFoldsUpRightIntoUp",
     "#TITLE Song <basic>\n#00115:01\n#00112:0001\n#00125:01\n",
     {{32, 8 | 512}, {48, 2}},
     {}},
    {"ThreeThirtySecondsAreOneHold",
     "#00113:01010100000000000000000000000000000000000000000000000000000000\n",
     {},
     {{4, 32, 34}}},
    {"SixteenthsStayTaps", "#00113:01010101000000000000000000000000\n", {{32, 4}, {34, 4}, {36, 4}, {38, 4}}, {}},
    {"HoldsListedByColumnThenRow",
     "#00016:01010101\n"
     "#00011:0101010101010101010101010000000000000000000000000000000000000000\n"
     "#00111:0101010101010101000000000000000000000000000000000000000000000000\n"
     "#00012:0101000000000000000000000000000000000000000000000000000000000000\n",
     {{0, 32}, {8, 32}, {16, 32}, {24, 32}},
     {{1, 0, 11}, {1, 32, 39}, {2, 0, 1}}},
    {"WavHeaderIsNoChannel", "#WAV11 kick.wav\n#WAV13 01\n", {}, {}},
    {"RowsBeyondTheGridDropped",
     "#62511:01\n#62411:0000000000000000000000000000000000000000000000000000000000000001\n",
     {{19999, 1}},
     {}},
    {"RunOpenAtTheLastRowStaysTaps",
     "#62411:0000000000000000000000000000000000000000000000000000000000000101\n"
     "#62413:0000000000000000000000000000000000000000000000000000000001010000\n",
     {{19998, 1}, {19999, 1}},
     {{4, 19996, 19997}}},
    {"OtherChannelsAndEmptyPairs", "#00117:01\n#00104:01\n#00111:0000\n", {}, {}},
};

// Adds the table's parameter to the fixture, so each case runs as a test of its own with a new
// temporary folder.
class BmsPatternTest : public BmsTest, public testing::WithParamInterface<PatternCase> {};

TEST_P(BmsPatternTest, FillsRowsAndHolds) {
  // The loader takes the panel count from the title: with "6panels" channel 15 keeps its own bit
  // 16, otherwise it folds into 8. Channels of the second pad give the same bits six places up, so
  // channel 25 is 1024 or 512.
  const Steps steps = Pattern(GetParam().text);
  EXPECT_EQ(TapRows(steps), OnGrid(GetParam().taps));
  EXPECT_EQ(steps.m_HoldNotes, OnGrid(GetParam().holds));
}

// Uses the case names as test names, so they must be unique and consist of letters and digits, as
// gtest requires.
INSTANTIATE_TEST_SUITE_P(BMS, BmsPatternTest, testing::ValuesIn(kPatternCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The description is the lower-cased text between the angle brackets, or the whole title without
// them; the > in "A>B <c>" opens nothing and is passed over. Where several words match, one wins:
// "basic another double" is basic, and "double battle" is battle. Words that name no class give
// DIFFICULTY_OTHER.
TEST_F(BmsTest, DescriptionClassAndType) {
  struct Case {
    const char* title;
    const char* description;
    DifficultyClass difficulty;
    NotesType type;
  };
  const Case cases[] = {
      {"Song <6panels Maniac>", "6panels maniac", DIFFICULTY_MANIAC, NOTES_TYPE_6PANELS},
      {"Song Maniac", "song maniac", DIFFICULTY_MANIAC, NOTES_TYPE_SINGLE},
      {"X <Trick Couple>", "trick couple", DIFFICULTY_ANOTHER, NOTES_TYPE_COUPLE},
      {"X <SSR double battle>", "ssr double battle", DIFFICULTY_MANIAC, NOTES_TYPE_BATTLE},
      {"X <basic another double>", "basic another double", DIFFICULTY_BASIC, NOTES_TYPE_DOUBLE},
      {"X <light>", "light", DIFFICULTY_OTHER, NOTES_TYPE_SINGLE},
      {"A>B <c>", "c", DIFFICULTY_OTHER, NOTES_TYPE_SINGLE},
  };
  for (const Case& c : cases) {
    const Steps steps = Pattern(std::string("#TITLE ") + c.title + "\n#PLAYLEVEL 7\n");
    EXPECT_EQ(steps.m_sDescription, c.description) << c.title;
    EXPECT_EQ(steps.m_DifficultyClass, c.difficulty) << c.title;
    EXPECT_EQ(steps.m_NotesType, c.type) << c.title;
    EXPECT_EQ(steps.m_iMeter, 7);
  }
}

// An empty title leaves the class at DIFFICULTY_BASIC, unlike a title without a known word, which
// gives DIFFICULTY_OTHER. Channel 14 hits at eighth 32 and channel 15 at 32 + 16 = 48, both as bit
// 8, since four panels have no diagonals.
TEST_F(BmsTest, WithoutTitleTheNewRecordDefaultsAndFoldedDiagonals) {
  const Steps steps = Pattern("#TITLE\n#PLAYER 1\n#00114:01\n#00115:0001\n");
  EXPECT_EQ(steps.m_sDescription, "");
  EXPECT_EQ(steps.m_DifficultyClass, DIFFICULTY_BASIC);
  EXPECT_EQ(steps.m_NotesType, NOTES_TYPE_SINGLE);
  EXPECT_EQ(steps.m_iMeter, 0);
  EXPECT_EQ(TapRows(steps), OnGrid(std::map<int, uint32_t>{{32, 8}, {48, 8}}));
}

// Its title, artist, tempo, music and picture all differ from those of a.BMS in
// SongInfoFromTheFirstFile, so a value taken from the wrong file shows.
const char* const kHeader =
    "#PLAYER 1\n#GENRE Eurobeat\n#TITLE Song <basic>\n#ARTIST Someone\n#BPM 120\n"
    "#WAV99 music.ogg\n#BackBMP back.png\n";

// BMS texts are Shift_JIS as most BMS tools write them, unless they are valid UTF-8 already.
TEST_F(BmsTest, ShiftJisTextsBecomeUtf8) {
  // In Shift_JIS the second byte of a character may look like ASCII, as 0x41 and 0x5B do here, so
  // the bytes cannot be judged one at a time. The Utf8 case must come through unchanged, not be
  // converted a second time.
  const struct {
    const char* name;
    std::string title, artist;
    std::string shownTitle, shownArtist;
  } cases[] = {
      {"ShiftJis", "\x83\x8A\x83\x41\x8F\x5B\x94\x9A\x94\xAD\x82\xB5\x82\xEB", "\x8F\x89\x89\xB9\x83\x7E\x83\x4E",
       "リア充爆発しろ", "初音ミク"},
      {"Utf8", "リア充爆発しろ", "初音ミク", "リア充爆発しろ", "初音ミク"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sFolder = std::string("BMSs/Group/") + c.name;
    m_Folder.Write(sFolder + "/a.bms", "#TITLE " + c.title + " <basic>\n#ARTIST " + c.artist + "\n#BPM 150\n#00111:01\n");
    Song song;
    song.LoadSongInfoFromBMSDir("BMSs\\group\\" + LowerCase(c.name));
    EXPECT_EQ(song.m_sTitle, c.shownTitle);
    EXPECT_EQ(song.m_sArtist, c.shownArtist);
  }
}

// The files are ordered without regard to case, so a.BMS comes before B.bms although 'B' is the
// smaller byte. The first one supplies the song's data, while both add a pattern. Group name and
// paths keep the spelling the caller passed, not the one on disk.
TEST_F(BmsTest, SongInfoFromTheFirstFile) {
  m_Folder.Write("BMSs/Group/Song/B.bms", std::string(kHeader) + "#00111:01\n");
  m_Folder.Write("BMSs/Group/Song/a.BMS",
                 "#TITLE Other <6panels maniac>\n#ARTIST First\n#BPM 150\n#00103:0078\n"
                 "#WAV99 first.ogg\n#backBMP first.png\n#00011:01\n");
  m_Folder.Write("BMSs/Group/Song/first.ogg", "ogg");
  m_Folder.Write("BMSs/Group/Song/first.png", "png");
  Song song;
  EXPECT_TRUE(song.LoadSongInfoFromBMSDir("BMSs\\group\\song"));
  EXPECT_EQ(song.m_sSongDir, "BMSs\\group\\song\\");
  EXPECT_EQ(song.m_sSongFilePath, "");
  EXPECT_EQ(song.m_sGroupName, "group");
  EXPECT_EQ(song.m_sTitle, "Other");
  EXPECT_EQ(song.m_sArtist, "First");
  EXPECT_EQ(song.m_sCreator, "Unknown creator");
  EXPECT_EQ(song.m_sMusicPath, "BMSs\\group\\song\\first.ogg");
  EXPECT_EQ(song.m_sBackgroundPath, "BMSs\\group\\song\\first.png");
  EXPECT_EQ(song.m_sBannerPath, "BMSs\\group\\song\\first.png");
  // An ASSERT, since the lines below index the segments and must not run on a shorter vector.
  ASSERT_EQ(song.m_BPMSegments.size(), 2u);
  EXPECT_EQ(song.m_BPMSegments[0].m_fBPM, 150);
  EXPECT_EQ(song.m_BPMSegments[1].m_fStartBeat, 6);  // pair 1 of 2 in measure 1: eighth 48
  EXPECT_EQ(song.m_BPMSegments[1].m_fBPM, 120);      // 0x78
  ASSERT_EQ(song.m_arraySteps.size(), 2u);           // listing order: a.BMS, then B.bms
  EXPECT_EQ(song.m_arraySteps[0].m_NotesType, NOTES_TYPE_6PANELS);
  EXPECT_EQ(song.m_arraySteps[0].m_TapRows[0], 1u);
  EXPECT_EQ(song.m_arraySteps[1].m_sDescription, "basic");
  EXPECT_EQ(song.m_arraySteps[1].m_TapRows[BeatToRow(4.0f)], 1u);
}

// A folder named like a BMS file is not one: it gives no pattern, and a song folder with only
// such folders has no BMS files.
TEST_F(BmsTest, FoldersNamedLikeBMSFilesAreNotPatterns) {
  m_Folder.Write("BMSs/g/song/a.bms", "#TITLE Song <basic>\n#BPM 120\n#00111:01\n");
  m_Folder.Write("BMSs/g/song/b.bms/inside.txt", "a folder");
  // Sorts before a.bms, so if the folder were taken for a file it would come first and the song's
  // title and tempo could not be those of a.bms.
  m_Folder.Write("BMSs/g/song/0.BMS/c.bms", "#TITLE Inner <maniac>\n#BPM 90\n");
  Song song;
  song.LoadSongInfoFromBMSDir("BMSs\\g\\song");
  ASSERT_EQ(song.m_arraySteps.size(), 1u);
  EXPECT_EQ(song.m_arraySteps[0].m_sDescription, "basic");
  EXPECT_EQ(song.m_sTitle, "Song");  // the song's data from the first file, not a folder
  ASSERT_EQ(song.m_BPMSegments.size(), 1u);
  EXPECT_EQ(song.m_BPMSegments[0].m_fBPM, 120);

  // The real BMS file lies one level too deep: the search does not descend into x.bms, so the song
  // folder counts as having none.
  m_Folder.Write("BMSs/g/folders/x.bms/y.bms", "#TITLE Inner\n#BPM 90\n");
  EXPECT_EQ(Song().LoadSongInfoFromBMSDir("BMSs\\g\\folders").sError, "no BMS files");
}

// Music starts at the latest beat with an event on channel 01, and the offset is that beat's time
// at the first tempo. Measure 1 is beat 4, which takes 2 seconds at 120 BPM. In LatestBeatWins,
// pair 1 of 2 in measure 2 is beat 8 + 2 = 10, so 5 seconds. The tempo F0 (240) at beat 8 changes
// nothing.
TEST_F(BmsTest, MusicStartOffsetWhateverTheLineOrder) {
  struct Case {
    const char* name;
    std::string text;
    float offset;
  };
  const Case cases[] = {
      {"HeaderFirst", "#BPM 120\n#00101:01\n", 2.0f},
      {"ChannelFirst", "#00101:01\n#BPM 120\n", 2.0f},
      {"TempoChannelBeforeMusicStart", "#00101:01\n#00003:3C\n#00203:F0\n", 4.0f},  // 60 BPM
      {"LatestBeatWins", "#00201:0002\n#BPM 120\n#00101:0100\n#00001:0001\n", 5.0f},
      {"NotHexadecimalIsNoEvent", "#BPM 120\n#00101:01\n#00201:0G\n#00301:zz00\n", 2.0f},
      {"ZeroPairIsNoEvent", "#BPM 120\n#00101:00\n", 0.0f},
  };
  for (const Case& c : cases) {
    m_Folder.Write(std::string("BMSs/g/") + c.name + "/x.bms", c.text);
    Song song;
    song.LoadSongInfoFromBMSDir(std::string("BMSs\\g\\") + c.name);
    EXPECT_FLOAT_EQ(song.m_fOffsetSeconds, c.offset) << c.name;
  }
}

// A tempo that is not a finite number above 0 is no tempo: a "#BPM" header of 0 (with a music
// start on channel 01, which divides by the first tempo), negative, NaN or too large for a
// float, and a tempo-channel pair of 00, are left out; a song left without a tempo stops with
// the "No #BPM" error.
TEST_F(BmsTest, UnusableTempos) {
  const struct {
    const char* name;
    const char* text;
    std::vector<std::pair<float, float>> segments;  // (start beat, BPM); none: refused for no tempo
    float offset;
  } cases[] = {
      {"ZeroWithMusicStart", "#BPM 0\n#00101:01\n", {}, 0},
      {"Negative", "#BPM -120\n#00101:01\n", {}, 0},
      {"NaN", "#BPM nan\n#00101:01\n", {}, 0},
      {"TooLargeForAFloat", "#BPM 1e40\n", {}, 0},
      {"Infinite", "#BPM inf\n", {}, 0},
      {"TempoChannelZeroPair", "#00003:00\n#00101:01\n", {}, 0},
      {"TempoChannelBesideAZeroHeader", "#BPM 0\n#00103:3C\n#00101:01\n", {{4, 60}}, 4},
      {"ZeroPairBesideAHeader", "#BPM 120\n#00103:0000\n#00101:01\n", {{0, 120}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has a folder of its own, because the loader reads all BMS files of a folder and
    // would mix the cases.
    m_Folder.Write(std::string("BMSs/g/") + c.name + "/x.bms", c.text);
    Song song;
    const ReadResult result = song.LoadSongInfoFromBMSDir(std::string("BMSs\\g\\") + c.name);
    // An empty list stands for a refusal, so only the reason is compared and the song's fields are
    // left alone.
    if (c.segments.empty()) {
      EXPECT_EQ(result.sError, "No #BPM specified");
      continue;
    }
    ASSERT_EQ(result.sError, "");
    std::vector<std::pair<float, float>> segments;
    for (const BPMSegment& segment : song.m_BPMSegments) segments.push_back({segment.m_fStartBeat, segment.m_fBPM});
    // The first segment need not start at beat 0: with the header left out, 3C (60) in measure 1
    // gives the single segment {4, 60}, and the music start at beat 4 takes 4 seconds.
    EXPECT_EQ(segments, c.segments);
    EXPECT_FLOAT_EQ(song.m_fOffsetSeconds, c.offset);
  }
}

TEST_F(BmsTest, RefusedFoldersSayWhy) {
  m_Folder.Write("BMSs/g/empty/readme.txt", "no patterns");
  EXPECT_EQ(Song().LoadSongInfoFromBMSDir("BMSs\\g\\empty").sError, "no BMS files");
  m_Folder.Write("BMSs/g/silent/x.bms", "#TITLE No tempo\n#00101:01\n#00111:01\n");
  EXPECT_EQ(Song().LoadSongInfoFromBMSDir("BMSs\\g\\silent").sError, "No #BPM specified");
  // The text reader gives the same without any file.
  EXPECT_EQ(Song().ReadBMS("BMSs\\g\\none", {}).sError, "no BMS files");
  // Takes the contents of the files as a list of texts, one per pattern, so an empty list is the
  // same as a folder without BMS files. The folder named here is never created.
  EXPECT_EQ(Song().ReadBMS("BMSs\\g\\none", {"#TITLE No tempo\n"}).sError, "No #BPM specified");
  Song song;
  EXPECT_TRUE(song.ReadBMS("BMSs\\g\\none", {"#TITLE Mem <maniac>\r\n#BPM 90\r\n#00111:01\r\n"}));
  ASSERT_EQ(song.m_arraySteps.size(), 1u);
  EXPECT_EQ(song.m_sTitle, "Mem");
  EXPECT_EQ(song.m_arraySteps[0].m_DifficultyClass, DIFFICULTY_MANIAC);
  EXPECT_EQ(song.m_arraySteps[0].GetNumTapRows(), 1);
}

// Groups and their song folders are sorted without regard to case: alpha comes before Zeta, and "A
// Side" before "B Side" although it is written later. A file directly in a group is passed over,
// and a group folder named CVS is skipped in any spelling, so "hidden" must not appear.
TEST_F(BmsTest, LibraryScanLoadsBMSSongsAfterDWISongs) {
  m_Folder.Write("BMSs/Zeta/Song One/x.bms", "#TITLE z1\n#BPM 100\n");
  m_Folder.Write("BMSs/alpha/B Side/x.bms", "#TITLE a2\n#BPM 100\n");
  m_Folder.Write("BMSs/alpha/A Side/x.bms", "#TITLE a1\n#BPM 100\n");
  m_Folder.Write("BMSs/alpha/notes.txt", "a file, not a song folder");
  m_Folder.Write("BMSs/Cvs/Hidden/x.bms", "#TITLE hidden\n#BPM 100\n");
  m_Folder.Write("DWIs/group/song.dwi", "#TITLE:dwi;#BPM:100;");
  std::vector<std::unique_ptr<Song>> songs;
  LoadSongLibrary(songs);
  std::vector<std::string> titles, dirs;
  for (const auto& pSong : songs) {
    titles.push_back(pSong->m_sTitle);
    dirs.push_back(pSong->m_sSongDir);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"dwi", "a1", "a2", "z1"}));
  EXPECT_EQ(dirs[1], "BMSs\\alpha\\A Side\\");  // as named on disk
  EXPECT_EQ(dirs[3], "BMSs\\Zeta\\Song One\\");
}

// The name CVS is special only at group level. One level down the folder is tried as a song and,
// having no patterns, is reported with its path and reason instead of vanishing silently.
TEST_F(BmsTest, CvsFolderInsideAGroupIsASongFolder) {
  m_Folder.Write("BMSs/group/CVS/Entries", "");
  std::vector<std::unique_ptr<Song>> songs;
  const std::vector<SongNotRead> notRead = LoadSongLibrary(songs);
  EXPECT_TRUE(songs.empty());
  ASSERT_EQ(notRead.size(), 1u);
  EXPECT_EQ(notRead[0].sPath, "BMSs\\group\\CVS");
  EXPECT_EQ(notRead[0].sReason, "no BMS files");
}

}  // namespace
