// SoundFixtures: small sound files written by the tests themselves, and a frequency estimate
// for checking what came out of a decoder.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

enum FixtureFormat { FIXTURE_WAV, FIXTURE_OGG, FIXTURE_MP3 };

// Writes seconds of a sine tone (the same tone on every channel), level 0.5; from half way on
// at secondFrequency when that is given.
inline void WriteToneFile(const std::filesystem::path& path, FixtureFormat format, int rate, int channels,
                          double seconds, double frequency, double secondFrequency = 0) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format == FIXTURE_WAV   ? SF_FORMAT_WAV | SF_FORMAT_FLOAT
                : format == FIXTURE_OGG ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                                        : SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  std::filesystem::create_directories(path.parent_path());
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) throw std::runtime_error(sf_strerror(nullptr));
  const int frames = static_cast<int>(std::lround(seconds * rate));
  std::vector<float> chunk;
  for (int start = 0; start < frames; start += rate / 4) {
    const int count = std::min(rate / 4, frames - start);
    chunk.assign(static_cast<size_t>(count) * channels, 0.0f);
    for (int i = 0; i < count; ++i) {
      const double f = secondFrequency > 0 && 2 * (start + i) >= frames ? secondFrequency : frequency;
      for (int c = 0; c < channels; ++c)
        chunk[static_cast<size_t>(i * channels + c)] =
            0.5f * static_cast<float>(std::sin(2 * M_PI * f * (start + i) / rate));
    }
    sf_writef_float(file, chunk.data(), count);
  }
  sf_close(file);
}

// The frequency of a tone on one channel of interleaved stereo frames, from its upward zero
// crossings between two frame indices.
inline double EstimateFrequency(const std::vector<float>& stereo, int channel, size_t first, size_t last, int rate) {
  int crossings = 0;
  size_t firstCrossing = 0, lastCrossing = 0;
  for (size_t i = first + 1; i < last; ++i) {
    if (stereo[(i - 1) * 2 + channel] < 0 && stereo[i * 2 + channel] >= 0) {
      if (crossings == 0) firstCrossing = i;
      lastCrossing = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(lastCrossing - firstCrossing);
}
