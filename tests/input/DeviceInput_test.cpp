#include "input/DeviceInput.h"

#include <gtest/gtest.h>

#include "input/KeyNames.h"
#include "input/PadInput.h"

namespace {

struct DescriptionCase {
  DeviceInput input;
  const char* description;
};

TEST(DeviceInputTest, DisplayNames) {
  const DescriptionCase cases[] = {
      {{0, 0}, "Keyboard: Unknown Key"},
      {{0, 1}, "Keyboard: Escape"},
      {{0, 11}, "Keyboard: 0"},
      {{0, 12}, "Keyboard: -"},
      {{0, 28}, "Keyboard: Return"},
      {{0, 40}, "Keyboard: '"},
      {{0, 42}, "Keyboard: Left Shift"},
      {{0, 54}, "Keyboard: Right Shift"},
      {{0, 56}, "Keyboard: Left Alt"},
      {{0, 68}, "Keyboard: F10"},
      {{0, 83}, "Keyboard: Keypad ."},
      {{0, 87}, "Keyboard: F11"},
      {{0, 115}, "Keyboard: Unknown Key"},  // a key SDL gives no name
      {{0, 157}, "Keyboard: Right Ctrl"},
      {{0, 184}, "Keyboard: Right Alt"},
      {{0, 203}, "Keyboard: Left"},
      {{0, 221}, "Keyboard: Application"},
      {{0, 255}, "Keyboard: Unknown Key"},
      {{1, 0}, "Joystick 1: Left"},
      {{1, 1}, "Joystick 1: Right"},
      {{3, 2}, "Joystick 3: Up"},
      {{4, 3}, "Joystick 4: Down"},
      {{1, 4}, "Joystick 1: 1"},
      {{2, 27}, "Joystick 2: 24"},
      {{3, 28}, "Joystick 3: "},
      {{1, 31}, "Joystick 1: "},
      {{5, 4}, ""},
      {{DEVICE_NONE, 0}, ""},
  };
  for (const DescriptionCase& c : cases)
    EXPECT_EQ(c.input.GetDescription(), c.description) << c.input.device << "-" << c.input.button;
}

// The pad table's short names: the key alone, a pad button by pad and number.
TEST(DeviceInputTest, ShortNamesForThePadTable) {
  const struct {
    DeviceInput input;
    const char* name;
  } cases[] = {
      {{0, 28}, "Return"},      {{0, 42}, "Left Shift"}, {{0, 115}, "Unknown Key"}, {{1, 0}, "Pad 1 Left"},
      {{4, 3}, "Pad 4 Down"},   {{1, 4}, "Pad 1 B1"},    {{2, 27}, "Pad 2 B24"},    {{3, 28}, "Pad 3"},
      {{5, 4}, ""},             {{DEVICE_NONE, 0}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.input.GetShortName(), c.name) << c.input.device << "-" << c.input.button;
}

TEST(DeviceInputTest, DefaultIsNoDevice) {
  const DeviceInput input;
  EXPECT_EQ(input.device, DEVICE_NONE);
  EXPECT_EQ(input.button, 0);
}

// Keys by SDL's names; joystick buttons, and keys SDL has no name for, by their numbers.
TEST(DeviceInputTest, TextForms) {
  const struct {
    DeviceInput input;
    const char* text;
  } cases[] = {
      {{0, 28}, "Key Return"}, {{0, 42}, "Key Left Shift"}, {{0, 13}, "Key ="},    {{0, 74}, "Key Keypad -"},
      {{0, 26}, "Key ["},      {{0, 43}, "Key \\"},        {{0, 115}, "0-115"},   {{0, 0}, "0-0"},
      {{1, 4}, "1-4"},         {{4, 0}, "4-0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.input.ToString(), c.text);
    DeviceInput read;
    EXPECT_TRUE(read.FromString(c.text)) << c.text;
    EXPECT_EQ(read.device, c.input.device) << c.text;
    EXPECT_EQ(read.button, c.input.button) << c.text;
  }
  EXPECT_EQ((PadInput{0, 7}).ToString(), "0-7");
}

// Every key with a code and a name reads back as itself from its name: no two keys share one.
TEST(DeviceInputTest, EveryNamedKeyReadsBackFromItsName) {
  int named = 0;
  for (int code = 1; code < NUM_GAME_KEYS; ++code) {
    const DeviceInput key{DEVICE_KEYBOARD, code};
    if (key.ToString().rfind("Key ", 0) != 0) continue;
    ++named;
    DeviceInput read;
    EXPECT_TRUE(read.FromString(key.ToString())) << code;
    EXPECT_EQ(read.button, code) << key.ToString();
  }
  EXPECT_GT(named, 100);
}

struct ParseCase {
  const char* text;
  bool bResult;
  int device, button;  // expected after reading into {5, 99}
};

TEST(DeviceInputTest, FromString) {
  const ParseCase cases[] = {
      {"0-28", true, 0, 28},
      {"1-4", true, 1, 4},
      {"12abc-7x", true, 12, 7},  // leading numbers
      {"x-y", true, 0, 0},        // not numbers read as 0
      {"-5", true, 0, 5},         // an empty first piece is still a piece
      {"Key Z", true, 0, 44},
      {"Key left shift", true, 0, 42},  // SDL reads names in any letter case
      {"Key Keypad =", true, 0, 141},
      {"Key #", true, 0, 43},  // the key beside Return on other keyboards has the backslash's code
      {"Key F24", false, DEVICE_NONE, 99},  // a name SDL knows, of a key without a code
      {"Key Nonsense", false, DEVICE_NONE, 99},
      {"Key ", false, DEVICE_NONE, 99},
      {"Key-5", true, 0, 5},  // not the name form: the number pair
      {"028", false, DEVICE_NONE, 99},
      {"0-", false, DEVICE_NONE, 99},
      {"0-1-2", false, DEVICE_NONE, 99},
      {"", false, DEVICE_NONE, 99},
  };
  for (const ParseCase& c : cases) {
    DeviceInput input{5, 99};
    EXPECT_EQ(input.FromString(c.text), c.bResult) << c.text;
    EXPECT_EQ(input.device, c.device) << c.text;
    EXPECT_EQ(input.button, c.button) << c.text;
  }
}

TEST(DeviceInputTest, PadInputFromStringLeavesRecordOnFailure) {
  PadInput pad{1, 5};
  EXPECT_FALSE(pad.FromString("07"));
  EXPECT_EQ(pad, (PadInput{1, 5}));
  EXPECT_TRUE(pad.FromString("0-7"));
  EXPECT_EQ(pad, (PadInput{0, 7}));
}

}  // namespace
