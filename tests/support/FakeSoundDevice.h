// FakeSoundDevice: a sound device for tests whose music clock moves only when the test says so
// (Advance), so no test waits on the real audio thread. Samples load and play without a sound;
// a stream's length is its file's (read from the file's header), its position starts where it
// was loaded and moves by Advance at its rate while it plays, up to its length. A position asked
// for at any instant is the position now: between two Advance calls the music stands still.
// Not for: what the sound sounds like, or the real device's timing (TarnSound's own tests).
#pragma once

#include <map>
#include <string>

#include "sound/AudioDevice.h"

class FakeSoundDevice : public AudioDevice {
 public:
  HSAMPLE LoadSound(const std::string& path) override;
  void UnloadSound(HSAMPLE hSample) override;
  void PlaySound(HSAMPLE hSample) override;
  HSTREAM LoadStream(const std::string& path) override;
  HSTREAM LoadStream(const std::string& path, float fRate, float fPitchSemitones) override;
  HSTREAM LoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds) override;
  // 0 with the decoder's reason for a file that does not open.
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
  int GetNumSamples() const override { return static_cast<int>(m_Samples.size()); }
  int GetNumStreams() const override { return static_cast<int>(m_Streams.size()); }

  // fSeconds of playing time pass: every playing stream moves on fSeconds times its rate.
  void Advance(double fSeconds);

 private:
  struct Stream {
    float fRate = 1;
    double fLength = 0;
    double fPosition = 0;
    bool bPlaying = false;
  };
  uint32_t m_iNextHandle = 1;
  std::map<HSAMPLE, std::string> m_Samples;
  std::map<HSTREAM, Stream> m_Streams;
};
