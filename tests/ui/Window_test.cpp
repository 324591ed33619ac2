// The base dispatch of a press: by player group and by pad button, to one of 24 callbacks.
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records which callbacks ran, whether overridden here or reached through the defaults.
class DispatchWindow : public Window {
 public:
  void Update(float) override {}
  void Draw() override {}
  void HandleMessage(int) override {}
  std::vector<std::string> called;

  void Press(int player, int button) {
    PadInput pad;
    pad.pad = PAD_1;
    pad.button = button;
    StepInput step;
    step.player = player;
    Input(DeviceInput(), pad, step);
  }
};

#define RECORD(callback) \
  void callback() override { called.push_back(#callback); }

// Overrides all 24 callbacks.
class EveryCallbackWindow : public DispatchWindow {
 public:
  RECORD(MenuUpP1)
  RECORD(MenuDownP1) RECORD(MenuLeftP1) RECORD(MenuRightP1) RECORD(MenuNextP1) RECORD(MenuBackP1) RECORD(MenuUpLeftP1)
      RECORD(MenuUpRightP1) RECORD(MenuUpP2) RECORD(MenuDownP2) RECORD(MenuLeftP2) RECORD(MenuRightP2)
          RECORD(MenuNextP2) RECORD(MenuBackP2) RECORD(MenuUpLeftP2) RECORD(MenuUpRightP2) RECORD(MenuUp)
              RECORD(MenuDown) RECORD(MenuLeft) RECORD(MenuRight) RECORD(MenuNext) RECORD(MenuBack) RECORD(MenuUpLeft)
                  RECORD(MenuUpRight)
};

// Overrides only the any-player group, like a screen that does not care who pressed.
class AnyPlayerWindow : public DispatchWindow {
 public:
  RECORD(MenuUp)
  RECORD(MenuDown) RECORD(MenuLeft) RECORD(MenuRight) RECORD(MenuNext) RECORD(MenuBack) RECORD(MenuUpLeft)
      RECORD(MenuUpRight)
};

#undef RECORD

// Pad button values to the callbacks named after them (not the order the callbacks are declared).
const char* const kButtonCallbacks[NUM_PAD_BUTTONS] = {"MenuLeft",    "MenuUpLeft", "MenuDown", "MenuUp",
                                                       "MenuUpRight", "MenuRight",  "MenuBack", "MenuNext"};

TEST(WindowInput, PlayerGroupAndPadButtonChooseTheCallback) {
  const struct {
    int player;
    const char* suffix;
  } groups[] = {{PLAYER_1, "P1"}, {PLAYER_2, "P2"}, {PLAYER_NONE, ""}, {2, ""}, {-1, ""}};
  for (const auto& group : groups) {
    for (int button = 0; button < NUM_PAD_BUTTONS; ++button) {
      EveryCallbackWindow window;
      window.Press(group.player, button);
      EXPECT_EQ(window.called, std::vector<std::string>{std::string(kButtonCallbacks[button]) + group.suffix})
          << "player " << group.player << " button " << button;
    }
  }
}

TEST(WindowInput, ButtonOutsideZeroToSevenCallsNothing) {
  for (int player : {PLAYER_1, PLAYER_2, PLAYER_NONE}) {
    for (int button : {-1, 8, 9, 255}) {
      EveryCallbackWindow window;
      window.Press(player, button);
      EXPECT_TRUE(window.called.empty()) << "player " << player << " button " << button;
    }
  }
  EveryCallbackWindow window;
  window.Input(DeviceInput(), PadInput(), StepInput());  // a press that names no pad
  EXPECT_TRUE(window.called.empty());
}

TEST(WindowInput, PlayerCallbacksDefaultToTheAnyPlayerOnes) {
  for (int player : {PLAYER_1, PLAYER_2, PLAYER_NONE}) {
    for (int button = 0; button < NUM_PAD_BUTTONS; ++button) {
      AnyPlayerWindow window;
      window.Press(player, button);
      EXPECT_EQ(window.called, std::vector<std::string>{kButtonCallbacks[button]})
          << "player " << player << " button " << button;
    }
  }
}

}  // namespace
