// GameContext (global CONTEXT): everything the screens hand on to each other: the game mode,
// the players' and the song's options, every song of the library, the song and patterns chosen
// for the next play, the results of the last play, the five game options and the input mapping
// (device-to-pad table). Screens read and write the fields directly. The game options and the
// table are kept in "Kobaltrix.ini" (in the program folder of a portable copy, else in the
// configuration folder: ConfigFilePath), read at construction and written on request and at
// destruction. The score records ("Scores.txt", beside the settings) are read at construction
// too and saved with every play, and so are the player's nudges of the songs' offsets ("Song
// offsets.ini"). None is read or written when the configuration folder cannot be written.
// Not for: reading the devices (TarnInput) or scanning song files (the library scan).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/GameMode.h"
#include "input/InputMapping.h"
#include "song/PlayerOptions.h"
#include "song/PlayerResults.h"
#include "song/ScoreBook.h"
#include "song/SongLibrary.h"
#include "song/SongOffsets.h"
#include "song/SongOptions.h"

class Song;
class Steps;

class GameContext {
 public:
  // Every field at its start value, then the settings file (LoadFromIniFile) and the score
  // records.
  GameContext();
  // Saves the settings file and any score records an earlier save failed to write, then
  // deletes the songs (every screen is gone by then).
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // Reads "Kobaltrix.ini": the "Input" entries into the table as they are (keys naming no
  // device 0 to 4 and button 0 to 255 are ignored; a value that is not two numbers, or names no
  // pad 1 or 2, unmaps), the five switches of "GameOptions" (true only for exactly "1"; missing
  // keys keep their values) and "AudioOffsetMs" there (a whole number of -1000 to 1000; any
  // other value keeps the current one), then the special keys. No file or an unreadable one changes nothing
  // but the special keys.
  void LoadFromIniFile();
  // Replaces "Kobaltrix.ini" with every mapped table entry, the five switches and the audio
  // offset. The file is
  // written whole or not at all; failures are not reported.
  void SaveToIniFile();
  // Scans the song library into m_pSongs; called once, right after construction. The roots are
  // searched in order (see LoadSongLibrary); "" is the current directory; progress as there. A
  // song that cannot be read is left out into m_SongsNotRead, and every one of them with its
  // reason is written to SONGS_NOT_READ_FILE (beside the settings); when all were read, an old
  // such file is removed. Each new song gets the player's kept nudge of its offset
  // (m_SongOffsets).
  void LoadSongs(const std::vector<std::string>& roots = {""},
                 const std::function<void(int iDone, int iTotal)>& progress = {});
  // The first time after a scan: SongsNotReadNotice, for a prompt. Empty afterwards.
  std::string TakeSongsNotReadNotice();

  // The input mapping's rules, in the current game mode (see InputMapping).
  bool DeviceToPad(const DeviceInput& deviceInput, PadInput& out) const {
    return m_InputMapping.DeviceToPad(deviceInput, out);
  }
  int PadToDevice(const PadInput& padInput, DeviceInput (&out)[3]) const {
    return m_InputMapping.PadToDevice(padInput, out);
  }
  void PadToStep(const PadInput& padInput, StepInput& out) const { InputMapping::PadToStep(m_GameMode, padInput, out); }
  void StepToPad(const StepInput& stepInput, PadInput& out) const {
    InputMapping::StepToPad(m_GameMode, stepInput, out);
  }
  void SetInputMap(const DeviceInput& deviceInput, const PadInput& padInput, bool bOverride) {
    m_InputMapping.SetInputMap(deviceInput, padInput, bOverride);
  }
  bool IsSpecialKey(const DeviceInput& deviceInput) const { return InputMapping::IsSpecialKey(deviceInput); }
  void ApplySpecialKeys() { m_InputMapping.ApplySpecialKeys(); }
  bool IsPadButtonPressed(const PadInput& padInput) const { return m_InputMapping.IsPadButtonPressed(padInput); }
  // StepToPad of the column bit, then IsPadButtonPressed.
  bool IsStepPressed(const StepInput& stepInput) const;

  GameMode m_GameMode = GAME_MODE_SINGLE;
  PlayerResults m_PlayerResults[2] = {};
  std::vector<std::unique_ptr<Song>> m_pSongs;  // in scan order
  std::vector<SongNotRead> m_SongsNotRead;      // what the scan left out, in scan order
  Song* m_pCurrentSong = nullptr;
  Steps* m_pCurrentSteps[2] = {nullptr, nullptr};
  bool m_bIsFullscreen = false;   // "IsFullscreen"
  bool m_bShadows = true;         // "Shadows"
  bool m_bIgnoreJoyDirs = false;  // "IgnoreJoyDirs"
  bool m_bShowFPS = false;        // "ShowFPS"
  bool m_bRandomVis = false;      // "RandomVis"
  // "AudioOffsetMs": how much later than the music position the player hears the music, in
  // milliseconds. Positive: the music is heard later, so judgement and arrows come later too.
  int m_iAudioOffsetMs = 0;
  PlayerOptions m_PlayerOptions[2];
  SongOptions m_SongOptions;
  InputMapping m_InputMapping;  // the "Input" entries of the settings file
  ScoreBook m_ScoreBook;        // every play that reached the results screen
  SongOffsets m_SongOffsets;    // the F5 and F6 nudges of each song

 private:
  bool m_bSongsNotReadNoticed = false;  // TakeSongsNotReadNotice gave its text
};

extern GameContext* CONTEXT;
