// CommandLine: the game's options. --help and --version print and end; --windowed and
// --fullscreen choose the mode for this run only (the last one given wins); --songs DIR (also
// --songs=DIR, repeatable) adds a song root for this run. Anything else is an error: one line
// naming it, then the usage line, exit code 2.
// Not for: what the game does with them (Kobaltrix).
#pragma once

#include <optional>
#include <string>
#include <vector>

struct UserFolders;

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  std::optional<bool> fullscreen;        // unset: the saved setting
  std::vector<std::string> songFolders;  // as given, in order
  std::string sError;                    // for Action::Error: what was wrong, one line
};

// Reads the arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "Usage: kobaltrix [--help] ..." without a line end.
std::string UsageLine();
// The --help text: the usage line, each option, every registered setting (SettingsHelpText),
// and where settings and songs are for these folders.
std::string HelpText(const UserFolders& folders);
// One line for each setting of the registry: its section, key, range, what it does, its default.
std::string SettingsHelpText();
// "kobaltrix <version>".
std::string VersionText();
// What CHECK FOR UPDATE shows, a few short lines: the version, and where a newer one comes from
// for this copy: the system's package manager for a game installed under /usr (where packages
// go), otherwise a newer source built the way this copy was (a portable build, or one installed
// by hand under another prefix).
std::string UpdateNotice(const UserFolders& folders);
