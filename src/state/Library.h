// Library: every song of the scan, owned, in scan order, and the songs the scan left out with
// their reasons (written beside the settings as SONGS_NOT_READ_FILE).
// Not for: reading song files (SongLibrary's scan) or choosing a song (Selection).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "song/SongLibrary.h"

class Song;
class SongOffsets;

class Library {
 public:
  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  // Scans the song library into m_pSongs. The roots are searched in order (see
  // LoadSongLibrary); "" is the current directory; progress as there. A song that cannot be
  // read is left out into m_SongsNotRead (as is a chart left out of a song that is kept), and
  // SongsNotReadReport of them is written to SONGS_NOT_READ_FILE (beside the settings); when all
  // were read, an old such file is removed.
  // Each new song gets the player's kept nudge of its offset (offsets).
  // check as SongScanOptions::check: a song it fails is left out with its reason.
  void LoadSongs(const SongOffsets& offsets, const std::vector<std::string>& roots = {""},
                 const std::function<void(int iDone, int iTotal)>& progress = {},
                 const std::function<bool(const Song&, std::string&)>& check = {});
  // Adds a fault found after the scan (SongFaults) to m_SongsNotRead (a song listed already
  // gets the reason on a line of its own) and writes the file again; the next
  // TakeSongsNotReadNotice tells it.
  void AddSongNotRead(const SongNotRead& song);
  // The first time after a scan or after AddSongNotRead: SongsNotReadNotice, for a prompt.
  // Empty afterwards.
  std::string TakeSongsNotReadNotice();

  std::vector<std::unique_ptr<Song>> m_pSongs;  // in scan order
  std::vector<SongNotRead> m_SongsNotRead;      // what the scan left out, in scan order

 private:
  // Writes m_SongsNotRead to SONGS_NOT_READ_FILE, or removes the file when it is empty.
  void WriteSongsNotRead() const;

  bool m_bSongsNotReadNoticed = false;  // TakeSongsNotReadNotice gave its text
};
