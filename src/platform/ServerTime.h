// ServerTime: turns the time a desktop server put on an input event (a 32-bit millisecond
// counter of its own clock, CLOCK_MONOTONIC on Linux) into a ClockSeconds() stamp, so a press
// is stamped when the server took it rather than when the game's pump got round to it.
// Not for: reading the events (PlatformWindow) or the stamps of joysticks (the pump's time).
#pragma once

#include <cstdint>
#include <optional>

// The server time of an event farther than this from the pump's reading of the server clock
// is taken for a server with another clock.
inline constexpr double kServerTimeTolerance = 1.0;

// The stamp of an event the server took in millisecond uServerMs (the counter wraps after
// 2^32 ms): the middle of that millisecond, carried over to ClockSeconds by the pair of readings
// fServerNow (the server's clock, seconds) and fPumpStamp (ClockSeconds) taken together when the
// event was pumped; never later than fPumpStamp nor earlier than fPreviousStamp, the device's
// previous stamp. Empty when the server time is more than kServerTimeTolerance from fServerNow.
std::optional<double> StampFromServerTime(uint32_t uServerMs, double fServerNow, double fPumpStamp,
                                          double fPreviousStamp);

// The server clock's reading now, in seconds (CLOCK_MONOTONIC).
double ServerClockSeconds();
