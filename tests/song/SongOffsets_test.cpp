/*
 * Checks how per-song timing nudges survive between runs, and what happens when the file that
 * holds them is damaged, read-only, absent or not a regular file. Each test works in its own
 * temporary current directory, so the relative SONG_OFFSETS_FILE name lands there. The usual path
 * is to construct a SongOffsets, call Load, change a nudge with AddOffset, then compare the file's
 * bytes or load them into a second object. AddOffset's result tells whether the nudge reached the
 * disk; GetOffset reports the nudge in memory either way.
 */
#include "song/SongOffsets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "song/Song.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

Song MakeSong(const std::string& sFile, const std::string& sDir, float fOwnOffset = 0) {
  Song song;
  song.m_sSongFilePath = sFile;
  song.m_sSongDir = sDir;
  song.m_fOffsetSeconds = fOwnOffset;
  return song;
}

class SongOffsetsTest : public testing::Test {
 protected:
  // Reads in binary so the comparison is byte for byte. A file that cannot be opened gives an
  // empty string, not a failure.
  std::string Read(const std::string& sName) const {
    std::ifstream in(m_Folder.Path() / sName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempFolder m_Folder;
  // Must stay declared after m_Folder: members are built in declaration order, and this one needs
  // the folder's path. They are destroyed in reverse, so this one goes before the folder does.
  ScopedCurrentDirectory m_Current{m_Folder.Path()};
  // A DWI song whose path holds the file syntax's own characters, and a BMS song (its folder).
  Song m_Dwi = MakeSong("DWIs\\[Pack] a=b\\song.dwi", "DWIs\\[Pack] a=b", -0.25f);
  // With no song file path, the entry is named by the folder, trailing backslash included, as the
  // expected file text shows.
  Song m_Bms = MakeSong("", "BMSs\\group\\tune\\");
  Song m_Other = MakeSong("DWIs\\group\\other.dwi", "DWIs\\group");
};

TEST_F(SongOffsetsTest, NudgesAreKeptPerSongAndAppliedAfterARestart) {
  {
    SongOffsets offsets;
    offsets.Load();  // no file yet
    EXPECT_EQ(offsets.GetOffset(m_Dwi), 0.0f);
    EXPECT_TRUE(offsets.AddOffset(m_Dwi, 0.05f));
    EXPECT_TRUE(offsets.AddOffset(m_Dwi, 0.05f));
    EXPECT_TRUE(offsets.AddOffset(m_Bms, -0.05f));
  }
  // A second object stands for the restart: it can know the nudges only from the file, where the
  // two steps of 0.05 were summed into one entry of 0.100.
  SongOffsets offsets;
  offsets.Load();
  EXPECT_FLOAT_EQ(offsets.GetOffset(m_Dwi), 0.1f);
  EXPECT_FLOAT_EQ(offsets.GetOffset(m_Bms), -0.05f);
  EXPECT_EQ(offsets.GetOffset(m_Other), 0.0f);
  offsets.ApplyTo(m_Dwi);
  EXPECT_FLOAT_EQ(m_Dwi.m_fOffsetSeconds, -0.15f);  // the song's own offset plus the nudge
  EXPECT_EQ(Read(SONG_OFFSETS_FILE),
            "[DWIs\\[Pack] a=b\\song.dwi]\nOffset=0.100\n\n"
            "[BMSs\\group\\tune\\]\nOffset=-0.050\n\n");
}

TEST_F(SongOffsetsTest, ADamagedFileIsKeptAsideAndEverythingInItIsWrittenBack) {
  const std::string damaged =
      "[DWIs\\group\\other.dwi]\nOffset=0.200\n\n"
      "a line that is no entry\n"
      "[BMSs\\group\\tune\\]\nOffset=soon\n\n";
  m_Folder.Write(SONG_OFFSETS_FILE, damaged);
  SongOffsets offsets;
  offsets.Load();
  EXPECT_FLOAT_EQ(offsets.GetOffset(m_Other), 0.2f);
  EXPECT_EQ(offsets.GetOffset(m_Bms), 0.0f);  // cannot be read: no nudge, but not dropped
  EXPECT_TRUE(offsets.AddOffset(m_Dwi, 0.05f));
  EXPECT_EQ(Read(std::string(SONG_OFFSETS_FILE) + ".damaged"), damaged);
  const std::string saved = Read(SONG_OFFSETS_FILE);
  EXPECT_NE(saved.find("[DWIs\\group\\other.dwi]\nOffset=0.200\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[BMSs\\group\\tune\\]\nOffset=soon\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[DWIs\\[Pack] a=b\\song.dwi]\nOffset=0.050\n"), std::string::npos) << saved;

  // Damaged again: kept aside beside the first one, which stays as it was.
  const std::string again = saved + "more damage\n";
  m_Folder.Write(SONG_OFFSETS_FILE, again);
  SongOffsets later;
  later.Load();
  EXPECT_TRUE(later.AddOffset(m_Dwi, 0.05f));
  EXPECT_EQ(Read(std::string(SONG_OFFSETS_FILE) + ".damaged"), damaged);
  EXPECT_EQ(Read(std::string(SONG_OFFSETS_FILE) + ".damaged-2"), again);
}

TEST_F(SongOffsetsTest, AReadOnlyFileIsLeftAloneAndTheNudgeHeldForTheRun) {
  const std::string kept = "[DWIs\\group\\other.dwi]\nOffset=0.200\n\n";
  const fs::path file = m_Folder.Write(SONG_OFFSETS_FILE, kept);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SongOffsets offsets;
  offsets.Load();
  EXPECT_FALSE(offsets.AddOffset(m_Other, 0.05f));
  // 0.2 from the file plus 0.05: the nudge counts in memory although saving it failed.
  EXPECT_FLOAT_EQ(offsets.GetOffset(m_Other), 0.25f);
  EXPECT_EQ(Read(SONG_OFFSETS_FILE), kept);
}

TEST_F(SongOffsetsTest, WithoutAFileToKeepNothingIsReadOrWritten) {
  m_Folder.Write(SONG_OFFSETS_FILE, "[DWIs\\group\\other.dwi]\nOffset=0.200\n\n");
  SongOffsets offsets("");
  offsets.Load();
  EXPECT_EQ(offsets.GetOffset(m_Other), 0.0f);
  EXPECT_FALSE(offsets.AddOffset(m_Other, 0.05f));
  // 0.05 and not 0.25, so the 0.200 in the default file had no part in it.
  EXPECT_FLOAT_EQ(offsets.GetOffset(m_Other), 0.05f);
  EXPECT_EQ(Read(SONG_OFFSETS_FILE), "[DWIs\\group\\other.dwi]\nOffset=0.200\n\n");
}

// A fifo in the file's place is never waited on nor written over: the nudges are held for the run.
TEST_F(SongOffsetsTest, AFifoIsNeitherReadNorWrittenOver) {
  const ScopedFifos fifo({m_Folder.Path() / SONG_OFFSETS_FILE});
  SongOffsets offsets;
  // Starts true so that the check below passes only if AddOffset really ran and returned false.
  bool bSaved = true;
  testing::internal::CaptureStderr();
  fifo.Run([&] {
    offsets.Load();
    bSaved = offsets.AddOffset(m_Other, 0.05f);
  });
  const std::string sWarnings = testing::internal::GetCapturedStderr();
  EXPECT_NE(sWarnings.find("is not a regular file"), std::string::npos) << sWarnings;
  EXPECT_NE(sWarnings.find("The song offsets of this run are not saved."), std::string::npos) << sWarnings;
  EXPECT_FALSE(bSaved);
  EXPECT_FLOAT_EQ(offsets.GetOffset(m_Other), 0.05f);
  EXPECT_TRUE(fifo.AreStillFifos());
  EXPECT_FALSE(fs::exists(m_Folder.Path() / (std::string(SONG_OFFSETS_FILE) + ".damaged")));
}

// Millions of blank lines cost nothing: a child with 8 MB more memory than it has reads them.
TEST_F(SongOffsetsTest, BlankLinesCostNothing) {
  if (kSanitizerShadowMemory) GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
  // 16 << 20 is 16,777,216 newlines, twice the 8 MB the child may add, so holding the whole file
  // in memory would not fit. The entry comes last, so it is found only if reading gets past all
  // the blanks.
  m_Folder.Write(SONG_OFFSETS_FILE, std::string(size_t{16} << 20, '\n') + "[DWIs\\group\\other.dwi]\nOffset=0.200\n");
  // The statement runs in a child process, which keeps the memory limit away from the other tests.
  // The child reports through its exit code: 0 only if the nudge was read.
  EXPECT_EXIT(
      {
        LimitAddressSpace(8);
        SongOffsets offsets;
        offsets.Load();
        std::_Exit(offsets.GetOffset(m_Other) == 0.2f ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
