// FileReading: opening and reading the game's files by game path: sizes, whole files and text
// lines. Nothing here waits on a file: what is neither a regular file nor a folder is refused.
// Not for: file formats (IniFile and the song readers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The file's size, or 0xFFFFFFFF when it cannot be opened for reading (or is a directory).
uint32_t FileSizeInBytes(const std::string& path);
// fopen through the path translation; nullptr on failure (errno set). Every opening for reading
// here (this, the sizes, the line readers, ReadWholeFile) never waits: what is neither a regular
// file nor a folder (a fifo, a device, a socket) is not opened but refused with ENXIO, and said
// on stderr and in the trace ("skipped <real path>").
FILE* OpenGameFile(const std::string& path, const char* mode);
// The words for an errno of the functions here, for the player: strerror, but "it is not a
// regular file" for the refusal above.
std::string DescribeFileError(int error);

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
  // feed is still returned. A line longer than maxLength comes back as its first maxLength + 1
  // characters (so the caller sees it is too long); the rest is skipped without being held.
  bool ReadLine(std::string& line, size_t maxLength = SIZE_MAX - 1);

 private:
  FILE* m_pFile = nullptr;
};

// Every line of a text file (see TextLineReader); false when it cannot be opened.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// The whole file as bytes. False, with errno set, when it cannot be opened or read, EFBIG when
// it holds more than maxBytes and ENOMEM when there is no memory for it (never an exception).
bool ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes = SIZE_MAX);

// Every line of a text file (see TextLineReader) one after another, without their ends: the
// file with each "\n", and a "\r" just before one, taken out. The file is read in one go.
// False when it cannot be opened.
bool ReadJoinedTextLines(const std::string& path, std::string& out);

// Runs read on a stream in memory of the file's first headBytes, read in one call (four system
// calls in all, where a stdio stream of the file takes six); when read is false there and the
// file is longer, on the file itself. False when the file cannot be opened or is empty; else
// what read gave. For looking at a header.
bool ReadFromFileHead(const std::string& path, size_t headBytes, const std::function<bool(FILE*)>& read);
