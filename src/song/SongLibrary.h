// SongLibrary: the library scan at start-up. Walks "DWIs\" (one song per DWI file in a group
// folder), "BMSs\" (one song per folder of BMS files in a group folder) and "Songs\" (one song
// per song folder in a pack folder) of each song root, loads every song it finds and appends it
// to the caller's song list, DWI songs first, groups and names in case-insensitive order, "cvs"
// groups skipped. Group folders whose names differ only in letter case ("Pop" and "pop") are one
// group, named in lower case ("pop"), their songs merged in name order; every path is built from
// the names as they are on disk ("DWIs\Pop\a.dwi"). Each song also keeps its group's first
// folder name as written, which is only shown. The folders are listed first; the songs are then
// read on every core, each into its own place in the list, so the list is the same whatever
// the number of threads. A song that cannot be read is left out and reported with its reason,
// as is a chart left out of a song that is kept.
// Not for: owning the songs (the game context keeps them for the whole run) or sorting them for
// display (the song wheel).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Song;

// The report of what the scan left out, written beside the settings.
constexpr char SONGS_NOT_READ_FILE[] = "Songs not read.txt";

// A song the scan left out, or a chart left out of a song it kept: the step file (a BMS song:
// its folder), the reason in words, and the song's name.
struct SongNotRead {
  std::string sPath;
  std::string sReason;  // a chart's: "chart 2 (dance-single Hard): invalid note character 'x'"
  std::string sName;    // as the player knows it: the song folder's name, or the DWI file's without ".dwi"
  bool bSongKept = false;  // only a chart was left out: the song is on the wheel
};

// The text of SONGS_NOT_READ_FILE: "1 song could not be read ..." (or "N songs"), each such song's
// path as it is on disk with its reason indented on the next line; then each chart left out as
// "<path>: <reason>".
std::string SongsNotReadReport(const std::vector<SongNotRead>& notRead);
// The wheel's prompt about the songs left out: "1 song could not be read" (or "N songs"), the
// first five names, "and N more" and where the report is; "" when every song was read.
std::string SongsNotReadNotice(const std::vector<SongNotRead>& notRead);

struct SongScanOptions {
  int iThreads = 0;  // the songs are read on this many threads; 0: one per core
  // Called on the scanning thread with the songs read so far and the songs found: once they
  // are all found (0 read), about every 50 ms while they are read, and once at the end.
  std::function<void(int iDone, int iTotal)> progress;
  // Called on a scanning thread with each song read; false, with the reason, leaves the song
  // out as one not read (music that cannot be played, say). May be empty.
  std::function<bool(const Song& song, std::string& sReason)> check;
};

// Loads every song of the library under each root in turn and appends it, newly allocated, to
// songs; the caller owns them. A root ("" is the current directory, anything else a real
// folder) holds "DWIs" and "BMSs" as above and "Songs\<pack>\<song>\", one song folder; its
// step file is the ".ssc" if there is one, else the ".sm", else the ".dwi", else its BMS files
// (a folder with none of them is passed over); the pack is the group. A song its reader refuses
// (or that needs more memory than there is) is left out; the songs and charts left out are
// returned in scan order. Missing folders add nothing.
std::vector<SongNotRead> LoadSongLibrary(std::vector<std::unique_ptr<Song>>& songs,
                                         const std::vector<std::string>& roots = {""},
                                         const SongScanOptions& options = {});

// A real folder as a game path: slashes become backslashes, trailing ones are dropped.
std::string SongRootGamePath(const std::string& sFolder);
