// The score records: what identifies a pattern, the file's lines read back as written, a
// damaged or unreadable file never lost, a save cut short by a crash leaving the old file whole,
// and the best of each pattern.
#include "song/ScoreBook.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "song/Song.h"
#include "song/Steps.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps carriage returns and control bytes as they are, so two results can be compared
// byte for byte. A file that cannot be opened gives the same empty string as an empty one.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files of a folder, by name.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // The directory iterator gives entries in no specified order, so the sort is what lets tests
  // compare the whole list. Subfolders count as entries too, but their contents are not listed.
  std::sort(names.begin(), names.end());
  return names;
}

// Builds a song with one pattern: arrows at beats 0, 1 and 5 and two holds that both start at beat
// 2 but end at beats 3 and 4. The shared start row matters to the fingerprint test, which swaps
// the two holds. The pattern depends on neither argument, so two songs made here differ in title
// and artist alone.
Song MakeSong(const std::string& sTitle, const std::string& sArtist) {
  Song song;
  song.m_sTitle = sTitle;
  song.m_sArtist = sArtist;
  Steps& steps = song.m_arraySteps.emplace_back();
  steps.m_sDescription = "BASIC";
  steps.m_iMeter = 3;
  steps.m_TapRows.Add(BeatToRow(0.0f), COLUMN_LEFT);
  steps.m_TapRows.Add(BeatToRow(1.0f), COLUMN_DOWN | COLUMN_UP);
  steps.m_HoldNotes = {{COLUMN_RIGHT, BeatToRow(2.0f), BeatToRow(3.0f)},
                       {COLUMN_LEFT, BeatToRow(2.0f), BeatToRow(4.0f)}};
  steps.m_TapRows.Add(BeatToRow(5.0f), COLUMN_RIGHT);
  return song;
}

// A record with every field away from its default.
ScoreRecord FullRecord(const Song& song, int64_t iScore, int iGrade) {
  ScoreRecord record;
  record.TakePattern(song, song.m_arraySteps[0]);
  record.m_sDate = "2025-03-01 21:04:17";
  record.m_iPlayer = 2;
  record.m_bCleared = false;
  record.m_FailType = FAIL_END_OF_SONG;
  record.m_iGrade = iGrade;
  record.m_iScore = iScore;
  record.m_iPerfect = 100;
  record.m_iGreat = 20;
  record.m_iGood = 3;
  record.m_iBad = 2;
  record.m_iMiss = 1;
  record.m_iMaxCombo = 77;
  record.m_iHoldOK = 4;
  record.m_iHoldNG = 1;
  record.m_iRatePercent = 150;
  // A pitch of -1.5 has an exact binary form, so the value read back from its decimal text can be
  // compared with plain equality.
  record.m_fPitch = -1.5f;
  return record;
}

// A cleared play at the music's own speed under the arcade rule (the records the wheel shows).
ScoreRecord ClearedRecord(const Song& song, int64_t iScore, int iGrade, int iRatePercent = 100,
                          FailType failType = FAIL_ARCADE, bool bCleared = true) {
  ScoreRecord record = FullRecord(song, iScore, iGrade);
  record.m_bCleared = bCleared;
  record.m_FailType = failType;
  record.m_iRatePercent = iRatePercent;
  record.m_fPitch = 0;
  return record;
}

