// Songs left out by the scan's check, and faults found later: both name the song the same way,
// and each fault is told once.
#include "song/SongFaults.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "song/Song.h"
#include "song/SongLibrary.h"
#include "support/TestSupport.h"

namespace {

bool operator==(const SongNotRead& a, const SongNotRead& b) {
  return a.sPath == b.sPath && a.sReason == b.sReason && a.sName == b.sName;
}

// Every kind of song: a DWI file of a group folder, song folders with a DWI and with BMS files,
// and a BMS song folder of a group folder.
class SongFaultsTest : public testing::Test {
 protected:
  SongFaultsTest() : m_Directory(m_Folder.Path()) {
    const std::string dwi = "#TITLE:T;#BPM:120;#SINGLE:BASIC:1:4;";
    const std::string bms = "#TITLE T\n#BPM 120\n#00111:01\n";
    m_Folder.Write("DWIs/Group/Tree Song.dwi", dwi);
    m_Folder.Write("Songs/Pack/Folder Song/steps.dwi", dwi);
    m_Folder.Write("Songs/Pack/Bms Folder/x.bms", bms);
    m_Folder.Write("BMSs/Group/Bms Tree/x.bms", bms);
  }

  TempFolder m_Folder;
  ScopedCurrentDirectory m_Directory;
  std::vector<std::unique_ptr<Song>> m_Songs;
};

TEST_F(SongFaultsTest, ASongTheCheckFailsIsLeftOutNamedAsAFaultFoundLaterNamesIt) {
  std::mutex lock;
  std::map<std::string, SongNotRead> named;  // by path, as SongNotReadFor names each song checked
  SongScanOptions options;
  options.check = [&](const Song& song, std::string& sReason) {
    sReason = "music cannot be played";
    const SongNotRead fault = SongNotReadFor(song, sReason);
    std::lock_guard<std::mutex> held(lock);
    named[fault.sPath] = fault;
    return fault.sName == "Folder Song";  // all others fail
  };
  const std::vector<SongNotRead> notRead = LoadSongLibrary(m_Songs, {""}, options);
  ASSERT_EQ(m_Songs.size(), 1u);
  EXPECT_EQ(m_Songs[0]->m_sSongFilePath, "Songs\\Pack\\Folder Song\\steps.dwi");
  ASSERT_EQ(notRead.size(), 3u);
  for (const SongNotRead& song : notRead) {
    SCOPED_TRACE(song.sPath);
    EXPECT_EQ(song.sReason, "music cannot be played");
    ASSERT_EQ(named.count(song.sPath), 1u);
    EXPECT_TRUE(named[song.sPath] == song) << named[song.sPath].sName << " / " << song.sName;
  }
  EXPECT_EQ(named["Songs\\Pack\\Folder Song\\steps.dwi"].sName, "Folder Song");
  EXPECT_EQ(named["DWIs\\Group\\Tree Song.dwi"].sName, "Tree Song");
  EXPECT_EQ(named["BMSs\\Group\\Bms Tree"].sName, "Bms Tree");
  EXPECT_EQ(named["Songs\\Pack\\Bms Folder"].sName, "Bms Folder");
}

TEST_F(SongFaultsTest, EachFaultOfASongIsToldOnceAndANewHandlerHearsThemAgain) {
  LoadSongLibrary(m_Songs);
  ASSERT_GE(m_Songs.size(), 2u);
  std::vector<SongNotRead> told;
  SetSongFaultHandler([&](const SongNotRead& fault) { told.push_back(fault); });
  ReportSongFault(*m_Songs[0], "the banner cannot be shown");
  ReportSongFault(*m_Songs[0], "the banner cannot be shown");
  ReportSongFault(*m_Songs[0], "the background cannot be shown");
  ReportSongFault(*m_Songs[1], "the banner cannot be shown");
  ASSERT_EQ(told.size(), 3u);
  EXPECT_TRUE(told[0] == SongNotReadFor(*m_Songs[0], "the banner cannot be shown"));
  EXPECT_EQ(told[1].sReason, "the background cannot be shown");
  EXPECT_EQ(told[2].sPath, SongNotReadFor(*m_Songs[1], "").sPath);
  SetSongFaultHandler([&](const SongNotRead& fault) { told.push_back(fault); });
  ReportSongFault(*m_Songs[0], "the banner cannot be shown");
  EXPECT_EQ(told.size(), 4u);
  SetSongFaultHandler(nullptr);
  ReportSongFault(*m_Songs[1], "the background cannot be shown");  // logged only
  EXPECT_EQ(told.size(), 4u);
}

}  // namespace
