/*
 * Works out from the executable's path and the environment which folders a run uses, then holds
 * the configuration folder for the rest of the program. ResolveUserFolders only looks;
 * PrepareWritableFolder is the step that makes a folder and tests it. SetConfigFolder stores the
 * outcome in two file-level variables that ConfigFilePath reads, so it has to run before the first
 * path is asked for; until then names come out relative to the current directory.
 */
#include "platform/UserFolders.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string g_sConfigFolder;
bool g_bConfigUsable = true;

bool IsAbsolute(const char* sValue) { return sValue != nullptr && sValue[0] == '/'; }

bool IsFolder(const fs::path& path) {
  // With an error_code a failed query counts as "not a folder" instead of throwing.
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

std::string XdgBaseFolder(const EnvironmentReader& env, const char* sVariable, const char* sFallback) {
  const char* sValue = env(sVariable);
  if (IsAbsolute(sValue)) return sValue;
  const char* sHome = env("HOME");
  if (!IsAbsolute(sHome)) return std::string();
  return (fs::path(sHome) / sFallback).string();
}

std::string InstalledDataFolder(const std::string& sExecutable) {
  const fs::path bin = fs::path(sExecutable).parent_path();
  // "/usr/bin/kobaltrix" lies in "/usr/bin", whose last part is "bin", so the data is looked for
  // in "/usr/share/kobaltrix".
  if (bin.filename() != "bin") return std::string();
  const fs::path data = bin.parent_path() / "share" / "kobaltrix";
  return IsFolder(data) ? data.string() : std::string();
}

bool IsMarkedPortable(const std::string& sProgramFolder) {
  std::error_code error;
  const fs::path folder(sProgramFolder);
  return fs::exists(folder / "Kobaltrix.ini", error) || fs::exists(folder / "portable.txt", error);
}

UserFolders ResolveUserFolders(const std::string& sExecutable, const EnvironmentReader& env) {
  UserFolders folders;
  const std::string sProgramFolder = fs::path(sExecutable).parent_path().string();
  const std::string sInstalled = InstalledDataFolder(sExecutable);
  // The marker is tested even when an installation was found, so it wins over it.
  if (sInstalled.empty() || IsMarkedPortable(sProgramFolder)) {
    folders.sDataFolder = sProgramFolder;
    return folders;
  }
  folders.bPortable = false;
  folders.sDataFolder = sInstalled;
  const std::string sConfig = XdgBaseFolder(env, "XDG_CONFIG_HOME", ".config");
  const std::string sData = XdgBaseFolder(env, "XDG_DATA_HOME", ".local/share");
  if (!sConfig.empty()) folders.sConfigFolder = (fs::path(sConfig) / "kobaltrix").string();
  if (!sData.empty()) folders.sUserDataFolder = (fs::path(sData) / "kobaltrix").string();
  return folders;
}

std::string PrepareWritableFolder(const std::string& sFolder) {
  if (sFolder.empty()) return "no folder (neither HOME nor the XDG folder is set)";
  std::error_code error;
  fs::create_directories(sFolder, error);
  if (error) return "cannot make the folder '" + sFolder + "': " + error.message();
  if (!IsFolder(sFolder)) return "'" + sFolder + "' is not a folder";
  // access leaves its cause in errno, which the message has to read before another call changes
  // it.
  if (access(sFolder.c_str(), W_OK) != 0)
    return "cannot write into the folder '" + sFolder + "': " + std::strerror(errno);
  return std::string();
}

void SetConfigFolder(const std::string& sFolder, bool bUsable) {
  g_sConfigFolder = sFolder;
  g_bConfigUsable = bUsable;
}

std::string ConfigFilePath(const std::string& sName) {
  // Empty here tells the caller to skip the file, unlike an empty folder, which gives the bare
  // name.
  if (!g_bConfigUsable) return std::string();
  if (g_sConfigFolder.empty()) return sName;
  return (fs::path(g_sConfigFolder) / sName).string();
}
