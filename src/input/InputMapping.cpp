/*
 * Translates device buttons to pad buttons through one flat table, and pad buttons to a player and
 * column bits by game mode, with the reverse of both. IsStepPressed runs the whole way back:
 * StepToPad, then PadToDevice, then INPUT for each device button found. Entries are written
 * through Normalised, so unmapped ones compare equal. SetEntry and SetEntryFromText do not spare
 * the special keys, so ApplySpecialKeys has to run after them for those keys to hold.
 */
#include "input/InputMapping.h"

#include "input/TarnInput.h"

namespace {

// Differs from the -1 of an emptied entry, so PadToDevice does not take emptied entries for a
// match when a step names no column.
const int kNoButton = 9;  // StepToPad's button for a bit that names no column

struct SpecialKey {
  int scanCode;
  PadInput padInput;
};

// Keys that always keep their meaning on pad 1, whatever the player maps.
const SpecialKey kSpecialKeys[] = {
    {203, {PAD_1, PAD_BUTTON_LEFT}}, {205, {PAD_1, PAD_BUTTON_RIGHT}}, {200, {PAD_1, PAD_BUTTON_UP}},
    {208, {PAD_1, PAD_BUTTON_DOWN}}, {1, {PAD_1, PAD_BUTTON_BACK}},    {28, {PAD_1, PAD_BUTTON_NEXT}},
};

// Column bits of the six panels of a pad, by pad button (Back and Next have none).
const int kPanelBits[NUM_PAD_BUTTONS] = {1, 2, 4, 8, 16, 32, 0, 0};

// An entry that names no pad carries button -1, so it never reaches a screen as a pad button.
PadInput Normalised(const PadInput& padInput) {
  if (padInput.pad == PAD_1 || padInput.pad == PAD_2) return padInput;
  return PadInput{PAD_NONE, -1};
}

int PanelBit(int button) { return button >= 0 && button < NUM_PAD_BUTTONS ? kPanelBits[button] : 0; }

// Double play: the four panels of each pad, pad 2's bits six places up.
int DoublePanelBit(const PadInput& padInput) {
  if (padInput.pad != PAD_1 && padInput.pad != PAD_2) return 0;
  switch (padInput.button) {
    case PAD_BUTTON_LEFT:
    case PAD_BUTTON_DOWN:
    case PAD_BUTTON_UP:
    // One pad's bits end at 32, so six places keep the two pads apart: bit 8 becomes 512 on pad 2.
    case PAD_BUTTON_RIGHT: return kPanelBits[padInput.button] << (padInput.pad == PAD_2 ? 6 : 0);
    default: return 0;
  }
}

}  // namespace

PadInput* InputMapping::FindEntry(const DeviceInput& deviceInput) {
  // The range checks stay in the const overload; casting const away is allowed because this object
  // is not const here.
  return const_cast<PadInput*>(static_cast<const InputMapping*>(this)->FindEntry(deviceInput));
}

const PadInput* InputMapping::FindEntry(const DeviceInput& deviceInput) const {
  if (deviceInput.device < DEVICE_KEYBOARD || deviceInput.device >= NUM_INPUT_DEVICES) return nullptr;
  if (deviceInput.button < 0 || deviceInput.button >= NUM_DEVICE_BUTTONS) return nullptr;
  return &m_InputMap[deviceInput.device * NUM_DEVICE_BUTTONS + deviceInput.button];
}

bool InputMapping::DeviceToPad(const DeviceInput& deviceInput, PadInput& out) const {
  const PadInput* pEntry = FindEntry(deviceInput);
  if (pEntry == nullptr) return false;
  // An unmapped button still overwrites out, with PAD_NONE; only a button outside the table leaves
  // it untouched.
  out = *pEntry;
  return out.pad != PAD_NONE;
}

int InputMapping::PadToDevice(const PadInput& padInput, DeviceInput (&out)[3]) const {
  for (DeviceInput& deviceInput : out) deviceInput = DeviceInput();
  int count = 0;
  // Undoes FindEntry's index: the quotient is the device, the remainder the button. The scan runs
  // in table order, keyboard first, and stops at three, so a fourth mapping is not reported.
  for (int i = 0; i < NUM_INPUT_DEVICES * NUM_DEVICE_BUTTONS && count < 3; ++i) {
    if (m_InputMap[i] != padInput) continue;
    out[count++] = DeviceInput{i / NUM_DEVICE_BUTTONS, i % NUM_DEVICE_BUTTONS};
  }
  return count;
}

