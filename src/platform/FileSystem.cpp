#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"

namespace {

// Opens a real path for reading without ever waiting: with O_NONBLOCK a fifo whose writer never
// comes opens at once, and whatever then proves to be neither a regular file nor a directory (a
// fifo, a device, a socket) is closed again, said on stderr and in the trace, and refused with
// ENXIO. Regular files and directories read as usual with the flag set. -1 with errno set.
int OpenForReading(const std::string& realPath, struct stat& info) {
  const int fd = open(realPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    close(fd);
    errno = error;
    return -1;
  }
  if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return fd;
  close(fd);
  PrintWarning(FormatString("'%s' is not a regular file (a fifo or a device): not read", realPath.c_str()));
  DiagnosticTrace::Write("skipped %s", realPath.c_str());
  errno = ENXIO;
  return -1;
}

// OpenForReading of a game path: as written first (no look-up when it is there), then translated.
int OpenGamePathForReading(const std::string& path, struct stat& info) {
  if (!path.empty()) {
    std::string real = path;
    std::replace(real.begin(), real.end(), '\\', '/');
    const int fd = OpenForReading(real, info);
    if (fd >= 0 || errno == ENXIO) return fd;
  }
  return OpenForReading(TranslatePath(path), info);
}

bool Exists(const std::string& realPath) {
  struct stat info;
  return stat(realPath.c_str(), &info) == 0;
}

std::string JoinReal(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  if (directory == "/") return "/" + name;
  return directory + "/" + name;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// Follows the chain of symbolic links that starts at path to the name it finally stands for,
// which need not exist yet. False (errno set) for a loop or an unreadable link.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) {
      if (length > 0) errno = ENAMETOOLONG;
      return false;
    }
    target.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  errno = ELOOP;
  return false;
}

// The real folder ("" for the current one) and the name of a real path.
void SplitReal(const std::string& real, std::string& folder, std::string& name) {
  const size_t slash = real.rfind('/');
  folder = slash == std::string::npos ? std::string() : real.substr(0, slash + 1);
  name = slash == std::string::npos ? real : real.substr(slash + 1);
}

// Six characters as mkstemp makes them, so that the leftovers of every version look alike.
const char kTemporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporarySuffixLength = 6;

// The temporaries of a file are "." + its name + "." + six of the letters above.
std::string TemporaryPrefix(const std::string& name) { return "." + name + "."; }

bool IsTemporaryName(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + kTemporarySuffixLength || entry.compare(0, prefix.size(), prefix) != 0)
    return false;
  return entry.find_first_not_of(kTemporaryLetters, prefix.size()) == std::string::npos;
}

// Removes the temporary files an interrupted save of the file left in its folder.
void RemoveLeftovers(const std::string& folder, const std::string& prefix) {
  std::error_code error;
  std::vector<std::string> leftovers;
  std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
    if (IsTemporaryName(entry->path().filename().string(), prefix) && entry->is_regular_file(error) &&
        !entry->is_symlink(error))
      leftovers.push_back(entry->path().string());
  for (const std::string& leftover : leftovers) unlink(leftover.c_str());
}

// Creates "<prefix>XXXXXX" exclusively, with mode as open's creation mode (the umask applies);
// -1 (errno set) when no name can be had.
int CreateTemporary(const std::string& prefix, mode_t mode, std::string& path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[kTemporarySuffixLength];
    if (getrandom(random, sizeof(random), 0) != static_cast<ssize_t>(sizeof(random))) return -1;
    path = prefix;
    for (unsigned char value : random) path += kTemporaryLetters[value % (sizeof(kTemporaryLetters) - 1)];
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A rename is on the disk only once its folder is.
bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool bSynced = fsync(fd) == 0;
  close(fd);
  return bSynced;
}

// The listings read while a ScopedDirectoryCache is alive, by real directory path. Threads of a
// scan share it: the map is only touched under the mutex; a listing, once in, never changes or
// moves until the cache ends, so references to it are read without the lock.
using DirectoryCache = std::map<std::string, std::vector<DirectoryEntry>>;
std::unique_ptr<DirectoryCache> g_pDirectoryCache;
std::mutex g_DirectoryCacheMutex;

