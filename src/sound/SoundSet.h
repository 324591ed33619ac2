// SoundSet: a handful of samples of which a random one plays on each request, so that repeated
// events (a judgement, a menu move) do not always sound the same. Sets are described by ".sound"
// files under "SoundSets\": one sound file path per line, relative to the program folder.
// Not for: music (MusicStream) or choosing a particular sample.
#pragma once

#include <string>
#include <vector>

#include "sound/TarnSound.h"

class SoundSet {
 public:
  // Empty; nothing played yet.
  SoundSet() = default;
  // Frees every sample of the set.
  ~SoundSet();
  SoundSet(const SoundSet&) = delete;
  SoundSet& operator=(const SoundSet&) = delete;

  // Appends one sample per non-empty line of the ".sound" file, in file order. Line ends are
  // removed and nothing else is trimmed. A set file that cannot be opened, or a sound file in it
  // that cannot be loaded, is fatal with the load message.
  void LoadFromSoundSetFile(const std::string& path);
  // Loads one sound file and appends it. A file that cannot be loaded is fatal.
  void AddSound(const std::string& path);
  // Plays one sample picked at random, never the one played last (unless it is the only one).
  // Fatal when the set is empty.
  void PlayRandom();
  // The number of samples in the set.
  int GetNumSounds() const { return static_cast<int>(m_hSamples.size()); }
  // The index of the sample played last; -1 before the first PlayRandom.
  int GetLastPlayed() const { return m_iLastPlayed; }

 private:
  std::vector<HSAMPLE> m_hSamples;
  int m_iLastPlayed = -1;
};
