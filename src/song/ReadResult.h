// ReadResult: what a song reader gives back instead of ending the game on a player's file: why
// the song cannot be played, in words for the player (none: it can), and the parts left out of
// a song that can be played (an SM or SSC chart), each with its reason.
// Not for: the game's own files (their faults stay fatal) or writing the report (SongLibrary).
#pragma once

#include <string>
#include <utility>
#include <vector>

struct ReadResult {
  std::string sError;                // empty: the song can be played
  std::vector<std::string> leftOut;  // "chart 2 (dance-single Hard): ..." of a song that can

  explicit operator bool() const { return sError.empty(); }
  static ReadResult Refused(std::string sReason) { return {std::move(sReason), {}}; }
};
