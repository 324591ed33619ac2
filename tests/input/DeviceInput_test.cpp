/*
 * Pins down how a device and button pair is named for the player, what it holds by default, and
 * how it is written to and read from number-dash-number text. Two tables drive most of it: a row
 * carries the input and the expected result, and a loop checks the rows one after another. The pad
 * counterpart is tested beside it because the two treat unreadable text differently.
 */
#include "input/DeviceInput.h"

#include <gtest/gtest.h>

#include "input/PadInput.h"

namespace {

struct DescriptionCase {
  DeviceInput input;
  const char* description;
};

TEST(DeviceInputTest, DisplayNames) {
  // Joystick buttons follow the four directions and are named from 1, so 4 reads "1" and 27 reads
  // "24" (27 - 3). At 28 and 31 the name after the prefix is empty, and for device 5 or no device
  // the whole text is.
  const DescriptionCase cases[] = {
      {{0, 0}, "Keyboard: Unknown Key"},
      {{0, 1}, "Keyboard: Escape"},
      {{0, 11}, "Keyboard: 0"},
      {{0, 28}, "Keyboard: Return"},
      {{0, 40}, "Keyboard: Apostroph"},
      {{0, 42}, "Keyboard: LShift"},
      {{0, 54}, "Keyboard: R Shift"},
      {{0, 56}, "Keyboard: Left Menu"},
      {{0, 68}, "Keyboard: F10"},
      {{0, 83}, "Keyboard: Decimal"},
      {{0, 87}, "Keyboard: Unknown Key"},   // F11 has a code but no name
      {{0, 157}, "Keyboard: Unknown Key"},  // the right Control
      {{0, 184}, "Keyboard: Right Alt"},
      {{0, 203}, "Keyboard: Left"},
      {{0, 221}, "Keyboard: App Menu"},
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

TEST(DeviceInputTest, DefaultIsNoDevice) {
  const DeviceInput input;
  EXPECT_EQ(input.device, DEVICE_NONE);
  EXPECT_EQ(input.button, 0);
}

TEST(DeviceInputTest, TextFormIsNumberDashNumber) {
  EXPECT_EQ((DeviceInput{0, 28}).ToString(), "0-28");
  EXPECT_EQ((DeviceInput{1, 4}).ToString(), "1-4");
  EXPECT_EQ((PadInput{0, 7}).ToString(), "0-7");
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
      {"028", false, DEVICE_NONE, 99},
      {"0-", false, DEVICE_NONE, 99},
      {"0-1-2", false, DEVICE_NONE, 99},
      {"", false, DEVICE_NONE, 99},
  };
  for (const ParseCase& c : cases) {
    // Starting from values that no successful row expects shows what a failed read touches: "028"
    // sets the device to none but leaves 99 in the button.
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
