// TarnInput (global INPUT): the keyboard and up to four joysticks (dance pads present
// themselves as joysticks), fed by the main window's event pump. A joystick plugged in at any
// time is opened at once and becomes the device PadSlots keeps for it (by its name and GUID), so
// its mapping entries are its own again; one unplugged frees its device for it. Every press and release is
// stamped (a key with the desktop server's time of it where the window has one, everything else
// with the clock when the pump delivers it) and kept, in the order it came, until the next
// reading takes it: a press released again before the reading, or two presses of one key, are
// all reported. Between readings it answers whether a button is held. Keys are numbered with the
// game's own key codes (KeyNames, which also gives their names), whatever the keyboard layout.
// The mouse's moves, clicks and wheel turns are kept the same way, placed in the game's picture
// through the letterbox of the window's size.
// Not for: pads, players or step columns (the game context maps buttons to those).
#pragma once

#include <memory>
#include <vector>

#include "input/DeviceInput.h"
#include "input/InputDevices.h"
#include "input/PadSlots.h"

class PlatformWindow;

class TarnInput : public InputDevices {
 public:
  // Starts the joystick and event subsystems (joysticks are read even when the window is not in
  // front), opens the joysticks attached now, placed by a table of its own until UsePadSlots,
  // and listens to pWindow's event pump. A failing start is fatal; a joystick that cannot be
  // opened is passed over. clock: the stamps' time source in seconds; nullptr uses ClockSeconds.
  using ClockFunction = double (*)();
  explicit TarnInput(PlatformWindow* pWindow, ClockFunction clock = nullptr);
  // Stops listening and closes the joysticks.
  ~TarnInput() override;
  TarnInput(const TarnInput&) = delete;
  TarnInput& operator=(const TarnInput&) = delete;

  // InputDevices:
  void GetDeviceEvents(std::vector<DeviceEvent>& out) override;
  void GetDeviceInputs(std::vector<DeviceInput>& out) override;
  void GetPadEvents(std::vector<PadEvent>& out) override;
  void GetMouseEvents(std::vector<MouseEvent>& out) override;
  void SetPointerShown(bool bShown) override;
  void UsePadSlots(PadSlots* pSlots) override;
  bool IsBeingPressed(const DeviceInput& deviceInput) const override;

 private:
  struct Devices;
  PlatformWindow* m_pWindow;
  std::unique_ptr<Devices> m_pDevices;
  ClockFunction m_pClock;
  int m_iListener = 0;  // the window pump's id for the devices' listener
};
