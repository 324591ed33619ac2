// MusicStream: one music file playing through AUDIO. The global MUSIC plays the menus' title
// music and song previews; the gameplay screen owns another for the song being danced. One
// object plays at most one file at a time; a file that plays to its end stays loaded and silent
// until Stop.
// A file can be played faster or slower and at another pitch; the menus' music never is.
// Not for: samples (TarnSound, SoundSet), seeking while playing, or more than one file at once.
#pragma once

#include <string>

#include "sound/TarnSound.h"

class MusicStream {
 public:
  // No stream.
  MusicStream() = default;
  // Frees the stream if there is one.
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Stops and frees the stream it replaces, then opens the file, paused at its start. A file that
  // cannot be opened is fatal.
  void Load(const std::string& path);
  // The same, played fRate times as fast and fPitchSemitones higher (TarnSound::LoadStream):
  // the position and length are then in seconds of music, which pass fRate times as fast.
  void Load(const std::string& path, float fRate, float fPitchSemitones);
  // Opens the file at its own speed, paused fStartSeconds into it (the song wheel's preview);
  // the position counts from the file's start.
  void LoadAt(const std::string& path, float fStartSeconds);
  // LoadAt for a player's song's music, which may be damaged: false, with the reason in words
  // and no stream, when the file cannot be played (the caller then leaves it silent).
  bool TryLoadAt(const std::string& path, float fStartSeconds, std::string& sReason);
  // Starts the stream, or resumes it where it was paused. Fatal when there is no stream.
  void Play();
  // Holds the stream. With no stream it does nothing.
  void Pause();
  // Stops and frees the stream: afterwards there is no stream. With no stream it does nothing.
  void Stop();
  // The rate and pitch of the loaded file; 1 and 0 with no stream.
  float GetRate() const { return m_fRate; }
  float GetPitchSemitones() const { return m_fPitchSemitones; }
  // Length and audible position of the stream in seconds of music. With no stream, 0 is
  // returned.
  float GetLengthSeconds() const;
  float GetPositionSeconds() const;
  // The audible position at an instant of ClockSeconds (a key press a moment ago, say); 0 with
  // no stream.
  double GetPositionSecondsAt(double fClockSeconds) const;
  // Fades the volume (1 after Load, 0 silent) to fVolume over fSeconds of playing, at once for
  // 0. With no stream it does nothing.
  void FadeTo(float fVolume, float fSeconds);
  // Called every frame; does nothing.
  void Update(float fDeltaTime);
  // Does nothing: a playing stream never seeks, so the position stays where the music is.
  void SetPositionSeconds(float fSeconds);

 private:
  HSTREAM m_hStream = 0;
  float m_fRate = 1.0f;
  float m_fPitchSemitones = 0.0f;
};

// The menus' music, created after AUDIO at start-up (nullptr before and after).
extern MusicStream* MUSIC;
