// TimeStretcher: plays a stream of music faster or slower at its own pitch, and shifts its pitch
// at its own speed, with Rubber Band's real-time stretcher. It pulls frames from a FrameSource
// and gives out frames of the same format. Its output is aligned with its input from the first
// frame (the stretcher's start padding and delay are taken care of) and is exactly
// floor(input frames / rate) frames long, so output frame n sounds input frame n x rate.
// Runs on the decoder thread; it allocates only when it is built.
// Not for: the device callback, changing rate or pitch while playing, or 100% at +0 (such a
// stream needs no stretcher at all).
#pragma once

#include <cstdint>
#include <memory>

#include "sound/FrameSource.h"

class TimeStretcher {
 public:
  // rate: music seconds per real second (0.5 plays at half speed), above 0. pitchSemitones:
  // the shift in semitones (+12 is an octave up).
  TimeStretcher(double rate, double pitchSemitones);
  ~TimeStretcher();
  TimeStretcher(const TimeStretcher&) = delete;
  TimeStretcher& operator=(const TimeStretcher&) = delete;

  // Fills out with up to count stretched frames read from source. Returns the number written,
  // less than count only at the end of the source's music (0 once all has been delivered).
  int Read(FrameSource& source, float* out, int count);

  double GetRate() const;
  double GetPitchSemitones() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};
