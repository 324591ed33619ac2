/*
 * Turns one device button into its settings text and back, and into the two display names.
 * ToString and FromString are a pair: a key goes out by name where GameKeyName has one, anything
 * else as two numbers that ReadNumberPair takes apart again. The display names go one way only, as
 * FromString does not read them.
 */
#include "input/DeviceInput.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Utils.h"
#include "input/KeyNames.h"

namespace {

// The leading decimal number of the text, 0 when there is none (clamped to the 32-bit range).
int32_t LeadingInteger(const std::string& text) {
  // strtol stops at the first character that does not fit and saturates on overflow, so "12x"
  // gives 12 and "9999999999" gives 2147483647 whether long has 32 or 64 bits.
  const long value = strtol(text.c_str(), nullptr, 10);
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

bool ReadNumberPair(const std::string& text, int32_t& first, int32_t& second) {
  std::vector<std::string> pieces;
  Split(text, "-", pieces, true);
  if (pieces.size() != 2) return false;
  first = LeadingInteger(pieces[0]);
  second = LeadingInteger(pieces[1]);
  return true;
}

namespace {
const char kKeyPrefix[] = "Key ";  // a key by its name in the text form
}

std::string DeviceInput::ToString() const {
  if (device == DEVICE_KEYBOARD) {
    const std::string name = GameKeyName(button);
    if (!name.empty()) return kKeyPrefix + name;
  }
  // A key without a name also ends here, as "0-" and its code; FromString reads that back as a key
  // because DEVICE_KEYBOARD is 0.
  return FormatString("%d-%d", device, button);
}

bool DeviceInput::FromString(const std::string& text) {
  if (text.rfind(kKeyPrefix, 0) == 0) {
    const int code = GameKeyFromName(text.substr(strlen(kKeyPrefix)));
    // An unknown name after the prefix is not tried as a number pair; it drops to the failure
    // exit.
    if (code != 0) {
      device = DEVICE_KEYBOARD;
      button = code;
      return true;
    }
  } else if (ReadNumberPair(text, device, button)) {
    return true;
  }
  device = DEVICE_NONE;
  return false;
}

std::string DeviceInput::GetDescription() const {
  if (device == DEVICE_KEYBOARD) {
    const std::string name = GameKeyName(button);
    return "Keyboard: " + (name.empty() ? std::string("Unknown Key") : name);
  }
  if (device < DEVICE_JOY1 || device > DEVICE_JOY4) return std::string();

  std::string text = FormatString("Joystick %d: ", device);
  static const char* const kDirections[] = {"Left", "Right", "Up", "Down"};
  if (button >= JOY_LEFT && button <= JOY_DOWN) {
    text += kDirections[button];
  } else if (button >= JOY_BUTTON_1 && button <= 27) {
    // Button 4 shows as 1, button 27 as 24.
    text += FormatString("%d", button - JOY_BUTTON_1 + 1);
  }
  return text;
}

std::string DeviceInput::GetShortName() const {
  if (device == DEVICE_KEYBOARD) {
    const std::string name = GameKeyName(button);
    return name.empty() ? std::string("Unknown Key") : name;
  }
  if (device < DEVICE_JOY1 || device > DEVICE_JOY4) return std::string();
  static const char* const kDirections[] = {"Left", "Right", "Up", "Down"};
  if (button >= JOY_LEFT && button <= JOY_DOWN) return FormatString("Pad %d %s", device, kDirections[button]);
  if (button >= JOY_BUTTON_1 && button <= 27) return FormatString("Pad %d B%d", device, button - JOY_BUTTON_1 + 1);
  return FormatString("Pad %d", device);
}
