// GameContext (global CONTEXT): everything the screens hand on to each other: the game mode,
// the players' and the song's options, every song of the library, the song and patterns chosen
// for the next play, the results of the last play, the five game options and the device-to-pad
// table. Screens read and write the fields directly. The game options and the table are kept in
// "Kobaltrix.ini" in the program folder, read at construction and written on request and at
// destruction. The input mapping turns a device button into a pad button, and a pad button into
// a player and step columns by game mode.
// Not for: reading the devices (TarnInput) or scanning song files (the library scan).
#pragma once

#include <vector>

#include "input/DeviceInput.h"
#include "input/PadInput.h"
#include "song/GameMode.h"
#include "song/PlayerOptions.h"
#include "song/PlayerResults.h"
#include "song/SongOptions.h"

class Song;
class Steps;

const int NUM_INPUT_DEVICES = 5;     // the keyboard and joysticks 1 to 4
const int NUM_DEVICE_BUTTONS = 256;  // per device in the input table

class GameContext {
 public:
  // Every field at its start value, then the settings file (LoadFromIniFile).
  GameContext();
  // Saves the settings file, then deletes the songs (every screen is gone by then).
  ~GameContext();
  GameContext(const GameContext&) = delete;
  GameContext& operator=(const GameContext&) = delete;

  // Reads "Kobaltrix.ini": the "Input" entries into the table as they are (keys naming no
  // device 0 to 4 and button 0 to 255 are ignored; a value that is not two numbers, or names no
  // pad 1 or 2, unmaps), the five switches of "GameOptions" (true only for exactly "1"; missing
  // keys keep their values), then the special keys. No file or an unreadable one changes nothing
  // but the special keys.
  void LoadFromIniFile();
  // Replaces "Kobaltrix.ini" with every mapped table entry and the five switches. The file is
  // written whole or not at all; failures are not reported.
  void SaveToIniFile();
  // Scans the song library into m_pSongs; called once, right after construction. A broken song
  // file is fatal.
  void LoadSongs();

  // Copies the table entry of the device button into out and returns true when it names a pad.
  // A device button outside the table returns false and leaves out alone.
  bool DeviceToPad(const DeviceInput& deviceInput, PadInput& out) const;
  // Fills out with the first three device buttons mapped to the pad button, in table order
  // (keyboard first, buttons ascending), the rest DEVICE_NONE; returns how many were found.
  // Scans the whole table.
  int PadToDevice(const PadInput& padInput, DeviceInput (&out)[3]) const;
  // The player and step-column bits of a pad button in the current game mode; player none and
  // no bits when the pad button plays nothing.
  void PadToStep(const PadInput& padInput, StepInput& out) const;
  // The pad button of one step-column bit of a player in the current game mode; button 9 when
  // the bit names no column, pad none in double mode for a bit of no column.
  void StepToPad(const StepInput& stepInput, PadInput& out) const;
  // Maps the device button to the pad button. Special keys are refused unless bOverride; a
  // fourth button for the same pad button unmaps the three earlier ones unless bOverride. A pad
  // other than pad 1 or 2 unmaps the device button; one outside the table is ignored.
  void SetInputMap(const DeviceInput& deviceInput, const PadInput& padInput, bool bOverride);
  // Whether the device button is one of the six keyboard keys with a fixed meaning on pad 1
  // (the arrows, Escape and Return).
  bool IsSpecialKey(const DeviceInput& deviceInput) const;
  // Maps the six special keys to their pad 1 buttons, over whatever they held.
  void ApplySpecialKeys();
  // True while any of the device buttons PadToDevice finds for the pad button is held; false
  // when there is no INPUT.
  bool IsPadButtonPressed(const PadInput& padInput) const;
  // StepToPad of the column bit, then IsPadButtonPressed.
  bool IsStepPressed(const StepInput& stepInput) const;

  GameMode m_GameMode = GAME_MODE_SINGLE;
  PlayerResults m_PlayerResults[2] = {};
  std::vector<Song*> m_pSongs;  // in scan order, owned here
  Song* m_pCurrentSong = nullptr;
  Steps* m_pCurrentSteps[2] = {nullptr, nullptr};
  bool m_bIsFullscreen = false;  // "IsFullscreen"
  bool m_bShadows = true;        // "Shadows"
  bool m_bIgnoreJoyDirs = false; // "IgnoreJoyDirs"
  bool m_bShowFPS = false;       // "ShowFPS"
  bool m_bRandomVis = false;     // "RandomVis"
  PlayerOptions m_PlayerOptions[2];
  SongOptions m_SongOptions;
  // Entry (device, button) at device x 256 + button; an entry naming no pad is (PAD_NONE, -1).
  PadInput m_InputMap[NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS];

 private:
  // The table entry of the device button, or nullptr outside the table.
  PadInput* FindEntry(const DeviceInput& deviceInput);
  const PadInput* FindEntry(const DeviceInput& deviceInput) const;
};

extern GameContext* CONTEXT;
