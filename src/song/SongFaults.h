// SongFaults: faults of a player's song found after the library scan: a picture or movie that
// cannot be shown, music that cannot be played. Whoever finds one reports it here; the handler
// set at start-up adds it to the list of songs not read. Each song and reason is told once.
// Not for: the scan's own reasons (the library scan returns those) or the game's own files,
// whose failures stay fatal.
#pragma once

#include <functional>
#include <string>

#include "song/SongLibrary.h"

class Song;

// Told each new fault, on the main thread.
using SongFaultHandler = std::function<void(const SongNotRead& fault)>;

// Replaces the handler; an empty one drops the faults (logged only).
void SetSongFaultHandler(SongFaultHandler handler);
// Logs the fault and tells the handler, the first time this song has this reason.
void ReportSongFault(const Song& song, const std::string& sReason);
// The song as the list of songs not read names it: its step file (a BMS song: its folder) and
// the name the player knows it by, with the reason.
SongNotRead SongNotReadFor(const Song& song, const std::string& sReason);
