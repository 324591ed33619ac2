// FileSystem: turns the game's paths into real ones and lists directories the way the game's
// old platform did. Game paths use backslashes and any letter case; each component is matched
// exactly first, then ignoring letter case, so song packs with mixed-case names load.
// Not for: reading file contents (Utils opens files through TranslatePath).
#pragma once

#include <string>
#include <vector>

struct DirectoryEntry {
  std::string name;
  bool bIsDirectory = false;
};

// The real path for a game path. Components that exist in no letter case are kept as written,
// so a file about to be created gets the name the game gave it.
std::string TranslatePath(const std::string& gamePath);

// The entries of a real directory without "." and "..", in case-insensitive alphabetical order
// (ties broken by the exact bytes). Empty when the directory cannot be read.
std::vector<DirectoryEntry> ReadDirectory(const std::string& realDirectory);

// The old platform's wildcard rules: '*' any run, '?' one character, everything else literal
// ('[' included), letter case ignored, and a trailing ".*" also matching a name without a dot
// ("*.*" matches every name).
bool MatchWildcard(const std::string& pattern, const std::string& name);

// While alive, ReadDirectory (and so every listing and letter-case lookup) reads each directory
// once and answers again from memory: for a scan of files that do not change meanwhile. A cache
// made while another is alive adds nothing; the outermost one empties it when it ends.
class ScopedDirectoryCache {
 public:
  ScopedDirectoryCache();
  ~ScopedDirectoryCache();
  ScopedDirectoryCache(const ScopedDirectoryCache&) = delete;
  ScopedDirectoryCache& operator=(const ScopedDirectoryCache&) = delete;

 private:
  bool m_bOwner;
};
