/*
 * Passes frames between two threads through a circular array without locks. Two running totals,
 * frames written and frames read, only ever grow; their difference is the fill level and their low
 * bits give the slot. Each side copies first and moves its own total afterwards.
 */
#include "sound/RingBuffer.h"

#include <algorithm>
#include <cstring>

namespace {
// 1000 becomes 1024, while 65536 stays. Write and Read rely on this when they mask a total with
// capacity - 1 to find its slot.
int RoundUpToPowerOfTwo(int value) {
  int result = 1;
  while (result < value) result *= 2;
  return result;
}
}  // namespace

RingBuffer::RingBuffer(int capacityFrames) : m_iCapacity(RoundUpToPowerOfTwo(std::max(capacityFrames, 1))) {
  m_Frames.resize(static_cast<size_t>(m_iCapacity) * 2);
}

int RingBuffer::GetReadableFrames() const {
  return static_cast<int>(m_iWritten.load(std::memory_order_acquire) - m_iRead.load(std::memory_order_acquire));
}

bool RingBuffer::IsDrained() const { return m_bFinished.load(std::memory_order_acquire) && GetReadableFrames() == 0; }

int RingBuffer::Write(const float* frames, int count) {
  const uint64_t written = m_iWritten.load(std::memory_order_relaxed);
  // The acquire pairs with the release in Read, so slots counted as room have already been copied
  // out.
  const int room = m_iCapacity - static_cast<int>(written - m_iRead.load(std::memory_order_acquire));
  const int n = std::min(count, room);
  const int start = static_cast<int>(written & static_cast<uint64_t>(m_iCapacity - 1));
  // The copy splits where the array ends: with capacity 8, 14 frames written and n = 4, start is
  // 6, so 2 frames go to slots 6 and 7 and 2 to slots 0 and 1.
  const int first = std::min(n, m_iCapacity - start);
  memcpy(&m_Frames[static_cast<size_t>(start) * 2], frames, sizeof(float) * 2 * first);
  memcpy(&m_Frames[0], frames + 2 * first, sizeof(float) * 2 * (n - first));
  // Stored after the copies, with release, so a reader that sees the new total also sees the
  // frames.
  m_iWritten.store(written + n, std::memory_order_release);
  return n;
}

int RingBuffer::Read(float* out, int count) {
  const uint64_t read = m_iRead.load(std::memory_order_relaxed);
  const int available = static_cast<int>(m_iWritten.load(std::memory_order_acquire) - read);
  const int n = std::min(count, available);
  const int start = static_cast<int>(read & static_cast<uint64_t>(m_iCapacity - 1));
  const int first = std::min(n, m_iCapacity - start);
  memcpy(out, &m_Frames[static_cast<size_t>(start) * 2], sizeof(float) * 2 * first);
  memcpy(out + 2 * first, &m_Frames[0], sizeof(float) * 2 * (n - first));
  m_iRead.store(read + n, std::memory_order_release);
  return n;
}
