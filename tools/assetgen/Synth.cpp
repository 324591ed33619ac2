/*
 * Provides the building blocks for sounds and the step that turns finished samples into a file. An
 * AudioBuffer is filled through Add, for instance with values from Saw, Noise and LowPass, can be
 * scaled by Normalise, and goes to WriteAudioFile, which encodes it through libsndfile. Noise and
 * LowPass carry state from one sample to the next, so their calls have to follow sample order. An
 * Ogg file is read back and its pages rewritten once the encoder has closed it. Failures caught on
 * the way end the process with status 1.
 */
#include "Synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

AudioBuffer::AudioBuffer(int rate, int channels, double seconds)
    : iRate(rate), iChannels(channels), samples(static_cast<size_t>(std::ceil(seconds * rate)) * channels, 0.0f) {}

void AudioBuffer::Add(int64_t frame, int channel, float value) {
  // The channel isn't checked: it has to lie in 0..iChannels-1, or the value lands in a
  // neighbouring frame.
  if (frame < 0 || frame >= Frames()) return;
  samples[static_cast<size_t>(frame * iChannels + channel)] += value;
}

void AudioBuffer::Normalise(float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest <= 0) return;
  const float scale = peak / loudest;
  for (float& s : samples) s *= scale;
}

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
  fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), what);
  exit(1);
}

uint32_t OggCrc(const unsigned char* data, size_t length) {
  uint32_t crc = 0;
  for (size_t i = 0; i < length; ++i) {
    // Bits go in from the top, with a start value of 0 and no final inversion, as Ogg defines its
    // checksum.
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  return crc;
}

// libsndfile gives every Ogg stream a random serial number; a fixed one keeps the bytes the same
// on every run. Each page carries the serial and a checksum over the page.
void FixOggSerial(const std::filesystem::path& path) {
  std::vector<unsigned char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const uint32_t kSerial = 0x4b4f424c;
  size_t at = 0;
  while (at + 27 <= bytes.size() && std::equal(bytes.begin() + at, bytes.begin() + at + 4, "OggS")) {
    const int segments = bytes[at + 26];
    // The fixed header is 27 bytes, followed by a table with one length byte per segment: two
    // segments of 255 and 10 make 27 + 2 + 265 = 294 bytes.
    size_t length = 27 + static_cast<size_t>(segments);
    for (int i = 0; i < segments; ++i) length += bytes[at + 27 + i];
    if (at + length > bytes.size()) Fail(path, "truncated Ogg page");
    for (int i = 0; i < 4; ++i) bytes[at + 14 + i] = static_cast<unsigned char>(kSerial >> (8 * i));
    // The checksum is defined over the page with its own field zeroed, and it covers the new
    // serial too.
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = 0;
    const uint32_t crc = OggCrc(&bytes[at], length);
    for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = static_cast<unsigned char>(crc >> (8 * i));
    at += length;
  }
  if (at != bytes.size()) Fail(path, "unexpected bytes after the Ogg pages");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int SndfileFormat(AudioFileFormat format) {
  switch (format) {
    case AUDIO_FILE_WAV: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case AUDIO_FILE_OGG: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case AUDIO_FILE_MP3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  return 0;
}

}  // namespace

void WriteAudioFile(const std::filesystem::path& path, const AudioBuffer& buffer, AudioFileFormat format) {
  std::filesystem::create_directories(path.parent_path());
  SF_INFO info{};
  info.samplerate = buffer.iRate;
  info.channels = buffer.iChannels;
  info.format = SndfileFormat(format);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) Fail(path, sf_strerror(nullptr));
  if (format == AUDIO_FILE_MP3) {
    double quality = 0.3;  // a high constant bit rate: menu sounds and music stay crisp
    int mode = SF_BITRATE_MODE_CONSTANT;
    sf_command(file, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &quality, sizeof(quality));
  }
  if (format == AUDIO_FILE_OGG) {
    double quality = 0.5;
    sf_command(file, SFC_SET_COMPRESSION_LEVEL, &quality, sizeof(quality));
  }
  // Large single writes overflow the Vorbis encoder's stack: write a second at a time.
  const int64_t chunk = buffer.iRate;
  for (int64_t frame = 0; frame < buffer.Frames(); frame += chunk) {
    const int64_t count = std::min(chunk, buffer.Frames() - frame);
    if (sf_writef_float(file, buffer.samples.data() + frame * buffer.iChannels, count) != count)
      Fail(path, sf_strerror(file));
  }
  // Closing flushes the encoder's last pages, so the serial can't be fixed before this.
  if (sf_close(file) != 0) Fail(path, "close failed");
  if (format == AUDIO_FILE_OGG) FixOggSerial(path);
}

float Noise::Next() {
  m_iState = m_iState * 1664525u + 1013904223u;
  return static_cast<float>(static_cast<int32_t>(m_iState)) / 2147483648.0f;
}

double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

void LowPass::SetCutoff(double cutoff, int rate) {
  // 1000 Hz at 44100 gives 1 - e^-0.1425, about 0.133 of the remaining distance per sample.
  m_fCoefficient = static_cast<float>(1.0 - std::exp(-2.0 * M_PI * cutoff / rate));
}

float LowPass::Process(float input) {
  m_fState += m_fCoefficient * (input - m_fState);
  return m_fState;
}

float Saw(double phase, double step) {
  double value = 2.0 * phase - 1.0;
  // Within one step of the wrap a parabola bends the ramp so that both sides meet at 0: at phase
  // 0, -1 - (0 - 1) = 0, and just below 1, 1 - 1 = 0.
  if (phase < step) {
    const double t = phase / step;
    value -= t + t - t * t - 1.0;
  } else if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    value -= t * t + t + t + 1.0;
  }
  return static_cast<float>(value);
}
