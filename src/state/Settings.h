// Settings: what the player keeps between runs in "Kobaltrix.ini" (in the program folder of a
// portable copy, else in the configuration folder: ConfigFilePath): the value of every setting
// of the registry (SettingRegistry: each declared beside its user), the input mapping
// (device-to-pad table, and the pad each joystick device's entries belong to) and the main
// window's size and place. Read at construction of the game
// state and written on request and at its destruction; neither when the configuration folder
// cannot be written.
// Not for: reading the devices (TarnInput) or the choices of one play (Selection).
#pragma once

#include <string>
#include <vector>

#include "input/InputMapping.h"
#include "platform/PlatformWindow.h"
#include "platform/SettingRegistry.h"

// Where the song wheel stood at the last song chosen, kept in section "Wheel" of the settings
// file: the song by its path (SongKey), its group's folded name, the sort order (SongSortOrder)
// and each player's difficulty (WindowSelectSteps' key of it; -1 none).
struct WheelPlace {
  std::string sSong;
  std::string sGroup;
  int iSort = 0;
  int iDifficulty[2] = {-1, -1};
  bool operator==(const WheelPlace&) const = default;
};

class Settings {
 public:
  // Every setting at its default; nothing read.
  Settings();

  // Reads "Kobaltrix.ini": the "Input" entries into the table as they are (keys by SDL's name,
  // "Key Return", or by the older number, "0-28"; keys naming no device 0 to 4 and button 0 to
  // 255 are ignored; a value that is not two numbers, or names no pad 1 or 2, unmaps), the pad
  // each joystick device's entries belong to ("Pads": "1" to "4" with the pad's GUID and name; a
  // file without them leaves the devices to the pads in the order they come), the window's size
  // and place ("Window", see ReadWindowPlacement), then each registered setting from its section
  // and key as its declaration reads it (missing keys keep their values), then the special keys.
  // No file or an unreadable one changes nothing but the special keys; a file that is there but
  // cannot be read (a fifo or a device, never waited on) is never written over this run, and
  // TakeSaveNotice says so.
  void LoadFromIniFile();
  // Replaces "Kobaltrix.ini" with every mapped table entry (keys by name), the pads kept for the
  // joystick devices, every registered setting and the window's size and place. The file is
  // written whole or not at all. False when it could not be written (a
  // folder or a symlink loop in its place, a file nobody may write, a full disk); the first such
  // failure of the run leaves a notice for the player (TakeSaveNotice).
  bool SaveToIniFile();
  // The first time after a failed save: what could not be saved and why, for a prompt. Empty
  // afterwards (later failures say nothing more) and while every save worked.
  std::string TakeSaveNotice();

  // The main window's size and place as "Kobaltrix.ini" keeps them (section "Window": Width and
  // Height 320 x 240 to 16384, X and Y together, Maximised "1"; what is missing or out of range
  // keeps its start value), for opening the window before the game state exists.
  static WindowPlacement ReadWindowPlacement();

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

  // A setting's value; a switch is 0 or 1.
  int Get(const SettingDecl& setting) const { return m_Values.at(static_cast<size_t>(setting.Index())); }
  bool IsOn(const SettingDecl& setting) const { return Get(setting) != 0; }
  void Set(const SettingDecl& setting, int iValue) { m_Values.at(static_cast<size_t>(setting.Index())) = iValue; }
  // The value of the setting of that key (an unknown key is fatal).
  int& Value(const std::string& key);
  // Hands every setting's value to the part of the game that keeps a copy (SettingSpec::apply).
  void Apply() const;

  InputMapping m_InputMapping;  // the "Input" and "Pads" entries of the settings file
  // "Window": the main window's size and place (ReadWindowPlacement), saved when they differ from
  // the start values. The application sets it from the window before the settings are saved.
  WindowPlacement m_WindowPlacement;
  // "Wheel": set by the song wheel and the steps selection as songs are chosen.
  WheelPlace m_WheelPlace;

 private:
  std::vector<int> m_Values;  // by the registry's index
  bool m_bSaveFailed = false;  // a save of this run failed: its notice is given (or was)
  bool m_bUnreadable = false;  // the file is there but could not be read: never written over
  std::string m_sSaveNotice;
};

// "AudioOffsetMs": how much later than the music position the player hears the music, in
// milliseconds (-1000 to 1000). Positive: the music is heard later, so judgement and arrows come
// later too. Read by the play and set by the timing screen.
extern const SettingDecl kAudioOffsetSetting;
