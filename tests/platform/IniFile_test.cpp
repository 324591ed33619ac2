#include "platform/IniFile.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "support/TestSupport.h"

// Every umask call of this test program goes through here, counted, to the C library's.
namespace {
int g_iUmaskCalls = 0;
}  // namespace
// Having the C library's name and linkage, this definition is found first when the program's calls
// are linked. The signature, noexcept included, has to agree with the system header's declaration.
extern "C" mode_t umask(mode_t mask) noexcept {
  // RTLD_NEXT finds the next definition after this one, the C library's; calling umask by name
  // here would recurse without end. The static keeps the address after the first call.
  static const auto real = reinterpret_cast<mode_t (*)(mode_t)>(dlsym(RTLD_NEXT, "umask"));
  ++g_iUmaskCalls;
  return real(mask);
}

namespace {

// A file that can't be opened gives an empty string, the same as an empty file.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The directory iterator gives names in no particular order, so they are sorted to be comparable
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

IniFile ReadFrom(const TempFolder& folder, const std::string& content) {
  IniFile ini;
  ini.SetFilePath(folder.Write("test.ini", content).string());
  // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_TRUE(ini.ReadIniFile());
  return ini;
}

struct Lookup {
  std::string section;
  std::string key;
  // A missing entry needs its own mark because an empty string is also a possible value.
  std::optional<std::string> value;  // nullopt: the entry must be missing
};

struct ReadCase {
  const char* name;
  std::string content;
  std::vector<Lookup> lookups;
};

const std::string kLongValue(2998, 'x');     // with "B=" a 3000-character line
const std::string kLongestValue(2045, 'y');  // with "B=" exactly 2047 characters

// This table copies the two long strings above, and globals of one file are initialised in order,
// so it has to stay below them. The line of 3000 characters ends the reading without making it
// fail: A=1 from before it is kept, while B, C and section T are not there. Spaces are never
// trimmed in these cases, so "Key = 1" gives the key "Key " and the value " 1".
const ReadCase kReadCases[] = {
    {"doubled brackets name the section", "[[Input]]\nA=1\n", {{"Input", "A", "1"}}},
    {"spaces around = belong to key and value", "[S]\nKey = 1\n", {{"S", "Key ", " 1"}, {"S", "Key", std::nullopt}}},
    {"a 3000-character line ends the reading",
     "[S]\nA=1\nB=" + kLongValue + "\nC=3\n[T]\nD=4\n",
     {{"S", "A", "1"}, {"S", "B", std::nullopt}, {"S", "C", std::nullopt}, {"T", "D", std::nullopt}}},
    {"a 2047-character line is still read",
     "[S]\nB=" + kLongestValue + "\nC=3\n",
     {{"S", "B", kLongestValue}, {"S", "C", "3"}}},
    {"entries before any section have the empty name",
     "A=1\n[S]\nB=2\n",
     {{"", "A", "1"}, {"S", "B", "2"}, {"S", "A", std::nullopt}}},
    {"the last repeated key wins", "[S]\nA=1\nA=2\n", {{"S", "A", "2"}}},
    {"a section named again adds to it",
     "[S]\nA=1\n[T]\nB=2\n[S]\nC=3\n",
     {{"S", "A", "1"}, {"S", "C", "3"}, {"T", "B", "2"}}},
    {"names are case-sensitive", "[S]\nA=1\n", {{"s", "A", std::nullopt}, {"S", "a", std::nullopt}}},
    {"carriage return before line feed is part of the line end",
     "[S]\r\nA=1\r\n\r\nB=2",
     {{"S", "A", "1"}, {"S", "B", "2"}}},
    {"empty lines and lines without = are skipped",
     "[S]\n\nno equals here\nA=1\n",
     {{"S", "A", "1"}, {"S", "no equals here", std::nullopt}}},
    {"the key ends at the first =", "[S]\nA=b=c\n=empty key\n", {{"S", "A", "b=c"}, {"S", "", "empty key"}}},
};

TEST(IniFileRead, EdgeCases) {
  for (const ReadCase& test : kReadCases) {
    SCOPED_TRACE(test.name);
    TempFolder folder;
    IniFile ini = ReadFrom(folder, test.content);
    for (const Lookup& lookup : test.lookups) {
      SCOPED_TRACE("[" + lookup.section + "] " + lookup.key);
      // The table is asked directly because GetValueString returns an empty string for a missing
      // entry and couldn't tell it from an empty value.
      const IniFile::KeyTable* table = ini.FindSection(lookup.section);
      const bool bFound = table != nullptr && table->count(lookup.key) == 1;
      // Checks both directions: an expected entry that is missing fails, and so does an entry that
      // shouldn't be there.
      ASSERT_EQ(bFound, lookup.value.has_value());
      if (bFound) {
        EXPECT_EQ(ini.GetValueString(lookup.section, lookup.key), *lookup.value);
      }
    }
  }
}

// Reading merges into what is held: the file's A replaces the old one, while Kept, which the file
// doesn't mention, survives.
TEST(IniFileRead, AddsToTheSectionsAlreadyHeld) {
  TempFolder folder;
  IniFile ini;
  ini.SetValueString("S", "A", "old", true);
  ini.SetValueString("S", "Kept", "yes", true);
  ini.SetFilePath(folder.Write("test.ini", "[S]\nA=new\n").string());
  ASSERT_TRUE(ini.ReadIniFile());
  EXPECT_EQ(ini.GetValueString("S", "A"), "new");
  EXPECT_EQ(ini.GetValueString("S", "Kept"), "yes");
}

// A missing settings file is an ordinary case, so the caller learns of it from the return value
// alone and the error text stays empty.
TEST(IniFileRead, MissingFileIsFalseWithoutAnError) {
  TempFolder folder;
  IniFile ini;
  ini.SetFilePath((folder.Path() / "absent.ini").string());
  EXPECT_FALSE(ini.ReadIniFile());
  EXPECT_EQ(ini.GetLastError(), "");
}

// A fifo or a device in the file's place is not opened (so never waited on) and says so.
TEST(IniFileRead, AFifoOrADeviceIsNotRead) {
  TempFolder folder;
  const ScopedFifos fifo({folder.Path() / "Kobaltrix.ini"});
  for (const std::string& path : {(folder.Path() / "Kobaltrix.ini").string(), std::string("/dev/null")}) {
    IniFile ini;
    ini.SetFilePath(path);
    bool bRead = true;
    fifo.Run([&] { bRead = ini.ReadIniFile(); });
    EXPECT_FALSE(bRead) << path;
    EXPECT_EQ(ini.GetLastError(), "'" + path + "' is not a regular file.");
  }
  EXPECT_TRUE(fifo.AreStillFifos());
}

// What a reading may hold is bounded: a line is never held beyond the longest one read, and the
// 500,001st section or entry ends the reading like a line too long. Here in a child whose
// memory is limited to 8 MB more than it has: millions of line feeds and a 16 MB line cost it
// nothing.
TEST(IniFileRead, LinesAndEntriesAreBounded) {
  TempFolder folder;
  std::string text = "[S]\nA=1\n" + std::string(size_t{16} << 20, '\n') + "B=2\n" + std::string(size_t{16} << 20, 'x') +
                     "\nC=3\n";
  const std::string path = folder.Write("long.ini", text).string();
  if (!kSanitizerShadowMemory) {
    EXPECT_EXIT(
        {
          LimitAddressSpace(8);
          IniFile ini;
          ini.SetFilePath(path);
          const bool bRead = ini.ReadIniFile();
          std::_Exit(bRead && ini.GetValueString("S", "B") == "2" && ini.FindSection("S")->size() == 2 &&
                             ini.GetNumUnreadableLines() == 1
                         ? 0
                         : 1);
        },
        testing::ExitedWithCode(0), "");
  }

  text = "[S]\n";
  for (int i = 0; i < 500000; ++i) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on "k" + a string.
    text += 'k';
    text += std::to_string(i);
    text += "=v\n";
  }
  IniFile ini;
  ini.SetFilePath(folder.Write("many.ini", text + "no entry\n").string());
  ASSERT_TRUE(ini.ReadIniFile());
  EXPECT_EQ(ini.FindSection("S")->size(), 499999u);  // the section counts too
  EXPECT_EQ(ini.GetValueString("S", "k499998"), "v");
  EXPECT_EQ(ini.FindSection("S")->count("k499999"), 0u);
  EXPECT_EQ(ini.GetNumUnreadableLines(), 1);
}