TEST(FingerprintPattern, TheNotesTheTitleAndTheArtistAndNothingElse) {
  const Song song = MakeSong("Cobalt Rush", "Kobaltrix Sound Lab");
  const uint64_t uOriginal = FingerprintPattern(song, song.m_arraySteps[0]);
  struct Case {
    const char* sChange;
    std::function<void(Song&, Steps&)> change;
    bool bSame;
  };
  const Case cases[] = {
      {"another folder, file and group",
       [](Song& s, Steps&) {
         s.m_sSongFilePath = "DWIs\\elsewhere\\renamed.dwi";
         s.m_sSongDir = "DWIs\\elsewhere";
         s.m_sGroupName = "elsewhere";
       },
       true},
      {"other difficulty words and meter",
       [](Song&, Steps& p) {
         p.m_sDescription = "ANOTHER";
         p.m_DifficultyClass = DIFFICULTY_ANOTHER;
         p.m_iMeter = 7;
       },
       true},
      {"the holds listed in another order", [](Song&, Steps& p) { std::swap(p.m_HoldNotes[0], p.m_HoldNotes[1]); },
       true},
      {"another title", [](Song& s, Steps&) { s.m_sTitle = "Cobalt Rush (remix)"; }, false},
      {"another artist", [](Song& s, Steps&) { s.m_sArtist = "Someone Else"; }, false},
      {"title and artist run together differently",
       [](Song& s, Steps&) {
         s.m_sTitle = "Cobalt RushKobaltrix";
         s.m_sArtist = " Sound Lab";
       },
       false},
      {"one more arrow in a row", [](Song&, Steps& p) { p.m_TapRows.Add(BeatToRow(1.0f), COLUMN_RIGHT); }, false},
      {"an arrow a row later",
       [](Song&, Steps& p) {
         p.m_TapRows.Remove(BeatToRow(5.0f), COLUMN_RIGHT);
         p.m_TapRows.Add(BeatToRow(5.0f) + 1, COLUMN_RIGHT);
       },
       false},
      {"a hold ending later", [](Song&, Steps& p) { p.m_HoldNotes[0].iEndRow = BeatToRow(3.5f); }, false},
      {"a hold without an end", [](Song&, Steps& p) { p.m_HoldNotes[0].iEndRow = -1; }, false},
      {"a double pattern of the same notes", [](Song&, Steps& p) { p.m_NotesType = NOTES_TYPE_DOUBLE; }, false},
      {"a hold made a roll", [](Song&, Steps& p) { p.m_HoldNotes[0].bRoll = true; }, false},
      {"a mine", [](Song&, Steps& p) { p.m_MineRows.Add(BeatToRow(1.0f), COLUMN_RIGHT); }, false},
      {"a tap made a lift",
       [](Song&, Steps& p) {
         p.m_TapRows.Remove(BeatToRow(5.0f), COLUMN_RIGHT);
         p.m_LiftRows.Add(BeatToRow(5.0f), COLUMN_RIGHT);
       },
       false},
      {"a tap made a fake",
       [](Song&, Steps& p) {
         p.m_TapRows.Remove(BeatToRow(5.0f), COLUMN_RIGHT);
         p.m_FakeRows.Add(BeatToRow(5.0f), COLUMN_RIGHT);
       },
       false},
      {"a mine where a lift would be",
       [](Song&, Steps& p) {
         p.m_TapRows.Remove(BeatToRow(5.0f), COLUMN_RIGHT);
         p.m_MineRows.Add(BeatToRow(5.0f), COLUMN_RIGHT);
       },
       false},
  };
  for (const Case& c : cases) {
    Song changed = song;
    c.change(changed, changed.m_arraySteps[0]);
    EXPECT_EQ(FingerprintPattern(changed, changed.m_arraySteps[0]) == uOriginal, c.bSame) << c.sChange;
  }
}

// The keys of DWI and BMS patterns stay what the score files already hold, whatever the note grid.
TEST(FingerprintPattern, KeysOfDWIAndBMSPatternsAreTheStoredOnes) {
  TempFolder folder;
  // Declared after the folder, so it is destroyed before it. The relative song paths below are
  // resolved from this directory.
  ScopedCurrentDirectory current(folder.Path());
  folder.Write("DWIs/Kobaltrix Demo/Neon Circuit.dwi",
               "#TITLE:Neon Circuit;#ARTIST:Kobaltrix Sound Lab;#BPM:140;\n"
               "#SINGLE:BASIC:3:4826 4!4 0 0 4;\n#SINGLE:MANIAC:8:(4826)8 B A;\n");
  Song song;
  song.LoadFromDWIFile("DWIs\\Kobaltrix Demo\\Neon Circuit.dwi");
  ASSERT_EQ(song.m_arraySteps.size(), 2u);
  // Fixed numbers catch what the other tests cannot: those compare two fingerprints made by the
  // same code, so they would still agree after a change to the calculation. Records already saved
  // under the old keys would then no longer be found.
  EXPECT_EQ(FingerprintPattern(song, song.m_arraySteps[0]), 0x05a404a1cd212cf5u);
  EXPECT_EQ(FingerprintPattern(song, song.m_arraySteps[1]), 0xdf8ab462e942c389u);

  folder.Write("BMSs/g/Neon/neon.bms",
               "#TITLE Neon <basic>\n#ARTIST Lab\n#BPM 120\n#00111:01000100\n"
               "#00113:0101010000000000000000000000000000000000000000000000000000000000\n");
  Song bms;
  bms.LoadSongInfoFromBMSDir("BMSs\\g\\Neon");
  ASSERT_EQ(bms.m_arraySteps.size(), 1u);
  EXPECT_EQ(FingerprintPattern(bms, bms.m_arraySteps[0]), 0xa22445e684b8dfd4u);
}