std::vector<DirectoryEntry> ReadDirectoryUncached(const std::string& realDirectory);
// The listing of a real directory: the cached one while a cache is alive, else read into scratch.
const std::vector<DirectoryEntry>& Listing(const std::string& realDirectory, std::vector<DirectoryEntry>& scratch);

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
        // The listing is in case-insensitive order: the first match is found by bisection.
        std::vector<DirectoryEntry> scratch;
        const std::vector<DirectoryEntry>& entries = Listing(real.empty() ? "." : real, scratch);
        const auto found = std::lower_bound(
            entries.begin(), entries.end(), part,
            [](const DirectoryEntry& entry, const std::string& name) { return CompareNoCase(entry.name, name) < 0; });
        if (found != entries.end() && CompareNoCase(found->name, part) == 0) chosen = JoinReal(real, found->name);
      }
      real.swap(chosen);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (path.back() == '/' && !real.empty() && real.back() != '/') real.push_back('/');
  return real;
}

namespace {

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
      if (stat(JoinReal(realDirectory.empty() ? "." : realDirectory, name).c_str(), &info) == 0) {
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

}  // namespace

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

void SplitPath(bool bIsDirectory, const std::string& path, std::string& drive, std::string& directory,
               std::string& fileName, std::string& extension) {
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
    if (shareEnd == std::string::npos) {
      drive = path;
      return;
    }
    drive = path.substr(0, shareEnd);
    rest = shareEnd;
  }
  if (bIsDirectory) {
    directory = path.substr(rest);
    return;
  }
  if (rest < path.size() && path[rest] == '\\' && !drive.empty()) ++rest;
  const size_t lastSlash = path.rfind('\\');
  std::string last;
  if (lastSlash == std::string::npos || lastSlash < rest) {
    last = path.substr(rest);
  } else {
    directory = path.substr(rest, lastSlash - rest);
    last = path.substr(lastSlash + 1);
  }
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
  if (!real.empty() && Exists(real)) return true;
  return Exists(TranslatePath(path));
}

uint32_t FileSizeInBytes(const std::string& path) {
  struct stat info;
  const int fd = OpenGamePathForReading(path, info);
  if (fd < 0) return 0xFFFFFFFFu;
  close(fd);
  // A directory opens here but could not be opened as a file on the game's old platform.
  return S_ISREG(info.st_mode) ? static_cast<uint32_t>(info.st_size) : 0xFFFFFFFFu;
}

FILE* OpenGameFile(const std::string& path, const char* mode) {
  // For reading, the path as written is tried first (no look-up when it is there), and only a
  // regular file or a folder is opened; a file to be written goes through the translation, so
  // that it replaces the one of another letter case.
  if (mode[0] == 'r' && std::strchr(mode, '+') == nullptr) {
    struct stat info;
    const int fd = OpenGamePathForReading(path, info);
    if (fd < 0) return nullptr;
    FILE* file = fdopen(fd, mode);
    if (file == nullptr) close(fd);
    return file;
  }
  return fopen(TranslatePath(path).c_str(), mode);
}

std::string RealPath(const std::string& path) { return TranslatePath(path); }

std::string DescribeFileError(int error) {
  return error == ENXIO ? "it is not a regular file" : std::strerror(error);
}

TextLineReader::~TextLineReader() {
  if (m_pFile != nullptr) fclose(m_pFile);
}

bool TextLineReader::Open(const std::string& path) {
  if (m_pFile != nullptr) fclose(m_pFile);
  m_pFile = OpenGameFile(path, "rb");
  return m_pFile != nullptr;
}

