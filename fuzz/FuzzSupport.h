// FuzzSupport: what every fuzz target shares. The game's fatal errors become an exception that
// the target catches, so a refused file returns to the fuzzer instead of ending the process; the
// targets work in a private program folder (the current directory) that links the generated
// pictures and sounds, and write each input there as the file a reader opens by its game path.
// Not for: the game or its tests (they keep their own fatal handlers and folders).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class RecordingDevice;

// Prepares the program folder once: the fatal handler, the folder with the generated data
// linked in ("Textures", "Sounds", the font pictures, the sprites and sprite sequences), and the
// current directory. The
// generated data comes from $KOBALTRIX_GAME_DIR, else from the build's program folder.
void FuzzSetUp();

// Makes SCREEN a screen on a recording device and TEXTURES a cache on it, once.
RecordingDevice& FuzzRecordingScreen();
// Makes AUDIO a sound device on SDL's dummy driver, once.
void FuzzAudio();

// Writes the input to the file at the relative path (folders created) and returns its game
// path, with backslashes as the game writes them.
std::string WriteFuzzInput(const std::string& sRelative, const uint8_t* data, size_t size);

// Runs the reader; a fatal error of the game ends it quietly. Anything else (a crash, an
// unexpected exception) reaches the fuzzer.
template <typename Reader>
void RunReader(Reader reader);

// Aborts when more textures than iHeld (those the target itself keeps) are alive on the
// recording device: whoever loaded one through the cache did not let go of it.
void CheckTexturesLeft(int iHeld);

struct FuzzFatal {
  std::string text;
};

template <typename Reader>
void RunReader(Reader reader) {
  try {
    reader();
  } catch (const FuzzFatal&) {
  }
}