TEST(IniFileValues, MissingSectionAndMissingKeySetTheirErrors) {
  IniFile ini;
  ini.SetValueString("S", "A", "1", true);
  // The two failures look alike in the returned string and differ only in the error text: one for
  // an unknown section, the other for an unknown name in a known section.
  EXPECT_EQ(ini.GetValueString("T", "A"), "");
  EXPECT_EQ(ini.GetLastError(), "Unable to locate specified key.");
  EXPECT_EQ(ini.GetValueString("S", "B"), "");
  EXPECT_EQ(ini.GetLastError(), "Unable to locate specified value.");
}

// Conversion stops at the first character that doesn't fit, so "12abc" gives 12 and "0.5x" gives 0
// as an integer but 0.5 as a float. Text with no leading number gives 0, as a missing entry does.
TEST(IniFileValues, NumbersReadTheLeadingPart) {
  IniFile ini;
  const struct {
    const char* value;
    int integer;
    float number;
  } cases[] = {{"12abc", 12, 12.0f}, {"  -7", -7, -7.0f}, {"abc", 0, 0.0f},
               {"0.5x", 0, 0.5f},    {"", 0, 0.0f},       {"3.25", 3, 3.25f}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.value);
    ini.SetValueString("S", "K", test.value, true);
    EXPECT_EQ(ini.GetValueInt("S", "K"), test.integer);
    // Exact comparison works because values such as 0.5 and 3.25 have an exact binary form.
    EXPECT_EQ(ini.GetValueFloat("S", "K"), test.number);
  }
  EXPECT_EQ(ini.GetValueInt("S", "Missing"), 0);
  EXPECT_EQ(ini.GetValueFloat("Missing", "K"), 0.0f);
}

