/*
 * General helpers for text, random numbers, paths and files. The file functions pass a game path
 * through TranslatePath before the system sees it. The fatal handler and the random state are
 * shared by the whole process, so one seed fixes the sequence that RandomValue and RandomInRange
 * draw from together.
 */
#include "app/Utils.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

extern char** environ;

std::string FormatStringV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures, and it uses up its argument list, hence the copy; args stays
  // fresh for the second pass.
  const int length = vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return std::string();
  std::string result(static_cast<size_t>(length), '\0');
  // The extra 1 makes room for the terminating zero, which lands on the string's own terminator.
  vsnprintf(result.data(), result.size() + 1, format, args);
  return result;
}

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string result = FormatStringV(format, args);
  va_end(args);
  return result;
}

namespace {
FatalHandler g_fatalHandler = nullptr;
uint32_t g_randomState = 1;
}  // namespace

void SetFatalHandler(FatalHandler handler) { g_fatalHandler = handler; }

void FatalError(const std::string& text) {
  if (g_fatalHandler != nullptr) {
    g_fatalHandler(text);
  } else {
    fprintf(stderr, "Fatal Error: %s\n", text.c_str());
    fflush(stderr);
    ShowErrorMessageBox("Fatal Error", text);
  }
  // Also reached when a handler returns, which keeps the promise that FatalError never does.
  exit(1);
}

// The text is dropped, but the callers' arguments are still evaluated.
void Log(const char* format, ...) { (void)format; }

int OpenWebPage(const std::string& url) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns an error number rather than -1, so anything but 0 is a failure.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0)
    return 0;
  // Reap the opener in the background so no zombie is left and the game never waits for it.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return 33;
}

void SeedRandom(unsigned int seed) { g_randomState = seed; }

int RandomValue() {
  // The generator relies on unsigned arithmetic wrapping at 2^32. From state 1 the new state is
  // 2745024, and its bits 16 to 30 give the value 41.
  g_randomState = g_randomState * 214013u + 2531011u;
  return static_cast<int>((g_randomState >> 16) & 0x7fff);
}

float RandomInRange(float low, float high) {
  // Both ends can come up: a generator value of 0 gives low and 32767 gives high.
  return low + (high - low) * static_cast<float>(RandomValue()) / 32767.0f;
}

int RoundToInt(float value) { return static_cast<int>(value + 0.5f); }

void Split(const std::string& source, const std::string& delimiter,
           std::vector<std::string>& out, bool bIgnoreEmpty) {
  size_t start = 0;
  // An empty delimiter would be found again and again without moving start, so the source then
  // stays one piece. With ";", "a;;b;" gives "a", "", "b" and a last "" that bIgnoreEmpty drops.
  if (!delimiter.empty()) {
    for (size_t found; (found = source.find(delimiter, start)) != std::string::npos;
         start = found + delimiter.size())
      out.push_back(source.substr(start, found - start));
  }
  std::string last = source.substr(start);
  if (!last.empty() || !bIgnoreEmpty) out.push_back(std::move(last));
}

std::string Join(const std::string& separator, const std::vector<std::string>& list) {
  std::string result;
  for (const std::string& element : list) result += element + separator;
  // "a" and "b" with "," build "a,b," and then lose the final comma. The check is needed because
  // pop_back on an empty string is undefined.
  if (!result.empty()) result.pop_back();
  return result;
}

std::string LowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = FoldCase(c);
  return result;
}

int CompareNoCase(const std::string& a, const std::string& b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    // Compared as unsigned, so bytes from 128 up sort after ASCII whether or not char is signed.
    const unsigned char x = static_cast<unsigned char>(FoldCase(a[i]));
    const unsigned char y = static_cast<unsigned char>(FoldCase(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void SortStrings(std::vector<std::string>& list) {
  std::sort(list.begin(), list.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
}

// Only backslashes separate here. "C:\Songs\a.dwi" gives "C:", "Songs", "a" and "dwi"; the drive
// may also be a share such as "\\server\share". With bIsDirectory everything after the drive is
// the directory, its leading backslash included.
void SplitPath(bool bIsDirectory, const std::string& path, std::string& drive,
               std::string& directory, std::string& fileName, std::string& extension) {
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
    const size_t shareEnd =
        serverEnd == std::string::npos ? std::string::npos : path.find('\\', serverEnd + 1);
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
  // In "C:\a.dwi" the last backslash is at 2 and rest is 3, so the directory stays empty.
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
  // The mask "DWIs\*.*" becomes the directory "DWIs/" and the pattern "*.*"; a mask without a
  // slash searches the current directory.
  const std::string directory = slash == std::string::npos ? "." : normal.substr(0, slash + 1);
  const std::string pattern = slash == std::string::npos ? normal : normal.substr(slash + 1);
  for (const DirectoryEntry& entry : ReadDirectory(TranslatePath(directory))) {
    if (bOnlyDirs && !entry.bIsDirectory) continue;
    if (MatchWildcard(pattern, entry.name)) out.push_back(entry.name);
  }
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(TranslatePath(path).c_str(), &info) == 0;
}

uint32_t FileSizeInBytes(const std::string& path) {
  FILE* file = OpenGameFile(path, "rb");
  if (file == nullptr) return 0xFFFFFFFFu;
  // A directory opens here but could not be opened as a file on the game's old platform.
  struct stat info;
  const bool bKnown = fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode);
  fclose(file);
  return bKnown ? static_cast<uint32_t>(info.st_size) : 0xFFFFFFFFu;
}

FILE* OpenGameFile(const std::string& path, const char* mode) {
  return fopen(TranslatePath(path).c_str(), mode);
}

std::string RealPath(const std::string& path) { return TranslatePath(path); }

TextLineReader::~TextLineReader() {
  if (m_pFile != nullptr) fclose(m_pFile);
}

bool TextLineReader::Open(const std::string& path) {
  if (m_pFile != nullptr) fclose(m_pFile);
  m_pFile = OpenGameFile(path, "rb");
  return m_pFile != nullptr;
}

bool TextLineReader::ReadLine(std::string& line) {
  line.clear();
  if (m_pFile == nullptr) return false;
  // An int, so that EOF stays distinct from the byte 0xFF.
  int c;
  bool bAny = false;
  while ((c = getc(m_pFile)) != EOF) {
    bAny = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!bAny) return false;
  // A '\r' is removed only when a '\n' followed it, so one at the very end of the file stays.
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Appends, so lines already in the vector are kept.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
  TextLineReader reader;
  if (!reader.Open(path)) return false;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return true;
}
