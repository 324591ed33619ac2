/*
 * Fills the song list from a scan and keeps the report of songs left out in step with its list.
 * The scan and later faults both add to that list, clear the noticed flag and rewrite the file, so
 * the next notice is made from the whole list, not just the newest entry.
 */
#include "state/Library.h"

#include <unistd.h>

#include <algorithm>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "platform/UserFolders.h"
#include "song/Song.h"
#include "song/SongOffsets.h"

// Constructor and destructor are defined here because deleting through unique_ptr needs the
// complete Song, which the header only declares.
Library::Library() = default;
Library::~Library() = default;

void Library::LoadSongs(const SongOffsets& offsets, const std::vector<std::string>& roots,
                        const std::function<void(int, int)>& progress,
                        const std::function<bool(const Song&, std::string&)>& check) {
  SongScanOptions options;
  options.progress = progress;
  options.check = check;
  // Marks where this scan's songs begin, so songs held from an earlier call do not get their
  // offset applied again.
  const size_t iFirstNew = m_pSongs.size();
  std::vector<SongNotRead> notRead = LoadSongLibrary(m_pSongs, roots, options);
  for (size_t i = iFirstNew; i < m_pSongs.size(); ++i) offsets.ApplyTo(*m_pSongs[i]);
  m_SongsNotRead.insert(m_SongsNotRead.end(), notRead.begin(), notRead.end());
  m_bSongsNotReadNoticed = false;
  WriteSongsNotRead();
}

void Library::AddSongNotRead(const SongNotRead& song) {
  auto listed = std::find_if(m_SongsNotRead.begin(), m_SongsNotRead.end(), [&](const SongNotRead& other) {
    return other.sPath == song.sPath && other.bSongKept == song.bSongKept;  // a song, or a chart of it
  });
  if (listed == m_SongsNotRead.end())
    m_SongsNotRead.push_back(song);
  else
    listed->sReason += "\n" + song.sReason;
  m_bSongsNotReadNoticed = false;
  WriteSongsNotRead();
}

void Library::WriteSongsNotRead() const {
  const std::string sPath = ConfigFilePath(SONGS_NOT_READ_FILE);
  if (sPath.empty()) return;  // the configuration folder cannot be written this run
  if (m_SongsNotRead.empty()) {
    // The result is ignored: a file that was never there is the usual case.
    unlink(RealPath(sPath).c_str());
    return;
  }
  if (!WriteFileAtomically(sPath, SongsNotReadReport(m_SongsNotRead)))
    PrintWarning(FormatString("could not write '%s'", sPath.c_str()));
}

std::string Library::TakeSongsNotReadNotice() {
  if (m_bSongsNotReadNoticed) return std::string();
  m_bSongsNotReadNoticed = true;
  return SongsNotReadNotice(m_SongsNotRead);
}
