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

  // Decodes the whole file into memory. A file that cannot be opened or decoded is fatal.
  HSAMPLE LoadSound(const std::string& path) override;
  // Frees the sample, silencing it if it still plays; an unknown handle does nothing.
  void UnloadSound(HSAMPLE hSample) override;
  // Plays the sample once from its start, mixed with everything else; returns at once. An
  // unknown handle is fatal.
  void PlaySound(HSAMPLE hSample) override;

  // Opens a music file for streaming, paused at its start; decoding begins on the decoder thread
  // at once. A file that cannot be opened is fatal.
  HSTREAM LoadStream(const std::string& path) override;
  // The same, played fRate times as fast at its own pitch (0.5 to half speed) and shifted by
  // fPitchSemitones at its own speed; the decoder thread stretches it. At 1 and 0 the stream is
  // the file's own frames, as LoadStream gives them. A rate that is not above 0, or a rate or
  // pitch that is not a finite number, is fatal.
  HSTREAM LoadStream(const std::string& path, float fRate, float fPitchSemitones) override;
  // The same, starting fStartSeconds of music into the file (its end when the file is shorter):
  // the position counts from the file's start, so it begins at fStartSeconds. A file that cannot
  // seek plays from its start, as LoadStream.
  HSTREAM LoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds) override;
  HSTREAM TryLoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds,
                          std::string& sError) override;
  // Stops and frees the stream; an unknown handle does nothing.
  void UnloadStream(HSTREAM hStream) override;
  // Starts the stream, or resumes it where it was paused or stopped. An unknown handle is fatal.
  void PlayStream(HSTREAM hStream) override;
  // Holds the stream; its position freezes. An unknown handle is fatal.
  void PauseStream(HSTREAM hStream) override;
  // Halts the stream like PauseStream (there is no rewinding). An unknown handle is fatal.
  void StopStream(HSTREAM hStream) override;
  // The file's length in seconds of music, from the decoder's frame count (refined once the
  // decoder has read the whole file); a stream at rate r plays it in length / r seconds. If not
  // known, 0 is returned.
  float GetStreamLengthSeconds(HSTREAM hStream) override;
  // The audible position in seconds of music: smooth, monotonic while playing (r seconds of
  // music a second at rate r), frozen while paused, the length at most once the stream has
  // played to its end. If not known, 0 is returned.
  float GetStreamPositionSeconds(HSTREAM hStream) override;
  // The same at an instant of ClockSeconds (a moment ago, or a little ahead), in double
  // precision: what the speaker played, or plays, then.
  double GetStreamPositionSecondsAt(HSTREAM hStream, double fClockSeconds) override;
  // Seconds of playing time decoded ahead and waiting for the device; never waits for the
  // decoder. If not known, 0 is returned.
  float GetStreamBufferedSeconds(HSTREAM hStream) override;
  // Fades the stream's volume (1 when loaded) to fVolume over fSeconds of playing (Mixer::
  // FadeStream); an unknown handle does nothing.
  void FadeStream(HSTREAM hStream, float fVolume, float fSeconds) override;

  // How many samples and streams are loaded (for checks that screens give back what they load).
  int GetNumSamples() const override;
  int GetNumStreams() const override;

 private:
  // Where a stream's frames begin in its file; 0 for an unknown handle.
  float StartSecondsOf(HSTREAM hStream) const;

  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

