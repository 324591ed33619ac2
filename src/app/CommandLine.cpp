/*
 * Turns the program's arguments into a CommandLine and builds the texts the game shows about
 * itself. Nothing is printed or applied here: parsing only records the choices, and each text is
 * returned as a string for the caller to show. The help text is put together from the usage line,
 * the fixed option list, the registered settings and the folders passed in, so a newly registered
 * setting appears in it without a change here.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstring>

#include "base/Utils.h"
#include "base/Version.h"
#include "platform/SettingRegistry.h"
#include "platform/UserFolders.h"

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // Ends the parse at the first bad argument. Error replaces a Help or Version found earlier,
  // while the mode and folders read so far stay in the returned copy.
  const auto fail = [&line](const std::string& sError) {
    line.action = CommandLine::Action::Error;
    line.sError = sError;
    return line;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::Help;
    } else if (arg == "--version") {
      // Help wins over Version in either order: this check keeps an earlier Help, and a later
      // --help overwrites Version.
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
    } else if (arg == "--windowed") {
      line.fullscreen = false;
    } else if (arg == "--fullscreen") {
      line.fullscreen = true;
    } else if (arg == "--songs") {
      if (i + 1 == args.size()) return fail("option '--songs' needs a folder");
      // Steps i past the folder, so the loop does not read it as an argument of its own. The check
      // above keeps this index inside the list.
      line.songFolders.push_back(args[++i]);
    } else if (arg.rfind("--songs=", 0) == 0) {
      // The prefix "--songs=" is 8 characters long, so size 8 means that no folder follows it;
      // "--songs=/a" gives "/a".
      if (arg.size() == 8) return fail("option '--songs' needs a folder");
      line.songFolders.push_back(arg.substr(8));
    } else if (!arg.empty() && arg[0] == '-') {
      return fail("unknown option '" + arg + "'");
    } else {
      // An empty argument also ends here, since the test before it reads arg[0] only when there is
      // one.
      return fail("unexpected argument '" + arg + "'");
    }
  }
  return line;
}

std::string UsageLine() { return "Usage: kobaltrix [--help] [--version] [--windowed | --fullscreen] [--songs DIR]..."; }

std::string SettingsHelpText() {
  std::string text = "Settings kept in Kobaltrix.ini (the game options screen sets most of them):\n";
  // By section and key: the registry's order is the order the program happened to start them in.
  std::vector<const SettingDecl*> settings = RegisteredSettings();
  // Compares sections first and keys only within the same section. Both comparisons are strict, as
  // std::sort requires, and go by byte value, so capitals come before small letters.
  std::sort(settings.begin(), settings.end(), [](const SettingDecl* a, const SettingDecl* b) {
    return std::strcmp(a->Spec().section, b->Spec().section) < 0 ||
           (std::strcmp(a->Spec().section, b->Spec().section) == 0 && std::strcmp(a->Spec().key, b->Spec().key) < 0);
  });
  for (const SettingDecl* pSetting : settings) {
    const SettingSpec& spec = pSetting->Spec();
    const std::string sEntry = FormatString("[%s] %s=%s..%s", spec.section, spec.key,
                                            pSetting->Format(spec.iMin).c_str(), pSetting->Format(spec.iMax).c_str());
    // The entry is built first so that section, key and range are padded together to 40
    // characters; a longer one is not cut but pushes its help text to the right.
    text += FormatString("  %-40s %s (default %s)\n", sEntry.c_str(), spec.help != nullptr ? spec.help : "",
                         pSetting->Format(spec.iDefault).c_str());
  }
  return text;
}

std::string HelpText(const UserFolders& folders) {
  std::string text = UsageLine() + "\n\n";
  text +=
      "Kobaltrix, a dance and rhythm game.\n\n"
      "  --help          show this help and end\n"
      "  --version       show the version and end\n"
      "  --windowed      play in a window this time (the saved choice stays)\n"
      "  --fullscreen    play full screen this time (the saved choice stays)\n"
      "  --songs DIR     read songs from DIR/Songs, DIR/DWIs and DIR/BMSs as well, this time;\n"
      "                  may be given more than once\n\n";
  text += SettingsHelpText() + "\n";
  if (folders.bPortable) {
    text +=
        "This is a portable copy: settings and songs are kept beside the program, in\n  " + folders.sDataFolder + "\n";
  } else {
    // The settings folder and the song folder are checked separately, as either may be empty.
    text += "Settings (Kobaltrix.ini) and the files the game writes:\n  " +
            (folders.sConfigFolder.empty() ? std::string("(none: HOME is not set)") : folders.sConfigFolder) +
            "\nYour songs: Songs/<pack>/<song>/, DWIs/<group>/ and BMSs/<group>/<song>/ in\n  " +
            (folders.sUserDataFolder.empty() ? std::string("(none: HOME is not set)") : folders.sUserDataFolder) +
            "\nThe game's own data and songs:\n  " + folders.sDataFolder + "\n";
  }
  return text;
}

std::string VersionText() {
  return std::string("kobaltrix ") + GameVersion() +
         "\nCopyright (C) the Kobaltrix developers.\n"
         "License GPLv3+: GNU GPL version 3 or later (the file LICENSE of the source).\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.";
}

std::string UpdateNotice(const UserFolders& folders) {
  const std::string sVersion = std::string("Kobaltrix ") + GameVersion();
  // rfind with position 0 matches only at the start of the path: "/usr/share/games/x" counts as a
  // package, "/usr/local/share/x" does not. A portable copy gets the source notice wherever it
  // lies.
  if (!folders.bPortable && folders.sDataFolder.rfind("/usr/share/", 0) == 0)
    return sVersion + ", installed from a package.\n\nUpdates come from your system's\npackage manager.";
  return sVersion + ", built from its source.\n\nUpdates come with a newer source,\nbuilt as this one was.";
}
