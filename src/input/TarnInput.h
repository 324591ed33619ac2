// TarnInput (global INPUT): the keyboard and the first four joysticks (dance pads present
// themselves as joysticks), fed by the main window's event pump. Between two readings it
// remembers every button that went down, even one released again before the reading, so no
// press the player made is lost; each reading reports those presses once, in a fixed order.
// Between readings it answers whether a button is held. Keys are numbered with the game's own
// scan codes (the codes of the settings file and the key names), whatever the keyboard layout.
// Not for: pads, players or step columns (the game context maps buttons to those); the mouse,
// which produces no input.
#pragma once

#include <memory>
#include <vector>

#include "input/DeviceInput.h"

class PlatformWindow;

class TarnInput {
 public:
  // Starts the joystick and event subsystems (joysticks are read even when the window is not in
  // front), opens the first four joysticks attached now as devices 1 to 4 (joysticks plugged in
  // later are not seen) and listens to pWindow's event pump. Failures are fatal.
  explicit TarnInput(PlatformWindow* pWindow);
  // Stops listening and closes the joysticks.
  ~TarnInput();
  TarnInput(const TarnInput&) = delete;
  TarnInput& operator=(const TarnInput&) = delete;

  // Appends every button that went down since the previous call, each once: keyboard codes
  // ascending, then joystick 1's Left, Right, Up, Down and buttons 0 to 27, then joystick 2,
  // and so on. Holding a button reports nothing more; key repeats are ignored. Reports only
  // what the event pump has delivered so far.
  void GetDeviceInputs(std::vector<DeviceInput>& out);
  // True while the button is held: a key; a joystick axis at -50 or less (Left, Up) or 50 or
  // more (Right, Down) on the -1000..1000 scale; a joystick button. False for an absent or
  // unplugged joystick. Fatal "Invalid device" for a device other than 0 to 4.
  bool IsBeingPressed(const DeviceInput& deviceInput) const;

 private:
  struct Devices;
  PlatformWindow* m_pWindow;
  std::unique_ptr<Devices> m_pDevices;
  int m_iListener = 0;  // the window pump's id for the devices' listener
};

extern TarnInput* INPUT;
