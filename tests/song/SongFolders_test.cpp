// The scan of "Songs\<pack>\<song>\" folders and what it does with songs that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/UserFolders.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "song/SongLibrary.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

namespace {

const char kGoodDwi[] = "#TITLE:Good;#BPM:120;#SINGLE:BASIC:1:2468;";

class SongFolderTest : public testing::Test {
 protected:
  SongFolderTest() : m_Directory(m_Folder.Path()) {}

  // Clears the songs of an earlier scan first, so one test can scan repeatedly. What loaded ends
  // up in m_Songs, and what did not is returned.
  std::vector<SongNotRead> Scan(int iThreads = 0) {
    m_Songs.clear();
    SongScanOptions options;
    options.iThreads = iThreads;
    return LoadSongLibrary(m_Songs, {""}, options);
  }
  // The colour is the same for each picture; the tests tell them apart by name and by width and
  // height.
  void Picture(const std::string& relative, int iWidth, int iHeight) {
    m_Folder.Write(relative, MakeSolidPng(iWidth, iHeight, 10, 20, 30, 255));
  }

  // Has to be declared before m_Directory, whose constructor reads its path.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Directory;
  std::vector<std::unique_ptr<Song>> m_Songs;
};

// The step file a song folder is read from: the ".ssc", else the ".sm", else the ".dwi", else
// its BMS files. Whether or not the file could be read, the scan names the one it took.
TEST_F(SongFolderTest, StepFileIsTheSscElseTheSmElseTheDwiElseTheBmsFiles) {
  const struct {
    const char* name;
    std::vector<const char*> files;
    const char* taken;  // "" for a BMS song, nullptr for no song at all
  } cases[] = {
      {"AllThree", {"a.dwi", "b.sm", "c.ssc"}, "Songs\\Pack\\Tune\\c.ssc"},
      {"SmOverDwi", {"a.dwi", "z.sm"}, "Songs\\Pack\\Tune\\z.sm"},
      {"LetterCase", {"a.DWI", "Z.SM", "notes.txt"}, "Songs\\Pack\\Tune\\Z.SM"},
      {"DwiOverBms", {"a.bms", "z.dwi"}, "Songs\\Pack\\Tune\\z.dwi"},
      {"BmsAlone", {"a.bms", "b.bms"}, ""},
      {"NoStepFile", {"music.ogg", "readme.txt"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Files left by the case before would otherwise compete for being the step file.
    std::filesystem::remove_all(m_Folder.Path() / "Songs");
    for (const char* sFile : c.files) {
      const std::string sName = sFile;
      const bool bBms = sName.find(".bms") != std::string::npos;
      // The .sm and .ssc files get DWI text too, because the case is about which file is chosen,
      // not what it says. That is why the paths are gathered below from both the loaded songs and
      // those not read.
      m_Folder.Write("Songs/Pack/Tune/" + sName, bBms ? "#TITLE Bms\n#BPM 120\n#00111:01\n" : kGoodDwi);
    }
    const std::vector<SongNotRead> notRead = Scan();
    std::vector<std::string> taken;
    for (const auto& pSong : m_Songs) taken.push_back(pSong->GetSongFilePath());
    for (const SongNotRead& song : notRead) taken.push_back(song.sPath);
    if (c.taken == nullptr) {
      EXPECT_TRUE(taken.empty());
      continue;
    }
    EXPECT_EQ(taken, std::vector<std::string>{c.taken});
    if (m_Songs.empty()) continue;
    // The group's name is folded to lowercase for comparing, while the display name keeps the
    // folder's spelling.
    EXPECT_EQ(m_Songs[0]->GetGroupName(), "pack");
    EXPECT_EQ(m_Songs[0]->GetGroupDisplayName(), "Pack");
  }
}

// A DWI file in a song folder reads as any DWI file, but finds its files in its own folder,
// whatever they are called; "DWIs", "BMSs" and "Songs" groups of one folded name are one group.
TEST_F(SongFolderTest, DwiInASongFolderTakesItsOwnFolderAndJoinsTheGroupOfItsName) {
  // The folder on disk is "audio/track.ogg", so the music is matched without regard to case, yet
  // its path keeps the tag's spelling with backslashes. At 300 x 100 the logo has a banner's
  // shape, and the 320 x 240 photo is left for the background.
  m_Folder.Write("Songs/Pop/Tune/steps.dwi", "#TITLE:Tune;#FILE:Audio/Track.OGG;#BPM:120;#SINGLE:BASIC:1:2;");
  m_Folder.Write("Songs/Pop/Tune/audio/track.ogg", "ogg");
  Picture("Songs/Pop/Tune/logo.png", 300, 100);
  Picture("Songs/Pop/Tune/photo.png", 320, 240);
  Picture("Banners/Tune/steps.png", 300, 100);  // the DWI trees' place: not this song's
  m_Folder.Write("DWIs/POP/other.dwi", kGoodDwi);
  ASSERT_TRUE(Scan().empty());
  ASSERT_EQ(m_Songs.size(), 2u);
  // The song from the DWIs tree comes first in the list, so the one from Songs is at index 1.
  const Song& tune = *m_Songs[1];
  EXPECT_EQ(tune.GetMusicPath(), "Songs\\Pop\\Tune\\Audio\\Track.OGG");
  EXPECT_TRUE(tune.HasMusicFile());
  EXPECT_EQ(tune.GetBannerPath(), "Songs\\Pop\\Tune\\logo.png");
  EXPECT_EQ(tune.GetBackgroundPath(), "Songs\\Pop\\Tune\\photo.png");
  EXPECT_EQ(tune.GetGroupName(), m_Songs[0]->GetGroupName());
}

// An SM song takes what it names, in any letter case, and finds the rest in its folder.
TEST_F(SongFolderTest, SmSongTakesWhatItNamesAndFindsTheRest) {
  // The named banner is taken although wide.png has the better shape, and the named music although
  // other.mp3 lies in the song folder itself. No background is named, so the search supplies
  // big.png.
  m_Folder.Write("Songs/Pack/Tune/tune.sm",
                 "#TITLE:Tune;#MUSIC:Audio/Track.OGG;#BANNER:SQUARE.png;#BPMS:0=120;"
                 "#NOTES:dance-single:::1:0:\n1000\n0100\n0010\n0001\n;");
  m_Folder.Write("Songs/Pack/Tune/audio/track.ogg", "ogg");
  m_Folder.Write("Songs/Pack/Tune/other.mp3", "mp3");
  Picture("Songs/Pack/Tune/square.png", 64, 64);
  Picture("Songs/Pack/Tune/wide.png", 400, 100);
  Picture("Songs/Pack/Tune/big.png", 640, 480);
  ASSERT_TRUE(Scan().empty());
  ASSERT_EQ(m_Songs.size(), 1u);
  const Song& tune = *m_Songs[0];
  EXPECT_EQ(tune.GetTitle(), "Tune");
  EXPECT_TRUE(tune.HasMusicFile());
  EXPECT_EQ(RealPath(tune.GetMusicPath()), "Songs/Pack/Tune/audio/track.ogg");
  EXPECT_EQ(RealPath(tune.GetBannerPath()), "Songs/Pack/Tune/square.png");
  EXPECT_EQ(tune.GetBackgroundPath(), "Songs\\Pack\\Tune\\big.png");
  EXPECT_EQ(tune.GetGroupName(), "pack");
}

// The search of a song folder for what the step file does not name, or names but is not there.
TEST_F(SongFolderTest, MusicBannerAndBackgroundAreFoundInTheFolder) {
  struct File {
    const char* name;
    int width = 0, height = 0;  // 0 x 0: not a picture
  };
  const struct {
    const char* name;
    std::vector<File> files;
    const char *namedMusic, *namedBanner, *namedBackground;
    const char *music, *banner, *background;  // names in the folder; "" for the defaults
  } cases[] = {
      {"NamedFilesFirst",
       {{"song.ogg"}, {"Other.MP3"}, {"wide.png", 400, 100}, {"pic.png", 64, 64}, {"big.png", 640, 480}},
       "other.mp3",
       "PIC.png",
       "pic.png",
       "Other.MP3",  // the names as in the folder: their letter case is resolved once, here
       "pic.png",
       "pic.png"},
      {"NamedButMissing",
       {{"song.ogg"}, {"wide.png", 400, 100}, {"big.png", 640, 480}},
       "gone.ogg",
       "gone.png",
       "gone.avi",
       "song.ogg",
       "wide.png",
       "big.png"},
      {"MusicKindsInOrder", {{"a.wav"}, {"b.mp3"}, {"c.ogg"}, {"d.flac"}}, "", "", "", "c.ogg", "", ""},
      {"Flac", {{"a.flac"}, {"b.txt"}}, "", "", "", "a.flac", "", ""},
      {"BannerByNameOverShape",
       {{"wide.png", 500, 100}, {"song-bn.png", 200, 200}, {"x-bg.png", 10, 10}, {"huge.png", 900, 900}},
       "",
       "",
       "",
       "",
       "song-bn.png",
       "x-bg.png"},
      {"BannerByShape",
       {{"square.png", 300, 300}, {"narrow.png", 240, 100}, {"wide.png", 250, 100}},
       "",
       "",
       "",
       "",
       "wide.png",
       "square.png"},
      {"NothingWideEnough", {{"a.png", 249, 100}}, "", "", "", "", "", "a.png"},
      {"MovieOverPictures",
       {{"clip.avi"}, {"big.png", 640, 480}, {"Banner.png", 64, 64}},
       "",
       "",
       "",
       "",
       "Banner.png",
       "clip.avi"},
      {"PictureNamedBgOverMovie", {{"clip.mpg"}, {"BG.png", 64, 64}}, "", "", "", "", "", "BG.png"},
      {"UnreadablePicturesNeverTaken", {{"wide.png"}, {"back.jpg"}}, "", "", "", "", "", ""},
      {"MovieMpeg", {{"clip.mpeg"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.mpeg"},
      {"MovieMp4", {{"clip.mp4"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.mp4"},
      {"MovieM4v", {{"clip.M4V"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.M4V"},
      {"MovieWebm", {{"clip.webm"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.webm"},
      {"MovieMkv", {{"clip.mkv"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.mkv"},
      {"MovieOgv", {{"clip.ogv"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.ogv"},
      {"MovieWmv", {{"clip.wmv"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.wmv"},
      {"MovieFlv", {{"clip.flv"}, {"big.png", 640, 480}}, "", "", "", "", "", "clip.flv"},
      {"MovieNamedBgOfAnyContainer", {{"intro.mkv"}, {"song-bg.mp4"}}, "", "", "", "", "", "song-bg.mp4"},
      {"NoMovieByAnyOtherExtension", {{"clip.mov3"}, {"notes.mp4.txt"}, {"big.png", 640, 480}}, "", "", "", "", "",
       "big.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(m_Folder.Path() / "Songs");
    for (const File& file : c.files) {
      const std::string sPath = std::string("Songs/p/s/") + file.name;
      if (file.width > 0)
        Picture(sPath, file.width, file.height);
      else
        m_Folder.Write(sPath, "not a picture");
    }
    Song song;
    song.m_sSongFilePath = "Songs\\p\\s\\steps.sm";
    song.m_sMusicPath = c.namedMusic;
    song.m_sBannerPath = c.namedBanner;
    song.m_sBackgroundPath = c.namedBackground;
    song.m_BPMSegments.push_back({0, 120});
    {
      ScopedDirectoryCache cache;
      song.FillInDefaults();
    }
    const auto expected = [](const char* sName, const char* sDefault) {
      return *sName ? std::string("Songs\\p\\s\\") + sName : std::string(sDefault);
    };
    EXPECT_EQ(song.GetMusicPath(), *c.music ? expected(c.music, "") : "");
    EXPECT_EQ(song.GetBannerPath(), expected(c.banner, "Banners\\default.png"));
    EXPECT_EQ(song.GetBackgroundPath(), expected(c.background, "Backgrounds\\default.png"));
  }
}

// A song that cannot be read is left out with its reason in words; the others load.
TEST_F(SongFolderTest, BrokenSongsAreLeftOutWithTheirReasons) {
  const struct {
    const char* name;
    const char* path;     // where the broken song is
    const char* content;  // nullptr: a link to nothing, which cannot be opened
    const char* reason;
  } cases[] = {
      {"Unreadable", "DWIs/g/b.dwi", nullptr, "cannot be opened (No such file or directory)"},
      {"UnreadableInASongFolder", "Songs/p/b/b.dwi", nullptr, "cannot be opened (No such file or directory)"},
      {"InvalidNote", "DWIs/g/b.dwi", "#BPM:120;#SINGLE:BASIC:1:24Z8;", "invalid note character 'Z'"},
      {"NoTempo", "Songs/p/b/b.dwi", "#TITLE:x;#SINGLE:BASIC:1:2;", "No #BPM specified"},
      {"UnusableTempo", "DWIs/g/b.dwi", "#BPM:0;#SINGLE:BASIC:1:2;", "No #BPM specified"},
      {"BmsWithoutTempo", "BMSs/g/b/x.bms", "#TITLE b\n#00111:01\n", "No #BPM specified"},
      {"UnreadableSsc", "Songs/p/b/b.ssc", nullptr, "cannot be opened (No such file or directory)"},
      {"SmInvalidNote", "Songs/p/b/b.sm", "#BPMS:0=120;#NOTES:dance-single:::1:0:\n10Z0\n;",
       "chart 1 (dance-single Edit): invalid note character 'Z'"},
      {"SmNoTempo", "Songs/p/b/b.sm", "#TITLE:x;#NOTES:dance-single:::1:0:\n1000\n;", "No #BPMS"},
      {"BrokenSscBlock", "Songs/p/b/b.ssc", "#TITLE:x;#BPMS:0=120;#NOTEDATA:;#STEPSTYPE:dance-single;",
       "chart 1 (dance-single Edit): no #NOTES"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* sTree : {"DWIs", "BMSs", "Songs"}) std::filesystem::remove_all(m_Folder.Path() / sTree);
    m_Folder.Write("DWIs/g/a.dwi", kGoodDwi);
    m_Folder.Write("DWIs/g/c.dwi", kGoodDwi);
    m_Folder.Write("Songs/p/z/z.dwi", kGoodDwi);
    if (c.content != nullptr) {
      m_Folder.Write(c.path, c.content);
    } else {
      std::filesystem::create_directories((m_Folder.Path() / c.path).parent_path());
      std::filesystem::create_symlink(m_Folder.Path() / "nowhere", m_Folder.Path() / c.path);
    }
    const std::vector<SongNotRead> notRead = Scan();
    EXPECT_EQ(m_Songs.size(), 3u);
    ASSERT_EQ(notRead.size(), 1u);
    EXPECT_EQ(notRead[0].sReason, c.reason);
  }
}

// However many threads read them, the songs and those left out are the same, in the same order.
TEST_F(SongFolderTest, EveryThreadCountGivesTheSameListInTheSameOrder) {
  for (int i = 0; i < 30; ++i) {
    const std::string sTitle = "#TITLE:Song " + std::to_string(i) + ";";
    // Numbers 3, 10, 17 and 24 leave a remainder of 3 and get no tempo. With both trees that makes
    // 8 songs not read and 52 loaded, 60 lines in all.
    const std::string sContent = i % 7 == 3 ? sTitle + "#SINGLE:BASIC:1:2;" : sTitle + "#BPM:120;#SINGLE:BASIC:1:2;";
    m_Folder.Write("DWIs/Group " + std::to_string(i % 4) + "/s" + std::to_string(i) + ".dwi", sContent);
    m_Folder.Write("Songs/Pack " + std::to_string(i % 3) + "/s" + std::to_string(i) + "/x.dwi", sContent);
  }
  // Reads m_Songs as well as its argument. Scan runs before the body starts, because it is
  // evaluated as the argument, so both come from the same scan.
  const auto describe = [&](const std::vector<SongNotRead>& notRead) {
    std::vector<std::string> lines;
    for (const auto& pSong : m_Songs)
      lines.push_back(pSong->GetSongFilePath() + " " + pSong->GetTitle() + " " + pSong->GetGroupName());
    for (const SongNotRead& song : notRead) lines.push_back("not read: " + song.sPath);
    return lines;
  };
  const std::vector<std::string> one = describe(Scan(1));
  EXPECT_EQ(one.size(), 60u);
  // The single-threaded result is the reference. 64 threads are more than the 60 songs, so some
  // threads may find nothing to do.
  for (int iThreads : {2, 7, 64}) EXPECT_EQ(describe(Scan(iThreads)), one) << iThreads << " threads";
}

TEST_F(SongFolderTest, ProgressCountsUpToEverySongFound) {
  for (int i = 0; i < 5; ++i) m_Folder.Write("DWIs/g/s" + std::to_string(i) + ".dwi", kGoodDwi);
  // The song without a tempo counts as well: the total is 5 + 1 = 6, and the count reaches it even
  // though one song fails.
  m_Folder.Write("DWIs/g/broken.dwi", "#TITLE:x;");
  std::vector<std::pair<int, int>> reports;
  SongScanOptions options;
  options.progress = [&](int iDone, int iTotal) { reports.emplace_back(iDone, iTotal); };
  LoadSongLibrary(m_Songs, {""}, options);
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports.front(), std::make_pair(0, 6));
  EXPECT_EQ(reports.back(), std::make_pair(6, 6));
  // Equal neighbours are allowed; the count may stand still between reports but must not go back.
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1].first, reports[i].first);
}

// The game context keeps what was left out, writes it with the reasons beside the settings,
// offers the prompt's text once, and removes the file after a scan that read everything.
TEST_F(SongFolderTest, ContextWritesTheReasonsFileAndOffersTheNoticeOnce) {
  const std::filesystem::path config = m_Folder.Path() / "config";
  std::filesystem::create_directory(config);
  SetConfigFolder(config.string(), true);
  const std::filesystem::path reasons = config / SONGS_NOT_READ_FILE;
  m_Folder.Write("DWIs/g/fine.dwi", kGoodDwi);
  for (int i = 0; i < 7; ++i) m_Folder.Write("Songs/p/Broken " + std::to_string(i) + "/steps.dwi", "#TITLE:x;");
  {
    GameState context;
    context.library.LoadSongs(context.offsets);
    EXPECT_EQ(context.library.m_pSongs.size(), 1u);
    EXPECT_EQ(context.library.m_SongsNotRead.size(), 7u);
    const std::string sNotice = context.library.TakeSongsNotReadNotice();
    EXPECT_EQ(
        sNotice.rfind("7 songs could not be read\nBroken 0\nBroken 1\nBroken 2\nBroken 3\nBroken 4\nand 2 more\n", 0),
        0u)
        << sNotice;
    EXPECT_EQ(context.library.TakeSongsNotReadNotice(), "");
    std::string sText;
    ASSERT_TRUE(ReadWholeFile(reasons.string(), sText));
    for (int i = 0; i < 7; ++i) {
      const std::string sPath = "Songs\\p\\Broken " + std::to_string(i) + "\\steps.dwi";
      EXPECT_NE(sText.find(RealPath(sPath) + "\n    No #BPM specified\n"), std::string::npos) << sText;
    }
  }
  std::filesystem::remove_all(m_Folder.Path() / "Songs");
  {
    GameState context;
    context.library.LoadSongs(context.offsets);
    EXPECT_EQ(context.library.TakeSongsNotReadNotice(), "");
    EXPECT_FALSE(std::filesystem::exists(reasons));
  }
  SetConfigFolder("", true);
}

// The report names each song left out by its path as it is on disk (slashes, no stray dot) with
// the reason in words on the next line, and counts in words that agree with the number; charts
// left out of songs that are kept follow, one a line.
TEST_F(SongFolderTest, ReportSaysPathsAsOnDiskAndReasonsInWords) {
  m_Folder.Write("Songs/Broken Pack/Empty SM/empty.sm", "");
  m_Folder.Write("Songs/Broken Pack/Good/good.dwi", kGoodDwi);
  std::vector<SongNotRead> notRead = Scan();
  ASSERT_EQ(notRead.size(), 1u);
  EXPECT_EQ(SongsNotReadReport(notRead),
            "1 song could not be read and is not on the song wheel:\n\n"
            "Songs/Broken Pack/Empty SM/empty.sm\n    empty file\n\n");
  EXPECT_EQ(SongsNotReadNotice(notRead), "1 song could not be read\nEmpty SM\n(see \"Songs not read.txt\")");

  notRead.push_back({"Songs\\Broken Pack\\Good\\good.dwi", "No #BPM specified", "Good"});
  notRead.push_back({"Songs\\Broken Pack\\Good\\good.dwi", "chart 2 (dance-single Hard): bad", "Good", true});
  EXPECT_EQ(SongsNotReadReport(notRead),
            "2 songs could not be read and are not on the song wheel:\n\n"
            "Songs/Broken Pack/Empty SM/empty.sm\n    empty file\n\n"
            "Songs/Broken Pack/Good/good.dwi\n    No #BPM specified\n\n"
            "Charts left out of songs that are on the song wheel:\n\n"
            "Songs/Broken Pack/Good/good.dwi: chart 2 (dance-single Hard): bad\n");
  EXPECT_EQ(SongsNotReadNotice(notRead).rfind("2 songs could not be read\nEmpty SM\nGood\n(see", 0), 0u);
  // Charts alone: the report lists them, the prompt has nothing to say.
  notRead.erase(notRead.begin(), notRead.begin() + 2);
  EXPECT_EQ(SongsNotReadReport(notRead),
            "Charts left out of songs that are on the song wheel:\n\n"
            "Songs/Broken Pack/Good/good.dwi: chart 2 (dance-single Hard): bad\n");
  EXPECT_EQ(SongsNotReadNotice(notRead), "");
}

// A huge value in a player's file costs little later: names are kept to MAX_NAME_BYTES (never
// cutting a character in two), paths too long to name a file are none, and a file larger than
// MAX_SONG_FILE_BYTES is refused with its reason, whatever reader it is for.
TEST_F(SongFolderTest, HugeValuesAreBoundedAndHugeFilesRefused) {
  const std::string sHuge(1 << 20, 'a');
  // 255 ASCII bytes, then "e" with an accent (two bytes in UTF-8): the cut falls inside it.
  const std::string sAccented = std::string(255, 'b') + "\xC3\xA9" + sHuge;
  m_Folder.Write("Songs/p/sm/x.sm", "#TITLE:" + sAccented + ";#ARTIST:" + sHuge + ";#SUBTITLE:" + sHuge +
                                        ";#MUSIC:" + sHuge + ";#BPMS:0=120;#NOTES:dance-single:" + sHuge +
                                        ":Edit:1:0:\n1000\n;");
  m_Folder.Write("DWIs/g/dwi.dwi", "#TITLE:" + sHuge + ";#ARTIST:" + sHuge + ";#FILE:" + sHuge +
                                       ";#BPM:120;#SINGLE:" + sHuge + ":1:2;");
  m_Folder.Write("BMSs/g/bms/x.bms",
                 "#TITLE " + sHuge + " <maniac>\n#ARTIST " + sHuge + "\n#GENRE " + sHuge + "\n#BPM 120\n#00111:01\n");
  m_Folder.Write("Songs/p/big/x.dwi", "#BPM:120;#SINGLE:BASIC:1:" + std::string(MAX_SONG_FILE_BYTES, '2') + ";");
  const std::vector<SongNotRead> notRead = Scan();
  ASSERT_EQ(notRead.size(), 1u);
  EXPECT_EQ(notRead[0].sReason, "too large (over 16 MB)");
  ASSERT_EQ(m_Songs.size(), 3u);
  for (const auto& pSong : m_Songs) {
    SCOPED_TRACE(pSong->GetSongFilePath() + pSong->m_sSongDir);
    EXPECT_LE(pSong->GetTitle().size(), MAX_NAME_BYTES);
    EXPECT_GE(pSong->GetTitle().size(), MAX_NAME_BYTES - 3);
    EXPECT_LE(pSong->GetArtist().size(), MAX_NAME_BYTES);
    EXPECT_LE(pSong->m_sSubtitle.size(), MAX_NAME_BYTES);
    EXPECT_LE(pSong->m_sCreator.size(), MAX_NAME_BYTES);
    EXPECT_LE(pSong->GetMusicPath().size(), MAX_PATH_BYTES);
    ASSERT_EQ(pSong->m_arraySteps.size(), 1u);
    EXPECT_LE(pSong->m_arraySteps[0].m_sDescription.size(), MAX_NAME_BYTES);
  }
  // The SM title: its UTF-8 "e" did not fit whole, so it is left out, not split.
  const Song& sm = *m_Songs[2];
  EXPECT_EQ(sm.GetTitle(), std::string(255, 'b'));
  EXPECT_EQ(m_Songs[1]->m_arraySteps[0].m_DifficultyClass, DIFFICULTY_MANIAC);  // the BMS: found past the cut
}

}  // namespace
