// FileSystem: turns the game's paths into real ones and lists directories the way the game's
// old platform did, and the file helpers built on that: listing, existence, sizes, opening and
// reading text lines. Game paths use backslashes and any letter case; each component is matched
// exactly first, then ignoring letter case, so song packs with mixed-case names load.
// Not for: file formats (IniFile and the song readers).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The data folders of the program folder: what the asset generator writes and the game reads.
inline constexpr const char* kDataFolders[] = {
    "Textures",       "Sprites", "SpriteSequences", "Fonts", "Sounds", "SoundSets",
    "Visualizations", "Banners", "Backgrounds",     "DWIs",  "BMSs",
};

// A link counts as what it leads to; a dead link, a fifo, a device or a socket is neither.
struct DirectoryEntry {
  std::string name;
  bool bIsDirectory = false;
  bool bIsFile = false;  // a regular file
};

// The real path for a game path. Components that exist in no letter case are kept as written,
// so a file about to be created gets the name the game gave it.
std::string TranslatePath(const std::string& gamePath);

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

// Splits a backslash path into drive, directory, file name and extension (see FileSystem.cpp).
void SplitPath(bool bIsDirectory, const std::string& path, std::string& drive, std::string& directory,
               std::string& fileName, std::string& extension);

// Appends the names matching the wildcard mask ("DWIs\\*.*"), without "." and "..", in
// case-insensitive alphabetical order; bOnlyDirs keeps directories only.
void ListDirectory(const std::string& mask, std::vector<std::string>& out, bool bOnlyDirs);
// True when the file or directory exists.
bool FileExists(const std::string& path);
// The file's size, or 0xFFFFFFFF when it cannot be opened for reading (or is a directory).
uint32_t FileSizeInBytes(const std::string& path);
// fopen through the path translation; nullptr on failure (errno set). Every opening for reading
// here (this, the sizes, the line readers, ReadWholeFile) never waits: what is neither a regular
// file nor a folder (a fifo, a device, a socket) is not opened but refused with ENXIO, and said
// on stderr and in the trace ("skipped <real path>").
FILE* OpenGameFile(const std::string& path, const char* mode);
// The real file-system path a game path names (for libraries that open files themselves).
std::string RealPath(const std::string& path);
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

// Replaces (or creates) the file with the bytes in one step: they go to a temporary file beside
// it (".<name>.XXXXXX"), which is flushed to the disk and renamed over the file's real name,
// and then the folder is flushed too. Until the rename the old file stays whole, so a crash
// leaves either the old contents or the new ones. A symbolic link is saved through: the file it
// leads to is replaced and the link kept. A replaced file keeps its permissions; one nobody may
// write (kept that way on purpose; also for root) or that is no regular file is left alone.
// Temporaries an interrupted save left beside the file are removed first. False, with errno
// set, when anything failed or the file was left alone; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

// Deletes the temporaries that WriteFileAtomically of this file left behind when the program
// ended in the middle of it.
void RemoveUnfinishedWrites(const std::string& path);
