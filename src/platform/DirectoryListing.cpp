#include "platform/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "base/Utils.h"

namespace {

// The listings read while a ScopedDirectoryCache is alive, by real directory path. Threads of a
// scan share it in shards by the path's hash, each map touched only under its shard's lock
// (shared to look up, alone to add), so the scan's threads seldom wait on each other. A
// listing, once in, never changes or moves until the cache ends, so references to it are read
// without a lock. g_bCacheAlive and the shards' maps change only while no scan runs.
using DirectoryCache = std::unordered_map<std::string, std::vector<DirectoryEntry>>;
struct CacheShard {
  std::shared_mutex mutex;
  DirectoryCache listings;
};
constexpr size_t kCacheShards = 64;
CacheShard g_CacheShards[kCacheShards];
std::mutex g_CacheOwnerMutex;
std::atomic<bool> g_bCacheAlive = false;

CacheShard& ShardOf(const std::string& realDirectory) {
  return g_CacheShards[std::hash<std::string>()(realDirectory) % kCacheShards];
}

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
  // getdents64 straight into a buffer of our own: opendir would add an fstat per folder.
  const int fd = open(realDirectory.empty() ? "." : realDirectory.c_str(),
                      O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return entries;
  alignas(struct dirent64) char buffer[32768];
  ssize_t got;
  while ((got = getdents64(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += entry->d_reclen;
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
  }
  close(fd);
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
  if (!g_bCacheAlive) {
    scratch = ReadDirectoryUncached(realDirectory);
    return scratch;
  }
  CacheShard& shard = ShardOf(realDirectory);
  {
    std::shared_lock<std::shared_mutex> lock(shard.mutex);
    const auto found = shard.listings.find(realDirectory);
    if (found != shard.listings.end()) return found->second;
  }
  // Read outside the lock, so threads list their folders at once; a listing another thread put
  // in meanwhile is kept and this one dropped.
  scratch = ReadDirectoryUncached(realDirectory);
  std::unique_lock<std::shared_mutex> lock(shard.mutex);
  return shard.listings.emplace(realDirectory, std::move(scratch)).first->second;
}

const std::vector<DirectoryEntry>* CachedListing(const std::string& realDirectory) {
  if (!g_bCacheAlive) return nullptr;
  CacheShard& shard = ShardOf(realDirectory);
  std::shared_lock<std::shared_mutex> lock(shard.mutex);
  const auto found = shard.listings.find(realDirectory);
  return found == shard.listings.end() ? nullptr : &found->second;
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
  std::lock_guard<std::mutex> lock(g_CacheOwnerMutex);
  m_bOwner = !g_bCacheAlive;
  g_bCacheAlive = true;
}

ScopedDirectoryCache::~ScopedDirectoryCache() {
  std::lock_guard<std::mutex> lock(g_CacheOwnerMutex);
  if (!m_bOwner) return;
  g_bCacheAlive = false;
  for (CacheShard& shard : g_CacheShards) {
    std::unique_lock<std::shared_mutex> shardLock(shard.mutex);
    DirectoryCache().swap(shard.listings);
  }
}

bool MatchWildcard(const std::string& pattern, const std::string& name) {
  return MatchFrom(pattern.c_str(), name.c_str());
}