void InputMapping::PadToStep(GameMode mode, const PadInput& padInput, StepInput& out) {
  out = StepInput{PLAYER_NONE, 0};
  switch (mode) {
    case GAME_MODE_SINGLE:
    case GAME_MODE_6PANELS:
      // For another pad the column bits are still filled in, so they count only together with the
      // player.
      out.player = padInput.pad == PAD_1 ? PLAYER_1 : PLAYER_NONE;
      out.columnBits = PanelBit(padInput.button);
      break;
    case GAME_MODE_VERSUS:
      out.player = (padInput.pad == PAD_1 || padInput.pad == PAD_2) ? padInput.pad : PLAYER_NONE;
      out.columnBits = PanelBit(padInput.button);
      break;
    case GAME_MODE_DOUBLE:
      // Both pads belong to player 1 here; the pad shows only in the column bits.
      out.player = PLAYER_1;
      out.columnBits = DoublePanelBit(padInput);
      break;
    default: break;
  }
}

void InputMapping::StepToPad(GameMode mode, const StepInput& stepInput, PadInput& out) {
  out = PadInput{PAD_NONE, kNoButton};
  switch (mode) {
    case GAME_MODE_SINGLE:
    case GAME_MODE_6PANELS:
    case GAME_MODE_VERSUS:
      out.pad = stepInput.player;
      // The match is exact: bits 4 find one button, while 5 (two panels) or 0 leave kNoButton. The
      // test for 0 keeps Back and Next, which have no bit, from matching an empty step.
      for (int button = 0; button < NUM_PAD_BUTTONS; ++button)
        if (kPanelBits[button] != 0 && kPanelBits[button] == stepInput.columnBits) out.button = button;
      break;
    case GAME_MODE_DOUBLE:
      for (int pad : {PAD_1, PAD_2})
        for (int button : {PAD_BUTTON_LEFT, PAD_BUTTON_DOWN, PAD_BUTTON_UP, PAD_BUTTON_RIGHT})
          if (DoublePanelBit({pad, button}) == stepInput.columnBits) out = PadInput{pad, button};
      break;
    default: break;
  }
}

void InputMapping::SetInputMap(const DeviceInput& deviceInput, const PadInput& padInput, bool bOverride) {
  if (IsSpecialKey(deviceInput) && !bOverride) return;
  PadInput* pEntry = FindEntry(deviceInput);
  if (pEntry == nullptr) return;
  const PadInput entry = Normalised(padInput);
  DeviceInput mapped[3];
  // A pad button holds up to three device buttons. Mapping one more empties all three first, so
  // the new one stands alone; the entry is written afterwards because it may itself be among those
  // emptied. With bOverride nothing is emptied.
  if (PadToDevice(entry, mapped) == 3 && !bOverride)
    for (const DeviceInput& earlier : mapped) *FindEntry(earlier) = PadInput{PAD_NONE, -1};
  *pEntry = entry;
}

bool InputMapping::IsSpecialKey(const DeviceInput& deviceInput) {
  if (deviceInput.device != DEVICE_KEYBOARD) return false;
  for (const SpecialKey& key : kSpecialKeys)
    if (key.scanCode == deviceInput.button) return true;
  return false;
}

void InputMapping::SetEntry(const DeviceInput& deviceInput, const PadInput& padInput) {
  if (PadInput* pEntry = FindEntry(deviceInput)) *pEntry = Normalised(padInput);
}

void InputMapping::SetEntryFromText(const std::string& key, const std::string& value) {
  // The key named "=" makes a line such as "Key ==1-5", which a split at the first "=" cuts into
  // "Key " and "=1-5". Joining the parts and cutting at the last "=" gives "Key =" and "1-5".
  const std::string line = key + "=" + value;
  const size_t equals = line.rfind('=');
  DeviceInput deviceInput;
  deviceInput.FromString(line.substr(0, equals));
  PadInput padInput;
  padInput.FromString(line.substr(equals + 1));
  SetEntry(deviceInput, padInput);
}

void InputMapping::ApplySpecialKeys() {
  // The override gets past SetInputMap's guard for these keys and also leaves the pad button's
  // other mappings in place.
  for (const SpecialKey& key : kSpecialKeys)
    SetInputMap(DeviceInput{DEVICE_KEYBOARD, key.scanCode}, key.padInput, true);
}

bool InputMapping::IsPadButtonPressed(const PadInput& padInput) const {
  if (INPUT == nullptr) return false;
  DeviceInput mapped[3];
  const int count = PadToDevice(padInput, mapped);
  for (int i = 0; i < count; ++i)
    if (INPUT->IsBeingPressed(mapped[i])) return true;
  return false;
}

bool InputMapping::IsStepPressed(GameMode mode, const StepInput& stepInput) const {
  PadInput padInput;
  StepToPad(mode, stepInput, padInput);
  return IsPadButtonPressed(padInput);
}