// A refused set leaves nothing behind, neither an empty section nor an empty key. Once the entry
// exists, the flag no longer matters and the value is replaced.
TEST(IniFileValues, SetWithoutCreateChangesOnlyExistingEntries) {
  IniFile ini;
  EXPECT_FALSE(ini.SetValueString("S", "A", "1", false));
  EXPECT_EQ(ini.FindSection("S"), nullptr);
  EXPECT_TRUE(ini.SetValueString("S", "A", "1", true));
  EXPECT_FALSE(ini.SetValueString("S", "B", "2", false));
  EXPECT_EQ(ini.FindSection("S")->count("B"), 0u);
  EXPECT_TRUE(ini.SetValueString("S", "A", "3", false));
  EXPECT_EQ(ini.GetValueString("S", "A"), "3");
}

TEST(IniFileWrite, WrittenFormKeepsSectionCreationOrder) {
  TempFolder folder;
  IniFile ini;
  ini.SetFilePath((folder.Path() / "out.ini").string());
  ini.SetValueString("Zeta", "k", "v", true);
  ini.SetValueString("Alpha", "x", " 1", true);
  ini.SetValueString("Zeta", "j", "w", true);
  ini.WriteIniFile();
  // Sections keep the order in which they were first made, so Zeta stays ahead of Alpha, but keys
  // within one are sorted: j comes before k although it was set later. A blank line follows each
  // section, the last one too.
  EXPECT_EQ(ReadWhole(folder.Path() / "out.ini"), "[Zeta]\nj=w\nk=v\n\n[Alpha]\nx= 1\n\n");
}

TEST(IniFileWrite, WriteAndReadBackGivesTheSameSections) {
  TempFolder folder;
  const std::string path = (folder.Path() / "out.ini").string();
  IniFile written;
  written.SetFilePath(path);
  // These entries are the ones a round trip could easily lose: an empty section name, spaces
  // beside the equals sign and an equals sign inside the value.
  written.SetValueString("", "Before", "any section", true);
  written.SetValueString("Input", "Key ", " 1", true);
  written.SetValueString("Input", "Other", "a=b", true);
  written.SetValueString("GameOptions", "Shadows", "1", true);
  written.WriteIniFile();

  IniFile read;
  read.SetFilePath(path);
  ASSERT_TRUE(read.ReadIniFile());
  for (const char* section : {"", "Input", "GameOptions"}) {
    SCOPED_TRACE(section);
    // The tables are dereferenced next, so a missing section has to end the test here.
    ASSERT_NE(read.FindSection(section), nullptr);
    EXPECT_EQ(*read.FindSection(section), *written.FindSection(section));
  }
}

TEST(IniFileWrite, ReplacesTheExistingFileUnderItsOwnLetterCase) {
  TempFolder folder;
  folder.Write("kobaltrix.INI", "[Old]\nA=1\n");
  // The settings path below is relative, so the temporary folder has to be the current one for the
  // lookup to find the file.
  ScopedCurrentDirectory inFolder(folder.Path());
  IniFile ini;
  ini.SetFilePath("Kobaltrix.ini");
  ini.SetValueString("New", "B", "2", true);
  ini.WriteIniFile();
  // One name in the folder shows that no second file was made beside the old spelling. Old is gone
  // from the contents because this IniFile never read the file, and a save writes only what it
  // holds.
  EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"kobaltrix.INI"});
  EXPECT_EQ(ReadWhole(folder.Path() / "kobaltrix.INI"), "[New]\nB=2\n\n");
}

