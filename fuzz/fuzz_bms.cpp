// Fuzz target: the BMS reader. The input is the one ".bms" file of a song folder; the folder is
// read as a song (its pattern and the song's own data), its tempo walked, then freed.
#include "FuzzSupport.h"
#include "song/Song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  WriteFuzzInput("BMSs/Fuzz/Fuzz Song/fuzz.bms", data, size);
  RunReader([&] {
    Song song;
    song.LoadSongInfoFromBMSDir("BMSs\\Fuzz\\Fuzz Song");
    float fBeat = 0.0f, fBPS = 0.0f;
    for (float fSeconds : {-10.0f, 0.0f, 1.5f, 60.0f, 600.0f}) song.GetBeatAndBPSAtTime(fSeconds, fBeat, fBPS);
    std::vector<Steps*> steps;
    for (GameMode mode : {GAME_MODE_SINGLE, GAME_MODE_6PANELS, GAME_MODE_VERSUS, GAME_MODE_DOUBLE})
      song.GetStepsForGameMode(mode, steps);
  });
  return 0;
}