// The song file moved to another group folder under another name: its plays are still found.
TEST(FingerprintPattern, AMovedSongFolderKeepsItsRecords) {
  TempFolder folder;
  ScopedCurrentDirectory current(folder.Path());
  const char kSong[] =
      "#TITLE:Neon Circuit;#ARTIST:Kobaltrix Sound Lab;#BPM:140;\n"
      "#SINGLE:BASIC:3:4826 4!4 0 0 4;\n#SINGLE:MANIAC:8:(4826)8 B A;\n";
  folder.Write("DWIs/Kobaltrix Demo/Neon Circuit.dwi", kSong);
  folder.Write("DWIs/My Favourites/neon.dwi", kSong);
  Song before, after;
  before.LoadFromDWIFile("DWIs\\Kobaltrix Demo\\Neon Circuit.dwi");
  after.LoadFromDWIFile("DWIs\\My Favourites\\neon.dwi");
  ASSERT_NE(before.m_sGroupName, after.m_sGroupName);

  ScoreBook book;
  book.Load();
  ScoreRecord record = ClearedRecord(before, 4321, 2);
  record.TakePattern(before, before.m_arraySteps[1]);
  ASSERT_TRUE(book.Add({record}));
  ScoreBook reread;
  reread.Load();
  const PatternBest* pBest = reread.FindBest(FingerprintPattern(after, after.m_arraySteps[1]));
  ASSERT_NE(pBest, nullptr);
  EXPECT_EQ(pBest->m_iScore, 4321);
  EXPECT_EQ(reread.FindBest(FingerprintPattern(after, after.m_arraySteps[0])), nullptr) << "the other pattern";
}

// Gives each test a folder of its own as the current directory, so a book made without a path uses
// that folder's score file. The folder must stay declared before the directory member: members are
// built in declaration order, and the directory needs the folder's path.
class ScoreBookTest : public testing::Test {
 protected:
  ScoreBookTest() : m_Current(m_Folder.Path()) {}

  fs::path File() const { return m_Folder.Path() / SCORES_FILE; }
  // A book loaded from the folder's file as it is now.
  ScoreBook Loaded() {
    // Loading is not just reading: with a damaged file it also makes the copy aside and rewrites
    // the score file, and it removes a leftover temporary. Tests that need the file's earlier
    // bytes must take them before calling this.
    ScoreBook book;
    book.Load();
    return book;
  }

  TempFolder m_Folder;
  ScopedCurrentDirectory m_Current;
  Song m_Song = MakeSong("Cobalt Rush", "Kobaltrix Sound Lab");
};

