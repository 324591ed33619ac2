// SongMusic: the menus' music taken from a player's song (the title menu's, the wheel's
// preview), whose file may be damaged.
// Not for: the game's own music (MusicStream::Load, fatal on failure) or the music danced to.
#pragma once

class Song;

// Opens the song's music on MUSIC, paused fStartSeconds into it. When it cannot be played there
// is no stream, so nothing is heard where it was to play, the fault is reported for the song
// (ReportSongFault: "music cannot be played (...)"), and false is returned.
bool LoadSongMusic(const Song& song, float fStartSeconds = 0);
