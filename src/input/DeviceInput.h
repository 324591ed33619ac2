// DeviceInput: one button of one input device (keyboard or joystick), as INPUT reports it (with
// the moment it arrived), with its text form for the settings file and its display name for the pad configuration
// screen. Not for: pads and players (PadInput.h), reading the devices (TarnInput).
#pragma once

#include <cstdint>
#include <string>

enum InputDevice {
  DEVICE_KEYBOARD = 0,
  DEVICE_JOY1 = 1,
  DEVICE_JOY2 = 2,
  DEVICE_JOY3 = 3,
  DEVICE_JOY4 = 4,
  DEVICE_NONE = 6,
};

// Joystick buttons: the X and Y axis directions, then the joystick's buttons n as 4 + n.
enum JoystickButton { JOY_LEFT = 0, JOY_RIGHT = 1, JOY_UP = 2, JOY_DOWN = 3, JOY_BUTTON_1 = 4 };

struct DeviceInput {
  int32_t device = DEVICE_NONE;
  int32_t button = 0;  // keyboard: the game's key code 0..255 (KeyNames); joystick: JoystickButton or 4 + n
  // When the press or release arrived, in ClockSeconds; 0 for an input made up by the game
  // (the moment it is handled). Not part of the text forms.
  double fStamp = 0;

  // The settings file's form: a key as "Key " and SDL's name of it ("Key Return", "Key Left
  // Shift", "Key ="); anything else, and a key SDL has no name for, as "%d-%d" with device and
  // button (joystick 1's first button "1-4").
  std::string ToString() const;
  // Reads either form, and the older "0-%d" of a key by its code. "Key " and a name SDL knows
  // for a key with a code: that key, true. Otherwise, exactly two pieces split on "-": device and
  // button become their leading decimal numbers (0 when not a number), true. Anything else:
  // device becomes DEVICE_NONE, button is left alone and the result is false.
  bool FromString(const std::string& text);
  // The display name: "Keyboard: " and SDL's name of the key ("Unknown Key" for a code without one),
  // "Joystick %d: " and "Left", "Right", "Up", "Down" or the button number 1..24 (nothing more
  // for other joystick buttons), or "" for any other device.
  std::string GetDescription() const;
  // The short name for a table that says by its column which device it is: SDL's name of a key
  // ("Return"), "Pad %d " and the direction or "B" and the button number ("Pad 2 Left", "Pad 1
  // B3"), "" for any other device.
  std::string GetShortName() const;
};

// The "%d-%d" pair reading shared by the text forms of DeviceInput and PadInput: true with both
// numbers set when the text splits on "-" into exactly two pieces; false, numbers untouched,
// otherwise.
bool ReadNumberPair(const std::string& text, int32_t& first, int32_t& second);
