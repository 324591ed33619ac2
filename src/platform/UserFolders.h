// UserFolders: where the game's files are on this machine. A portable copy (a program folder
// holding "Kobaltrix.ini" or "portable.txt", or any folder that is not an installation) keeps
// everything beside the executable. An installed game ("<prefix>/bin/kobaltrix" beside
// "<prefix>/share/kobaltrix") reads its data from the installation, keeps its settings and
// every file it writes in the configuration folder ($XDG_CONFIG_HOME/kobaltrix) and reads the
// player's songs from the user data folder ($XDG_DATA_HOME/kobaltrix) as well. The XDG
// variables count only when they hold an absolute path; unset, empty or relative ones are
// ignored and the defaults under $HOME are used.
// Not for: the game's own paths inside these folders (FileSystem).
#pragma once

#include <functional>
#include <string>

struct UserFolders {
  bool bPortable = true;
  std::string sDataFolder;      // the game's own data; becomes the current directory
  std::string sConfigFolder;    // settings and written files; empty: the current directory
  std::string sUserDataFolder;  // the player's songs; empty for a portable copy
};

// Reads an environment variable: nullptr when unset.
using EnvironmentReader = std::function<const char*(const char*)>;

// The XDG base folder: the variable's value when it is an absolute path, else $HOME/fallback
// ("$HOME/.config"); empty when neither is usable.
std::string XdgBaseFolder(const EnvironmentReader& env, const char* sVariable, const char* sFallback);

// The installation's data folder for an executable ("<prefix>/share/kobaltrix" when the
// executable is "<prefix>/bin/<name>" and that folder exists), or empty.
std::string InstalledDataFolder(const std::string& sExecutable);

// True when the program folder marks itself portable ("Kobaltrix.ini" or "portable.txt").
bool IsMarkedPortable(const std::string& sProgramFolder);

// The folders for the executable at this path: installed when InstalledDataFolder finds one and
// the executable's folder is not marked portable; otherwise portable, with sDataFolder the
// executable's folder.
UserFolders ResolveUserFolders(const std::string& sExecutable, const EnvironmentReader& env);

// Makes a folder and its parents; empty when it exists (or was made) and can be written to,
// else a one-line reason naming the folder.
std::string PrepareWritableFolder(const std::string& sFolder);

// The folder settings and written files go to (SetConfigFolder); empty: the current directory.
void SetConfigFolder(const std::string& sFolder, bool bUsable);
// The path of a file the game writes: the name in the configuration folder, or the name alone
// (beside the program) for a portable copy. Empty when the configuration folder cannot be
// written: nothing is read or kept there this run.
std::string ConfigFilePath(const std::string& sName);
