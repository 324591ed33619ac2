// InputMapping: the device-to-pad table and the rules that turn a device button into a pad
// button, and a pad button into a player and step columns by game mode. The six special keys
// (the arrows, Escape and Return) always keep their meaning on pad 1.
// The joystick devices' entries belong to the pads PadSlots keeps for them.
// Not for: reading the devices (TarnInput) or the settings file (the game context keeps the
// table there).
#pragma once

#include "base/GameMode.h"
#include "input/DeviceInput.h"
#include "input/PadInput.h"
#include "input/PadSlots.h"

#include <string>

const int NUM_INPUT_DEVICES = 5;     // the keyboard and joysticks 1 to 4
const int NUM_DEVICE_BUTTONS = 256;  // per device in the input table

class InputMapping {
 public:
  // Copies the table entry of the device button into out and returns true when it names a pad.
  // A device button outside the table returns false and leaves out alone.
  bool DeviceToPad(const DeviceInput& deviceInput, PadInput& out) const;
  // Fills out with the first three device buttons mapped to the pad button, in table order
  // (keyboard first, buttons ascending), the rest DEVICE_NONE; returns how many were found.
  // Scans the whole table.
  int PadToDevice(const PadInput& padInput, DeviceInput (&out)[3]) const;
  // The player and step-column bits of a pad button in the game mode; player none and no bits
  // when the pad button plays nothing.
  static void PadToStep(GameMode mode, const PadInput& padInput, StepInput& out);
  // The pad button of one step-column bit of a player in the game mode; button 9 when the bit
  // names no column, pad none in double mode for a bit of no column.
  static void StepToPad(GameMode mode, const StepInput& stepInput, PadInput& out);
  // Maps the device button to the pad button. Special keys are refused unless bOverride; a
  // fourth button for the same pad button unmaps the three earlier ones unless bOverride. A pad
  // other than pad 1 or 2 unmaps the device button; one outside the table is ignored.
  void SetInputMap(const DeviceInput& deviceInput, const PadInput& padInput, bool bOverride);
  // Sets the entry of the device button as read from the settings file: an entry naming no pad 1
  // or 2 unmaps; a device button outside the table is ignored.
  void SetEntry(const DeviceInput& deviceInput, const PadInput& padInput);
  // SetEntry from an "Input" entry of the settings file as the ini reader split it at its first
  // "=": a key's name may hold "=" ("Key =", "Key Keypad ="), a pad button never does, so the
  // line is split again at its last "=". A device text that reads as no device is ignored.
  void SetEntryFromText(const std::string& key, const std::string& value);
  // Whether the device button is one of the six special keys.
  static bool IsSpecialKey(const DeviceInput& deviceInput);
  // Maps the six special keys to their pad 1 buttons, over whatever they held.
  void ApplySpecialKeys();
  // True while any of the device buttons PadToDevice finds for the pad button is held; false
  // when there is no INPUT.
  bool IsPadButtonPressed(const PadInput& padInput) const;
  // StepToPad of the column bit in the game mode, then IsPadButtonPressed.
  bool IsStepPressed(GameMode mode, const StepInput& stepInput) const;

  // Which pad each joystick device's entries belong to (the "Pads" entries of the settings file).
  PadSlots& GetPadSlots() { return m_PadSlots; }
  const PadSlots& GetPadSlots() const { return m_PadSlots; }

  // Entry (device, button) at device x 256 + button; an entry naming no pad is (PAD_NONE, -1).
  const PadInput (&Entries() const)[NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS] { return m_InputMap; }

 private:
  // The table entry of the device button, or nullptr outside the table.
  PadInput* FindEntry(const DeviceInput& deviceInput);
  const PadInput* FindEntry(const DeviceInput& deviceInput) const;

  PadInput m_InputMap[NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS];
  PadSlots m_PadSlots;
};
