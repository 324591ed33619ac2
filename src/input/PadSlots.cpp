/*
 * Places a joystick by up to three passes over one four-entry table, each skipping attached
 * devices and accepting more than the pass before.
 */
#include "input/PadSlots.h"

std::string PadIdentity::ToString() const { return sGuid + " " + sName; }

// Text without a space becomes a GUID with an empty name; "a b c" gives GUID "a" and name "b c".
PadIdentity PadIdentity::FromString(const std::string& text) {
  const size_t space = text.find(' ');
  if (space == std::string::npos) return PadIdentity{text, ""};
  return PadIdentity{text.substr(0, space), text.substr(space + 1)};
}

const char* PadPlacementName(PadPlacement placement) {
  switch (placement) {
    case PadPlacement::Kept: return "kept";
    case PadPlacement::New: return "new";
    case PadPlacement::Replaced: return "replaced";
    case PadPlacement::NoRoom: return "ignored";
  }
  return "";
}

int PadSlots::Place(const PadIdentity& pad, const Attached& attached, PadPlacement& placement) {
  const auto first = [&](auto&& wanted) {
    for (int i = 0; i < kNumDevices; ++i)
      if (!attached[static_cast<size_t>(i)] && wanted(m_Pads[static_cast<size_t>(i)])) return i;
    return -1;
  };
  // An empty identity skips this pass, as it would match an unused entry and be reported as Kept.
  int i = pad.IsEmpty() ? -1 : first([&](const PadIdentity& kept) { return kept == pad; });
  placement = PadPlacement::Kept;
  if (i < 0) {
    i = first([](const PadIdentity& kept) { return kept.IsEmpty(); });
    placement = PadPlacement::New;
  }
  if (i < 0) {
    // The lowest free index wins: with only devices 1 and 3 attached, device 2's pad is
    // overwritten.
    i = first([](const PadIdentity&) { return true; });
    placement = PadPlacement::Replaced;
  }
  if (i < 0) {
    placement = PadPlacement::NoRoom;
    return DEVICE_NONE;
  }
  m_Pads[static_cast<size_t>(i)] = pad;
  return DEVICE_JOY1 + i;
}

const PadIdentity& PadSlots::GetPad(int device) const {
  // Static, because the caller gets a reference that must outlive the call.
  static const PadIdentity kNone;
  if (device < DEVICE_JOY1 || device > DEVICE_JOY4) return kNone;
  return m_Pads[static_cast<size_t>(device - DEVICE_JOY1)];
}

void PadSlots::SetPad(int device, const PadIdentity& pad) {
  if (device < DEVICE_JOY1 || device > DEVICE_JOY4) return;
  m_Pads[static_cast<size_t>(device - DEVICE_JOY1)] = pad;
}
