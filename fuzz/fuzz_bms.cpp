// Fuzz target: the BMS reader, from memory. The input is the one ".bms" file of a song folder;
// the folder is read as a song (its pattern and the song's own data), its tempo walked, then
// freed.
#include <string_view>

#include "FuzzSupport.h"
#include "song/Song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RunReader([&] {
    Song song;
    if (!song.ReadBMS("BMSs\\Fuzz\\Fuzz Song", {text})) return;
    float fBeat = 0.0f, fBPS = 0.0f;
    for (float fSeconds : {-10.0f, 0.0f, 1.5f, 60.0f, 600.0f}) song.GetBeatAndBPSAtTime(fSeconds, fBeat, fBPS);
    std::vector<Steps*> steps;
    for (GameMode mode : {GAME_MODE_SINGLE, GAME_MODE_6PANELS, GAME_MODE_VERSUS, GAME_MODE_DOUBLE})
      song.GetStepsForGameMode(mode, steps);
  });
  return 0;
}
