// TarnInput (global INPUT): the keyboard and up to four joysticks (dance pads present
// themselves as joysticks), fed by the main window's event pump. A joystick plugged in at any
// time is opened at once and becomes the device PadSlots keeps for it (by its name and GUID), so
// its mapping entries are its own again; one unplugged frees its device for it. Every press and release is
// stamped (a key with the desktop server's time of it where the window has one, everything else
// with the clock when the pump delivers it) and kept, in the order it came, until the next
// reading takes it: a press released again before the reading, or two presses of one key, are
// all reported. Between readings it answers whether a button is held. Keys are numbered with the
// game's own key codes (KeyNames, which also gives their names), whatever the keyboard layout.
// Not for: pads, players or step columns (the game context maps buttons to those); the mouse,
// which produces no input.
#pragma once

#include <memory>
#include <vector>

#include "input/DeviceInput.h"
#include "input/PadSlots.h"

class PlatformWindow;

// A button going down or up, with its stamp in the DeviceInput.
struct DeviceEvent {
  DeviceInput input;
  bool bDown = true;
};

// A pad plugged in or unplugged.
struct PadEvent {
  int device = DEVICE_NONE;  // 1 to 4; DEVICE_NONE for a pad with no room
  bool bAttached = true;     // false: unplugged
  PadPlacement placement = PadPlacement::New;  // for a pad plugged in
  PadIdentity pad;

  // The trace's line: "pad <device> <kept|new|replaced|ignored|gone> <GUID> <name>" (device 0
  // for a pad ignored).
  std::string Describe() const;
};

class TarnInput {
 public:
  // Starts the joystick and event subsystems (joysticks are read even when the window is not in
  // front), opens the joysticks attached now, placed by a table of its own until UsePadSlots,
  // and listens to pWindow's event pump. A failing start is fatal; a joystick that cannot be
  // opened is passed over. clock: the stamps' time source in seconds; nullptr uses ClockSeconds.
  using ClockFunction = double (*)();
  explicit TarnInput(PlatformWindow* pWindow, ClockFunction clock = nullptr);
  // Stops listening and closes the joysticks.
  ~TarnInput();
  TarnInput(const TarnInput&) = delete;
  TarnInput& operator=(const TarnInput&) = delete;

  // Appends every press and release since the previous reading, in the order the pump delivered
  // them (so by stamp), and forgets them. A press is a button going down that was not held; a
  // release one going up that was; key repeats are ignored. Reports only what the event pump has
  // delivered so far.
  void GetDeviceEvents(std::vector<DeviceEvent>& out);
  // The same reading with the presses only; the releases are dropped.
  void GetDeviceInputs(std::vector<DeviceInput>& out);
  // Appends every pad plugged in or unplugged since the previous call, in order, and forgets them.
  void GetPadEvents(std::vector<PadEvent>& out);
  // Places pads by this table (the input mapping's) from now on; the pads attached are placed
  // again by it, as if just plugged in (what they hold counts as held), and the pad events so
  // far are replaced by theirs. nullptr: a table of its own again, the pads left where they are.
  // The table must outlive its use.
  void UsePadSlots(PadSlots* pSlots);
  // True while the button is held: a key; a joystick axis at -50 or less (Left, Up) or 50 or
  // more (Right, Down) on the -1000..1000 scale; a joystick button. False for a device with no
  // joystick attached. Fatal "Invalid device" for a device other than 0 to 4.
  bool IsBeingPressed(const DeviceInput& deviceInput) const;

 private:
  struct Devices;
  PlatformWindow* m_pWindow;
  std::unique_ptr<Devices> m_pDevices;
  ClockFunction m_pClock;
  int m_iListener = 0;  // the window pump's id for the devices' listener
};

extern TarnInput* INPUT;
