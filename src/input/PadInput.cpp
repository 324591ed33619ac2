/*
 * Converts a pad button to and from its number-pair text, sharing the parsing with DeviceInput
 * through ReadNumberPair.
 */
#include "input/PadInput.h"

#include "base/Utils.h"
#include "input/DeviceInput.h"

std::string PadInput::ToString() const { return FormatString("%d-%d", pad, button); }

bool PadInput::FromString(const std::string& text) {
  int32_t newPad = 0, newButton = 0;
  if (!ReadNumberPair(text, newPad, newButton)) return false;
  pad = newPad;
  button = newButton;
  return true;
}
