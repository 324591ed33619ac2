// Synth: the small sound toolkit of the asset generator: a sample buffer, a repeatable noise
// source, a few envelope and filter helpers, and the writer that stores a buffer as a WAV, OGG
// or MP3 file with the same bytes on every run.
// Not for: the game itself (it only reads sound files) or anything real-time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

// Interleaved float samples, nominally -1..1.
struct AudioBuffer {
  int iRate = 44100;
  int iChannels = 2;
  std::vector<float> samples;

  AudioBuffer() = default;
  AudioBuffer(int rate, int channels, double seconds);
  int64_t Frames() const { return static_cast<int64_t>(samples.size()) / iChannels; }
  // Adds value to one channel of a frame; frames outside the buffer are ignored.
  void Add(int64_t frame, int channel, float value);
  // Scales everything so that the loudest sample has the given peak.
  void Normalise(float peak);
};

enum AudioFileFormat { AUDIO_FILE_WAV, AUDIO_FILE_OGG, AUDIO_FILE_MP3 };

// Writes the buffer (16-bit PCM for WAV). Exits the generator with a message on failure.
void WriteAudioFile(const std::filesystem::path& path, const AudioBuffer& buffer, AudioFileFormat format);

// A repeatable white noise source in -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed) : m_iState(seed) {}
  float Next();

 private:
  uint32_t m_iState;
};

// The frequency of a MIDI note number (69 = A 440 Hz).
double NoteFrequency(double note);

// A one-pole low-pass filter; cutoff in Hz.
class LowPass {
 public:
  LowPass(double cutoff, int rate) { SetCutoff(cutoff, rate); }
  void SetCutoff(double cutoff, int rate);
  float Process(float input);

 private:
  float m_fCoefficient = 0;
  float m_fState = 0;
};

// A band-limited-enough sawtooth for a phase in 0..1 (polyBLEP), with the phase step per sample.
float Saw(double phase, double step);
