#include "platform/FileWriting.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/FileSystem.h"

namespace {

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

}  // namespace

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
