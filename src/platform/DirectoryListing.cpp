#include "platform/DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "base/Utils.h"

namespace {

// The listings read while a ScopedDirectoryCache is alive, by real directory path. Threads of a
// scan share it: the map is only touched under the mutex; a listing, once in, never changes or
// moves until the cache ends, so references to it are read without the lock.
using DirectoryCache = std::map<std::string, std::vector<DirectoryEntry>>;
std::unique_ptr<DirectoryCache> g_pDirectoryCache;
std::mutex g_DirectoryCacheMutex;

bool MatchFrom(const char* pattern, const char* name) {
  for (;;) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
      while (*pattern == '*') ++pattern;
      if (*pattern == '\0') return true;
      for (const char* rest = name;; ++rest) {
        if (MatchFrom(pattern, rest)) return true;
        if (*rest == '\0') return false;
      }
    }
    if (pattern[0] == '.' && pattern[1] == '*' && pattern[2] == '\0' && *name == '\0') return true;
    if (*name == '\0') return false;
    if (*pattern != '?' && FoldCase(*pattern) != FoldCase(*name)) return false;
    ++pattern;
    ++name;
  }
}

std::vector<DirectoryEntry> ReadDirectoryUncached(const std::string& realDirectory) {
  std::vector<DirectoryEntry> entries;
  DIR* directory = opendir(realDirectory.empty() ? "." : realDirectory.c_str());
  if (directory == nullptr) return entries;
  while (const dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool bDir = entry->d_type == DT_DIR;
    bool bFile = entry->d_type == DT_REG;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // What a link leads to (nothing, for a dead one).
      struct stat info;
      if (stat(JoinRealPath(realDirectory.empty() ? "." : realDirectory, name).c_str(), &info) == 0) {
        bDir = S_ISDIR(info.st_mode);
        bFile = S_ISREG(info.st_mode);
      }
    }
    entries.push_back({name, bDir, bFile});
  }
  closedir(directory);
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const int order = CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

}  // namespace

std::string JoinRealPath(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory == "/") return "/" + name;
  return directory + "/" + name;
}

const std::vector<DirectoryEntry>& Listing(const std::string& realDirectory, std::vector<DirectoryEntry>& scratch) {
  {
    std::lock_guard<std::mutex> lock(g_DirectoryCacheMutex);
    if (g_pDirectoryCache) {
      const auto found = g_pDirectoryCache->find(realDirectory);
      if (found != g_pDirectoryCache->end()) return found->second;
    }
  }
  // Read outside the lock, so threads list their folders at once; a listing another thread put
  // in meanwhile is kept and this one dropped.
  scratch = ReadDirectoryUncached(realDirectory);
  std::lock_guard<std::mutex> lock(g_DirectoryCacheMutex);
  if (!g_pDirectoryCache) return scratch;
  return g_pDirectoryCache->emplace(realDirectory, std::move(scratch)).first->second;
}

std::vector<DirectoryEntry> ReadDirectory(const std::string& realDirectory) {
  std::vector<DirectoryEntry> scratch;
  return Listing(realDirectory, scratch);
}

std::vector<DirectoryEntry> ReadDirectoryStartingWith(const std::string& realDirectory, const std::string& prefix) {
  std::vector<DirectoryEntry> scratch;
  const std::vector<DirectoryEntry>& entries = Listing(realDirectory, scratch);
  // In case-insensitive order the names that start with the prefix, in any letter case, are one
  // run, and it starts where the prefix itself would be.
  auto entry = std::lower_bound(
      entries.begin(), entries.end(), prefix,
      [](const DirectoryEntry& a, const std::string& name) { return CompareNoCase(a.name, name) < 0; });
  std::vector<DirectoryEntry> found;
  for (; entry != entries.end(); ++entry) {
    if (entry->name.size() < prefix.size() || CompareNoCase(entry->name.substr(0, prefix.size()), prefix) != 0) break;
    found.push_back(*entry);
  }
  return found;
}

ScopedDirectoryCache::ScopedDirectoryCache() {
  std::lock_guard<std::mutex> lock(g_DirectoryCacheMutex);
  m_bOwner = !g_pDirectoryCache;
  if (m_bOwner) g_pDirectoryCache = std::make_unique<DirectoryCache>();
}

ScopedDirectoryCache::~ScopedDirectoryCache() {
  std::lock_guard<std::mutex> lock(g_DirectoryCacheMutex);
  if (m_bOwner) g_pDirectoryCache.reset();
}
bool MatchWildcard(const std::string& pattern, const std::string& name) {
  return MatchFrom(pattern.c_str(), name.c_str());
}
