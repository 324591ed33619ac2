// SoundDevice: test helpers for the device path: AUDIO on SDL's dummy driver for a test's
// lifetime, and waiting for a stream to reach a position (by polling, never timing it).
#pragma once

#include <chrono>
#include <thread>

#include "sound/TarnSound.h"

// Makes AUDIO a TarnSound on the current audio driver, and removes it again.
class ScopedAudio {
 public:
  ScopedAudio() { AUDIO = new TarnSound; }
  ~ScopedAudio() {
    delete AUDIO;
    AUDIO = nullptr;
  }
};

// Polls until the position reaches seconds or a generous limit has passed; returns the position.
template <typename PositionFunction>
float WaitForPosition(PositionFunction position, float seconds) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  float now = position();
  while (now < seconds && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    now = position();
  }
  return now;
}
