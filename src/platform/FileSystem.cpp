#include "platform/FileSystem.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "app/Utils.h"

namespace {

bool Exists(const std::string& realPath) {
  struct stat info;
  return stat(realPath.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& realPath) {
  struct stat info;
  return stat(realPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string JoinReal(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory == "/") return "/" + name;
  return directory + "/" + name;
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

}  // namespace

std::string TranslatePath(const std::string& gamePath) {
  std::string path = gamePath;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty() || Exists(path)) return path;

  std::string real;
  if (path[0] == '/') real.push_back('/');
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    const std::string part = path.substr(start, end - start);
    if (part == "." && real.empty()) {
      real.push_back('.');
    } else if (!part.empty() && part != ".") {
      std::string chosen = JoinReal(real, part);
      if (part != ".." && !Exists(chosen)) {
        for (const DirectoryEntry& entry : ReadDirectory(real.empty() ? "." : real)) {
          if (CompareNoCase(entry.name, part) == 0) {
            chosen = JoinReal(real, entry.name);
            break;
          }
        }
      }
      real.swap(chosen);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (path.back() == '/' && !real.empty() && real.back() != '/') real.push_back('/');
  return real;
}

std::vector<DirectoryEntry> ReadDirectory(const std::string& realDirectory) {
  std::vector<DirectoryEntry> entries;
  DIR* directory = opendir(realDirectory.empty() ? "." : realDirectory.c_str());
  if (directory == nullptr) return entries;
  while (const dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool bDir = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
      bDir = IsDirectory(JoinReal(realDirectory.empty() ? "." : realDirectory, name));
    entries.push_back({name, bDir});
  }
  closedir(directory);
  std::sort(entries.begin(), entries.end(), [](const DirectoryEntry& a, const DirectoryEntry& b) {
    const int order = CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

bool MatchWildcard(const std::string& pattern, const std::string& name) {
  return MatchFrom(pattern.c_str(), name.c_str());
}
