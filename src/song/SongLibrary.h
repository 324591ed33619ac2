// SongLibrary: the library scan at start-up. Walks "DWIs\" (one song per DWI file in a group
// folder) and "BMSs\" (one song per folder of BMS files in a group folder), loads every song it
// finds and appends it to the caller's song list, DWI songs first, groups and names in
// case-insensitive order, "cvs" groups skipped. Group folders whose names differ only in letter
// case ("Pop" and "pop") are one group, named in lower case ("pop"), their songs merged in name
// order; every path is built from the names as they are on disk ("DWIs\Pop\a.dwi"). Each song
// also keeps its group's first folder name as written, which is only shown.
// Not for: owning the songs (the game context keeps them for the whole run) or sorting them for
// display (the song wheel).
#pragma once

#include <memory>
#include <vector>

class Song;

// Loads every song of the library under the current directory and appends it, newly allocated,
// to songs; the caller owns them. Any broken song ends the program (the loaders' fatal errors).
// Missing "DWIs" or "BMSs" folders add nothing.
void LoadSongLibrary(std::vector<std::unique_ptr<Song>>& songs);
