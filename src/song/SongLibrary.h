// SongLibrary: the library scan at start-up. Walks "DWIs\" (one song per DWI file in a group
// folder), "BMSs\" (one song per folder of BMS files in a group folder) and "Songs\" (one song
// per song folder in a pack folder) of each song root, loads every song it
// finds and appends it to the caller's song list, DWI songs first, groups and names in
// case-insensitive order, "cvs" groups skipped. Group folders whose names differ only in letter
// case ("Pop" and "pop") are one group, named in lower case ("pop"), their songs merged in name
// order; every path is built from the names as they are on disk ("DWIs\Pop\a.dwi"). Each song
// also keeps its group's first folder name as written, which is only shown.
// Not for: owning the songs (the game context keeps them for the whole run) or sorting them for
// display (the song wheel).
#pragma once

#include <memory>
#include <string>
#include <vector>

class Song;

// Loads every song of the library under each root in turn and appends it, newly allocated, to
// songs; the caller owns them. A root ("" is the current directory, anything else a real
// folder) holds "DWIs" and "BMSs" as above and "Songs\<pack>\<song>\", one song folder with
// its DWI file or its BMS files (a folder with neither is passed over); the pack is the group.
// Any broken song ends the program (the loaders' fatal errors). Missing folders add nothing.
void LoadSongLibrary(std::vector<std::unique_ptr<Song>>& songs, const std::vector<std::string>& roots = {""});

// A real folder as a game path: slashes become backslashes, trailing ones are dropped.
std::string SongRootGamePath(const std::string& sFolder);
