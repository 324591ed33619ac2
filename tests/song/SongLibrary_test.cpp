#include "song/SongLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "platform/FileSystem.h"
#include "song/Song.h"
#include "support/TestSupport.h"

namespace {

// Runs the scan in a fresh program folder and owns the songs it loads.
class LibraryTest : public testing::Test {
 protected:
  LibraryTest() : m_Directory(m_Folder.Path()) {}

  // Writes the smallest song the tests need: a title, a tempo and one pattern. The title is passed
  // apart from the path, so a test can tell which file was loaded without relying on the file's
  // name.
  void Dwi(const std::string& relative, const std::string& title) {
    m_Folder.Write(relative, "#TITLE:" + title + ";#BPM:120;#SINGLE:BASIC:1:4;");
  }
  // Names no roots, so the trees under the current directory are read. Nothing is cleared first; a
  // test that wants the result of one scan alone has to empty m_Songs itself.
  void Scan() { LoadSongLibrary(m_Songs); }

  // Has to stay declared before m_Directory, which is built from its path. Members are built in
  // order of declaration and destroyed in reverse, so the folder also outlives the object that
  // made it the current directory.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Directory;
  std::vector<std::unique_ptr<Song>> m_Songs;
};

// The files are written out of order on purpose. A plain byte order would put "Song Two.dwi"
// before "another.DWI", because capitals come before small letters; ignoring case gives "another"
// first, so b1 is expected ahead of b2.
TEST_F(LibraryTest, GroupsAndFilesInCaseInsensitiveOrderGroupNamesLowerCased) {
  Dwi("DWIs/b/Song Two.dwi", "b2");
  Dwi("DWIs/b/another.DWI", "b1");
  Dwi("DWIs/A/Zed.dwi", "a1");
  // A folder named CVS is no group, even though the file in it is a complete song.
  Dwi("DWIs/CVS/skipped.dwi", "cvs");
  // The content here would parse as a song, so it is the extension that keeps the file out.
  Dwi("DWIs/b/notes.txt", "not a song");
  // Only files inside a group folder count, so one lying directly in DWIs is passed over.
  Dwi("DWIs/loose.dwi", "not in a group");
  Scan();
  ASSERT_EQ(m_Songs.size(), 3u);
  EXPECT_EQ(m_Songs[0]->m_sTitle, "a1");
  EXPECT_EQ(m_Songs[0]->GetSongFilePath(), "DWIs\\A\\Zed.dwi");  // as named on disk
  EXPECT_EQ(m_Songs[0]->GetGroupName(), "a");
  EXPECT_EQ(m_Songs[1]->m_sTitle, "b1");
  EXPECT_EQ(m_Songs[1]->GetSongFilePath(), "DWIs\\b\\another.DWI");
  EXPECT_EQ(m_Songs[2]->m_sTitle, "b2");
}

// The folded name groups and matches; the wheel shows the folder's name as it is written.
TEST_F(LibraryTest, GroupFoldersKeepTheirNameAsWrittenBesideTheFoldedOne) {
  Dwi("DWIs/Dance Classics/One.dwi", "one");
  // A BMS song takes one folder level more than a DWI song: the group, then the song's folder,
  // then the file.
  m_Folder.Write("BMSs/Club MIX 2003/Song/a.bms", "#TITLE Two\n#BPM 120\n#00111:01\n");
  Scan();
  ASSERT_EQ(m_Songs.size(), 2u);
  EXPECT_EQ(m_Songs[0]->GetGroupName(), "dance classics");
  EXPECT_EQ(m_Songs[0]->GetGroupDisplayName(), "Dance Classics");
  EXPECT_EQ(m_Songs[0]->GetSongFilePath(), "DWIs\\Dance Classics\\One.dwi");
  // The BMS song comes second although "club mix 2003" sorts before "dance classics". The two
  // trees are read one after the other, DWIs first, and their groups are not merged into one
  // order.
  EXPECT_EQ(m_Songs[1]->GetGroupName(), "club mix 2003");
  EXPECT_EQ(m_Songs[1]->GetGroupDisplayName(), "Club MIX 2003");
}

TEST_F(LibraryTest, SongsAppendToTheListAndMissingTreesAddNothing) {
  // Stands for a song already in the list. The first scan finds neither tree and must leave the
  // count at 1; after the second, the new song is at index 1, which shows that the old one kept
  // its place.
  m_Songs.push_back(std::make_unique<Song>());
  Scan();
  EXPECT_EQ(m_Songs.size(), 1u);
  Dwi("DWIs/g/one.dwi", "one");
  Scan();
  ASSERT_EQ(m_Songs.size(), 2u);
  EXPECT_EQ(m_Songs[1]->m_sTitle, "one");
}

// In a shared group folder a file belongs to a song when its name without the extension equals
// that of the DWI file, ignoring case. The sizes are chosen so that a looser match would change a
// result below.
TEST_F(LibraryTest, DWISongFindsOnlyItsOwnFilesInTheGroupFolder) {
  Dwi("DWIs/Pop/MySong.dwi", "mine");
  Dwi("DWIs/Pop/Other.dwi", "other");
  m_Folder.Write("DWIs/Pop/MySong.OGG", "ogg");
  m_Folder.Write("DWIs/Pop/mysong.wav", "wav");
  m_Folder.Write("DWIs/Pop/MySong.jpg", "12345");       // smallest: banner
  m_Folder.Write("DWIs/Pop/mysong.png", "1234567890");  // largest: background
  // By name alone the bmp would come before the jpg, so a tie in size is not settled by sorting
  // the file names.
  m_Folder.Write("DWIs/Pop/MySong.bmp", "12345");       // as small, but listed later
  m_Folder.Write("DWIs/Pop/Other.mp3", "mp3");          // another song's: never taken
  // With 100 bytes this is larger than the 10 bytes of mysong.png and would become MySong's
  // background if the whole folder were searched.
  m_Folder.Write("DWIs/Pop/Other.png", std::string(100, 'x'));
  // One byte, the smallest picture here: it would win as the banner if a matching beginning of the
  // name were enough.
  m_Folder.Write("DWIs/Pop/mysong extra.png", "1");
  m_Folder.Write("DWIs/pop.mp3", "a file beside the group folder");
  Scan();
  ASSERT_EQ(m_Songs.size(), 2u);
  const Song& mine = *m_Songs[0];
  EXPECT_EQ(mine.GetMusicPath(), "DWIs\\Pop\\MySong.OGG");
  EXPECT_TRUE(mine.HasMusicFile());
  EXPECT_EQ(mine.GetBannerPath(), "DWIs\\Pop\\MySong.jpg");
  EXPECT_EQ(mine.GetBackgroundPath(), "DWIs\\Pop\\mysong.png");
  EXPECT_EQ(mine.GetGroupName(), "pop");
  const Song& other = *m_Songs[1];
  EXPECT_EQ(other.GetMusicPath(), "DWIs\\Pop\\Other.mp3");
  // The only picture of a song serves as both banner and background.
  EXPECT_EQ(other.GetBannerPath(), "DWIs\\Pop\\Other.png");
  EXPECT_EQ(other.GetBackgroundPath(), "DWIs\\Pop\\Other.png");
}

// Names that differ only in letter case are all loaded, each once, from where it is: group
// folders so named are one group (named in lower case), their songs in one name order; song
// files and BMS song folders so named are songs of their own. Every path is built from the
// names as they are on disk.
TEST_F(LibraryTest, NamesDifferingOnlyInLetterCaseAreAllLoaded) {
  struct Loaded {
    std::string title, path, group, music;
    // The defaulted comparison lets a whole expected list be compared with the loaded one in a
    // single check.
    bool operator==(const Loaded&) const = default;
  };
  // In the second case the songs a, b and c come from pop, POP and Pop in turn, so the order runs
  // across the three folders and not folder by folder. Where names are equal but for case, the
  // capital comes first: Song.dwi before song.dwi.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // relative path, content
    std::vector<Loaded> songs;                               // path: the DWI file or the BMS song folder
  } cases[] = {
      {"DWIGroupFolders",
       {{"DWIs/Pop/a.dwi", "#TITLE:a;#BPM:120;"},
        {"DWIs/pop/b.dwi", "#TITLE:b;#BPM:120;"},
        {"DWIs/Pop/a.ogg", "ogg"},
        {"DWIs/pop/b.mp3", "mp3"}},
       {{"a", "DWIs\\Pop\\a.dwi", "pop", "DWIs\\Pop\\a.ogg"}, {"b", "DWIs\\pop\\b.dwi", "pop", "DWIs\\pop\\b.mp3"}}},
      {"DWIGroupFoldersSongsInOneNameOrder",
       {{"DWIs/POP/b.dwi", "#TITLE:b;#BPM:120;"},
        {"DWIs/pop/a.dwi", "#TITLE:a;#BPM:120;"},
        {"DWIs/Pop/C.dwi", "#TITLE:c;#BPM:120;"},
        {"DWIs/Rock/d.dwi", "#TITLE:d;#BPM:120;"}},
       {{"a", "DWIs\\pop\\a.dwi", "pop", ""},
        {"b", "DWIs\\POP\\b.dwi", "pop", ""},
        {"c", "DWIs\\Pop\\C.dwi", "pop", ""},
        {"d", "DWIs\\Rock\\d.dwi", "rock", ""}}},
      {"DWIFiles",
       {{"DWIs/g/Song.dwi", "#TITLE:upper;#BPM:120;"}, {"DWIs/g/song.dwi", "#TITLE:lower;#BPM:120;"}},
       {{"upper", "DWIs\\g\\Song.dwi", "g", ""}, {"lower", "DWIs\\g\\song.dwi", "g", ""}}},
      {"BMSGroupFolders",
       {{"BMSs/Pop/One/x.bms", "#TITLE one\n#BPM 120\n"}, {"BMSs/pop/Two/x.bms", "#TITLE two\n#BPM 120\n"}},
       {{"one", "BMSs\\Pop\\One\\", "pop", ""}, {"two", "BMSs\\pop\\Two\\", "pop", ""}}},
      {"BMSSongFolders",
       {{"BMSs/g/Song/x.bms", "#TITLE upper\n#BPM 120\n"}, {"BMSs/g/song/x.bms", "#TITLE lower\n#BPM 120\n"}},
       {{"upper", "BMSs\\g\\Song\\", "g", ""}, {"lower", "BMSs\\g\\song\\", "g", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty trees, or songs of the case before would be loaded again.
    // Removing a path that does not exist is no error, so the first round needs no check.
    std::filesystem::remove_all(m_Folder.Path() / "DWIs");
    std::filesystem::remove_all(m_Folder.Path() / "BMSs");
    for (const auto& [sPath, sContent] : c.files) m_Folder.Write(sPath, sContent);
    m_Songs.clear();
    Scan();
    std::vector<Loaded> loaded;
    // A BMS song has an empty file path and is identified by its folder instead, which ends in a
    // backslash.
    for (const auto& pSong : m_Songs)
      loaded.push_back({pSong->m_sTitle, pSong->m_sSongFilePath.empty() ? pSong->m_sSongDir : pSong->m_sSongFilePath,
                        pSong->GetGroupName(), pSong->GetMusicPath()});
    // Comparing complete lists also catches a song that was loaded twice, left out or put in the
    // wrong place.
    EXPECT_EQ(loaded, c.songs);
  }
}

TEST_F(LibraryTest, DWISongWithoutFilesGetsDefaults) {
  Dwi("DWIs/g/lonely.dwi", "lonely");
  m_Folder.Write("DWIs/g/lonely.avi", "");  // an empty file is never a background
  Scan();
  ASSERT_EQ(m_Songs.size(), 1u);
  EXPECT_EQ(m_Songs[0]->GetMusicPath(), "");
  EXPECT_FALSE(m_Songs[0]->HasMusicFile());
  // The test writes no such pictures, so the default paths are handed out whether or not a file is
  // there.
  EXPECT_EQ(m_Songs[0]->GetBannerPath(), "Banners\\default.png");
  EXPECT_EQ(m_Songs[0]->GetBackgroundPath(), "Backgrounds\\default.png");
  EXPECT_EQ(m_Songs[0]->m_sArtist, "Unknown artist");
}

// A song with its own folder (as a BMS song has): banner and background by size alone.
class OwnFolderTest : public LibraryTest {
 protected:
  // No file is parsed here: the folder and one segment of 120 BPM from beat 0 are set by hand, and
  // FillInDefaults does the rest from what is on disk. The files must therefore be written before
  // the call.
  Song Filled() {
    Song song;
    song.m_sSongDir = "BMSs\\group\\song\\";
    song.m_BPMSegments.push_back({0, 120});
    song.FillInDefaults();
    return song;
  }
};

// The folders on disk are Group and Song, while the song's own path says group and song. The
// lookup ignores case, and the result joins the song's spelling of the folder to the file name as
// it is on disk.
TEST_F(OwnFolderTest, SmallestPictureIsBannerLargestIsBackground) {
  m_Folder.Write("BMSs/Group/Song/Title.PNG", std::string(2048, 't'));
  m_Folder.Write("BMSs/Group/Song/bg.jpg", std::string(60 * 1024, 'b'));
  m_Folder.Write("BMSs/Group/Song/song.ogg", "ogg");
  m_Folder.Write("BMSs/Group/Song/intro.mp3", "mp3");
  const Song song = Filled();
  EXPECT_EQ(song.GetBannerPath(), "BMSs\\group\\song\\Title.PNG");
  EXPECT_EQ(song.GetBackgroundPath(), "BMSs\\group\\song\\bg.jpg");
  EXPECT_EQ(song.GetMusicPath(), "BMSs\\group\\song\\intro.mp3");  // mp3 searched first
  EXPECT_EQ(song.m_sTitle, "Untitled song");
}

// A folder named like a picture or a sound file is neither (its size cannot be read, which would
// make it the largest background), in a song's own folder and in a DWI song's group folder.
TEST_F(OwnFolderTest, FoldersNamedLikeFilesAreNeverTaken) {
  // Writing a file below art.png makes art.png itself a folder; a.mp3 on the next line comes about
  // in the same way.
  m_Folder.Write("BMSs/group/song/art.png/inside.txt", "a folder");
  m_Folder.Write("BMSs/group/song/a.mp3/inside.txt", "a folder");
  m_Folder.Write("BMSs/group/song/title.png", "png");
  m_Folder.Write("BMSs/group/song/song.ogg", "ogg");
  const Song song = Filled();
  // With the folder left out, the 3-byte title.png is the only picture, so it fills both roles.
  EXPECT_EQ(song.GetBannerPath(), "BMSs\\group\\song\\title.png");
  EXPECT_EQ(song.GetBackgroundPath(), "BMSs\\group\\song\\title.png");
  EXPECT_EQ(song.GetMusicPath(), "BMSs\\group\\song\\song.ogg");
}

TEST_F(LibraryTest, FoldersNamedLikeADWISongsFilesAreNeverTaken) {
  Dwi("DWIs/g/tune.dwi", "tune");
  m_Folder.Write("DWIs/g/tune.mp3/inside.txt", "a folder");
  m_Folder.Write("DWIs/g/tune.png/inside.txt", "a folder");
  // The one real sound file, expected to be reached although a folder bears the song's name with
  // mp3.
  m_Folder.Write("DWIs/g/tune.wav", "wav");
  Scan();
  ASSERT_EQ(m_Songs.size(), 1u);
  EXPECT_EQ(m_Songs[0]->GetMusicPath(), "DWIs\\g\\tune.wav");
  EXPECT_EQ(m_Songs[0]->GetBackgroundPath(), "Backgrounds\\default.png");
  EXPECT_EQ(m_Songs[0]->GetBannerPath(), "Banners\\default.png");
}

// A file whose size cannot be read (FileSizeInBytes gives 0xFFFFFFFF), such as a link to
// nothing, is neither the largest background nor the smallest banner.
TEST_F(OwnFolderTest, FilesThatCannotBeOpenedAreNeverTaken) {
  // 0xFFFFFFFF is the largest 32-bit value, so a link taken at that size would beat every real
  // picture as background. In the last case there is nothing but links, and there one could also
  // win as the banner.
  const struct {
    const char* name;
    std::vector<const char*> pictures;  // 2 bytes each
    std::vector<const char*> deadLinks;
    const char* banner;
    const char* background;
  } cases[] = {
      {"BesideAPicture", {"title.png"}, {"dead.png"}, "BMSs\\group\\song\\title.png", "BMSs\\group\\song\\title.png"},
      {"ListedFirst",
       {"title.png"},
       {"a.avi", "b.jpg"},
       "BMSs\\group\\song\\title.png",
       "BMSs\\group\\song\\title.png"},
      {"Alone", {}, {"dead.bmp", "dead.mpg"}, "Banners\\default.png", "Backgrounds\\default.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(m_Folder.Path() / "BMSs");
    m_Folder.Write("BMSs/group/song/song.ogg", "ogg");
    for (const char* sName : c.pictures) m_Folder.Write(std::string("BMSs/group/song/") + sName, "12");
    for (const char* sName : c.deadLinks) {
      const std::filesystem::path link = m_Folder.Path() / "BMSs/group/song" / sName;
      // The target is never created. A link may be made to a path that does not exist, and it then
      // shows up in the folder listing but cannot be opened.
      std::filesystem::create_symlink(m_Folder.Path() / "nowhere", link);
      // Checks the premise: if the size could be read after all, the expectations below would
      // prove nothing.
      ASSERT_EQ(FileSizeInBytes(std::string("BMSs\\group\\song\\") + sName), 0xFFFFFFFFu);
    }
    const Song song = Filled();
    EXPECT_EQ(song.GetBannerPath(), c.banner);
    EXPECT_EQ(song.GetBackgroundPath(), c.background);
  }
}

// Fifos in place of step files, pictures and music are never opened, so the scan never waits on
// them: a step file that is a fifo leaves its song out with its reason, a picture or music that
// is one is passed over as if it were not there.
TEST_F(LibraryTest, FifosAreNeverWaitedOn) {
  m_Folder.Write("Songs/Pack/Good/song.sm", "#TITLE:Good;#BPMS:0=120;#BANNER:named.png;#MUSIC:named.ogg;");
  m_Folder.Write("Songs/Pack/Good/other.ogg", "ogg");
  Dwi("DWIs/g/tune.dwi", "tune");
  const ScopedFifos fifos({m_Folder.Path() / "Songs/Pack/Piped/song.sm", m_Folder.Path() / "DWIs/g/piped.dwi",
                           m_Folder.Path() / "Songs/Pack/Good/named.png", m_Folder.Path() / "Songs/Pack/Good/named.ogg",
                           m_Folder.Path() / "Songs/Pack/Good/bn.png", m_Folder.Path() / "DWIs/g/tune.png",
                           m_Folder.Path() / "DWIs/g/tune.mp3"});
  std::vector<SongNotRead> notRead;
  fifos.Run([&] { notRead = LoadSongLibrary(m_Songs); });
  ASSERT_EQ(m_Songs.size(), 2u);
  for (const auto& pSong : m_Songs) {
    SCOPED_TRACE(pSong->m_sTitle);
    EXPECT_EQ(pSong->GetBannerPath(), "Banners\\default.png");
    EXPECT_EQ(pSong->GetBackgroundPath(), "Backgrounds\\default.png");
  }
  EXPECT_EQ(m_Songs[0]->m_sTitle, "tune");
  EXPECT_EQ(m_Songs[0]->GetMusicPath(), "");
  EXPECT_EQ(m_Songs[1]->GetMusicPath(), "Songs\\Pack\\Good\\other.ogg");
  std::vector<std::string> names;
  for (const SongNotRead& song : notRead) names.push_back(song.sName);
  EXPECT_EQ(names, (std::vector<std::string>{"piped", "Piped"}));
  EXPECT_TRUE(fifos.AreStillFifos());
}

TEST_F(OwnFolderTest, OnlyPictureIsBothAndMissingNamedMusicIsSearched) {
  m_Folder.Write("BMSs/group/song/only.bmp", "bmp");
  m_Folder.Write("BMSs/group/song/Song.ogg", "ogg");
  Song song;
  song.m_sSongDir = "BMSs\\group\\song\\";
  // A path that is already set is kept only if its file exists. Neither missing.wav nor
  // missing.avi does, so both are replaced by what the folder holds.
  song.m_sMusicPath = "BMSs\\group\\song\\missing.wav";
  song.m_sBackgroundPath = "BMSs\\group\\song\\missing.avi";
  song.m_BPMSegments.push_back({0, 120});
  song.FillInDefaults();
  EXPECT_EQ(song.GetMusicPath(), "BMSs\\group\\song\\Song.ogg");
  EXPECT_EQ(song.GetBannerPath(), "BMSs\\group\\song\\only.bmp");
  EXPECT_EQ(song.GetBackgroundPath(), "BMSs\\group\\song\\only.bmp");
}

}  // namespace

namespace {

// Several song roots: the current directory (the game's own data) and real folders beside it
// with "DWIs", "BMSs" and "Songs\<pack>\<song>\".
class RootsTest : public LibraryTest {
 protected:
  // Gives the root without a slash at its end; a test that wants one adds it.
  std::string Root(const char* sName) const { return (m_Folder.Path() / sName).string(); }
};

// The expected order is root by root and, within the user root, DWIs, then BMSs, then Songs. A
// pack in Songs is a group, and DWI and BMS songs may share it.
TEST_F(RootsTest, RootsAreReadInOrderAndEachGroupKeepsItsFolderName) {
  Dwi("DWIs/Own/own.dwi", "own");
  Dwi("user/DWIs/Mine/mine.dwi", "mine");
  m_Folder.Write("user/BMSs/Club/Tune/a.bms", "#TITLE Tune\n#BPM 120\n#00111:01\n");
  Dwi("user/Songs/My Pack/First Song/first.dwi", "first");
  m_Folder.Write("user/Songs/My Pack/Second/b.bms", "#TITLE Second\n#BPM 120\n#00111:01\n");
  // A song folder without a song file adds nothing, so six songs are expected from the seven
  // folders.
  m_Folder.Write("user/Songs/My Pack/Just Notes/readme.txt", "not a song");
  Dwi("extra/Songs/Extra Pack/Far/far.dwi", "far");

  // One root is passed with a slash at its end and one without, and both have to work.
  LoadSongLibrary(m_Songs, {"", Root("user"), Root("extra") + "/"});
  ASSERT_EQ(m_Songs.size(), 6u);
  const struct {
    const char* title;
    const char* group;
    const char* shown;
  } expected[] = {
      {"own", "own", "Own"},           {"mine", "mine", "Mine"},         {"Tune", "club", "Club"},
      {"first", "my pack", "My Pack"}, {"Second", "my pack", "My Pack"}, {"far", "extra pack", "Extra Pack"},
  };
  for (size_t i = 0; i < m_Songs.size(); ++i) {
    EXPECT_EQ(m_Songs[i]->GetTitle(), expected[i].title) << i;
    EXPECT_EQ(m_Songs[i]->GetGroupName(), expected[i].group) << i;
    EXPECT_EQ(m_Songs[i]->GetGroupDisplayName(), expected[i].shown) << i;
  }
  EXPECT_EQ(m_Songs[0]->GetSongFilePath(), "DWIs\\Own\\own.dwi");  // the own data as before
  // The path of a song from another root must open as it stands, without the caller knowing the
  // root.
  EXPECT_TRUE(FileExists(m_Songs[3]->GetSongFilePath()));
}

TEST_F(RootsTest, ADWISongOfAnotherRootTakesThatRootsBannerAndBackground) {
  Dwi("user/DWIs/Mine/mine.dwi", "mine");
  // Both pictures hold 3 bytes, so it is the folder, and not the size, that decides which is the
  // banner and which the background.
  m_Folder.Write("user/Banners/Mine/mine.png", "png");
  m_Folder.Write("user/Backgrounds/Mine/mine.png", "png");
  // Has the same group and file name as the song's banner, and would be found if the lookup began
  // at the current directory.
  m_Folder.Write("Banners/Mine/mine.png", "the own data's, not this song's");
  LoadSongLibrary(m_Songs, {Root("user")});
  ASSERT_EQ(m_Songs.size(), 1u);
  // RealPath brings the game's path into the form used on disk, so that it can be compared with
  // Root's.
  EXPECT_EQ(RealPath(m_Songs[0]->GetBannerPath()), Root("user") + "/Banners/Mine/mine.png");
  EXPECT_EQ(RealPath(m_Songs[0]->GetBackgroundPath()), Root("user") + "/Backgrounds/Mine/mine.png");
}

}  // namespace
