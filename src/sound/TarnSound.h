// TarnSound: the sound device. It loads short samples (menu clicks, announcer voices, cheers)
// into memory and plays any number of them alongside the music; it opens music files as streams
// that play, pause, resume and stop, and reports a stream's length and play position in seconds.
// One output device, 44100 Hz stereo; MP3, OGG and WAV files. Every failure to load, play, pause
// or stop is fatal.
// Not for: effects, seeking while playing, or calls from any thread but the main one.
#pragma once

#include <memory>
#include <string>

#include "sound/AudioDevice.h"

class TarnSound : public AudioDevice {
 public:
  // Opens the default output device and starts it. When no device opens: an error box about the
  // sound card, then a fatal error.
  TarnSound();
  // Closes the device and frees every sample and stream still loaded.
  ~TarnSound() override;
  TarnSound(const TarnSound&) = delete;
  TarnSound& operator=(const TarnSound&) = delete;

  // AudioDevice:
  HSAMPLE LoadSound(const std::string& path) override;
  void UnloadSound(HSAMPLE hSample) override;
  void PlaySound(HSAMPLE hSample) override;

  HSTREAM LoadStream(const std::string& path) override;
  HSTREAM LoadStream(const std::string& path, float fRate, float fPitchSemitones) override;
  HSTREAM LoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds) override;
  HSTREAM TryLoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds,
                          std::string& sError) override;
  void UnloadStream(HSTREAM hStream) override;
  void PlayStream(HSTREAM hStream) override;
  void PauseStream(HSTREAM hStream) override;
  void StopStream(HSTREAM hStream) override;
  float GetStreamLengthSeconds(HSTREAM hStream) override;
  float GetStreamPositionSeconds(HSTREAM hStream) override;
  double GetStreamPositionSecondsAt(HSTREAM hStream, double fClockSeconds) override;
  float GetStreamBufferedSeconds(HSTREAM hStream) override;
  void FadeStream(HSTREAM hStream, float fVolume, float fSeconds) override;

  int GetNumSamples() const override;
  int GetNumStreams() const override;

 private:
  // Where a stream's frames begin in its file; 0 for an unknown handle.
  float StartSecondsOf(HSTREAM hStream) const;

  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

