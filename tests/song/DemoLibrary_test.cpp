// The generated demo songs, loaded by the real library scan: their timing agrees with the
// music's, their files are there, and their patterns are playable on that music.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <set>

#include "assetgen/DemoTempo.h"
#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"
#include "song/SongLibrary.h"
#include "support/TestSupport.h"

namespace {

using demotempo::DemoSong;

// The scan of a throwaway program folder that links the generated song folders.
class DemoLibraryTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pFolder = new TempFolder;
    for (const char* name : {"DWIs", "Sounds", "Banners", "Backgrounds"})
      std::filesystem::create_directory_symlink(std::filesystem::path(KOBALTRIX_GAME_DIR) / name,
                                                s_pFolder->Path() / name);
    s_pSongs = new std::vector<std::unique_ptr<Song>>;
    ScopedCurrentDirectory directory(s_pFolder->Path());
    LoadSongLibrary(*s_pSongs);
  }
  static void TearDownTestSuite() {
    delete s_pSongs;
    delete s_pFolder;
  }

  DemoLibraryTest() : m_Directory(s_pFolder->Path()) {}

  // The loaded song of a piece of demo music; fails the test when there is none.
  static const Song* Find(const DemoSong& music) {
    for (const auto& pSong : *s_pSongs)
      if (pSong->m_sTitle == music.sTitle) return pSong.get();
    ADD_FAILURE() << "no song titled " << music.sTitle;
    return nullptr;
  }

  static TempFolder* s_pFolder;
  static std::vector<std::unique_ptr<Song>>* s_pSongs;
  ScopedCurrentDirectory m_Directory;
};

TempFolder* DemoLibraryTest::s_pFolder = nullptr;
std::vector<std::unique_ptr<Song>>* DemoLibraryTest::s_pSongs = nullptr;

// Where the music sounds a beat: beat 0 at its first downbeat, then the tempo list, and each
// stop holding after its beat.
double MusicSeconds(const DemoSong& music, double beat) {
  double seconds = music.fFirstBeatSeconds;
  for (size_t i = 0; i < music.tempo.size(); ++i) {
    const double start = music.tempo[i].fBeat;
    const double end = i + 1 < music.tempo.size() ? music.tempo[i + 1].fBeat : 1e9;
    if (beat > start) seconds += (std::min(beat, end) - start) * 60.0 / music.tempo[i].fBPM;
  }
  for (const demotempo::Stop& stop : music.stops)
    if (stop.fBeat < beat) seconds += stop.fSeconds;
  return seconds;
}

// Every row of the pattern with a note on it, hold heads and tails included.
std::set<int> NoteRows(const Steps& steps) {
  std::set<int> rows;
  for (const auto [row, bits] : steps.m_TapRows) rows.insert(row);
  for (const HoldNote& hold : steps.m_HoldNotes) {
    rows.insert(hold.iStartRow);
    rows.insert(hold.iEndRow);
  }
  return rows;
}

