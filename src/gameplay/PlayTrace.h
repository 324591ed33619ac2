// PlayTrace: an opt-in record of play, for measuring the game's timing from outside. When the
// environment variable KOBALTRIX_PLAY_TRACE names a file, gameplay appends a line to it for each
// moment below, each line starting with the monotonic clock (CLOCK_MONOTONIC, seconds) at which
// it was written. Without the variable nothing is opened and every call returns at once.
//   <clock> music                                    the song's music started playing
//   <clock> press <column bits> <song time> <beat>   a step press, as gameplay judged it
//   <clock> judge <row beat> <song beat> <grade>     a row was judged (grade 1 to 4)
//   <clock> miss <rows>                              rows left the window unstepped this frame
//   <clock> hold <column> <OK|NG>                    a hold note ended
//   <clock> results <player> <perfect> <great> <good> <bad> <miss> <max combo>   as shown
// Not for: anything the player sees, or logging in general (Log writes nothing).
#pragma once

class PlayTrace {
 public:
  static bool IsOn();
  // One line: the clock, a space, then the printf-formatted text.
  static void Write(const char* sFormat, ...) __attribute__((format(printf, 1, 2)));
};