// Makes every write past a few bytes fail (EFBIG), as a full disk would.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_Previous);
    // By default this signal ends the process. It has to be ignored before the limit is lowered,
    // so that a write that is too long returns an error instead.
    m_PreviousSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_Previous;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    // The limit goes back first, while the signal is still ignored, the reverse of the
    // constructor's order.
    setrlimit(RLIMIT_FSIZE, &m_Previous);
    signal(SIGXFSZ, m_PreviousSignal);
  }

 private:
  rlimit m_Previous{};
  void (*m_PreviousSignal)(int) = nullptr;
};

TEST(IniFileWrite, FailedWriteLeavesTheOldFileIntact) {
  TempFolder folder;
  const std::string old = "[Input]\nP1=mapping\n";
  const auto path = folder.Write("Kobaltrix.ini", old);
  IniFile ini;
  ini.SetFilePath(path.string());
  // 4096 characters can't fit under the limit of 256 bytes set below, so the save is bound to fail
  // partway.
  ini.SetValueString("Input", "Long", std::string(4096, 'z'), true);
  {
    // The limit covers the whole process, so it is kept to this one call and is lifted before the
    // checks and the second save.
    ScopedFileSizeLimit limit(256);
    ini.WriteIniFile();
  }
  EXPECT_EQ(ReadWhole(path), old);
  // The failed save has to clear away its own temporary file as well.
  EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"Kobaltrix.ini"});

  ini.WriteIniFile();  // without the fault the same save goes through
  EXPECT_NE(ReadWhole(path), old);
}

// The saved settings as a save of one [S] A=new entry writes them.
const char kSaved[] = "[S]\nA=new\n\n";

// The existing file isn't read first, so a successful save leaves exactly kSaved, whatever was
// there before.
void SaveNewSettings(const std::string& path) {
  IniFile ini;
  ini.SetFilePath(path);
  ini.SetValueString("S", "A", "new", true);
  ini.WriteIniFile();
}

mode_t ModeOf(const std::filesystem::path& path) {
  // stat follows links, so for a link this gives the mode of the file it leads to. The mask drops
  // the file type and keeps the permission bits, with the set-id and sticky bits.
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Every file of the folder and its subfolders, links included, by relative path.
std::vector<std::string> AllEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  // The iterator doesn't descend into linked directories by default, and a link is listed under
  // its own name.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    names.push_back(std::filesystem::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// "<folder>" at the start of a link's destination stands for the temporary folder, whose path
// isn't known until the test runs.
struct LinkCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
  std::string target;                                      // the file the chain ends at
  bool bTargetExists;
};

// The settings file is a link the player made (into a synchronised folder, say): the save goes
// to the file it leads to, and every link stays as it was.
TEST(IniFileWrite, ALinkIsSavedThroughToTheFileItLeadsTo) {
  const LinkCase cases[] = {
      {"a link beside the file", {{"Kobaltrix.ini", "real.ini"}}, "real.ini", true},
      {"a link into another folder", {{"Kobaltrix.ini", "elsewhere/settings.ini"}}, "elsewhere/settings.ini", true},
      {"an absolute link", {{"Kobaltrix.ini", "<folder>/elsewhere/settings.ini"}}, "elsewhere/settings.ini", true},
      {"a chain of two links",
       {{"Kobaltrix.ini", "elsewhere/middle.ini"}, {"elsewhere/middle.ini", "../last/settings.ini"}},
       "last/settings.ini",
       true},
      {"a link to a file not made yet", {{"Kobaltrix.ini", "elsewhere/settings.ini"}}, "elsewhere/settings.ini", false},
  };
  for (const LinkCase& test : cases) {
    SCOPED_TRACE(test.name);
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "elsewhere");
    std::filesystem::create_directories(folder.Path() / "last");
    if (test.bTargetExists) {
      folder.Write(test.target, "[Old]\nB=1\n");
      // Under the common umask of 022 a newly made file would get 0644, so 0640 shows whether the
      // save carried the old permissions over.
      std::filesystem::permissions(folder.Path() / test.target, std::filesystem::perms(0640));
    }
    // The pair is copied, not referenced, so that its destination can be rewritten; the table
    // itself is const. The marker is 8 characters long, hence substr(8).
    for (auto [link, pointsTo] : test.links) {
      if (pointsTo.rfind("<folder>", 0) == 0) pointsTo = folder.Path().string() + pointsTo.substr(8);
      // A link can be made before its destination exists. A relative destination counts from the
      // link's own folder, so "../last/settings.ini" in elsewhere leads to last/settings.ini.
      std::filesystem::create_symlink(pointsTo, folder.Path() / link);
    }
    const std::vector<std::string> before = AllEntries(folder.Path());

    SaveNewSettings((folder.Path() / "Kobaltrix.ini").string());

    for (const auto& [link, pointsTo] : test.links) {
      ASSERT_TRUE(std::filesystem::is_symlink(folder.Path() / link)) << link;
      // For the absolute link the table holds the marker and not the real path, so only its still
      // being a link is checked.
      if (pointsTo.rfind("<folder>", 0) != 0) {
        EXPECT_EQ(std::filesystem::read_symlink(folder.Path() / link).string(), pointsTo);
      }
    }
    EXPECT_EQ(ReadWhole(folder.Path() / test.target), kSaved);
    // Where the target was missing, the save adds a file and there are no earlier permissions to
    // keep, so neither check applies.
    if (test.bTargetExists) {
      EXPECT_EQ(ModeOf(folder.Path() / test.target), 0640u);
      EXPECT_EQ(AllEntries(folder.Path()), before);  // nothing left beside
    }
  }
}