TEST_F(DemoLibraryTest, EverySongKeepsTheMusicsTimeAndHasItsFiles) {
  for (const DemoSong* pDemo : demotempo::kDemoSongs) {
    SCOPED_TRACE(pDemo->sTitle);
    const Song* pSong = Find(*pDemo);
    if (!pSong) continue;
    EXPECT_EQ(pSong->GetGroupName(), LowerCase(pDemo->sGroup));
    EXPECT_TRUE(pSong->HasMusicFile()) << pSong->GetMusicPath();

    ASSERT_EQ(pSong->m_BPMSegments.size(), pDemo->tempo.size());
    for (size_t i = 0; i < pDemo->tempo.size(); ++i) {
      EXPECT_EQ(pSong->m_BPMSegments[i].m_fStartBeat, pDemo->tempo[i].fBeat);
      EXPECT_EQ(pSong->m_BPMSegments[i].m_fBPM, pDemo->tempo[i].fBPM);
    }
    ASSERT_EQ(pSong->m_FreezeSegments.size(), pDemo->stops.size());
    for (size_t i = 0; i < pDemo->stops.size(); ++i) {
      EXPECT_EQ(pSong->m_FreezeSegments[i].m_fStartBeat, pDemo->stops[i].fBeat);
      EXPECT_FLOAT_EQ(pSong->m_FreezeSegments[i].m_fFreezeSeconds, pDemo->stops[i].fSeconds);
    }
    // The song's beat at the moment the music sounds each beat, across stops and tempo changes.
    for (int beat = 0; beat <= pDemo->iBars * 4; beat += 4) {
      float fBeat = 0, fBPS = 0;
      pSong->GetBeatAndBPSAtTime(static_cast<float>(MusicSeconds(*pDemo, beat)), fBeat, fBPS);
      EXPECT_NEAR(fBeat, beat, 2e-3) << "beat " << beat;
    }

    for (const std::string& sPicture : {pSong->GetBannerPath(), pSong->GetBackgroundPath()}) {
      EXPECT_TRUE(FileExists(sPicture)) << sPicture;
      EXPECT_EQ(sPicture.find("default"), std::string::npos) << sPicture;
    }
    EXPECT_GT(FileSizeInBytes(pSong->GetBackgroundPath()), FileSizeInBytes(pSong->GetBannerPath()));
  }
}

TEST_F(DemoLibraryTest, EveryPatternLiesOnTheMusicsBeats) {
  for (const DemoSong* pDemo : demotempo::kDemoSongs) {
    const Song* pSong = Find(*pDemo);
    if (!pSong) continue;
    const int lastRow = pDemo->iBars * 4 * ROWS_PER_BEAT;  // the music's last beat rings out here
    for (const Steps& steps : pSong->m_arraySteps) {
      SCOPED_TRACE(std::string(pDemo->sTitle) + " " + steps.m_sDescription + " type " +
                   std::to_string(steps.m_NotesType));
      const std::set<int> rows = NoteRows(steps);
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(*rows.begin() % ROWS_PER_BEAT, 0) << "the first note on a beat";
      EXPECT_GE(*rows.begin(), 0);
      EXPECT_LT(*rows.rbegin(), lastRow);
      for (const HoldNote& hold : steps.m_HoldNotes) EXPECT_GT(hold.iEndRow, hold.iStartRow);

      const bool bTwoPads = steps.m_NotesType != NOTES_TYPE_SINGLE;
      uint32_t columns = 0;
      for (int row : rows) columns |= steps.m_TapRows[row];
      for (const HoldNote& hold : steps.m_HoldNotes) columns |= static_cast<uint32_t>(hold.iColumnBit);
      const uint32_t pad1 = COLUMN_LEFT | COLUMN_DOWN | COLUMN_UP | COLUMN_RIGHT;
      EXPECT_EQ(columns, bTwoPads ? pad1 | pad1 << PAD_2_COLUMN_SHIFT : pad1) << "four panels a pad";
    }
  }
}

// A player has two feet: never more than two arrows at once, a held arrow keeping one foot down
// until its end. In couple play that holds for each pad, one player each.
TEST_F(DemoLibraryTest, NoPatternAsksForMoreThanTwoFeet) {
  for (const DemoSong* pDemo : demotempo::kDemoSongs) {
    const Song* pSong = Find(*pDemo);
    if (!pSong) continue;
    for (const Steps& steps : pSong->m_arraySteps) {
      SCOPED_TRACE(std::string(pDemo->sTitle) + " " + steps.m_sDescription + " type " +
                   std::to_string(steps.m_NotesType));
      const bool bTwoPlayers = steps.m_NotesType == NOTES_TYPE_COUPLE;
      for (int row : NoteRows(steps)) {
        uint32_t busy = steps.m_TapRows[row];
        for (const HoldNote& hold : steps.m_HoldNotes)
          if (hold.iStartRow <= row && row <= hold.iEndRow) busy |= static_cast<uint32_t>(hold.iColumnBit);
        if (bTwoPlayers) {
          EXPECT_LE(std::popcount(busy & 63u), 2) << "row " << row;
          EXPECT_LE(std::popcount(busy >> PAD_2_COLUMN_SHIFT), 2) << "row " << row;
        } else {
          EXPECT_LE(std::popcount(busy), 2) << "row " << row;
        }
      }
    }
  }
}

