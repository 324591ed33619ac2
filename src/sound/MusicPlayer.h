// MusicPlayer: one music file at a time, played, paused, faded and stopped, with its length and
// its play position in seconds (the menus' music clock). MusicStream is the real one, on AUDIO.
// Not for: samples (AudioDevice, SoundSet).
#pragma once

#include <string>

class MusicPlayer {
 public:
  virtual ~MusicPlayer() = default;

  // Stops and frees the stream it replaces, then opens the file, paused at its start. A file that
  // cannot be opened is fatal.
  virtual void Load(const std::string& path) = 0;
  // The same, played fRate times as fast and fPitchSemitones higher (TarnSound::LoadStream):
  // the position and length are then in seconds of music, which pass fRate times as fast.
  virtual void Load(const std::string& path, float fRate, float fPitchSemitones) = 0;
  // Opens the file at its own speed, paused fStartSeconds into it (the song wheel's preview);
  // the position counts from the file's start.
  virtual void LoadAt(const std::string& path, float fStartSeconds) = 0;
  // LoadAt for a player's song's music, which may be damaged: false, with the reason in words
  // and no stream, when the file cannot be played (the caller then leaves it silent).
  virtual bool TryLoadAt(const std::string& path, float fStartSeconds, std::string& sReason) = 0;
  // Starts the stream, or resumes it where it was paused. Fatal when there is no stream.
  virtual void Play() = 0;
  // Holds the stream. With no stream it does nothing.
  virtual void Pause() = 0;
  // Stops and frees the stream: afterwards there is no stream. With no stream it does nothing.
  virtual void Stop() = 0;
  // The rate and pitch of the loaded file; 1 and 0 with no stream.
  virtual float GetRate() const = 0;
  virtual float GetPitchSemitones() const = 0;
  // Length and audible position of the stream in seconds of music. With no stream, 0 is
  // returned.
  virtual float GetLengthSeconds() const = 0;
  virtual float GetPositionSeconds() const = 0;
  // The audible position at an instant of ClockSeconds (a key press a moment ago, say); 0 with
  // no stream.
  virtual double GetPositionSecondsAt(double fClockSeconds) const = 0;
  // Fades the volume (1 after Load, 0 silent) to fVolume over fSeconds of playing, at once for
  // 0. With no stream it does nothing.
  virtual void FadeTo(float fVolume, float fSeconds) = 0;
  // Called every frame; does nothing.
  virtual void Update(float fDeltaTime) = 0;
  // Does nothing: a playing stream never seeks, so the position stays where the music is.
  virtual void SetPositionSeconds(float fSeconds) = 0;
};

// The menus' music, created after AUDIO at start-up (nullptr before and after).
extern MusicPlayer* MUSIC;
