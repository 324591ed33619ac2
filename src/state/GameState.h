// GameState: the game's state in its owned parts: the settings kept between runs, the song
// library, the selection for the next play, the players' results of the last one, the score
// records ("Scores.txt", beside the settings) and the player's nudges of the songs' offsets
// ("Song offsets.ini"). The application builds one and the screen factory hands each screen the
// parts it uses. None of the files is read or written when the configuration folder cannot be
// written.
// Not for: the devices (SCREEN, AUDIO, INPUT ...) or the screens themselves.
#pragma once

#include "song/ScoreBook.h"
#include "song/SongOffsets.h"
#include "state/Library.h"
#include "state/Selection.h"
#include "state/Settings.h"

class GameState {
 public:
  // Every part at its start value, then the settings file, the score records and the offsets.
  GameState();
  // Saves the settings file and any score records an earlier save failed to write, then
  // deletes the songs (every screen is gone by then).
  ~GameState();
  GameState(const GameState&) = delete;
  GameState& operator=(const GameState&) = delete;

  Settings settings;
  Library library;
  Selection selection;
  PlayResults results = {};
  ScoreBook scores;     // every play that reached the results screen
  SongOffsets offsets;  // the F5 and F6 nudges of each song
};
