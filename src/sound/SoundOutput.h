// SoundOutput: the stream of frames to the speaker that TarnSound's mixer fills: PulseAudio's
// (and PipeWire's, through its PulseAudio server) when the server answers, or ALSA's, both of
// which report at each callback how many of the frames handed are not yet heard; SDL's
// otherwise, which reports nothing, so the mixer's fixed estimate stands.
// Not for: mixing (Mixer) or anything but 44100 Hz stereo float frames.
#pragma once

#include <memory>
#include <string>

class SoundOutput {
 public:
  // Fills frames interleaved stereo frames; unheardFrames: how many of the frames handed before
  // this call the speaker has not yet played, or below -1e9 when the output cannot tell.
  using FillFunction = void (*)(void* pUser, float* pOut, int iFrames, double fUnheardFrames);
  static constexpr double kUnknown = -1e18;

  virtual ~SoundOutput() = default;
  // Holds the fill function off (it never runs while held); nests.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // "pulse", "alsa" or "sdl", and whether the latency is the server's (measured) or an estimate.
  virtual const char* GetName() const = 0;
  virtual bool IsMeasured() const = 0;
};

// Connects to the PulseAudio server (PULSE_SERVER, or the user's) without starting one, and
// plays a stream of about iBufferFrames of latency (PULSE_LATENCY_MSEC sets another); nullptr
// when no server answers or the stream does not start.
std::unique_ptr<SoundOutput> OpenPulseOutput(SoundOutput::FillFunction fill, void* pUser, int iBufferFrames);
// Opens ALSA's device KOBALTRIX_ALSA_DEVICE ("default" when not set) with a latency of about two
// buffers and periods of at most iBufferFrames; nullptr when it does not open.
std::unique_ptr<SoundOutput> OpenAlsaOutput(SoundOutput::FillFunction fill, void* pUser, int iBufferFrames);
// Opens SDL's default device (SDL_AUDIODRIVER chooses the driver) with callbacks of
// iBufferFrames; nullptr when none opens.
std::unique_ptr<SoundOutput> OpenSdlOutput(SoundOutput::FillFunction fill, void* pUser, int iBufferFrames);
// Why SDL's device did not open, in SDL's words.
std::string SdlOutputError();
