// PadInput and StepInput: what a device button means to the game: a button of one of two
// dance pads, and the player and step columns that pad button stands for in the game mode.
// Not for: the mapping itself (the game context owns the tables).
#pragma once

#include <cstdint>
#include <string>

enum PadButton {
  PAD_BUTTON_LEFT = 0,
  PAD_BUTTON_UPLEFT = 1,
  PAD_BUTTON_DOWN = 2,
  PAD_BUTTON_UP = 3,
  PAD_BUTTON_UPRIGHT = 4,
  PAD_BUTTON_RIGHT = 5,
  PAD_BUTTON_BACK = 6,
  PAD_BUTTON_NEXT = 7,
  NUM_PAD_BUTTONS = 8,
};

enum { PAD_1 = 0, PAD_2 = 1, PAD_NONE = 3 };
enum { PLAYER_1 = 0, PLAYER_2 = 1, PLAYER_NONE = 3 };

struct PadInput {
  int32_t pad = PAD_NONE;
  int32_t button = -1;  // a PadButton; entries that name no pad carry -1, which calls no menu

  // "%d-%d" with pad and button, the value form of the settings file: pad 1's Next is "0-7".
  std::string ToString() const;
  // Reads the "%d-%d" form: true with pad and button set when the text has exactly two pieces,
  // false with the record unchanged otherwise.
  bool FromString(const std::string& text);

  bool operator==(const PadInput&) const = default;
};

struct StepInput {
  int32_t player = PLAYER_NONE;
  int32_t columnBits = 0;  // step-column bits of the note grid; 0 for no column
};
