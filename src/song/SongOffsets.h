// SongOffsets: the player's own timing nudges of songs (F5 and F6 during play), kept in
// "Song offsets.ini" beside the settings: one section a song, named by the song's file path (a
// BMS song by its folder), holding "Offset", the seconds added to the song's own offset. The
// song files themselves are never written.
// Never loses anything: a missing file is an empty one; entries that cannot be read are kept
// as they are and written back; a file with lines that are no entries is first kept aside as
// "Song offsets.ini.damaged" (or "...damaged-2" and on, never over an earlier one; and the file
// is never written over when that fails); a file that cannot be read (a fifo or a device, never
// waited on; one too large to hold) or written (read-only) keeps the nudges for this run only.
// Not for: the song's own offset (the song files) or the global offset ("AudioOffsetMs").
#pragma once

#include <string>

#include "platform/IniFile.h"

class Song;

constexpr char SONG_OFFSETS_FILE[] = "Song offsets.ini";

class SongOffsets {
 public:
  // The file at sPath (a game path); empty: nothing is read or written this run.
  explicit SongOffsets(std::string sPath = SONG_OFFSETS_FILE);

  // Reads the file; a missing or unreadable file leaves no nudges.
  void Load();
  // The key a song is kept under.
  static std::string KeyOf(const Song& song);
  // The song's nudge in seconds; 0 when it has none (or it cannot be read).
  float GetOffset(const Song& song) const;
  // Adds the song's nudge to its offset (once, right after the songs are read).
  void ApplyTo(Song& song) const;
  // Adds fSeconds to the song's nudge and saves the file. False when the file could not be
  // written: the nudge is still held for this run.
  bool AddOffset(const Song& song, float fSeconds);

 private:
  bool Save();

  std::string m_sPath;
  IniFile m_Ini;
  bool m_bDamaged = false;     // the file read had lines that are no entries: keep it aside first
  bool m_bUnreadable = false;  // the file is there but could not be read: never written over
};
