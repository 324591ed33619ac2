// DeviceInput: one button of one input device (keyboard or joystick), as INPUT reports it.
// Not for: pads and players (PadInput.h maps buttons to those).
#pragma once

#include <cstdint>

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
  int32_t button = 0;  // keyboard: scan code 0..255; joystick: JoystickButton or 4 + n
};
