// GameMode: the four ways of playing, chosen on the game mode screen. The songs use it to offer
// the patterns a mode accepts; the game context keeps the current one.
// Not for: how pad buttons become players and columns in a mode (the input mapping).
#pragma once

#include <cstdint>

enum GameMode : int32_t {
  GAME_MODE_SINGLE = 0,
  GAME_MODE_6PANELS = 1,
  GAME_MODE_VERSUS = 2,
  GAME_MODE_DOUBLE = 3,
};
