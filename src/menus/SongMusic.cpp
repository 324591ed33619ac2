/*
 * Tries to open a song's music on MUSIC and puts the stream's reason for a failure into the song's
 * fault report.
 */
#include "menus/SongMusic.h"

#include <string>

#include "base/Utils.h"
#include "song/Song.h"
#include "song/SongFaults.h"
#include "sound/MusicStream.h"

bool LoadSongMusic(const Song& song, float fStartSeconds) {
  std::string sReason;
  if (MUSIC->TryLoadAt(song.GetMusicPath(), fStartSeconds, sReason)) return true;
  ReportSongFault(song, FormatString("music cannot be played (%s)", sReason.c_str()));
  return false;
}
