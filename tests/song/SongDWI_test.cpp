/*
 * Checks how the text of a DWI file becomes a song: its texts, tempos, stops, step patterns and
 * the media files found for it. Most tests write one small text to the same path in a temporary
 * folder that serves as current directory, load it and compare the song's fields. A table of named
 * cases covers the details of the statement reader, each with its own check function. Others look
 * at the returned result instead, since a refused file is known by its error text. Two of the
 * tests also pass through GetBeatAndBPSAtTime, which shows that the stored tempos and stops give
 * usable beats.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "base/Utils.h"
#include "song/Song.h"
#include "support/TestSupport.h"

namespace {

// Relative to the temporary folder, so it resolves only while the fixture has made that the
// current directory. Group and song name, "pop" and "mysong", are taken from it and used to look
// for banner and background.
const char* const kPath = "DWIs\\pop\\mysong.dwi";

// Loads text as DWIs\pop\mysong.dwi of a fresh program folder.
class DWIFileTest : public testing::Test {
 protected:
  DWIFileTest() : m_Directory(m_Folder.Path()) {}

  // Drops the loader's result, so a refused text shows only in the song's fields. Tests that care
  // about the reason call LoadFromDWIFile themselves.
  Song Load(const std::string& text) {
    m_Folder.Write("DWIs/pop/mysong.dwi", text);
    Song song;
    song.LoadFromDWIFile(kPath);
    return song;
  }

  // Declared first, so it exists when m_Directory takes its path and is destroyed after it.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Directory;
};

// The two-pad pattern has a step string for each pad, split by a colon, and both start at beat 0:
// "48" for the first pad and "26" for the second.
std::string WorkedExample(const std::string& lineEnd) {
  return "#TITLE:My Song;#ARTIST:Someone;" + lineEnd + "#BPM:150;#GAP:120;#FREEZE:64=500;#CHANGEBPM:128=75;" + lineEnd +
         "#SINGLE:BASIC:3:4826;" + lineEnd + "#DOUBLE:MANIAC:9:48:26;" + lineEnd;
}

// File positions count quarters of a beat, so 64 is beat 16 and 128 is beat 32; gap and stop
// lengths are milliseconds, and the gap changes sign: 120 becomes -0.12. Step characters lie half
// a beat apart, so the 6 of "4826" falls on beat 1.5.
TEST_F(DWIFileTest, WorkedExampleWithEitherLineEnd) {
  for (const char* lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd[0] == '\r' ? "CRLF" : "LF");
    const Song song = Load(WorkedExample(lineEnd));
    EXPECT_EQ(song.m_sSongFilePath, kPath);
    EXPECT_EQ(song.m_sSongDir, "DWIs\\pop");
    EXPECT_EQ(song.m_sGroupName, "pop");
    EXPECT_EQ(song.m_sTitle, "My Song");
    EXPECT_EQ(song.m_sArtist, "Someone");
    EXPECT_EQ(song.m_sCreator, "Unknown creator");
    EXPECT_FLOAT_EQ(song.m_fOffsetSeconds, -0.12f);
    ASSERT_EQ(song.m_BPMSegments.size(), 2u);
    EXPECT_EQ(song.m_BPMSegments[0].m_fStartBeat, 0);
    EXPECT_EQ(song.m_BPMSegments[0].m_fBPM, 150);
    EXPECT_EQ(song.m_BPMSegments[1].m_fStartBeat, 32);
    EXPECT_EQ(song.m_BPMSegments[1].m_fBPM, 75);
    ASSERT_EQ(song.m_FreezeSegments.size(), 1u);
    EXPECT_EQ(song.m_FreezeSegments[0].m_fStartBeat, 16);
    EXPECT_FLOAT_EQ(song.m_FreezeSegments[0].m_fFreezeSeconds, 0.5f);

    ASSERT_EQ(song.m_arraySteps.size(), 2u);
    const Steps& single = song.m_arraySteps[0];
    EXPECT_EQ(single.m_NotesType, NOTES_TYPE_SINGLE);
    EXPECT_EQ(single.m_DifficultyClass, DIFFICULTY_BASIC);
    EXPECT_EQ(single.m_iMeter, 3);
    EXPECT_EQ(single.m_TapRows[BeatToRow(1.5f)], 32u);
    const Steps& twoPads = song.m_arraySteps[1];
    EXPECT_EQ(twoPads.m_NotesType, NOTES_TYPE_DOUBLE);
    EXPECT_EQ(twoPads.m_DifficultyClass, DIFFICULTY_MANIAC);
    EXPECT_EQ(twoPads.m_iMeter, 9);
    // The second pad uses the first pad's bits moved up six places: 2 is 4 on the first pad and
    // 256 here, 6 is 32 there and 2048 in the next row.
    EXPECT_EQ(twoPads.m_TapRows[0], 1u | 256u);
    EXPECT_EQ(twoPads.m_TapRows[BeatToRow(0.5f)], 8u | 2048u);

    EXPECT_EQ(song.m_sBannerPath, "Banners\\default.png");  // the named banner does not exist
    EXPECT_EQ(song.m_sBackgroundPath, "Backgrounds\\default.png");
    EXPECT_EQ(song.m_sMusicPath, "");
  }
}

// The Backgrounds tree holds a DWI song's movie in any container packs use, found in the order
// of the list of movie containers, else its picture.
TEST_F(DWIFileTest, BackgroundMoviesOfEveryContainer) {
  // Where two movies exist, the order of containers decides, not that of the files. A movie goes
  // before a picture, as mkv does, so the last case shows that .mov is not taken for a movie at
  // all.
  const struct {
    std::vector<const char*> files;
    const char* background;
  } cases[] = {
      {{"mysong.avi", "mysong.mp4"}, "mysong.avi"}, {{"mysong.mpeg"}, "mysong.mpeg"},
      {{"mysong.mp4"}, "mysong.mp4"},               {{"mysong.m4v"}, "mysong.m4v"},
      {{"mysong.webm"}, "mysong.webm"},             {{"mysong.mkv", "mysong.png"}, "mysong.mkv"},
      {{"mysong.ogv"}, "mysong.ogv"},               {{"mysong.wmv"}, "mysong.wmv"},
      {{"mysong.flv", "mysong.ogv"}, "mysong.ogv"}, {{"mysong.mov", "mysong.png"}, "mysong.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background);
    // Clears the files of the case before; a leftover mysong.avi would otherwise win over the
    // later containers.
    std::filesystem::remove_all(m_Folder.Path() / "Backgrounds");
    for (const char* sFile : c.files) m_Folder.Write(std::string("Backgrounds/pop/") + sFile, "movie");
    const Song song = Load("#BPM:120;");
    EXPECT_EQ(song.m_sBackgroundPath, std::string(".\\Backgrounds\\pop\\") + c.background);
  }
}

TEST_F(DWIFileTest, NamedPicturesAndMusicThatExistAreKept) {
  m_Folder.Write("Banners/Pop/MySong.png", "b");
  m_Folder.Write("Backgrounds/pop/mysong.mpg", "movie");
  m_Folder.Write("Backgrounds/pop/mysong.mpeg", "movie");
  m_Folder.Write("Backgrounds/pop/mysong.png", "picture");
  m_Folder.Write("Music/Track.OGG", "ogg");
  const Song song = Load("#BPM:120;#FILE:music\\track.ogg;");
  EXPECT_EQ(song.m_sBannerPath, ".\\Banners\\pop\\mysong.png");
  EXPECT_EQ(song.m_sBackgroundPath, ".\\Backgrounds\\pop\\mysong.mpg");
  EXPECT_EQ(song.m_sMusicPath, "music\\track.ogg");
  EXPECT_TRUE(song.HasMusicFile());
}

// The check gets the loaded song. A failed ASSERT inside it leaves only that function, which is
// enough to protect the indexing that follows it there.
struct ReaderCase {
  const char* name;
  const char* text;
  std::function<void(const Song&)> check;
};

// The texts are C++ literals, so \n and \r\n in them are real line breaks. The table is shared by
// all cases and only read; each check captures nothing and depends on the song alone.
const ReaderCase kReaderCases[] = {
    {"SpaceBeforeTagUnrecognised", "#BPM:120; #TITLE:x;",
     [](const Song& s) { EXPECT_EQ(s.m_sTitle, "Untitled song"); }},
    {"StepStringOverSeveralLines", "#BPM:120;#SINGLE:BASIC:3:48\n2\r\n6;",
     [](const Song& s) {
       ASSERT_EQ(s.m_arraySteps.size(), 1u);
       // Line breaks inside a step string take no time: the 2 is the third character and stays on
       // beat 1, the 6 on beat 1.5.
       EXPECT_EQ(s.m_arraySteps[0].m_TapRows[BeatToRow(1.0f)], 4u);
       EXPECT_EQ(s.m_arraySteps[0].m_TapRows[BeatToRow(1.5f)], 32u);
     }},
    {"ChangeBPMReadAsInteger", "#BPM:120;#CHANGEBPM:16=120.9;",
     [](const Song& s) {
       // Position 16 is beat 4. The fraction of a changed tempo is cut, not rounded, so 120.9
       // gives 120, whereas #BPM keeps its fraction, as the next case shows.
       ASSERT_EQ(s.m_BPMSegments.size(), 2u);
       EXPECT_EQ(s.m_BPMSegments[1].m_fStartBeat, 4);
       EXPECT_EQ(s.m_BPMSegments[1].m_fBPM, 120);
     }},
    {"BPMChangeSpellingAndSeveralPairs", "#BPMCHANGE:8=90,4=100;#BPM:120.5;",
     [](const Song& s) {
       // The segments end up sorted by beat whatever the order in the text: #BPM at 0, then 4=100
       // at beat 1, then 8=90 at beat 2.
       ASSERT_EQ(s.m_BPMSegments.size(), 3u);
       EXPECT_EQ(s.m_BPMSegments[0].m_fBPM, 120.5f);
       EXPECT_EQ(s.m_BPMSegments[1].m_fStartBeat, 1);
       EXPECT_EQ(s.m_BPMSegments[2].m_fBPM, 90);
     }},
    {"NegativeGapIsPositiveOffset", "#BPM:120;#GAP:-250;",
     [](const Song& s) { EXPECT_FLOAT_EQ(s.m_fOffsetSeconds, 0.25f); }},
    {"TwoBPMStatementsBothKept", "#BPM:120;#BPM:150;",
     [](const Song& s) {
       ASSERT_EQ(s.m_BPMSegments.size(), 2u);
       EXPECT_EQ(s.m_BPMSegments[0].m_fStartBeat, 0);
       EXPECT_EQ(s.m_BPMSegments[1].m_fStartBeat, 0);
       // Adds the two tempos so that the check holds in either order, as both segments start at
       // beat 0.
       EXPECT_EQ(s.m_BPMSegments[0].m_fBPM + s.m_BPMSegments[1].m_fBPM, 270);
       float beat, bps;
       s.GetBeatAndBPSAtTime(1.0f, beat, bps);  // the one stored second governs
       EXPECT_FLOAT_EQ(bps, s.m_BPMSegments[1].m_fBPM / 60);
     }},
    {"FreezePositionReadAsInteger", "#BPM:120;#FREEZE:64.5=250.5,8=1000;",
     [](const Song& s) {
       // Stops are sorted too, so 8 (beat 2) comes first. Only the position loses its fraction:
       // 64.5 is read as 64, beat 16, but 250.5 milliseconds stay 0.2505 seconds.
       ASSERT_EQ(s.m_FreezeSegments.size(), 2u);
       EXPECT_EQ(s.m_FreezeSegments[0].m_fStartBeat, 2);
       EXPECT_FLOAT_EQ(s.m_FreezeSegments[0].m_fFreezeSeconds, 1.0f);
       EXPECT_EQ(s.m_FreezeSegments[1].m_fStartBeat, 16);
       EXPECT_FLOAT_EQ(s.m_FreezeSegments[1].m_fFreezeSeconds, 0.2505f);
     }},
    // A stop of no finite length is no stop: it would make every later beat NaN (or hold the
    // song for ever). The others stay.
    {"StopsOfNoFiniteLengthLeftOut", "#BPM:120;#FREEZE:4=nan,8=inf,12=-inf,16=1e999,20=500,24=-1e999;",
     [](const Song& s) {
       ASSERT_EQ(s.m_FreezeSegments.size(), 1u);
       EXPECT_EQ(s.m_FreezeSegments[0].m_fStartBeat, 5);
       EXPECT_FLOAT_EQ(s.m_FreezeSegments[0].m_fFreezeSeconds, 0.5f);
       float fBeat = 0, fBPS = 0;
       s.GetBeatAndBPSAtTime(10.0f, fBeat, fBPS);
       // Half of the ten seconds' first second goes to the stop at beat 5, and the other 9.5
       // seconds at 2 beats per second give 19.
       EXPECT_FLOAT_EQ(fBeat, 19);
     }},
    {"FarPositionsKeepTheirBeat", "#BPM:120;#FREEZE:1423765649=500;#CHANGEBPM:-1423765649=90;",
     [](const Song& s) {
       // 1423765649 / 4 is 355941412.25; the position must not overflow on the way. The change at
       // the negative beat sorts before the #BPM at 0, hence index 0.
       ASSERT_EQ(s.m_FreezeSegments.size(), 1u);
       EXPECT_FLOAT_EQ(s.m_FreezeSegments[0].m_fStartBeat, 355941412.25f);
       ASSERT_EQ(s.m_BPMSegments.size(), 2u);
       EXPECT_FLOAT_EQ(s.m_BPMSegments[0].m_fStartBeat, -355941412.25f);
     }},
    {"EmptyMeterKeepsStepStringInPlace", "#BPM:120;#SINGLE:BASIC::4826;",
     [](const Song& s) {
       // An empty field still counts as a field. If it were dropped, 4826 would move up and be
       // read as the meter.
       ASSERT_EQ(s.m_arraySteps.size(), 1u);
       EXPECT_EQ(s.m_arraySteps[0].m_iMeter, 0);
       EXPECT_EQ(s.m_arraySteps[0].m_TapRows[BeatToRow(0.5f)], 8u);
     }},
    {"StatementsWithoutValuesSkipped", "#TITLE;#ARTIST:;#FREEZE:64,=5;#DOUBLE:BASIC:3:48;#SINGLE:BASIC:3;;#BPM:100;",
     [](const Song& s) {
       EXPECT_EQ(s.m_sTitle, "Untitled song");
       EXPECT_EQ(s.m_sArtist, "Unknown artist");
       ASSERT_EQ(s.m_FreezeSegments.size(), 1u);  // "=5" is position 0, "64" has no value
       EXPECT_EQ(s.m_FreezeSegments[0].m_fStartBeat, 0);
       // #SINGLE has no step string and #DOUBLE has one for the first pad only, so neither gives a
       // pattern.
       EXPECT_TRUE(s.m_arraySteps.empty());
     }},
    {"LastStatementWithoutSemicolon", "#BPM:100;#TITLE:End", [](const Song& s) { EXPECT_EQ(s.m_sTitle, "End"); }},
    // Texts are kept as UTF-8: Windows-1252 converted, UTF-8 as written.
    {"Windows1252TextsBecomeUtf8", "#BPM:100;#TITLE:Caf\xE9 \x80;#ARTIST:Ni\xC3\xB1o;",
     [](const Song& s) {
       // The encoding is settled for each text, not for the file: 0xE9 and 0x80 are converted from
       // Windows-1252, while the artist beside them is already valid UTF-8 and stays as it is.
       EXPECT_EQ(s.m_sTitle, "Café €");
       EXPECT_EQ(s.m_sArtist, "Niño");
     }},
    // A tempo read as 0 is no tempo (see UnusableTempos): only the usable one stays.
    {"MalformedNumbersReadAsZero", "#BPM:fast;#GAP:soon;#BPM:120;#CHANGEBPM:8=slow;",
     [](const Song& s) {
       // "fast" and "slow" both read as 0 and are left out, so neither a second segment at beat 0
       // nor a change at beat 2 remains. For the gap, 0 is an ordinary value.
       ASSERT_EQ(s.m_BPMSegments.size(), 1u);
       EXPECT_EQ(s.m_BPMSegments[0].m_fBPM, 120);
       EXPECT_EQ(s.m_fOffsetSeconds, 0);
     }},
};

class DWIReaderTest : public DWIFileTest, public testing::WithParamInterface<ReaderCase> {};

TEST_P(DWIReaderTest, Reads) { GetParam().check(Load(GetParam().text)); }

// Case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(DWI, DWIReaderTest, testing::ValuesIn(kReaderCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A tempo that is not a finite number above 0 is no tempo for its statement: the song keeps its
// other tempos, and one left without any stops with the "No #BPM" error instead of reaching
// gameplay with beats nobody computed.
TEST_F(DWIFileTest, UnusableTempos) {
  // At 120 BPM two seconds are 4 beats, at 150 they are 5, and at 60 they are 2. Dropping one pair
  // of a list keeps the rest: of 8=-60,16=60 the change at beat 4 stays. 1e-50 is above 0 as
  // written but too small for a float, so it counts as 0.
  const struct {
    const char* name;
    const char* text;
    std::vector<std::pair<float, float>> segments;  // (start beat, BPM); none: refused for no tempo
    float beatAtTwoSeconds;
  } cases[] = {
      {"NaN", "#BPM:nan;", {}, 0},
      {"NegativeNaN", "#BPM:-nan;", {}, 0},
      {"Negative", "#BPM:-120;", {}, 0},
      {"Zero", "#BPM:0;", {}, 0},
      {"Malformed", "#BPM:fast;", {}, 0},
      {"TooLargeForAFloat", "#BPM:1e40;", {}, 0},
      {"Infinite", "#BPM:inf;", {}, 0},
      {"TooSmallForAFloat", "#BPM:1e-50;", {}, 0},
      {"OnlyChangesToZero", "#CHANGEBPM:8=0,16=-90;", {}, 0},
      {"ChangeToZeroLeftOut", "#BPM:120;#CHANGEBPM:8=0;", {{0, 120}}, 4},
      {"ChangeToNegativeLeftOut", "#BPM:120;#BPMCHANGE:8=-60,16=60;", {{0, 120}, {4, 60}}, 4},
      {"UnusableBPMBesideAUsableOne", "#BPM:nan;#BPM:150;", {{0, 150}}, 5},
      {"ChangesKeptWithoutAUsableBPM", "#BPM:0;#CHANGEBPM:0=60;", {{0, 60}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_Folder.Write("DWIs/pop/mysong.dwi", c.text);
    Song song;
    const ReadResult result = song.LoadFromDWIFile(kPath);
    // With no tempo there is no beat to ask for, so these cases end with the reason and their
    // beatAtTwoSeconds is unused.
    if (c.segments.empty()) {
      EXPECT_EQ(result.sError, "No #BPM specified");
      continue;
    }
    ASSERT_EQ(result.sError, "");
    std::vector<std::pair<float, float>> segments;
    for (const BPMSegment& segment : song.m_BPMSegments) segments.push_back({segment.m_fStartBeat, segment.m_fBPM});
    EXPECT_EQ(segments, c.segments);
    float fBeat = -12345, fBPS = -12345;  // written by every song with a tempo
    song.GetBeatAndBPSAtTime(2.0f, fBeat, fBPS);
    EXPECT_FLOAT_EQ(fBeat, c.beatAtTwoSeconds);
    EXPECT_GT(fBPS, 0);
  }
}

// Refused files say why in words, whether read from a file or from memory.
TEST_F(DWIFileTest, RefusedFilesSayWhy) {
  // Tags are matched in upper case only: "#bpm:120" is not seen, which is why NoTempo is refused
  // although it seems to name one. The character in the reason comes from the text, and both pads
  // are checked for it.
  const struct {
    const char* name;
    std::string text;
    const char* reason;
  } cases[] = {
      {"NoTempo", "#title:x;#bpm:120;#SINGLE:BASIC:1:4;", "No #BPM specified"},
      {"Empty", "", "No #BPM specified"},
      {"InvalidNote", "#BPM:120;#SINGLE:BASIC:1:4b;", "invalid note character 'b'"},
      {"InvalidNoteOfPad2", "#BPM:120;#DOUBLE:BASIC:1:4:8?;", "invalid note character '?'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Song for each call, so nothing from one reading can affect the next. The path passed
    // to ReadDWI need not exist.
    EXPECT_EQ(Song().ReadDWI(c.text, kPath).sError, c.reason);
    m_Folder.Write("DWIs/pop/mysong.dwi", c.text);
    EXPECT_EQ(Song().LoadFromDWIFile(kPath).sError, c.reason);
  }
  EXPECT_EQ(Song().LoadFromDWIFile("DWIs\\pop\\none.dwi").sError, "cannot be opened (No such file or directory)");
  // Lines joined as in the file: a step string may run over several, "\r\n" or "\n".
  Song song;
  // The break inside "12\r\n0" vanishes as well, giving 120, and the three characters of the step
  // string give three rows.
  ASSERT_TRUE(song.ReadDWI("#BPM:12\r\n0;#SINGLE:BASIC:1:4\r\n6\n8;", kPath));
  EXPECT_EQ(song.m_BPMSegments[0].m_fBPM, 120);
  ASSERT_EQ(song.m_arraySteps.size(), 1u);
  EXPECT_EQ(song.m_arraySteps[0].GetNumTapRows(), 3);
}

}  // namespace
