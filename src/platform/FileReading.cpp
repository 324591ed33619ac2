#include "platform/FileReading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "platform/FileSystem.h"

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

}  // namespace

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

bool ReadFromFileHead(const std::string& path, size_t headBytes, const std::function<bool(FILE*)>& read) {
  struct stat info;
  const int fd = OpenGamePathForReading(path, info);
  if (fd < 0) return false;
  std::string head(headBytes, '\0');
  ssize_t got;
  do {
    got = ::read(fd, head.data(), head.size());
  } while (got < 0 && errno == EINTR);
  close(fd);
  if (got <= 0) return false;
  head.resize(static_cast<size_t>(got));
  FILE* pHead = fmemopen(head.data(), head.size(), "rb");
  if (pHead == nullptr) return false;
  const bool bRead = read(pHead);
  fclose(pHead);
  if (bRead || head.size() < headBytes) return bRead;
  // What was looked for lies further in than the head: the file itself.
  FILE* pFile = OpenGameFile(path, "rb");
  if (pFile == nullptr) return false;
  const bool bReadWhole = read(pFile);
  fclose(pFile);
  return bReadWhole;
}
