// InputDevices: what the game reads of its input devices: the presses and releases since the
// last reading, in order and stamped, and which buttons are held. TarnInput is the real one
// (SDL's keyboard and joysticks); a test may put another in INPUT.
// Not for: the mapping of device buttons to pads (InputMapping).
#pragma once

#include <string>
#include <vector>

#include "input/DeviceInput.h"
#include "input/PadSlots.h"

// A button going down or up, with its stamp in the DeviceInput.
struct DeviceEvent {
  DeviceInput input;
  bool bDown = true;
};

// The mouse, placed in the game's 640 x 480 picture through the window's letterbox (a point on a
// bar lies outside 0..640 x 0..480).
struct MouseEvent {
  enum Kind { MOVE, CLICK, WHEEL };
  Kind kind = MOVE;
  float fX = 0, fY = 0;  // where the pointer is
  int iButton = 1;       // CLICK: 1 left, 2 middle, 3 right (a click is the button going down)
  int iWheel = 0;        // WHEEL: notches, positive turned away from the player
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

class InputDevices {
 public:
  virtual ~InputDevices() = default;

  // Appends every press and release since the previous reading, in the order the pump delivered
  // them (so by stamp), and forgets them. A press is a button going down that was not held; a
  // release one going up that was; key repeats are ignored. Reports only what the event pump has
  // delivered so far.
  virtual void GetDeviceEvents(std::vector<DeviceEvent>& out) = 0;
  // The same reading with the presses only; the releases are dropped.
  virtual void GetDeviceInputs(std::vector<DeviceInput>& out) = 0;
  // Appends every mouse move, click and wheel turn since the last reading, in order, and forgets
  // them.
  virtual void GetMouseEvents(std::vector<MouseEvent>& out) = 0;
  // Shows or hides the mouse pointer over the window (shown at first).
  virtual void SetPointerShown(bool bShown) = 0;
  // Appends every pad plugged in or unplugged since the previous call, in order, and forgets them.
  virtual void GetPadEvents(std::vector<PadEvent>& out) = 0;
  // Places pads by this table (the input mapping's) from now on; the pads attached are placed
  // again by it, as if just plugged in (what they hold counts as held), and the pad events so
  // far are replaced by theirs. nullptr: a table of its own again, the pads left where they are.
  // The table must outlive its use.
  virtual void UsePadSlots(PadSlots* pSlots) = 0;
  // True while the button is held: a key; a joystick axis at -50 or less (Left, Up) or 50 or
  // more (Right, Down) on the -1000..1000 scale; a joystick button. False for a device with no
  // joystick attached. Fatal "Invalid device" for a device other than 0 to 4.
  virtual bool IsBeingPressed(const DeviceInput& deviceInput) const = 0;
};

// The input devices, created at start-up (nullptr before and after).
extern InputDevices* INPUT;