TEST_F(ScoreBookTest, RecordsReadBackAsWritten) {
  // Tabs part the fields and a newline ends the record, so these characters have to be escaped in
  // the file. The backslash needs it as well, or it would be taken for the start of an escape.
  Song odd = MakeSong("Tab\there, back\\slash", "Line\nbreak\r");
  ScoreRecord plain;  // empty texts, every other field at its default
  plain.m_sDate = "2025-12-31 23:59:59";
  const std::vector<ScoreRecord> records = {FullRecord(m_Song, 1234567, 1), FullRecord(odd, 0, 6), plain};
  ScoreBook book = Loaded();
  ASSERT_TRUE(book.Add(records));
  ScoreBook reread = Loaded();
  EXPECT_EQ(reread.GetRecords(), records);
  EXPECT_EQ(reread.GetNumUnreadableLines(), 0);
  EXPECT_EQ(reread.TakeLoadNotice(), "");
  // The raw text is checked too, because a round trip alone would still pass if writer and reader
  // changed a field name together, and existing score files would then become unreadable.
  const std::string text = ReadFile(File());
  EXPECT_NE(text.find("title=Cobalt Rush\tartist=Kobaltrix Sound Lab\tsteps=SINGLE BASIC 3\tresult=FAILED\t"
                      "fail=END OF SONG\tgrade=AA\tscore=1234567\tperfect=100\tgreat=20\tgood=3\tbad=2\tmiss=1\t"
                      "maxcombo=77\tholdok=4\tholdng=1\trate=150%\tpitch=-1.5\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("rate=100%\tpitch=+0\n"), std::string::npos) << "a play at its own speed and pitch";
}

TEST_F(ScoreBookTest, LinesThatAreNoRecords) {
  const std::string good = ScoreBook::Serialize({FullRecord(m_Song, 99, 3)});
  // Skips whatever Serialize puts before the first record. The line still ends in its newline,
  // which ParseLine is not given, hence the size less one.
  const std::string line = good.substr(good.find("date="));
  ScoreRecord record;
  // The unchanged line must parse first; otherwise the rejections below could come from some other
  // fault than the one each case brings in.
  ASSERT_TRUE(ScoreBook::ParseLine(line.data(), line.data() + line.size() - 1, record));
  // Changes the first match and drops the final newline. The searched text must occur in the line:
  // if it did not, replace would throw std::out_of_range.
  const auto replaced = [&line](const std::string& from, const std::string& to) {
    std::string changed = line.substr(0, line.size() - 1);
    changed.replace(changed.find(from), from.size(), to);
    return changed;
  };
  // Each entry spoils one thing. Some are subtle: the rate lacks its percent sign, the pitch its
  // plus sign, and the pattern key has one digit too many. In the last, without its tab, the
  // artist field runs into the title, so the artist is missing.
  const std::string bad[] = {
      line.substr(0, line.size() / 2),                        // cut short
      replaced("\tpitch=-1.5", ""),                           // a field missing
      replaced("\tpitch=-1.5", "\tpitch=-1.5\tgrade=A"),      // a field twice
      replaced("\tpitch=-1.5", "\tpitch=-1.5\tcolour=blue"),  // a field unknown
      replaced("score=99", "score=9x9"),
      replaced("score=99", "score=-99"),
      replaced("score=99", "score="),
      replaced("grade=B", "grade=F"),
      replaced("player=2", "player=3"),
      replaced("result=FAILED", "result=MAYBE"),
      replaced("fail=END OF SONG", "fail=SOMETIMES"),
      replaced("rate=150%", "rate=150"),
      replaced("pitch=-1.5", "pitch=1.5"),
      replaced("date=2025-03-01 21:04:17", "date=yesterday"),
      replaced("title=Cobalt Rush", "title=Cobalt\\qRush"),
      replaced("pattern=", "pattern=0"),
      replaced("\tartist=", "artist="),
  };
  for (const std::string& text : bad)
    EXPECT_FALSE(ScoreBook::ParseLine(text.data(), text.data() + text.size(), record)) << text;
}

// A line left out is never lost: the whole file is kept aside first, byte for byte, and only
// then are the readable records saved; the player is told once.
TEST_F(ScoreBookTest, ADamagedFileIsKeptAsideAndItsReadableLinesKept) {
  const ScoreRecord first = FullRecord(m_Song, 100, 4), second = FullRecord(m_Song, 300, 2);
  std::string text = ScoreBook::Serialize({first});
  text += "date=2025-03-01 21:0\x01\x02 garbage\n";
  const std::string secondLine = ScoreBook::Serialize({second});
  // Cut at the date so that what Serialize writes ahead of its records does not appear again in
  // the middle of the file and count as a further unreadable line.
  text += secondLine.substr(secondLine.find("date="));
  text += "date=2025-03-01 21:04:17\tplayer=1\tpatt";  // a last line cut short
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the book loads it.
  std::ofstream(File(), std::ios::binary) << text;

  ScoreBook book = Loaded();
  EXPECT_EQ(book.GetRecords(), (std::vector<ScoreRecord>{first, second}));
  EXPECT_EQ(book.GetNumUnreadableLines(), 2);
  const std::string aside = book.GetKeptAsidePath();
  ASSERT_EQ(aside.rfind("Scores.txt.damaged-", 0), 0u) << aside;
  EXPECT_EQ(ReadFile(m_Folder.Path() / aside), text);
  const std::string notice = book.TakeLoadNotice();
  EXPECT_NE(notice.find("2 lines left out"), std::string::npos) << notice;
  EXPECT_NE(notice.find("\n" + aside + "\n"), std::string::npos) << notice;
  EXPECT_NE(notice.find("2 readable records"), std::string::npos) << notice;
  EXPECT_EQ(book.TakeLoadNotice(), "") << "told once";

  // No record was added since, so the clean result shows that the first load itself had already
  // replaced the damaged file with the two readable records.
  ScoreBook reread = Loaded();
  EXPECT_EQ(reread.GetRecords(), book.GetRecords());
  EXPECT_EQ(reread.GetNumUnreadableLines(), 0);
  EXPECT_EQ(reread.TakeLoadNotice(), "");

  std::ofstream(File(), std::ios::binary) << text;
  const ScoreBook again = Loaded();
  EXPECT_NE(again.GetKeptAsidePath(), aside) << "a second damage within the second gets a name of its own";
  EXPECT_EQ(ReadFile(m_Folder.Path() / aside), text);
  // The score file and two copies aside: neither copy replaced the other, and no temporary is
  // left.
  EXPECT_EQ(FileNames(m_Folder.Path()).size(), 3u);
}

// A damaged file the player keeps read-only is kept aside all the same but cannot be replaced:
// the player is told that the readable records are not saved yet, and the file stays as it was.
TEST_F(ScoreBookTest, ADamagedReadOnlyFileIsKeptAsideAndLeftAlone) {
  std::string text = ScoreBook::Serialize({FullRecord(m_Song, 100, 4)});
  text += "date=2025-03-01 21:0\n";
  std::ofstream(File(), std::ios::binary) << text;
  // Just the file loses its write permission. The folder stays writable, so the copy aside can
  // still be created.
  fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ScoreBook book = Loaded();
  EXPECT_EQ(book.GetRecords().size(), 1u);
  EXPECT_EQ(ReadFile(m_Folder.Path() / book.GetKeptAsidePath()), text);
  EXPECT_EQ(ReadFile(File()), text);
  const std::string notice = book.TakeLoadNotice();
  EXPECT_NE(notice.find("\n(Not saved yet: Permission denied.)"), std::string::npos) << notice;
}

// A file that cannot be read at all (here a folder in its place) is left alone: the plays of
// the run stay in memory and are never written over it.
TEST_F(ScoreBookTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  fs::create_directory(File());
  ScoreBook book = Loaded();
  EXPECT_NE(book.TakeLoadNotice().find("cannot be read (Is a directory)"), std::string::npos);
  // False means that the records are not on disk, not that they were refused: the book holds the
  // play all the same. The empty error text tells this case from a save that was tried and failed.
  EXPECT_FALSE(book.Add({FullRecord(m_Song, 100, 4)}));
  EXPECT_EQ(book.GetRecords().size(), 1u);
  EXPECT_EQ(book.GetSaveError(), "") << "nothing went wrong with this save: it was not made";
  EXPECT_TRUE(fs::is_directory(File()));
  EXPECT_EQ(FileNames(m_Folder.Path()), std::vector<std::string>{SCORES_FILE});
}

// What is not a regular file, or is larger than a scores file can be, is not read: never waited
// on nor held in memory, never written over, and the player is told.
TEST_F(ScoreBookTest, AFifoOrAFileTooLargeIsLeftAloneWithANotice) {
  const struct {
    const char* name;
    bool bFifo;
    uintmax_t iSparseSize;  // of a file of nothing but its size
    const char* notice;
  } cases[] = {
      {"fifo", true, 0, "(it is not a regular file)"},
      {"over 128 MB", false, (uintmax_t{128} << 20) + 1, "(File too large)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File());
    if (!c.bFifo) fs::resize_file(m_Folder.Write(SCORES_FILE, ""), c.iSparseSize);
    const ScopedFifos fifos(c.bFifo ? std::vector<fs::path>{File()} : std::vector<fs::path>{});
    ScoreBook book;
    fifos.Run([&] { book.Load(); });
    EXPECT_NE(book.TakeLoadNotice().find(c.notice), std::string::npos);
    EXPECT_FALSE(book.Add({FullRecord(m_Song, 100, 4)}));
    if (c.bFifo) {
      EXPECT_TRUE(fifos.AreStillFifos());
    } else {
      EXPECT_EQ(fs::file_size(File()), c.iSparseSize);
    }
    EXPECT_EQ(FileNames(m_Folder.Path()), std::vector<std::string>{SCORES_FILE});
  }
}

// A file of line feeds holds no records and costs none: room is made for what its size can
// hold, not for one record a line.
TEST_F(ScoreBookTest, ALineFeedCostsNoRecord) {
  const std::string line = ScoreBook::Serialize({FullRecord(m_Song, 100, 4)});
  m_Folder.Write(SCORES_FILE, std::string(size_t{20} << 20, '\n') + line);
  const ScoreBook book = Loaded();
  EXPECT_EQ(book.GetRecords().size(), 1u);
  EXPECT_LE(book.GetRecords().capacity(), (size_t{20} << 20) / 100);
  EXPECT_EQ(book.GetNumUnreadableLines(), 0);
}

// No memory for the file is one more reason it cannot be read, never the end of the game.
TEST_F(ScoreBookTest, NoMemoryForTheFileIsANotice) {
  if (kSanitizerShadowMemory) GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
  fs::resize_file(m_Folder.Write(SCORES_FILE, ""), size_t{100} << 20);
  EXPECT_EXIT(
      {
        LimitAddressSpace(32);
        ScoreBook book = Loaded();
        const bool bTold = book.TakeLoadNotice().find("(Cannot allocate memory)") != std::string::npos;
        std::_Exit(bTold && !book.Add({FullRecord(m_Song, 100, 4)}) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A record keeps at most 8 KB of each text, so every record the game writes reads back; a
// longer line is no record.
TEST_F(ScoreBookTest, TextsAndLinesAreBounded) {
  const Song song = MakeSong(std::string(100000, 't'), std::string(9000, 'a') + "\xc3\xa9");
  const ScoreRecord record = FullRecord(song, 100, 4);
  EXPECT_EQ(record.m_sTitle, std::string(8192, 't'));
  EXPECT_EQ(record.m_sArtist, std::string(8192, 'a'));
  ScoreBook book = Loaded();
  ASSERT_TRUE(book.Add({record}));
  const ScoreBook reread = Loaded();
  EXPECT_EQ(reread.GetRecords(), std::vector<ScoreRecord>{record});
  EXPECT_EQ(reread.GetNumUnreadableLines(), 0);
  // A cut never splits a character: 8191 'b's and a two-byte letter give 8191 bytes.
  EXPECT_EQ(FullRecord(MakeSong(std::string(8191, 'b') + "\xc3\xa9", "x"), 1, 1).m_sTitle, std::string(8191, 'b'));

  ScoreRecord longer = record;
  longer.m_sTitle = std::string(70000, 't');
  std::string text = ScoreBook::Serialize({longer});
  text = text.substr(text.find("date="));
  ScoreRecord parsed;
  EXPECT_FALSE(ScoreBook::ParseLine(text.data(), text.data() + text.size() - 1, parsed));
}

// A save that fails keeps the records in memory; the next save writes them all.
TEST_F(ScoreBookTest, AFailedSaveIsMadeUpByTheNext) {
  ScoreBook book("Not yet\\Scores.txt");
  // A missing file must load as an empty book, unlike an unreadable one. Otherwise the save would
  // still be held back after the folder has been created.
  book.Load();
  EXPECT_FALSE(book.Add({FullRecord(m_Song, 100, 4)}));
  EXPECT_EQ(book.GetSaveError(), "No such file or directory");
  EXPECT_FALSE(book.SaveIfUnsaved());
  fs::create_directory(m_Folder.Path() / "Not yet");
  EXPECT_TRUE(book.SaveIfUnsaved());
  EXPECT_EQ(book.GetSaveError(), "");
  ScoreBook reread("Not yet\\Scores.txt");
  reread.Load();
  EXPECT_EQ(reread.GetRecords(), book.GetRecords());
}

// A game killed in the middle of a save: the file still holds every earlier record, whole, and
// the next start clears away the half-written temporary.
TEST_F(ScoreBookTest, ARecordSurvivesACrashBetweenTwoSaves) {
  ScoreBook book = Loaded();
  ASSERT_TRUE(book.Add({FullRecord(m_Song, 111, 5)}));
  const std::string before = ReadFile(File());
  // Enough records that writing them takes long enough to be caught in the middle.
  std::vector<ScoreRecord> many(200000, FullRecord(m_Song, 222, 1));
  bool bCaught = false;
  for (int attempt = 0; attempt < 5 && !bCaught; ++attempt) {
    // The child works on its own copy of the book, so the parent's still holds the single first
    // record and can serve as the expected result at the end.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      book.Add(many);
      // Leaves at once, so the child does not return into the test framework and destroy the
      // fixture a second time.
      _exit(0);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // One file is the normal state; a second name means that the temporary has appeared and the
    // save is under way. The deadline ends the wait if the child finishes before the temporary is
    // noticed.
    while (FileNames(m_Folder.Path()).size() == 1 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that it cannot change the folder between the kill
    // and the count.
    waitpid(child, &status, 0);
    bCaught = FileNames(m_Folder.Path()).size() == 2;  // the temporary was still there
    // A save that got through has replaced the file with the large set, so the old contents are
    // put back before the next try.
    if (!bCaught) std::ofstream(File(), std::ios::binary) << before;
  }
  ASSERT_TRUE(bCaught) << "the save always ended before it could be interrupted";
  EXPECT_EQ(ReadFile(File()), before);
  ScoreBook reread = Loaded();
  EXPECT_EQ(reread.GetRecords(), book.GetRecords());
  EXPECT_EQ(reread.GetNumUnreadableLines(), 0);
  EXPECT_EQ(FileNames(m_Folder.Path()), std::vector<std::string>{SCORES_FILE});
}

TEST_F(ScoreBookTest, TwoSongsWithEqualNotesAreTwoRecordsAndTheBestOfEach) {
  const Song other = MakeSong("Deep Blue", "Kobaltrix Sound Lab");
  ScoreBook book = Loaded();
  EXPECT_EQ(book.FindBest(FingerprintPattern(m_Song, m_Song.m_arraySteps[0])), nullptr);
  ASSERT_TRUE(book.Add({ClearedRecord(m_Song, 500, 3), ClearedRecord(other, 9000, 0)}));
  ASSERT_TRUE(book.Add({ClearedRecord(m_Song, 800, 5)}));
  ASSERT_TRUE(book.Add({ClearedRecord(m_Song, 700, 2)}));
  for (const ScoreBook& read : {book, Loaded()}) {
    const PatternBest* pBest = read.FindBest(FingerprintPattern(m_Song, m_Song.m_arraySteps[0]));
    ASSERT_NE(pBest, nullptr);
    EXPECT_EQ(pBest->m_iScore, 800) << "the highest score";
    EXPECT_EQ(pBest->m_iGrade, 2) << "the best grade, of another play";
    EXPECT_EQ(pBest->m_iPlays, 3);
    const PatternBest* pOther = read.FindBest(FingerprintPattern(other, other.m_arraySteps[0]));
    ASSERT_NE(pOther, nullptr);
    EXPECT_EQ(pOther->m_iScore, 9000);
    EXPECT_EQ(pOther->m_iPlays, 1);
  }
}

// Which plays are whose best: each rate has its own; a play the fail rule failed is kept in the
// file and is no best at all; a play with failing off is a best only among such plays. Read
// from the book as played and from the file again.
TEST_F(ScoreBookTest, BestsArePerRateFailedPlaysAreNoneAndFailOffPlaysOnlyAmongThemselves) {
  struct Play {
    int64_t iScore;
    int iRate;
    FailType failType;
    bool bCleared;
  };
  const Play plays[] = {
      {500, 100, FAIL_ARCADE, true},        {900, 50, FAIL_ARCADE, true},    {990, 100, FAIL_ARCADE, false},
      {980, 100, FAIL_END_OF_SONG, false},  {970, 100, FAIL_OFF, false},     {600, 100, FAIL_OFF, true},
      {700, 150, FAIL_END_OF_SONG, true},   {550, 100, FAIL_END_OF_SONG, true},
  };
  const struct {
    const char* name;
    int iRate;
    bool bFailOff;
    int64_t iBest;  // 0: no best
    int iPlays;
  } bests[] = {
      {"100 %: the cleared plays under a fail rule", 100, false, 550, 2},
      {"50 %", 50, false, 900, 1},
      {"150 %", 150, false, 700, 1},
      {"100 % with failing off, emptied life or not", 100, true, 970, 2},
      {"no play at 75 %", 75, false, 0, 0},
      {"no fail-off play at 50 %", 50, true, 0, 0},
  };
  ScoreBook book = Loaded();
  for (const Play& play : plays)
    ASSERT_TRUE(book.Add({ClearedRecord(m_Song, play.iScore, 3, play.iRate, play.failType, play.bCleared)}));
  const uint64_t uPattern = FingerprintPattern(m_Song, m_Song.m_arraySteps[0]);
  for (const ScoreBook& read : {book, Loaded()}) {
    EXPECT_EQ(read.GetRecords().size(), std::size(plays)) << "every play is kept, failed ones too";
    for (const auto& best : bests) {
      const PatternBest* pBest = read.FindBest(uPattern, best.iRate, best.bFailOff);
      if (best.iBest == 0) {
        EXPECT_EQ(pBest, nullptr) << best.name;
        continue;
      }
      ASSERT_NE(pBest, nullptr) << best.name;
      EXPECT_EQ(pBest->m_iScore, best.iBest) << best.name;
      EXPECT_EQ(pBest->m_iPlays, best.iPlays) << best.name;
    }
  }
}

// NEW RECORD: the first clear of a pattern (at its rate, of its kind) and every cleared play
// above its best; never a failed play, however high.
TEST_F(ScoreBookTest, ANewRecordIsTheFirstClearOrAHigherScoreAndNeverAFailedPlay) {
  const struct {
    const char* name;
    int64_t iScore;
    int iRate;
    FailType failType;
    bool bCleared;
    bool bNew;
  } plays[] = {
      {"a failed first play", 800, 100, FAIL_ARCADE, false, false},
      {"the first clear, lower than the failed play", 300, 100, FAIL_ARCADE, true, true},
      {"lower than the best", 200, 100, FAIL_ARCADE, true, false},
      {"equal to the best", 300, 100, FAIL_END_OF_SONG, true, false},
      {"above the best", 400, 100, FAIL_ARCADE, true, true},
      {"failed, above the best", 900, 100, FAIL_END_OF_SONG, false, false},
      {"the first clear at 50 %, lower", 100, 50, FAIL_ARCADE, true, true},
      {"the first play with failing off, its life emptied: a best, not announced", 50, 100, FAIL_OFF, false, false},
      {"with failing off, below its own best and above nothing else", 40, 100, FAIL_OFF, true, false},
      {"with failing off, above its own best, below the arcade best", 60, 100, FAIL_OFF, true, true},
  };
  ScoreBook book = Loaded();
  for (const auto& play : plays) {
    const ScoreRecord record = ClearedRecord(m_Song, play.iScore, 3, play.iRate, play.failType, play.bCleared);
    EXPECT_EQ(book.IsNewRecord(record), play.bNew) << play.name;
    ASSERT_TRUE(book.Add({record}));
  }
}

}  // namespace
