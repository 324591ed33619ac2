/*
 * Ties loading of settings, scores and offsets to construction and saving to destruction, which
 * leaves offsets unwritten.
 */
#include "state/GameState.h"

#include "platform/UserFolders.h"
#include "song/Song.h"

GameState::GameState() : scores(ConfigFilePath(SCORES_FILE)), offsets(ConfigFilePath(SONG_OFFSETS_FILE)) {
  settings.LoadFromIniFile();
  scores.Load();
  offsets.Load();
}

GameState::~GameState() {
  settings.SaveToIniFile();
  scores.SaveIfUnsaved();
}
