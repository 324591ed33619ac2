// MusicStream: one music file playing through AUDIO. The global MUSIC plays the menus' title
// music and song previews; the gameplay screen owns another for the song being danced. One
// object plays at most one file at a time; a file that plays to its end stays loaded and silent
// until Stop.
// Not for: samples (TarnSound, SoundSet), seeking, or more than one file at once.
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

  // Opens the file, paused at its start (callers Stop any previous file first). A file that
  // cannot be opened is fatal.
  void Load(const std::string& path);
  // Starts the stream, or resumes it where it was paused. Fatal when there is no stream.
  void Play();
  // Holds the stream. With no stream it does nothing.
  void Pause();
  // Stops and frees the stream: afterwards there is no stream. With no stream it does nothing.
  void Stop();
  // Length and audible position of the stream in seconds. With no stream, 0 is returned.
  float GetLengthSeconds();
  float GetPositionSeconds();
  // Called every frame; does nothing.
  void Update(float fDeltaTime);
  // Does nothing: the music never seeks, so the position stays where the music is.
  void SetPositionSeconds(float fSeconds);

 private:
  HSTREAM m_hStream = 0;
};

// The menus' music, created after AUDIO at start-up (nullptr before and after).
extern MusicStream* MUSIC;
