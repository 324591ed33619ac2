// Path translation, wildcard masks and directory listings: game paths with backslashes and any
// letter case find the real files; listings come back in case-insensitive alphabetical order.
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Utils.h"
#include "support/TestSupport.h"

namespace {

// A program folder with mixed-case names, as song packs from the wild have them.
class MixedCaseFolder : public testing::Test {
 protected:
  // Exact holds two names that differ only in letter case, so these tests need a file system that
  // tells them apart. The different contents show which of the two was opened.
  MixedCaseFolder() {
    m_Folder.Write("Textures/Logo Dots.PNG", "png");
    m_Folder.Write("DWIs/My Group/Song One/song.dwi", "#TITLE:One;");
    m_Folder.Write("DWIs/My Group/Song One/Music.MP3", "mp3");
    m_Folder.Write("Exact/File.txt", "upper");
    m_Folder.Write("Exact/file.TXT", "lower");
  }

  // Must be declared before m_Here, which takes its path; members are destroyed in reverse order,
  // so m_Here ends before the folder does.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Here{m_Folder.Path()};
};

TEST_F(MixedCaseFolder, TranslatesEachComponentExactFirstThenIgnoringCase) {
  // Each component is looked up in the folder found so far, and backslashes become slashes. "."
  // and ".." pass through, and a separator at the end is kept. Once a component is not found, it
  // and the rest stay as written: in "textures\\Sub\\x.png" only the first part is corrected.
  const struct {
    const char* gamePath;
    const char* expected;
  } cases[] = {
      {"Textures\\Logo Dots.PNG", "Textures/Logo Dots.PNG"},
      {"textures\\logo dots.png", "Textures/Logo Dots.PNG"},
      {"TEXTURES/LOGO DOTS.png", "Textures/Logo Dots.PNG"},
      {"dwis\\MY GROUP\\song one\\SONG.DWI", "DWIs/My Group/Song One/song.dwi"},
      {"DWIs\\My Group\\Song One\\music.mp3", "DWIs/My Group/Song One/Music.MP3"},
      {".\\textures\\logo dots.png", "./Textures/Logo Dots.PNG"},
      {"dwis\\..\\TEXTURES", "DWIs/../Textures"},
      {"dwis\\", "DWIs/"},
      // An exact match wins over another name that differs only in case.
      {"Exact\\file.TXT", "Exact/file.TXT"},
      {"Exact\\File.txt", "Exact/File.txt"},
      // Names that exist in no letter case are kept as written (a file about to be created).
      {"Textures\\New.png", "Textures/New.png"},
      {"Nowhere\\Deeper\\x.png", "Nowhere/Deeper/x.png"},
      {"textures\\Sub\\x.png", "Textures/Sub/x.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(TranslatePath(c.gamePath), c.expected) << c.gamePath;
}

TEST_F(MixedCaseFolder, IgnoringCaseAmongSeveralTakesTheFirstInListingOrder) {
  // Neither file has exactly this name and both fit when case is ignored, so the listing order
  // decides.
  EXPECT_EQ(TranslatePath("EXACT\\FILE.TXT"), "Exact/File.txt");
}

TEST_F(MixedCaseFolder, AbsolutePathsAreTranslatedToo) {
  // The root is already spelled as on disk and must come back unchanged, whether a slash or a
  // backslash follows it.
  const std::string root = m_Folder.Path().string();
  EXPECT_EQ(TranslatePath(root + "/TEXTURES/logo dots.png"), root + "/Textures/Logo Dots.PNG");
  EXPECT_EQ(TranslatePath(root + "\\dwis\\my group"), root + "/DWIs/My Group");
}

TEST_F(MixedCaseFolder, FileAccessGoesThroughTheTranslation) {
  EXPECT_TRUE(FileExists("TEXTURES\\logo dots.png"));
  // A folder counts as existing too, not only a file.
  EXPECT_TRUE(FileExists("dwis\\my group"));
  EXPECT_FALSE(FileExists("Textures\\Logo Dots.jpg"));
  // The eleven characters of "#TITLE:One;", which proves that the real file was reached and
  // measured.
  EXPECT_EQ(FileSizeInBytes("dwis\\my group\\song one\\SONG.dwi"), 11u);
  EXPECT_EQ(RealPath("textures\\logo dots.png"), "Textures/Logo Dots.PNG");
  // Matches neither name exactly, so File.txt is opened, the first in listing order, and its text
  // is "upper".
  FILE* file = OpenGameFile("exact\\FILE.txt", "rb");
  ASSERT_NE(file, nullptr);
  // Zero-filled and longer than the five bytes read, so the text is terminated for the comparison
  // below.
  char text[8] = {};
  EXPECT_EQ(fread(text, 1, 5, file), 5u);
  fclose(file);
  EXPECT_STREQ(text, "upper");
}

// The names starting with a prefix in any letter case, as ReadDirectory lists them, with and
// without the cache.
TEST_F(MixedCaseFolder, ReadDirectoryStartingWithTakesTheRunOfThePrefix) {
  // Four names carry the prefix in different letter cases. "son.mp3" is one letter short of it,
  // and "a.png" and "tune.ogg" sort before and after the run.
  for (const char* sName : {"song.ogg", "Song.png", "SONG extra.txt", "songs.dwi", "son.mp3", "tune.ogg", "a.png"})
    m_Folder.Write(std::string("Group/") + sName, "x");
  const auto names = [] {
    std::vector<std::string> found;
    for (const DirectoryEntry& entry : ReadDirectoryStartingWith("Group", "sONg")) found.push_back(entry.name);
    return found;
  };
  // Filtered from the full listing instead of written out, so the order is compared with that of
  // ReadDirectory as well.
  std::vector<std::string> expected;
  for (const DirectoryEntry& entry : ReadDirectory("Group"))
    if (CompareNoCase(entry.name.substr(0, 4), "song") == 0) expected.push_back(entry.name);
  // Keeps the comparison from passing on two empty lists.
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(names(), expected);
  // From here to the end of the test the listings go through the cache; the results must be the
  // same as without it.
  ScopedDirectoryCache cache;
  EXPECT_EQ(names(), expected);
  EXPECT_TRUE(ReadDirectoryStartingWith("Group", "zz").empty());
}

TEST(MatchWildcard, StarAndQuestionMarkOnlyIgnoringCase) {
  const struct {
    const char* pattern;
    const char* name;
    // The extension mask ".*" also fits a name without any dot, so "*.*" takes "README" and
    // "banner.*" takes "banner", but not "bannerx". A question mark stands for exactly one
    // character, never for none. Brackets are plain characters, so "[ab]*" does not mean a or b.
    // Without a star, the pattern must cover the whole name.
    bool bMatches;
  } cases[] = {
      {"*.*", "a.b", true},
      {"*.*", "README", true},
      {"*.*", ".hidden", true},
      {"*", "anything at all", true},
      {"*.dwi", "SONG.DWI", true},
      {"*.DWI", "song.dwi", true},
      {"*.dwi", "song.dwi.bak", false},
      {"*.dwi", "songdwi", false},
      {"*.bms", "a.bme", false},
      {"song*", "Song One", true},
      {"*one", "Song One", true},
      {"a*b*c", "aXXbYc", true},
      {"a*b*c", "aXXbY", false},
      {"?.png", "a.png", true},
      {"?.png", "ab.png", false},
      {"?.png", ".png", false},
      {"???", "abc", true},
      {"???", "ab", false},
      {"[a].txt", "[a].txt", true},
      {"[a].txt", "a.txt", false},
      {"[ab]*", "b.txt", false},
      {"banner.*", "banner", true},
      {"banner.*", "Banner.PNG", true},
      {"banner.*", "bannerx", false},
      {"exact", "exact", true},
      {"exact", "exactly", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchWildcard(c.pattern, c.name), c.bMatches) << c.pattern << " vs " << c.name;
}

class ListingFolder : public testing::Test {
 protected:
  // Upper and lower case are mixed so that plain byte order would give another list, and Linked is
  // a symbolic link to a folder, to see how links are classed.
  ListingFolder() {
    for (const char* name :
         {"Group/b.dwi", "Group/A.DWI", "Group/c.txt", "Group/noext", "Group/Sub/x.bms", "Group/alpha/y.bms"})
      m_Folder.Write(name, "x");
    std::filesystem::create_directory_symlink(m_Folder.Path() / "Group" / "Sub", m_Folder.Path() / "Group" / "Linked");
  }

  // ListDirectory adds to the list it is given, so each call starts with an empty one.
  std::vector<std::string> List(const std::string& mask, bool bOnlyDirs) {
    std::vector<std::string> names;
    ListDirectory(mask, names, bOnlyDirs);
    return names;
  }

  TempFolder m_Folder;
  ScopedCurrentDirectory m_Here{m_Folder.Path()};
};

TEST_F(ListingFolder, NamesInCaseInsensitiveAlphabeticalOrder) {
  using Names = std::vector<std::string>;
  // By byte value "Linked" and "Sub" would come before "alpha". Folders stand among the files, and
  // "noext" is listed although it has no dot.
  EXPECT_EQ(List("Group\\*.*", false), (Names{"A.DWI", "alpha", "b.dwi", "c.txt", "Linked", "noext", "Sub"}));
  EXPECT_EQ(List("group\\*.dwi", false), (Names{"A.DWI", "b.dwi"}));
  // With bOnlyDirs the files drop out, while the link to a folder stays.
  EXPECT_EQ(List("GROUP\\*", true), (Names{"alpha", "Linked", "Sub"}));
  // The folder part of the mask ignores case as well, and the names come back without it.
  EXPECT_EQ(List("Group\\sub\\*.BMS", false), (Names{"x.bms"}));
  // A mask without a folder part lists the current directory.
  EXPECT_EQ(List("*.*", true), (Names{"Group"}));
}

TEST_F(ListingFolder, NoMatchLeavesTheListUnchanged) {
  std::vector<std::string> names = {"kept"};
  // Three ways to find nothing: no name fits, the folder does not exist, and the path names a file
  // where a folder is needed. Each leaves the entry already in the list alone.
  ListDirectory("Group\\*.zip", names, false);
  ListDirectory("Missing\\*.*", names, false);
  ListDirectory("Group\\c.txt\\*.*", names, false);
  EXPECT_EQ(names, std::vector<std::string>{"kept"});
  // A match is added behind what the list already holds; it does not replace it.
  ListDirectory("Group\\c.*", names, false);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "c.txt"}));
}

TEST_F(ListingFolder, ReadDirectoryLeavesOutDotEntriesAndMarksDirectories) {
  const std::vector<DirectoryEntry> entries = ReadDirectory("Group");
  std::vector<std::string> names, directories;
  for (const DirectoryEntry& entry : entries) {
    names.push_back(entry.name);
    // Linked is counted as a directory because the link is followed to its target.
    if (entry.bIsDirectory) directories.push_back(entry.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A.DWI", "alpha", "b.dwi", "c.txt", "Linked", "noext", "Sub"}));
  EXPECT_EQ(directories, (std::vector<std::string>{"alpha", "Linked", "Sub"}));
  // A missing folder gives an empty list, so a caller cannot tell it from an empty folder by the
  // result.
  EXPECT_TRUE(ReadDirectory("Missing").empty());
}

// Nothing that reads opens a fifo or a device: each reading call comes back refused (ENXIO)
// instead of waiting for a writer that never comes, by the path as written and translated.
TEST(FilesThatAreNoFiles, EveryReadRefusesAFifoOrADeviceWithoutWaiting) {
  TempFolder folder;
  ScopedCurrentDirectory here(folder.Path());
  const ScopedFifos fifo({folder.Path() / "Songs" / "pipe.txt"});
  // Each entry returns true when its call refused the path. OpenGameFile and ReadWholeFile must
  // also leave ENXIO in errno; the line readers are asked only for their result, and the size
  // function answers with 0xFFFFFFFF.
  const struct {
    const char* name;
    std::function<bool(const std::string&)> refuses;
  } reads[] = {
      {"OpenGameFile",
       [](const std::string& path) {
         FILE* file = OpenGameFile(path, "rb");
         // Closes a file that was opened against expectation, so a failing check leaks no handle.
         if (file != nullptr) fclose(file);
         return file == nullptr && errno == ENXIO;
       }},
      {"FileSizeInBytes", [](const std::string& path) { return FileSizeInBytes(path) == 0xFFFFFFFFu; }},
      {"ReadWholeFile",
       [](const std::string& path) {
         std::string text;
         return !ReadWholeFile(path, text) && errno == ENXIO;
       }},
      {"ReadJoinedTextLines",
       [](const std::string& path) {
         std::string text;
         return !ReadJoinedTextLines(path, text);
       }},
      {"ReadTextLines",
       [](const std::string& path) {
         std::vector<std::string> lines;
         return !ReadTextLines(path, lines);
       }},
  };
  for (const auto& read : reads) {
    // The fifo as it is spelled on disk, the fifo by a name that needs translating, and a device.
    for (const char* path : {"Songs/pipe.txt", "songs\\PIPE.TXT", "/dev/null"}) {
      // Starts as false, so the check passes only when the call came back and reported a refusal.
      bool bRefused = false;
      fifo.Run([&] { bRefused = read.refuses(path); });
      EXPECT_TRUE(bRefused) << read.name << " " << path;
    }
  }
  EXPECT_EQ(DescribeFileError(ENXIO), "it is not a regular file");
}

TEST(FilesThatAreNoFiles, ListingsTellRegularFilesFromTheRest) {
  TempFolder folder;
  folder.Write("Pack/file.txt", "x");
  folder.Write("Pack/Sub/inner.txt", "x");
  const ScopedFifos fifo({folder.Path() / "Pack" / "pipe.png"});
  // One link leads to a file and counts as a file; the other leads nowhere and, like the fifo, is
  // neither file nor folder.
  std::filesystem::create_symlink(folder.Path() / "Pack" / "file.txt", folder.Path() / "Pack" / "link.txt");
  std::filesystem::create_symlink(folder.Path() / "nowhere", folder.Path() / "Pack" / "dead.png");
  std::vector<std::string> files, folders;
  // The listing does not go down into Sub, so inner.txt must not appear.
  for (const DirectoryEntry& entry : ReadDirectory((folder.Path() / "Pack").string())) {
    if (entry.bIsFile) files.push_back(entry.name);
    if (entry.bIsDirectory) folders.push_back(entry.name);
  }
  EXPECT_EQ(files, (std::vector<std::string>{"file.txt", "link.txt"}));
  EXPECT_EQ(folders, std::vector<std::string>{"Sub"});
}

// What one reading may cost: the whole file up to a limit, a line up to the length asked for.
TEST(BoundedReading, AFileOverTheLimitAndTheRestOfALongLineAreNotHeld) {
  TempFolder folder;
  const std::string path = folder.Write("ten.txt", "0123456789").string();
  std::string text;
  // The limit is inclusive: ten bytes are refused at 9 and read at 10. The refusal sets EFBIG and
  // leaves no partial text behind.
  EXPECT_FALSE(ReadWholeFile(path, text, 9));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(ReadWholeFile(path, text, 10));
  EXPECT_EQ(text, "0123456789");

  const std::string lines = folder.Write("lines.txt", std::string(5000, 'x') + "\r\nshort\r\n" + "abc\r\n").string();
  TextLineReader reader;
  ASSERT_TRUE(reader.Open(lines));
  std::string line;
  // A limit of 3 returns up to four characters, so a caller knows a line is too long when its size
  // exceeds the limit. The rest of the 5000 is passed over, and the next call begins at "short".
  ASSERT_TRUE(reader.ReadLine(line, 3));
  EXPECT_EQ(line, "xxxx");  // one more than asked for: too long
  ASSERT_TRUE(reader.ReadLine(line, 3));
  EXPECT_EQ(line, "shor");
  ASSERT_TRUE(reader.ReadLine(line, 3));
  EXPECT_EQ(line, "abc");  // its "\r\n" taken off
  // The line end after "abc" closes the last line and does not start an empty one.
  EXPECT_FALSE(reader.ReadLine(line, 3));
}

// A header is looked at in the file's head in memory, and in the file itself only when what is
// looked for lies further in.
TEST(BoundedReading, AHeadIsReadOnceAndTheFileOnlyWhenItIsLonger) {
  TempFolder folder;
  const std::string path = folder.Write("head.bin", "0123456789Z").string();
  int iCalls = 0;
  // Counts its calls and looks for the Z at offset 10, the eleventh byte, so a head shorter than
  // eleven bytes cannot satisfy it.
  const auto findZ = [&iCalls](FILE* pFile) {
    ++iCalls;
    return fseek(pFile, 10, SEEK_SET) == 0 && getc(pFile) == 'Z';
  };
  const struct {
    size_t headBytes;
    int iCalls;
  } cases[] = {{64, 1}, {11, 1}, {4, 2}};
  for (const auto& c : cases) {
    iCalls = 0;
    EXPECT_TRUE(ReadFromFileHead(path, c.headBytes, findZ)) << c.headBytes;
    EXPECT_EQ(iCalls, c.iCalls) << c.headBytes;
  }
  const std::string shortPath = folder.Write("short.bin", "0123").string();
  iCalls = 0;
  // The four-byte file fits in the head, so a second look could find nothing new and the first
  // failure stands.
  EXPECT_FALSE(ReadFromFileHead(shortPath, 64, findZ));  // the whole file was the head
  EXPECT_EQ(iCalls, 1);
  const ScopedFifos fifo({folder.Path() / "pipe.png"});
  // Starts as true, so the false checked below must come from the call itself.
  bool bRead = true;
  fifo.Run([&] { bRead = ReadFromFileHead((folder.Path() / "pipe.png").string(), 64, findZ); });
  EXPECT_FALSE(bRead);
}

}  // namespace
