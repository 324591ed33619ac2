// Selection: what the menus choose for the next play and the play reads: the game mode, the song
// and each player's pattern, the players' options and the song's options. The song and the
// patterns point into the library's songs (not owned).
// Not for: the results of a play (PlayResults) or anything kept between runs (Settings).
#pragma once

#include <array>

#include "base/GameMode.h"
#include "song/PlayerOptions.h"
#include "song/PlayerResults.h"
#include "song/SongOptions.h"

class Song;
class Steps;

struct Selection {
  GameMode m_GameMode = GAME_MODE_SINGLE;
  Song* m_pCurrentSong = nullptr;
  Steps* m_pCurrentSteps[2] = {nullptr, nullptr};
  PlayerOptions m_PlayerOptions[2];
  SongOptions m_SongOptions;
};

// The results of the last play, one per player: the play fills them, the results screen shows them.
using PlayResults = std::array<PlayerResults, 2>;
