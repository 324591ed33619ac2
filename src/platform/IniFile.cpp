#include "platform/IniFile.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "base/Utils.h"
#include "platform/FileSystem.h"

namespace {

// The longest line the reader accepts; a longer one ends the reading.
constexpr size_t kMaxLineLength = 2047;

bool IsSectionLine(const std::string& line) {
  return !line.empty() && line.front() == '[' && line.back() == ']';
}

std::string SectionName(const std::string& line) {
  const size_t first = line.find_first_not_of('[');
  if (first == std::string::npos) return std::string();
  const size_t last = line.find_last_not_of(']');
  if (last == std::string::npos || last < first) return std::string();
  return line.substr(first, last - first + 1);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

// Follows the chain of symbolic links that starts at path to the name it finally stands for,
// which need not exist yet. False for a loop or an unreadable link.
bool FollowLinks(std::string& path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return false;
    target.resize(static_cast<size_t>(length));
    const size_t slash = path.rfind('/');
    path = target.front() == '/' || slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
  }
  return false;
}

// Six characters as mkstemp makes them, so that the leftovers of every version look alike.
const char kTemporaryLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kTemporarySuffixLength = 6;

// True for "<prefix>" followed by exactly six of the letters above.
bool IsTemporaryName(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + kTemporarySuffixLength || entry.compare(0, prefix.size(), prefix) != 0)
    return false;
  return entry.find_first_not_of(kTemporaryLetters, prefix.size()) == std::string::npos;
}

// Removes the temporary files an interrupted save of this file left in its folder.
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
// -1 when no name can be had.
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

}  // namespace

void IniFile::SetFilePath(const std::string& path) { m_sPath = path; }

bool IniFile::ReadIniFile() {
  if (!FileExists(m_sPath)) return false;
  TextLineReader reader;
  if (!reader.Open(m_sPath)) {
    m_sLastError = "Unable to open ini file.";
    return false;
  }
  std::string section;
  std::string line;
  while (reader.ReadLine(line)) {
    if (line.size() > kMaxLineLength) break;
    if (line.empty()) continue;
    if (IsSectionLine(line)) {
      section = SectionName(line);
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    SetValueString(section, line.substr(0, equals), line.substr(equals + 1), true);
  }
  return true;
}

std::string IniFile::Serialize() const {
  std::string text;
  for (const std::string& name : m_SectionNames) {
    text += "[" + name + "]\n";
    for (const auto& [key, value] : m_Sections.at(name)) text += key + "=" + value + "\n";
    text += "\n";
  }
  return text;
}

void IniFile::WriteIniFile() {
  // A link is saved through: the file it leads to is replaced, the link stays.
  std::string target = RealPath(m_sPath);
  if (!FollowLinks(target)) return;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string prefix = "." + name + ".";
  RemoveLeftovers(folder, prefix);

  struct stat existing;
  const bool bExists = stat(target.c_str(), &existing) == 0;
  if (!bExists && errno != ENOENT) return;
  // Only a regular file is replaced, and only one that could be written in place: a file
  // nobody may write (the player's way of keeping it) stays as it is, also for root.
  if (bExists && (!S_ISREG(existing.st_mode) || (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                  access(target.c_str(), W_OK) != 0))
    return;

  // A new file gets the usual permissions (0666 less the umask, applied by open); a replaced one
  // keeps its own.
  std::string temporary;
  const int fd = CreateTemporary(folder + prefix, bExists ? 0600 : 0666, temporary);
  if (fd < 0) return;
  const bool bWritten = (!bExists || fchmod(fd, existing.st_mode & 07777) == 0) && WriteAll(fd, Serialize()) &&
                        fsync(fd) == 0;
  const bool bClosed = close(fd) == 0;
  if (!bWritten || !bClosed || rename(temporary.c_str(), target.c_str()) != 0)
    unlink(temporary.c_str());
}

const IniFile::KeyTable* IniFile::FindSection(const std::string& section) const {
  const auto found = m_Sections.find(section);
  return found == m_Sections.end() ? nullptr : &found->second;
}

std::string IniFile::GetValueString(const std::string& section, const std::string& key) {
  const KeyTable* table = FindSection(section);
  if (table == nullptr) {
    m_sLastError = "Unable to locate specified key.";
    return std::string();
  }
  const auto found = table->find(key);
  if (found == table->end()) {
    m_sLastError = "Unable to locate specified value.";
    return std::string();
  }
  return found->second;
}

int IniFile::GetValueInt(const std::string& section, const std::string& key) {
  return static_cast<int>(strtol(GetValueString(section, key).c_str(), nullptr, 10));
}

float IniFile::GetValueFloat(const std::string& section, const std::string& key) {
  return strtof(GetValueString(section, key).c_str(), nullptr);
}

bool IniFile::SetValueString(const std::string& section, const std::string& key,
                             const std::string& value, bool bCreate) {
  auto found = m_Sections.find(section);
  if (found == m_Sections.end()) {
    if (!bCreate) return false;
    m_SectionNames.push_back(section);
    found = m_Sections.emplace(section, KeyTable()).first;
  }
  KeyTable& table = found->second;
  const auto entry = table.find(key);
  if (entry != table.end()) {
    entry->second = value;
    return true;
  }
  if (!bCreate) return false;
  table.emplace(key, value);
  return true;
}
