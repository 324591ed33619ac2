// FileSystem: turns the game's paths into real ones the way the game's old platform did: game
// paths use backslashes and any letter case; each component is matched exactly first, then
// ignoring letter case, so song packs with mixed-case names load. Splitting paths, listing by
// wildcard masks and existence go through it. This header also brings the rest of the file
// access: listings (DirectoryListing), reading (FileReading) and writing (FileWriting).
// Not for: file formats (IniFile and the song readers).
#pragma once

#include <string>
#include <vector>

#include "platform/DirectoryListing.h"
#include "platform/FileReading.h"
#include "platform/FileWriting.h"

// The data folders of the program folder: what the asset generator writes and the game reads.
inline constexpr const char* kDataFolders[] = {
    "Textures",       "Sprites", "SpriteSequences", "Fonts", "Sounds", "SoundSets",
    "Visualizations", "Banners", "Backgrounds",     "DWIs",  "BMSs",
};

// The real path for a game path. Components that exist in no letter case are kept as written,
// so a file about to be created gets the name the game gave it.
std::string TranslatePath(const std::string& gamePath);

// Splits a backslash path into drive, directory, file name and extension (see FileSystem.cpp).
void SplitPath(bool bIsDirectory, const std::string& path, std::string& drive, std::string& directory,
               std::string& fileName, std::string& extension);

// Appends the names matching the wildcard mask ("DWIs\\*.*"), without "." and "..", in
// case-insensitive alphabetical order; bOnlyDirs keeps directories only.
void ListDirectory(const std::string& mask, std::vector<std::string>& out, bool bOnlyDirs);
// True when the file or directory exists.
bool FileExists(const std::string& path);
// The real file-system path a game path names (for libraries that open files themselves).
std::string RealPath(const std::string& path);
