// Fuzz target: sound set files. The input is a ".sound" file naming generated sounds (or
// anything else); the set is loaded, plays twice on SDL's dummy driver, and is freed.
#include "FuzzSupport.h"
#include "sound/SoundSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  FuzzAudio();
  const std::string sPath = WriteFuzzInput("SoundSets/fuzz.sound", data, size);
  RunReader([&] {
    SoundSet set;
    set.LoadFromSoundSetFile(sPath);
    set.PlayRandom();
    set.PlayRandom();
  });
  return 0;
}
