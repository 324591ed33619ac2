// MusicStream: one music file playing through AUDIO. The global MUSIC plays the menus' title
// music and song previews; the gameplay screen owns another for the song being danced. One
// object plays at most one file at a time; a file that plays to its end stays loaded and silent
// until Stop.
// A file can be played faster or slower and at another pitch; the menus' music never is.
// Not for: samples (TarnSound, SoundSet), seeking while playing, or more than one file at once.
#pragma once

#include <string>

#include "sound/TarnSound.h"
#include "sound/MusicPlayer.h"

class MusicStream : public MusicPlayer {
 public:
  // No stream.
  MusicStream() = default;
  // Frees the stream if there is one.
  ~MusicStream() override;
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // MusicPlayer:
  void Load(const std::string& path) override;
  void Load(const std::string& path, float fRate, float fPitchSemitones) override;
  void LoadAt(const std::string& path, float fStartSeconds) override;
  bool TryLoadAt(const std::string& path, float fStartSeconds, std::string& sReason) override;
  void Play() override;
  void Pause() override;
  void Stop() override;
  float GetRate() const override { return m_fRate; }
  float GetPitchSemitones() const override { return m_fPitchSemitones; }
  float GetLengthSeconds() const override;
  float GetPositionSeconds() const override;
  double GetPositionSecondsAt(double fClockSeconds) const override;
  void FadeTo(float fVolume, float fSeconds) override;
  void Update(float fDeltaTime) override;
  void SetPositionSeconds(float fSeconds) override;

 private:
  HSTREAM m_hStream = 0;
  float m_fRate = 1.0f;
  float m_fPitchSemitones = 0.0f;
};
