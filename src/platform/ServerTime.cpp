#include "platform/ServerTime.h"

#include <time.h>

#include <algorithm>
#include <cmath>

std::optional<double> StampFromServerTime(uint32_t uServerMs, double fServerNow, double fPumpStamp,
                                          double fPreviousStamp) {
  // The age of the event's millisecond, from the low 32 bits of the server clock now: the
  // difference of two wrapping counters is right as long as they are less than 2^31 ms apart.
  const double fNowMs = std::floor(fServerNow * 1000.0);
  const auto uNowMs = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(fNowMs)));
  const auto iWholeMs = static_cast<int32_t>(uNowMs - uServerMs);
  const double fAge = (static_cast<double>(iWholeMs) - 0.5) / 1000.0 + (fServerNow - fNowMs / 1000.0);
  if (std::abs(fAge) > kServerTimeTolerance) return std::nullopt;
  return std::max(std::min(fPumpStamp - fAge, fPumpStamp), fPreviousStamp);
}

double ServerClockSeconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
