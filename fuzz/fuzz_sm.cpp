// Fuzz target: the SM and SSC reader, from memory. The first byte picks the file's kind (even
// ".sm", odd ".ssc": "0" and "1" in the text seeds), the rest is the file; the song is read, the
// tempo maps of the song and of each pattern walked, its patterns listed and its tempo display
// asked.
#include <string_view>

#include "FuzzSupport.h"
#include "song/Song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzSetUp();
  const char* sPath = data[0] % 2 == 0 ? "Songs\\Fuzz\\Fuzz Song\\fuzz.sm" : "Songs\\Fuzz\\Fuzz Song\\fuzz.ssc";
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  RunReader([&] {
    Song song;
    if (!song.ReadSM(text, sPath)) return;
    float fBeat = 0.0f, fBPS = 0.0f, fLow = 0.0f, fHigh = 0.0f;
    for (float fSeconds : {-10.0f, 0.0f, 1.5f, 60.0f, 600.0f}) song.GetBeatAndBPSAtTime(fSeconds, fBeat, fBPS);
    for (const Steps& steps : song.m_arraySteps) {
      for (float fSeconds : {-1.0f, 0.5f, 30.0f, 300.0f})
        song.GetTiming(&steps).GetBeatAndBPSAtTime(fSeconds, fBeat, fBPS);
      song.GetDisplayBPMRange(&steps, fLow, fHigh);
    }
    std::vector<Steps*> steps;
    for (GameMode mode : {GAME_MODE_SINGLE, GAME_MODE_6PANELS, GAME_MODE_VERSUS, GAME_MODE_DOUBLE})
      song.GetStepsForGameMode(mode, steps);
    int iEasy, iMedium, iHard;
    song.GetMetersForGameMode(GAME_MODE_SINGLE, iEasy, iMedium, iHard);
  });
  return 0;
}
