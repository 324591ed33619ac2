// PadSlots: which dance pad (a joystick, known by its name and SDL's GUID) each joystick device
// 1 to 4 of the input mapping belongs to, so a pad plugged in at any time, or unplugged and
// plugged back, finds the device number its mapping entries are kept under. The mapping keeps
// the table with its entries (InputMapping); the input devices ask it where a pad goes.
// Not for: opening joysticks (TarnInput) or the mapping entries themselves (InputMapping).
#pragma once

#include <array>
#include <string>

#include "input/DeviceInput.h"

// A pad as SDL tells it apart: its GUID (32 hex digits: bus, vendor, product, version) and its
// name. Two pads of one model look the same; they take the devices kept for that model in turn.
struct PadIdentity {
  std::string sGuid;
  std::string sName;

  bool IsEmpty() const { return sGuid.empty() && sName.empty(); }
  bool operator==(const PadIdentity&) const = default;
  // The settings file's form: the GUID, a space, the name.
  std::string ToString() const;
  // Reads that form: the GUID up to the first space, the name after it (may be empty or hold
  // spaces). An empty text gives the empty identity.
  static PadIdentity FromString(const std::string& text);
};

// How a pad came to its device.
enum class PadPlacement {
  Kept,      // the device kept for this pad: its mapping entries are its own
  New,       // a device no pad had: the pad is remembered there
  Replaced,  // every device was kept for other pads; the first not attached now is given over
  NoRoom,    // four pads are attached already: ignored until one goes
};
const char* PadPlacementName(PadPlacement placement);  // "kept", "new", "replaced", "ignored"

class PadSlots {
 public:
  static constexpr int kNumDevices = 4;  // DEVICE_JOY1 to DEVICE_JOY4
  using Attached = std::array<bool, kNumDevices>;  // by device - DEVICE_JOY1: attached now

  // Where the pad goes, none of the attached devices: the first device kept for it; else the
  // first no pad is kept for (remembering the pad there); else the first device kept for
  // another pad (remembering this one instead); NoRoom and DEVICE_NONE when all are attached.
  int Place(const PadIdentity& pad, const Attached& attached, PadPlacement& placement);

  // The pad kept for the device (empty for none, and for a device outside 1 to 4).
  const PadIdentity& GetPad(int device) const;
  // Keeps the pad for the device (as read from the settings file); ignored outside 1 to 4.
  void SetPad(int device, const PadIdentity& pad);

 private:
  std::array<PadIdentity, kNumDevices> m_Pads;
};
