// AudioDevice: what the game asks of its sound device: short samples played alongside the
// music, and music files streamed that play, pause, resume and stop, with their length and play
// position in seconds (the music clock the play follows). TarnSound is the real one; tests give
// the game a fake with a clock of their own.
// Not for: decoding (SoundDecoder) or mixing (Mixer).
#pragma once

#include <cstdint>
#include <string>

// Opaque handles; 0 is never a valid one.
using HSAMPLE = uint32_t;
using HSTREAM = uint32_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Decodes the whole file into memory. A file that cannot be opened or decoded is fatal.
  virtual HSAMPLE LoadSound(const std::string& path) = 0;
  // Frees the sample, silencing it if it still plays; an unknown handle does nothing.
  virtual void UnloadSound(HSAMPLE hSample) = 0;
  // Plays the sample once from its start, mixed with everything else; returns at once. An
  // unknown handle is fatal.
  virtual void PlaySound(HSAMPLE hSample) = 0;
  // Opens a music file for streaming, paused at its start; decoding begins on the decoder thread
  // at once. A file that cannot be opened is fatal.
  virtual HSTREAM LoadStream(const std::string& path) = 0;
  // The same, played fRate times as fast at its own pitch (0.5 to half speed) and shifted by
  // fPitchSemitones at its own speed; the decoder thread stretches it. At 1 and 0 the stream is
  // the file's own frames, as LoadStream gives them. A rate that is not above 0, or a rate or
  // pitch that is not a finite number, is fatal.
  virtual HSTREAM LoadStream(const std::string& path, float fRate, float fPitchSemitones) = 0;
  // The same, starting fStartSeconds of music into the file (its end when the file is shorter):
  // the position counts from the file's start, so it begins at fStartSeconds. A file that cannot
  // seek plays from its start, as LoadStream.
  virtual HSTREAM LoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds) = 0;
  // The same for a file that may be damaged (a player's song): 0, with the reason in words in
  // sError, when the file cannot be opened; nothing is fatal but a rate or pitch as above.
  virtual HSTREAM TryLoadStreamAt(const std::string& path, float fRate, float fPitchSemitones, float fStartSeconds,
                                  std::string& sError) = 0;
  // Stops and frees the stream; an unknown handle does nothing.
  virtual void UnloadStream(HSTREAM hStream) = 0;
  // Starts the stream, or resumes it where it was paused or stopped. An unknown handle is fatal.
  virtual void PlayStream(HSTREAM hStream) = 0;
  // Holds the stream; its position freezes. An unknown handle is fatal.
  virtual void PauseStream(HSTREAM hStream) = 0;
  // Halts the stream like PauseStream (there is no rewinding). An unknown handle is fatal.
  virtual void StopStream(HSTREAM hStream) = 0;
  // The file's length in seconds of music, from the decoder's frame count (refined once the
  // decoder has read the whole file); a stream at rate r plays it in length / r seconds. If not
  // known, 0 is returned.
  virtual float GetStreamLengthSeconds(HSTREAM hStream) = 0;
  // The audible position in seconds of music: smooth, monotonic while playing (r seconds of
  // music a second at rate r), frozen while paused, the length at most once the stream has
  // played to its end. If not known, 0 is returned.
  virtual float GetStreamPositionSeconds(HSTREAM hStream) = 0;
  // The same at an instant of ClockSeconds (a moment ago, or a little ahead), in double
  // precision: what the speaker played, or plays, then.
  virtual double GetStreamPositionSecondsAt(HSTREAM hStream, double fClockSeconds) = 0;
  // Seconds of playing time decoded ahead and waiting for the device; never waits for the
  // decoder. If not known, 0 is returned.
  virtual float GetStreamBufferedSeconds(HSTREAM hStream) = 0;
  // Fades the stream's volume (1 when loaded) to fVolume over fSeconds of playing (Mixer::
  // FadeStream); an unknown handle does nothing.
  virtual void FadeStream(HSTREAM hStream, float fVolume, float fSeconds) = 0;
  // How many samples and streams are loaded (for checks that screens give back what they load).
  virtual int GetNumSamples() const = 0;
  virtual int GetNumStreams() const = 0;
};

// The sound device, created at start-up after the loading screen (nullptr before and after).
extern AudioDevice* AUDIO;
