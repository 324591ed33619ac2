// Where an installed and a portable game keep their files: the XDG base folders (only absolute
// values count), the installation found from the executable, the portable marks, and a
// configuration folder that cannot be written.
#include "platform/UserFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A fake environment: the variables in the table, everything else unset.
EnvironmentReader Environment(const std::map<std::string, std::string>& variables) {
  // The map is captured by copy, so the reader stays valid after a temporary table passed in is
  // gone. The returned text points into that copy and lives as long as the reader. An unset
  // variable gives null, a variable set to nothing gives an empty string, and the tests need both.
  return [variables](const char* sName) -> const char* {
    const auto found = variables.find(sName);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

TEST(XdgBaseFolder, OnlyAnAbsoluteValueCountsElseTheFallbackUnderHome) {
  // An empty or relative XDG_CONFIG_HOME is treated like an unset one. The fallback needs an
  // absolute HOME: without one the result is the empty string, as with HOME=pat, while an absolute
  // XDG value does without HOME.
  const struct {
    const char* label;
    std::map<std::string, std::string> env;
    const char* expected;
  } cases[] = {
      {"unset", {{"HOME", "/home/pat"}}, "/home/pat/.config"},
      {"empty", {{"HOME", "/home/pat"}, {"XDG_CONFIG_HOME", ""}}, "/home/pat/.config"},
      {"relative", {{"HOME", "/home/pat"}, {"XDG_CONFIG_HOME", "conf"}}, "/home/pat/.config"},
      {"dot relative", {{"HOME", "/home/pat"}, {"XDG_CONFIG_HOME", "./conf"}}, "/home/pat/.config"},
      {"absolute", {{"HOME", "/home/pat"}, {"XDG_CONFIG_HOME", "/srv/conf"}}, "/srv/conf"},
      {"absolute without home", {{"XDG_CONFIG_HOME", "/srv/conf"}}, "/srv/conf"},
      {"no home", {}, ""},
      {"relative home", {{"HOME", "pat"}}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(XdgBaseFolder(Environment(c.env), "XDG_CONFIG_HOME", ".config"), c.expected) << c.label;
}

// A prefix as cmake --install leaves it: bin/kobaltrix and share/kobaltrix.
class InstalledPrefix : public testing::Test {
 protected:
  // Empty files are enough, because the program is not run here: the tests look at where files
  // lie, not at what they hold.
  InstalledPrefix() {
    m_Prefix.Write("bin/kobaltrix", "");
    m_Prefix.Write("share/kobaltrix/Textures/x.png", "");
  }
  std::string Exe() const { return (m_Prefix.Path() / "bin" / "kobaltrix").string(); }

  TempFolder m_Prefix;
};

TEST_F(InstalledPrefix, ReadsItsDataFromTheShareFolderAndKeepsTheRestInTheHome) {
  // The relative XDG_DATA_HOME must be passed over, so the user data lands in
  // /home/pat/.local/share with the program's folder name added.
  const UserFolders folders =
      ResolveUserFolders(Exe(), Environment({{"HOME", "/home/pat"}, {"XDG_DATA_HOME", "relative/data"}}));
  EXPECT_FALSE(folders.bPortable);
  EXPECT_EQ(folders.sDataFolder, (m_Prefix.Path() / "share" / "kobaltrix").string());
  EXPECT_EQ(folders.sConfigFolder, "/home/pat/.config/kobaltrix");
  EXPECT_EQ(folders.sUserDataFolder, "/home/pat/.local/share/kobaltrix");

  // With absolute values each of the two folders follows its own variable, and HOME no longer
  // shows in either.
  const UserFolders xdg = ResolveUserFolders(
      Exe(), Environment({{"HOME", "/home/pat"}, {"XDG_CONFIG_HOME", "/c"}, {"XDG_DATA_HOME", "/d"}}));
  EXPECT_EQ(xdg.sConfigFolder, "/c/kobaltrix");
  EXPECT_EQ(xdg.sUserDataFolder, "/d/kobaltrix");
}

TEST_F(InstalledPrefix, AMarkBesideTheExecutableMakesItPortable) {
  // The share folder of the fixture is still there, so this also shows that a mark wins over an
  // installation. The marks are tried one at a time, and each is removed at the end of its round
  // so that the second has to work alone.
  for (const char* sMark : {"Kobaltrix.ini", "portable.txt"}) {
    const fs::path mark = m_Prefix.Write(std::string("bin/") + sMark, "");
    const UserFolders folders = ResolveUserFolders(Exe(), Environment({{"HOME", "/home/pat"}}));
    EXPECT_TRUE(folders.bPortable) << sMark;
    EXPECT_EQ(folders.sDataFolder, (m_Prefix.Path() / "bin").string()) << sMark;
    // A portable game has no separate folders. An empty configuration folder makes ConfigFilePath
    // return the bare file name.
    EXPECT_EQ(folders.sConfigFolder, "") << sMark;
    EXPECT_EQ(folders.sUserDataFolder, "") << sMark;
    fs::remove(mark);
  }
}

TEST(ProgramFolder, WithoutAnInstallationBesideItIsPortable) {
  TempFolder folder;
  folder.Write("game/kobaltrix", "");
  folder.Write("game/Textures/x.png", "");
  folder.Write("bin/kobaltrix", "");  // a bin folder, but no share/kobaltrix beside it
  // Two layouts must both count as portable: a plain game folder with its data beside the program,
  // and a folder that is merely called bin. In both the data folder is the one that holds the
  // executable.
  for (const char* sExe : {"game/kobaltrix", "bin/kobaltrix"}) {
    const std::string exe = (folder.Path() / sExe).string();
    const UserFolders folders = ResolveUserFolders(exe, Environment({{"HOME", "/home/pat"}}));
    EXPECT_TRUE(folders.bPortable) << sExe;
    EXPECT_EQ(folders.sDataFolder, fs::path(exe).parent_path().string()) << sExe;
  }
}

TEST(PrepareWritableFolder, MakesTheFolderOrNamesItInTheReason) {
  TempFolder folder;
  // Neither a nor a/b exists yet, so the missing parents have to be made as well.
  const fs::path made = folder.Path() / "a" / "b" / "kobaltrix";
  EXPECT_EQ(PrepareWritableFolder(made.string()), "");
  EXPECT_TRUE(fs::is_directory(made));
  EXPECT_EQ(PrepareWritableFolder(made.string()), "");  // again: it is there

  // Below a plain file no folder can be made, not even by root.
  folder.Write("file", "x");
  // The parent is a regular file, so making the folder fails for every user. The reason must
  // contain the full path, since an empty reason means success.
  const std::string blocked = (folder.Path() / "file" / "kobaltrix").string();
  const std::string reason = PrepareWritableFolder(blocked);
  EXPECT_NE(reason.find(blocked), std::string::npos) << reason;

  if (geteuid() != 0) {  // root writes into read-only folders anyway
    const fs::path locked = folder.Path() / "locked";
    fs::create_directory(locked);
    // Here the folder exists already but its owner may not write, so a check for existence alone
    // would wrongly return the empty string.
    chmod(locked.c_str(), 0500);
    const std::string why = PrepareWritableFolder(locked.string());
    EXPECT_NE(why.find(locked.string()), std::string::npos) << why;
    chmod(locked.c_str(), 0700);
  }
}

TEST(ConfigFilePath, PortableBesideTheProgramInstalledInTheFolderUnusableNowhere) {
  // SetConfigFolder sets state that outlasts the call and that ConfigFilePath reads. The three
  // outcomes are the bare name for no folder, the joined path for a usable folder, and an empty
  // path for an unusable one.
  SetConfigFolder("", true);
  EXPECT_EQ(ConfigFilePath("Kobaltrix.ini"), "Kobaltrix.ini");
  SetConfigFolder("/home/pat/.config/kobaltrix", true);
  EXPECT_EQ(ConfigFilePath("Kobaltrix.ini"), "/home/pat/.config/kobaltrix/Kobaltrix.ini");
  SetConfigFolder("/home/pat/.config/kobaltrix", false);
  EXPECT_EQ(ConfigFilePath("Kobaltrix.ini"), "");
  // Puts back the portable setting, so that a later test in the same process does not get an empty
  // path for its files.
  SetConfigFolder("", true);
}

}  // namespace
