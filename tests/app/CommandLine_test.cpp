// The command line: the options, and every mistake reported as one line naming it.
#include "app/CommandLine.h"

#include <gtest/gtest.h>


#include "platform/SettingRegistry.h"
#include "platform/UserFolders.h"

namespace {

using Action = CommandLine::Action;

// Options are read left to right. The later of --fullscreen and --windowed wins, and --songs takes
// the next argument whatever it looks like: in the fifth case the last --windowed becomes a third
// folder, so fullscreen stays unset.
TEST(CommandLine, Options) {
  const struct {
    std::vector<std::string> args;
    Action action;
    // Empty means neither option was given, which must stay distinct from an explicit false: an
    // empty optional does not equal one holding false.
    std::optional<bool> fullscreen;
    std::vector<std::string> songs;
  } cases[] = {
      {{}, Action::Run, std::nullopt, {}},
      {{"--windowed"}, Action::Run, false, {}},
      {{"--fullscreen"}, Action::Run, true, {}},
      {{"--fullscreen", "--windowed"}, Action::Run, false, {}},
      {{"--songs", "a", "--songs=b c", "--songs", "--windowed"}, Action::Run, std::nullopt, {"a", "b c", "--windowed"}},
      {{"--version"}, Action::Version, std::nullopt, {}},
      {{"--help"}, Action::Help, std::nullopt, {}},
      {{"--version", "-h"}, Action::Help, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    // front() on an empty vector is undefined, so the case without arguments gets its own label.
    // Cases that begin with the same option share a label.
    const std::string label = c.args.empty() ? "(none)" : c.args.front();
    EXPECT_EQ(line.action, c.action) << label;
    EXPECT_EQ(line.fullscreen, c.fullscreen) << label;
    EXPECT_EQ(line.songFolders, c.songs) << label;
  }
}

// The message must name the argument at fault, not the first one: "--windowed -x" blames -x. A
// missing folder reads the same whether --songs comes last or ends in a bare equals sign.
TEST(CommandLine, MistakesNameWhatIsWrong) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--windowed", "-x"}, "unknown option '-x'"},
      {{"--songs"}, "option '--songs' needs a folder"},
      {{"--songs="}, "option '--songs' needs a folder"},
      {{"songs"}, "unexpected argument 'songs'"},
      {{"--help", "--nope"}, "unknown option '--nope'"},  // a mistake wins over --help
  };
  for (const auto& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, Action::Error) << c.error;
    EXPECT_EQ(line.sError, c.error);
  }
}

TEST(CommandLine, HelpNamesEveryOptionAndTheFolders) {
  UserFolders installed;
  // Set explicitly here; the portable block below leaves the flag at its default and still expects
  // the portable wording.
  installed.bPortable = false;
  installed.sDataFolder = "/opt/k/share/kobaltrix";
  installed.sConfigFolder = "/home/pat/.config/kobaltrix";
  installed.sUserDataFolder = "/home/pat/.local/share/kobaltrix";
  const std::string text = HelpText(installed);
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the text begins with the usage line.
  EXPECT_EQ(text.rfind(UsageLine(), 0), 0u);
  for (const char* sPart :
       {"--help", "--version", "--windowed", "--fullscreen", "--songs DIR", "/opt/k/share/kobaltrix",
        "/home/pat/.config/kobaltrix", "/home/pat/.local/share/kobaltrix"})
    EXPECT_NE(text.find(sPart), std::string::npos) << sPart;

  UserFolders portable;
  portable.sDataFolder = "/games/kobaltrix";
  EXPECT_NE(HelpText(portable).find("portable copy"), std::string::npos);
  EXPECT_NE(HelpText(portable).find("/games/kobaltrix"), std::string::npos);
}

TEST(CommandLine, VersionNamesTheVersionAndTheLicence) {
  const std::string text = VersionText();
  // The newline in the expected prefix makes the version end the first line, so nothing may follow
  // it there.
  EXPECT_EQ(text.rfind(std::string("kobaltrix ") + KOBALTRIX_VERSION + "\n", 0), 0u) << text;
  for (const char* sPart : {"GNU GPL version 3 or later", "NO WARRANTY"})
    EXPECT_NE(text.find(sPart), std::string::npos) << sPart;
}

// --help lists the settings from the registry, each with its section, key, range and default.
TEST(HelpText, ListsEverySettingOfTheRegistry) {
  const std::string text = HelpText(UserFolders{});
  // With an empty registry the loop below would check nothing and still pass.
  ASSERT_FALSE(RegisteredSettings().empty());
  for (const SettingDecl* pSetting : RegisteredSettings()) {
    const SettingSpec& spec = pSetting->Spec();
    const std::string sLineStart =
        std::string("  [") + spec.section + "] " + spec.key + "=" + pSetting->Format(spec.iMin) + "..";
    const size_t at = text.find(sLineStart);
    // This must stop the test, because substr throws when it starts at npos.
    ASSERT_NE(at, std::string::npos) << spec.key;
    // On a last line without a newline the count is still huge, and substr cuts it at the end of
    // the text.
    const std::string sLine = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(sLine.find(spec.help), std::string::npos) << sLine;
    // The closing bracket keeps a default of 1 from matching "(default 10)".
    EXPECT_NE(sLine.find("(default " + pSetting->Format(spec.iDefault) + ")"), std::string::npos) << sLine;
  }
  // A setting with decimals shows its range in its own unit, not in tenths.
  EXPECT_NE(text.find("AudioOffsetMs=-1000..1000 "), std::string::npos) << text;
  // These keys are spelled out because the loop above cannot notice a setting that has dropped out
  // of the registry. The bracket and equals sign make the whole key match, not a part of a longer
  // one.
  for (const char* key : {"IsFullscreen", "Shadows", "IgnoreJoyDirs", "ShowFPS", "RandomVis", "AudioOffsetMs"})
    EXPECT_NE(text.find(std::string("] ") + key + "="), std::string::npos) << key;
}

// Where a newer version comes from: the package manager only for a game installed where
// packages go; a copy built from its source, portable or installed by hand, from a newer source.
TEST(CommandLine, UpdateNoticeNamesTheVersionAndWhereUpdatesComeFrom) {
  // The first and last rows share a folder and differ only in the flag, so the flag outranks the
  // path.
  const struct {
    bool bPortable;
    const char* dataFolder;
    const char* where;
  } cases[] = {
      {false, "/usr/share/kobaltrix", "package manager"},
      {false, "/usr/local/share/kobaltrix", "newer source"},
      {false, "/home/pat/.local/share/kobaltrix", "newer source"},
      {true, "/home/pat/kobaltrix/build/game", "newer source"},
      {true, "/usr/share/kobaltrix", "newer source"},  // marked portable: not the package's copy
  };
  const std::string version = KOBALTRIX_VERSION;
  for (const auto& c : cases) {
    UserFolders folders;
    folders.bPortable = c.bPortable;
    folders.sDataFolder = c.dataFolder;
    const std::string text = UpdateNotice(folders);
    EXPECT_NE(text.find("Kobaltrix " + version), std::string::npos) << text;
    EXPECT_NE(text.find(c.where), std::string::npos) << c.dataFolder << ": " << text;
    // The notice names a source of updates in words and must contain no web address; this also
    // catches https.
    EXPECT_EQ(text.find("http"), std::string::npos) << text;
  }
}

}  // namespace
