/*
 * Keeps a list of sample handles owned by the set, loaded through AUDIO, and plays a random one on
 * request.
 */
#include "sound/SoundSet.h"

#include <cerrno>

#include "base/Utils.h"
#include "platform/FileSystem.h"

SoundSet::~SoundSet() {
  // AUDIO must still exist when a set with samples is destroyed.
  for (HSAMPLE hSample : m_hSamples) AUDIO->UnloadSound(hSample);
}

void SoundSet::LoadFromSoundSetFile(const std::string& path) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines))
    FATAL_ERROR(FormatString("TarnSound::LoadSound: error loading %s (error code %d)", path.c_str(), errno));
  for (const std::string& line : lines)
    if (!line.empty()) AddSound(line);
}

void SoundSet::AddSound(const std::string& path) { m_hSamples.push_back(AUDIO->LoadSound(path)); }

void SoundSet::PlayRandom() {
  const int count = GetNumSounds();
  if (count == 0) FATAL_ERROR("Tried to play a SoundSet that had 0 sounds loaded.");
  int chosen = 0;
  if (count > 1) {
    // Draws again until the index differs from the last one. With a single sample this would never
    // end, hence the check for count > 1.
    do {
      chosen = RandomValue() % count;
    } while (chosen == m_iLastPlayed);
  }
  m_iLastPlayed = chosen;
  AUDIO->PlaySound(m_hSamples[chosen]);
}
