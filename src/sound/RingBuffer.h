// RingBuffer: a fixed-size queue of interleaved stereo float frames between exactly one writer
// thread (a stream's decoder) and one reader thread (the mixer in the device callback). Neither
// side ever blocks or allocates; each only moves its own atomic index.
// Not for: more than one writer or more than one reader at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class RingBuffer {
 public:
  // Room for capacityFrames frames (rounded up to a power of two); allocates here only.
  explicit RingBuffer(int capacityFrames);

  // Writer: appends up to count frames; returns how many fitted.
  int Write(const float* frames, int count);
  // Writer: no more frames will come (the end of the file).
  void MarkFinished() { m_bFinished.store(true, std::memory_order_release); }

  // Reader: takes up to count frames into out; returns how many there were.
  int Read(float* out, int count);
  // Reader: true when the writer has finished and every frame has been read.
  bool IsDrained() const;

  // Either side: frames waiting to be read, and room left for writing.
  int GetReadableFrames() const;
  int GetWritableFrames() const { return m_iCapacity - GetReadableFrames(); }

 private:
  std::vector<float> m_Frames;
  int m_iCapacity;
  std::atomic<uint64_t> m_iWritten{0};
  std::atomic<uint64_t> m_iRead{0};
  std::atomic<bool> m_bFinished{false};
};
