/*
 * Maps the game's backslash, any-case paths onto the real file system and splits or lists them.
 * Path lookups try the cheapest answer first: a cached folder listing, then a stat of the path as
 * written, and only then a walk that corrects letter case one component at a time. ListDirectory
 * and FileExists build on that walk. SplitPath stands apart: it works on the text alone and
 * touches no disk.
 */
#include "platform/FileSystem.h"

#include <sys/stat.h>

#include <algorithm>

#include "base/Utils.h"

namespace {

bool Exists(const std::string& realPath) {
  // stat follows symbolic links, so a link whose target is gone counts as missing, as does a path
  // that cannot be reached.
  struct stat info;
  return stat(realPath.c_str(), &info) == 0;
}

// True when the scan's cache holds the listing of the path's folder and the name is in it as
// written: the path is real as it stands, known without a system call.
bool IsListedAsWritten(const std::string& realPath) {
  const size_t slash = realPath.rfind('/');
  // False here means only "not known from the cache"; callers then ask the file system.
  if (slash == std::string::npos || slash + 1 == realPath.size() || slash == 0) return false;
  const std::vector<DirectoryEntry>* pListing = CachedListing(realPath.substr(0, slash));
  if (pListing == nullptr) return false;
  const std::string name = realPath.substr(slash + 1);
  if (name == "." || name == "..") return false;
  auto entry = std::lower_bound(
      pListing->begin(), pListing->end(), name,
      [](const DirectoryEntry& e, const std::string& n) { return CompareNoCase(e.name, n) < 0; });
  // Names differing only in case sit side by side in the listing, so the whole run is searched for
  // the exact spelling.
  for (; entry != pListing->end() && CompareNoCase(entry->name, name) == 0; ++entry)
    if (entry->name == name) return entry->bIsFile || entry->bIsDirectory;
  return false;
}

}  // namespace

std::string TranslatePath(const std::string& gamePath) {
  std::string path = gamePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || IsListedAsWritten(path) || Exists(path)) return path;

  std::string real;
  if (path[0] == '/') real.push_back('/');
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    const std::string part = path.substr(start, end - start);
    // A leading "." is kept; later ones add nothing and are dropped.
    if (part == "." && real.empty()) {
      real.push_back('.');
    } else if (!part.empty() && part != ".") {
      std::string chosen = JoinRealPath(real, part);
      // With Songs/abc on disk, "songs\ABC" becomes "Songs" and then "Songs/abc", since each
      // lookup uses the folder already corrected. An exact match wins over the listing, and ".."
      // is taken as it stands.
      if (part != ".." && !Exists(chosen)) {
        // The listing is in case-insensitive order: the first match is found by bisection.
        std::vector<DirectoryEntry> scratch;
        const std::vector<DirectoryEntry>& entries = Listing(real.empty() ? "." : real, scratch);
        const auto found = std::lower_bound(
            entries.begin(), entries.end(), part,
            [](const DirectoryEntry& entry, const std::string& name) { return CompareNoCase(entry.name, name) < 0; });
        if (found != entries.end() && CompareNoCase(found->name, part) == 0) chosen = JoinRealPath(real, found->name);
      }
      real.swap(chosen);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // The walk skips empty parts, so a closing slash has to be put back.
  if (path.back() == '/' && !real.empty() && real.back() != '/') real.push_back('/');
  return real;
}
void SplitPath(bool bIsDirectory, const std::string& path, std::string& drive, std::string& directory,
               std::string& fileName, std::string& extension) {
  // The outputs are emptied before path is read, so path must not be one of them.
  drive.clear();
  directory.clear();
  fileName.clear();
  extension.clear();

  size_t rest = 0;  // where the part after the drive starts
  if (path.size() >= 2 && path[1] == ':') {
    drive = path.substr(0, 2);
    rest = 2;
  } else if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    const size_t serverEnd = path.find('\\', 2);
    const size_t shareEnd = serverEnd == std::string::npos ? std::string::npos : path.find('\\', serverEnd + 1);
    // A share with nothing after it, such as "\\server\share", is all drive, even when a file was
    // asked for.
    if (shareEnd == std::string::npos) {
      drive = path;
      return;
    }
    drive = path.substr(0, shareEnd);
    rest = shareEnd;
  }
  if (bIsDirectory) {
    // The leading backslash stays here: "C:\Songs" gives "\Songs", while the file branch gives
    // "Songs" for "C:\Songs\a.txt".
    directory = path.substr(rest);
    return;
  }
  if (rest < path.size() && path[rest] == '\\' && !drive.empty()) ++rest;
  const size_t lastSlash = path.rfind('\\');
  std::string last;
  // For "C:\a.txt" rest is 3 and lastSlash 2; without this test the length below would wrap
  // around.
  if (lastSlash == std::string::npos || lastSlash < rest) {
    last = path.substr(rest);
  } else {
    directory = path.substr(rest, lastSlash - rest);
    last = path.substr(lastSlash + 1);
  }
  // Only the last dot splits: "a.b.txt" gives "a.b" and "txt", and ".ini" gives an empty name.
  const size_t dot = last.rfind('.');
  if (dot == std::string::npos) {
    fileName = last;
  } else {
    fileName = last.substr(0, dot);
    extension = last.substr(dot + 1);
  }
}

void ListDirectory(const std::string& mask, std::vector<std::string>& out, bool bOnlyDirs) {
  std::string normal = mask;
  std::replace(normal.begin(), normal.end(), '\\', '/');
  const size_t slash = normal.rfind('/');
  // The slash stays on the folder, so a mask directly under the root still yields "/" and not an
  // empty path.
  const std::string directory = slash == std::string::npos ? "." : normal.substr(0, slash + 1);
  const std::string pattern = slash == std::string::npos ? normal : normal.substr(slash + 1);
  for (const DirectoryEntry& entry : ReadDirectory(TranslatePath(directory))) {
    if (bOnlyDirs && !entry.bIsDirectory) continue;
    if (MatchWildcard(pattern, entry.name)) out.push_back(entry.name);
  }
}

bool FileExists(const std::string& path) {
  // The path as written is looked at once; only a path that is not there is translated.
  std::string real = path;
  std::replace(real.begin(), real.end(), '\\', '/');
  if (!real.empty() && (IsListedAsWritten(real) || Exists(real))) return true;
  // TranslatePath also returns a path when nothing matches, so its result still has to be checked.
  return Exists(TranslatePath(path));
}
std::string RealPath(const std::string& path) { return TranslatePath(path); }
