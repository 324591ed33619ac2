/*
 * Gives a device button its text forms: the number pair kept in the settings file, written and
 * read back, and the name shown to the player. Key names come from a table by scan code, joystick
 * names are worked out from the button number. ReadNumberPair does the parsing and is also what
 * PadInput reads with.
 */
#include "input/DeviceInput.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <vector>

#include "base/Utils.h"

namespace {

struct KeyName {
  int code;
  const char* name;
};

// The key names the pad configuration screen shows, by scan code. Keys without an entry here
// still work; they are shown as "Unknown Key".
const KeyName kKeyNames[] = {
    {1, "Escape"},      {2, "1"},          {3, "2"},           {4, "3"},          {5, "4"},         {6, "5"},
    {7, "6"},           {8, "7"},          {9, "8"},           {10, "9"},         {11, "0"},        {12, "Minus"},
    {13, "Equals"},     {14, "Backspace"}, {15, "Tab"},        {16, "Q"},         {17, "W"},        {18, "E"},
    {19, "R"},          {20, "T"},         {21, "Y"},          {22, "U"},         {23, "I"},        {24, "O"},
    {25, "P"},          {26, "LBracket"},  {27, "RBracket"},   {28, "Return"},    {29, "LControl"}, {30, "A"},
    {31, "S"},          {32, "D"},         {33, "F"},          {34, "G"},         {35, "H"},        {36, "J"},
    {37, "K"},          {38, "L"},         {39, "Semicolon"},  {40, "Apostroph"}, {41, "Grave"},    {42, "LShift"},
    {43, "Backslash"},  {44, "Z"},         {45, "X"},          {46, "C"},         {47, "V"},        {48, "B"},
    {49, "N"},          {50, "M"},         {51, "Comma"},      {52, "Period"},    {53, "Slash"},    {54, "R Shift"},
    {55, "Multiply"},   {56, "Left Menu"}, {57, "Space"},      {58, "Caps Lock"}, {59, "F1"},       {60, "F2"},
    {61, "F3"},         {62, "F4"},        {63, "F5"},         {64, "F6"},        {65, "F7"},       {66, "F8"},
    {67, "F9"},         {68, "F10"},       {69, "Numlock"},    {70, "Scroll"},    {71, "NumPad7"},  {72, "NumPad8"},
    {73, "NumPad9"},    {74, "Subtract"},  {75, "NumPad4"},    {76, "NumPad5"},   {77, "NumPad6"},  {78, "Add"},
    {79, "NumPad1"},    {80, "NumPad2"},   {81, "NumPad3"},    {82, "NumPad0"},   {83, "Decimal"},  {184, "Right Alt"},
    {197, "Pause"},     {199, "Home"},     {200, "Up"},        {201, "Page Up"},  {203, "Left"},    {205, "Right"},
    {207, "End"},       {208, "Down"},     {209, "Page Down"}, {210, "Insert"},   {211, "Delete"},  {219, "Left Win"},
    {220, "Right Win"}, {221, "App Menu"},
};

const char* KeyNameOf(int code) {
  // Built on the first call and kept: the list becomes an array indexed by scan code, where codes
  // without a name stay null.
  static const std::array<const char*, 256> names = [] {
    std::array<const char*, 256> table{};
    for (const KeyName& key : kKeyNames) table[static_cast<size_t>(key.code)] = key.name;
    return table;
  }();
  // The range test comes first because button can hold whatever number the settings text had, such
  // as 300.
  if (code < 0 || code > 255 || names[static_cast<size_t>(code)] == nullptr) return "Unknown Key";
  return names[static_cast<size_t>(code)];
}

// The leading decimal number of the text, 0 when there is none (clamped to the 32-bit range).
int32_t LeadingInteger(const std::string& text) {
  // strtol stops at the first character that is no digit, so "12ab" gives 12 and "ab" gives 0.
  const long value = strtol(text.c_str(), nullptr, 10);
  // The clamp matters where long has 64 bits: 3000000000 becomes 2147483647 instead of wrapping in
  // the cast.
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

bool ReadNumberPair(const std::string& text, int32_t& first, int32_t& second) {
  std::vector<std::string> pieces;
  Split(text, "-", pieces, true);
  // Tested before anything is written, which is why DeviceInput::FromString can pass its own
  // members and still keep button when the text is bad.
  if (pieces.size() != 2) return false;
  first = LeadingInteger(pieces[0]);
  second = LeadingInteger(pieces[1]);
  return true;
}

std::string DeviceInput::ToString() const { return FormatString("%d-%d", device, button); }

bool DeviceInput::FromString(const std::string& text) {
  if (ReadNumberPair(text, device, button)) return true;
  device = DEVICE_NONE;
  return false;
}

std::string DeviceInput::GetDescription() const {
  if (device == DEVICE_KEYBOARD) return std::string("Keyboard: ") + KeyNameOf(button);
  if (device < DEVICE_JOY1 || device > DEVICE_JOY4) return std::string();

  std::string text = FormatString("Joystick %d: ", device);
  static const char* const kDirections[] = {"Left", "Right", "Up", "Down"};
  // The direction values 0 to 3 index kDirections directly, so the array must stay in
  // JoystickButton's order.
  if (button >= JOY_LEFT && button <= JOY_DOWN) {
    text += kDirections[button];
  } else if (button >= JOY_BUTTON_1 && button <= 27) {
    // JOY_BUTTON_1 is 4, so button 4 reads "1" and button 27 reads "24".
    text += FormatString("%d", button - JOY_BUTTON_1 + 1);
  }
  return text;
}