// A settings file nobody may write is the player's way of keeping it: the save leaves it as it
// is (as writing it in place would fail), for root as well.
TEST(IniFileWrite, AReadOnlyFileIsLeftAsItIs) {
  TempFolder folder;
  const std::string old = "[GameOptions]\nIsFullscreen=1\n";
  const auto path = folder.Write("Kobaltrix.ini", old);
  // Replacing a file by renaming another over it needs write permission on the folder, not on the
  // file, so the mode by itself wouldn't stop such a save.
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  SaveNewSettings(path.string());
  EXPECT_EQ(ReadWhole(path), old);
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"Kobaltrix.ini"});
}

// A save cut short (the game killed, the machine off) leaves its temporary file behind; the
// next save removes every such file of that settings file and nothing else.
TEST(IniFileWrite, TemporaryFilesOfAnInterruptedSaveAreRemovedAtTheNextSave) {
  TempFolder folder;
  const auto path = folder.Write("Kobaltrix.ini", "[Old]\nB=1\n");
  // A leftover is named with a dot, the settings file's name, another dot and six characters.
  for (const char* leftover : {".Kobaltrix.ini.Ab3dE9", ".Kobaltrix.ini.zzzzzz"}) folder.Write(leftover, "[Half");
  // Each of these misses that form in one way: three or seven characters at the end, another
  // file's name, or no leading dot. The list is in byte order because it is compared with the
  // sorted FolderNames.
  const std::vector<std::string> kept = {".Kobaltrix.ini.bak", ".Kobaltrix.ini.toolong", ".other.ini.Ab3dE9",
                                         "Kobaltrix.ini", "Kobaltrix.ini.Ab3dE9"};
  for (const std::string& name : kept)
    if (name != "Kobaltrix.ini") folder.Write(name, "not ours");
  SaveNewSettings(path.string());
  EXPECT_EQ(FolderNames(folder.Path()), kept);
  EXPECT_EQ(ReadWhole(path), kSaved);
}

// The umask belongs to the whole process (a file another thread makes meanwhile would get the
// wrong permissions): a save never changes it, not even for a moment, and a new file still gets
// 0666 less it.
TEST(IniFileWrite, SavingLeavesTheUmaskAloneAndANewFileFollowsIt) {
  TempFolder folder;
  // This call is counted too, so the counter is reset after it, and read again before the umask is
  // put back.
  const mode_t previous = umask(027);
  g_iUmaskCalls = 0;
  SaveNewSettings((folder.Path() / "Kobaltrix.ini").string());
  SaveNewSettings((folder.Path() / "Kobaltrix.ini").string());  // over the file now there
  const int calls = g_iUmaskCalls;
  umask(previous);
  EXPECT_EQ(calls, 0);
  // 0666 without the bits of 027 is 0640. The second save replaced the file, so the result holds
  // for a new file and for one saved over.
  EXPECT_EQ(ModeOf(folder.Path() / "Kobaltrix.ini"), 0640u);
  EXPECT_EQ(ReadWhole(folder.Path() / "Kobaltrix.ini"), kSaved);
}

}  // namespace
