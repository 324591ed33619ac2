// FileWriting: replacing the game's files in one step, so a crash never leaves half a file.
// Not for: reading (FileReading).
#pragma once

#include <string>

// Replaces (or creates) the file with the bytes in one step: they go to a temporary file beside
// it (".<name>.XXXXXX"), which is flushed to the disk and renamed over the file's real name,
// and then the folder is flushed too. Until the rename the old file stays whole, so a crash
// leaves either the old contents or the new ones. A symbolic link is saved through: the file it
// leads to is replaced and the link kept. A replaced file keeps its permissions; one nobody may
// write (kept that way on purpose; also for root) or that is no regular file is left alone.
// Temporaries an interrupted save left beside the file are removed first. False, with errno
// set, when anything failed or the file was left alone; the old file is then untouched.
bool WriteFileAtomically(const std::string& path, const std::string& contents);

// Deletes the temporaries that WriteFileAtomically of this file left behind when the program
// ended in the middle of it.
void RemoveUnfinishedWrites(const std::string& path);