// What each song offers: the three single classes in rising meter and density, a double and a
// couple pattern, holds and jumps in every pattern.
TEST_F(DemoLibraryTest, EverySongHasEveryKindOfPatternWithHoldsAndJumps) {
  for (const DemoSong* pDemo : demotempo::kDemoSongs) {
    SCOPED_TRACE(pDemo->sTitle);
    const Song* pSong = Find(*pDemo);
    if (!pSong) continue;
    std::set<NotesType> types;
    int meters[3] = {0, 0, 0}, taps[3] = {0, 0, 0};
    for (const Steps& steps : pSong->m_arraySteps) {
      types.insert(steps.m_NotesType);
      if (steps.m_NotesType == NOTES_TYPE_SINGLE && steps.m_DifficultyClass != DIFFICULTY_OTHER) {
        meters[steps.m_DifficultyClass] = steps.m_iMeter;
        taps[steps.m_DifficultyClass] = steps.GetNumTapRows();
      }
      EXPECT_FALSE(steps.m_HoldNotes.empty()) << steps.m_sDescription;
      bool bJump = false;
      for (const auto [row, bits] : steps.m_TapRows)
        for (uint32_t pad : {bits & 63u, bits >> PAD_2_COLUMN_SHIFT}) bJump = bJump || std::popcount(pad) == 2;
      EXPECT_TRUE(bJump) << steps.m_sDescription;
    }
    EXPECT_EQ(types, (std::set<NotesType>{NOTES_TYPE_SINGLE, NOTES_TYPE_COUPLE, NOTES_TYPE_DOUBLE}));
    EXPECT_LT(0, meters[DIFFICULTY_BASIC]);
    EXPECT_LT(meters[DIFFICULTY_BASIC], meters[DIFFICULTY_ANOTHER]);
    EXPECT_LT(meters[DIFFICULTY_ANOTHER], meters[DIFFICULTY_MANIAC]);
    EXPECT_LT(taps[DIFFICULTY_BASIC], taps[DIFFICULTY_ANOTHER]);
    EXPECT_LT(taps[DIFFICULTY_ANOTHER], taps[DIFFICULTY_MANIAC]);
  }
}

// Across the library: sixteenths (rows halfway between eighth notes), twenty-fourths (rounded onto
// the odd eighths of a beat), and a pattern of a class of its own.
TEST_F(DemoLibraryTest, TheLibraryShowsSixteenthsTwentyFourthsAndAnOtherClass) {
  bool bSixteenths = false, bTwentyFourths = false, bOther = false;
  for (const DemoSong* pDemo : demotempo::kDemoSongs) {
    const Song* pSong = Find(*pDemo);
    if (!pSong) continue;
    for (const Steps& steps : pSong->m_arraySteps) {
      bOther = bOther || steps.m_DifficultyClass == DIFFICULTY_OTHER;
      for (int row : NoteRows(steps)) {
        bSixteenths = bSixteenths || row % (ROWS_PER_BEAT / 2) == ROWS_PER_BEAT / 4;
        bTwentyFourths = bTwentyFourths || row % (ROWS_PER_BEAT / 4) == ROWS_PER_BEAT / 8;
      }
    }
  }
  EXPECT_TRUE(bSixteenths);
  EXPECT_TRUE(bTwentyFourths);
  EXPECT_TRUE(bOther);
}

}  // namespace
