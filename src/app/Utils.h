// Utils: the small helpers every module uses: formatting, the fatal error that ends the
// program, the (silent) trace log, random numbers, rounding, string lists, paths, files and
// opening web pages. File access goes through the path translation of the platform layer, so
// game paths may use backslashes and any letter case.
// Not for: anything with state beyond the process-wide random generator and the fatal handler.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Builds a string from a printf-style format; no length limit.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// FormatString with the arguments as a va_list (left for the caller to va_end).
std::string FormatStringV(const char* format, va_list args);

// Shows the "Fatal Error" box (when a display is there), prints the text to standard error and
// exits with code 1 without saving anything. Never returns.
[[noreturn]] void FatalError(const std::string& text);

// Replaces what FatalError does (tests): the handler may throw or long-jump out; if it returns,
// the process still exits with code 1. nullptr restores the default box-and-exit handler.
using FatalHandler = void (*)(const std::string& text);
void SetFatalHandler(FatalHandler handler);

// The two layouts of every fatal message: "%s\n\n%s(%d)" and "%s (%s)\n\n%s(%d)", the file being
// the bare source file name of the check.
#define FATAL_ERROR(message) \
  FatalError(FormatString("%s\n\n%s(%d)", std::string(message).c_str(), __FILE_NAME__, __LINE__))
#define FATAL_ERROR_NAMED(message, errorName)                                              \
  FatalError(FormatString("%s (%s)\n\n%s(%d)", std::string(message).c_str(),              \
                          std::string(errorName).c_str(), __FILE_NAME__, __LINE__))

// Trace log: call sites describe notable moments; nothing is written anywhere.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens the URL in the user's browser through xdg-open (no shell). Returns a value above 32
// when the opener was started, 0 when it could not be.
int OpenWebPage(const std::string& url);

// Seeds the process-wide generator (start-up seeds it with the time in seconds).
void SeedRandom(unsigned int seed);
// The generator's next value, 0 to 32767 as the game's arithmetic assumes.
int RandomValue();
// low + (high - low) x r / 32767 for the next generator value r.
float RandomInRange(float low, float high);

// Adds 0.5 and truncates toward zero: 2.5 gives 3, -2.5 gives -2, -1.6 gives -1.
int RoundToInt(float value);

// Appends the pieces between delimiters; only the final piece is subject to bIgnoreEmpty.
void Split(const std::string& source, const std::string& delimiter,
           std::vector<std::string>& out, bool bIgnoreEmpty);
// Each element followed by the separator, the last character removed.
std::string Join(const std::string& separator, const std::vector<std::string>& list);
// In place, ascending, ignoring letter case.
void SortStrings(std::vector<std::string>& list);
// The case folding used by the library scan and path matching: ASCII letters lower-cased.
inline char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
// Lower-cases the ASCII letters; the case folding used by the library scan and path matching.
std::string LowerCase(const std::string& text);
// Case-insensitive ordering with the same folding as LowerCase.
int CompareNoCase(const std::string& a, const std::string& b);

// Splits a backslash path into drive, directory, file name and extension (see Utils.cpp).
void SplitPath(bool bIsDirectory, const std::string& path, std::string& drive,
               std::string& directory, std::string& fileName, std::string& extension);

// Appends the names matching the wildcard mask ("DWIs\\*.*"), without "." and "..", in
// case-insensitive alphabetical order; bOnlyDirs keeps directories only.
void ListDirectory(const std::string& mask, std::vector<std::string>& out, bool bOnlyDirs);
// True when the file or directory exists.
bool FileExists(const std::string& path);
// The file's size, or 0xFFFFFFFF when it cannot be opened for reading (or is a directory).
uint32_t FileSizeInBytes(const std::string& path);
// fopen through the path translation; nullptr on failure (errno set).
FILE* OpenGameFile(const std::string& path, const char* mode);
// The real file-system path a game path names (for libraries that open files themselves).
std::string RealPath(const std::string& path);

// Reads a text file line by line as the old platform's text mode did: "\r\n" and "\n" end a
// line and are not part of it; a lone "\r" stays in the line.
class TextLineReader {
 public:
  TextLineReader() = default;
  ~TextLineReader();
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  // Opens the file through the path translation; false when it cannot be opened.
  bool Open(const std::string& path);
  // The next line without its end; false at the end of the file. A last line without a line
  // feed is still returned.
  bool ReadLine(std::string& line);

 private:
  FILE* m_pFile = nullptr;
};

// Every line of a text file (see TextLineReader); false when it cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);
