// TarnInput (global INPUT): the keyboard and the first four joysticks (dance pads present
// themselves as joysticks), fed by the main window's event pump. Every press and release is
// stamped (a key with the desktop server's time of it where the window has one, everything else
// with the clock when the pump delivers it) and kept, in the order it came, until the next
// reading takes it: a press released again before the reading, or two presses of one key, are
// all reported. Between readings it answers whether a button is held. Keys are numbered with the
// game's own scan codes (the codes of the settings file and the key names), whatever the keyboard
// layout.
// Not for: pads, players or step columns (the game context maps buttons to those); the mouse,
// which produces no input.
#pragma once

#include <memory>
#include <vector>

#include "input/DeviceInput.h"
#include "input/InputDevices.h"

class PlatformWindow;

class TarnInput : public InputDevices {
 public:
  // Starts the joystick and event subsystems (joysticks are read even when the window is not in
  // front), opens the first four joysticks attached now as devices 1 to 4 (joysticks plugged in
  // later are not seen) and listens to pWindow's event pump. Failures are fatal. clock: the
  // stamps' time source in seconds; nullptr uses ClockSeconds.
  using ClockFunction = double (*)();
  explicit TarnInput(PlatformWindow* pWindow, ClockFunction clock = nullptr);
  // Stops listening and closes the joysticks.
  ~TarnInput() override;
  TarnInput(const TarnInput&) = delete;
  TarnInput& operator=(const TarnInput&) = delete;

  // InputDevices:
  void GetDeviceEvents(std::vector<DeviceEvent>& out) override;
  void GetDeviceInputs(std::vector<DeviceInput>& out) override;
  bool IsBeingPressed(const DeviceInput& deviceInput) const override;

 private:
  struct Devices;
  PlatformWindow* m_pWindow;
  std::unique_ptr<Devices> m_pDevices;
  ClockFunction m_pClock;
  int m_iListener = 0;  // the window pump's id for the devices' listener
};
