// Settings: what the player keeps between runs in "Kobaltrix.ini" (in the program folder of a
// portable copy, else in the configuration folder: ConfigFilePath): the five game options, the
// audio offset and the input mapping (device-to-pad table). Read at construction of the game
// state and written on request and at its destruction; neither when the configuration folder
// cannot be written.
// Not for: reading the devices (TarnInput) or the choices of one play (Selection).
#pragma once

#include <string>

#include "input/InputMapping.h"

class Settings {
 public:
  // Every setting at its start value; nothing read.
  Settings() = default;

  // Reads "Kobaltrix.ini": the "Input" entries into the table as they are (keys naming no
  // device 0 to 4 and button 0 to 255 are ignored; a value that is not two numbers, or names no
  // pad 1 or 2, unmaps), the five switches of "GameOptions" (true only for exactly "1"; missing
  // keys keep their values) and "AudioOffsetMs" there (a whole number of -1000 to 1000; any
  // other value keeps the current one), then the special keys. No file or an unreadable one
  // changes nothing but the special keys.
  void LoadFromIniFile();
  // Replaces "Kobaltrix.ini" with every mapped table entry, the five switches and the audio
  // offset. The file is written whole or not at all. False when it could not be written (a
  // folder or a symlink loop in its place, a file nobody may write, a full disk); the first such
  // failure of the run leaves a notice for the player (TakeSaveNotice).
  bool SaveToIniFile();
  // The first time after a failed save: what could not be saved and why, for a prompt. Empty
  // afterwards (later failures say nothing more) and while every save worked.
  std::string TakeSaveNotice();

  // The input mapping's rules that need no game mode (see InputMapping).
  bool DeviceToPad(const DeviceInput& deviceInput, PadInput& out) const {
    return m_InputMapping.DeviceToPad(deviceInput, out);
  }
  int PadToDevice(const PadInput& padInput, DeviceInput (&out)[3]) const {
    return m_InputMapping.PadToDevice(padInput, out);
  }
  void SetInputMap(const DeviceInput& deviceInput, const PadInput& padInput, bool bOverride) {
    m_InputMapping.SetInputMap(deviceInput, padInput, bOverride);
  }
  bool IsSpecialKey(const DeviceInput& deviceInput) const { return InputMapping::IsSpecialKey(deviceInput); }
  void ApplySpecialKeys() { m_InputMapping.ApplySpecialKeys(); }
  bool IsPadButtonPressed(const PadInput& padInput) const { return m_InputMapping.IsPadButtonPressed(padInput); }

  bool m_bIsFullscreen = false;   // "IsFullscreen"
  bool m_bShadows = true;         // "Shadows"
  bool m_bIgnoreJoyDirs = false;  // "IgnoreJoyDirs"
  bool m_bShowFPS = false;        // "ShowFPS"
  bool m_bRandomVis = false;      // "RandomVis"
  // "AudioOffsetMs": how much later than the music position the player hears the music, in
  // milliseconds. Positive: the music is heard later, so judgement and arrows come later too.
  int m_iAudioOffsetMs = 0;
  InputMapping m_InputMapping;  // the "Input" entries of the settings file

 private:
  bool m_bSaveFailed = false;  // a save of this run failed: its notice is given (or was)
  std::string m_sSaveNotice;
};
