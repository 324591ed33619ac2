#include "state/Library.h"

#include <unistd.h>

#include <algorithm>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "platform/UserFolders.h"
#include "song/Song.h"
#include "song/SongOffsets.h"

Library::Library() = default;
Library::~Library() = default;

namespace {

// How many of the songs left out the prompt names.
constexpr size_t kNamesShown = 5;

// Each song left out: its real path, then its reason's lines indented, then an empty line.
std::string SongsNotReadText(const std::vector<SongNotRead>& notRead) {
  std::string sText =
      FormatString("%d songs could not be read and are not on the song wheel:\n\n", static_cast<int>(notRead.size()));
  for (const SongNotRead& song : notRead) {
    sText += RealPath(song.sPath) + "\n";  // as the player finds it on the disk
    std::vector<std::string> lines;
    Split(song.sReason, "\n", lines, true);
    for (const std::string& sLine : lines)
      if (!sLine.empty()) sText += "    " + sLine + "\n";
    sText += "\n";
  }
  return sText;
}

}  // namespace

void Library::LoadSongs(const SongOffsets& offsets, const std::vector<std::string>& roots,
                        const std::function<void(int, int)>& progress,
                        const std::function<bool(const Song&, std::string&)>& check) {
  SongScanOptions options;
  options.progress = progress;
  options.check = check;
  const size_t iFirstNew = m_pSongs.size();
  std::vector<SongNotRead> notRead = LoadSongLibrary(m_pSongs, roots, options);
  for (size_t i = iFirstNew; i < m_pSongs.size(); ++i) offsets.ApplyTo(*m_pSongs[i]);
  m_SongsNotRead.insert(m_SongsNotRead.end(), notRead.begin(), notRead.end());
  m_bSongsNotReadNoticed = false;
  WriteSongsNotRead();
}

void Library::AddSongNotRead(const SongNotRead& song) {
  auto listed = std::find_if(m_SongsNotRead.begin(), m_SongsNotRead.end(),
                             [&](const SongNotRead& other) { return other.sPath == song.sPath; });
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
    unlink(RealPath(sPath).c_str());
    return;
  }
  if (!WriteFileAtomically(sPath, SongsNotReadText(m_SongsNotRead)))
    PrintWarning(FormatString("could not write '%s'", sPath.c_str()));
}

std::string Library::TakeSongsNotReadNotice() {
  if (m_SongsNotRead.empty() || m_bSongsNotReadNoticed) return std::string();
  m_bSongsNotReadNoticed = true;
  const size_t count = m_SongsNotRead.size();
  std::string sText =
      count == 1 ? "1 song could not be read" : FormatString("%d songs could not be read", static_cast<int>(count));
  for (size_t i = 0; i < count && i < kNamesShown; ++i) sText += "\n" + m_SongsNotRead[i].sName;
  if (count > kNamesShown) sText += FormatString("\nand %d more", static_cast<int>(count - kNamesShown));
  sText += FormatString("\n(see \"%s\")", SONGS_NOT_READ_FILE);
  return sText;
}
