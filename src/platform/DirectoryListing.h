// DirectoryListing: the entries of real directories as the game's old platform listed them (in
// case-insensitive alphabetical order), the listing cache of a scan, and the old platform's
// wildcard rules.
// Not for: game paths (FileSystem translates them).
#pragma once

#include <string>
#include <vector>

// A link counts as what it leads to; a dead link, a fifo, a device or a socket is neither.
struct DirectoryEntry {
  std::string name;
  bool bIsDirectory = false;
  bool bIsFile = false;  // a regular file
};

// The entries of a real directory without "." and "..", in case-insensitive alphabetical order
// (ties broken by the exact bytes). Empty when the directory cannot be read.
std::vector<DirectoryEntry> ReadDirectory(const std::string& realDirectory);

// The entries of ReadDirectory whose names start with the prefix, in any letter case, in the same
// order. With a ScopedDirectoryCache alive, it costs a bisection and the entries found, however
// large the directory: for the files of one song in a folder of thousands.
std::vector<DirectoryEntry> ReadDirectoryStartingWith(const std::string& realDirectory, const std::string& prefix);

// The old platform's wildcard rules: '*' any run, '?' one character, everything else literal
// ('[' included), letter case ignored, and a trailing ".*" also matching a name without a dot
// ("*.*" matches every name).
bool MatchWildcard(const std::string& pattern, const std::string& name);

// While alive, ReadDirectory (and so every listing and letter-case lookup) reads each directory
// once and answers again from memory: for a scan of files that do not change meanwhile. A cache
// made while another is alive adds nothing; the outermost one empties it when it ends. Other
// threads may read directories through it while it is alive (the scan's workers do); it must
// outlive them.
class ScopedDirectoryCache {
 public:
  ScopedDirectoryCache();
  ~ScopedDirectoryCache();
  ScopedDirectoryCache(const ScopedDirectoryCache&) = delete;
  ScopedDirectoryCache& operator=(const ScopedDirectoryCache&) = delete;

 private:
  bool m_bOwner;
};

// The listing of a real directory: the cached one while a cache is alive (valid until it ends),
// else read into scratch. For look-ups in a listing without a copy of it.
const std::vector<DirectoryEntry>& Listing(const std::string& realDirectory, std::vector<DirectoryEntry>& scratch);
// The listing of a real directory that the alive cache already holds (valid until it ends), or
// nullptr: no cache, or the directory not read yet. Costs no system call.
const std::vector<DirectoryEntry>* CachedListing(const std::string& realDirectory);
// A name in a real directory ("" for the current one) as a real path.
std::string JoinRealPath(const std::string& directory, const std::string& name);
