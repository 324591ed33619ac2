// FrameSource: anything that hands out device-format frames (44100 Hz, interleaved stereo float)
// a piece at a time, such as a decoded file; the stretcher reads its music through it.
// Not for: seeking, or frames of any other layout.
#pragma once

// The sample rate of the sound device and of every frame the sound layer hands it, in Hz.
inline constexpr int kDeviceRate = 44100;

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // Fills out with up to count frames (2 x count floats). Returns the number written, less than
  // count only at the end (0 once everything has been delivered).
  virtual int Read(float* out, int count) = 0;
};