bool TextLineReader::ReadLine(std::string& line, size_t maxLength) {
  line.clear();
  if (m_pFile == nullptr) return false;
  int c;
  bool bAny = false;
  bool bCut = false;
  // The file is this reader's alone: no stream lock per character.
  while ((c = getc_unlocked(m_pFile)) != EOF) {
    bAny = true;
    if (c == '\n') break;
    // Past the longest line the caller takes (and the one character that says so), the rest of
    // the line is only skipped.
    if (line.size() <= maxLength)
      line.push_back(static_cast<char>(c));
    else
      bCut = true;
  }
  if (!bAny) return false;
  if (c == '\n' && !bCut && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  TextLineReader reader;
  if (!reader.Open(path)) return false;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
  out.clear();
  struct stat info;
  const int fd = OpenGamePathForReading(path, info);
  if (fd < 0) return false;
  int error = 0;
  if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > maxBytes) error = EFBIG;
  try {
    // A regular file is read in one call into room for one byte more than its size: a read that
    // comes back short is its end. Only a file that grew meanwhile takes more calls.
    size_t size = 0;
    size_t room = S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) + 1 : 65536;
    while (error == 0) {
      out.resize(room);
      const ssize_t got = read(fd, out.data() + size, room - size);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        error = errno;
        break;
      }
      size += static_cast<size_t>(got);
      if (size > maxBytes) error = EFBIG;
      if (got == 0 || (S_ISREG(info.st_mode) && size < room)) break;
      if (size == room) room *= 2;
    }
    out.resize(size);
  } catch (const std::bad_alloc&) {
    error = ENOMEM;
  } catch (const std::length_error&) {
    error = EFBIG;
  }
  close(fd);
  if (error != 0) {
    out = std::string();
    errno = error;
  }
  return error == 0;
}

bool ReadJoinedTextLines(const std::string& path, std::string& out) {
  if (!ReadWholeFile(path, out)) {
    // Refused, or too large to hold: nothing to read.
    if (errno == ENXIO || errno == ENOMEM || errno == EFBIG) return false;
    // Opened but not readable (a folder): whatever the line reader makes of it.
    std::vector<std::string> lines;
    if (!ReadTextLines(path, lines)) return false;
    out.clear();
    for (const std::string& line : lines) out += line;
    return true;
  }
  // Moves each run between line feeds down over the line ends taken out so far.
  char* const pBegin = out.data();
  const char* const pEnd = pBegin + out.size();
  char* pOut = pBegin;
  for (const char* p = pBegin; p < pEnd;) {
    const char* pFeed = static_cast<const char*>(memchr(p, '\n', static_cast<size_t>(pEnd - p)));
    const char* pLineEnd = pFeed != nullptr ? pFeed : pEnd;
    if (pFeed != nullptr && pLineEnd > p && pLineEnd[-1] == '\r') --pLineEnd;
    memmove(pOut, p, static_cast<size_t>(pLineEnd - p));
    pOut += pLineEnd - p;
    p = pFeed != nullptr ? pFeed + 1 : pEnd;
  }
  out.resize(static_cast<size_t>(pOut - pBegin));
  return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& contents) {
  // A link is saved through: the file it leads to is replaced, the link stays.
  std::string target = TranslatePath(path);
  if (!FollowLinks(target)) return false;
  std::string folder, name;
  SplitReal(target, folder, name);
  const std::string prefix = TemporaryPrefix(name);
  RemoveLeftovers(folder, prefix);

  struct stat existing;
  const bool bExists = stat(target.c_str(), &existing) == 0;
  if (!bExists && errno != ENOENT) return false;
  // Only a regular file is replaced, and only one that could be written in place: a file
  // nobody may write (the player's way of keeping it) stays as it is, also for root.
  if (bExists && !S_ISREG(existing.st_mode)) {
    errno = S_ISDIR(existing.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  if (bExists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
    errno = EACCES;
    return false;
  }
  if (bExists && access(target.c_str(), W_OK) != 0) return false;

  // A new file gets the usual permissions (0666 less the umask, applied by open); a replaced one
  // keeps its own.
  std::string temporary;
  const int fd = CreateTemporary(folder + prefix, bExists ? 0600 : 0666, temporary);
  if (fd < 0) return false;
  bool bDone = (!bExists || fchmod(fd, existing.st_mode & 07777) == 0) && WriteAll(fd, contents) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && bDone) {
    bDone = false;
    error = errno;
  }
  if (bDone && rename(temporary.c_str(), target.c_str()) == 0) return SyncFolder(folder);
  if (bDone) error = errno;
  unlink(temporary.c_str());
  errno = error;
  return false;
}

void RemoveUnfinishedWrites(const std::string& path) {
  std::string target = TranslatePath(path);
  if (!FollowLinks(target)) return;
  std::string folder, name;
  SplitReal(target, folder, name);
  RemoveLeftovers(folder, TemporaryPrefix(name));
}
