// The road of a press through the frame's update step: device button, pad button, step.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include <vector>

#include "app/Kobaltrix.h"
#include "app/Services.h"
#include "input/TarnInput.h"
#include "platform/Clock.h"
#include "platform/PlatformWindow.h"
#include "state/GameState.h"
#include "support/ScreenHarness.h"
#include "support/TestSupport.h"
#include "ui/WindowManager.h"

namespace {

struct Press {
  DeviceInput device;
  PadInput pad;
  StepInput step;
  int iUpdatesBefore;  // how many updates the window had when the press came
};

class RecordingWindow : public Window {
 public:
  RecordingWindow(std::vector<Press>& presses, int& menuCalls) : m_Presses(presses), m_iMenuCalls(menuCalls) {}
  void Update(float) override { ++m_iUpdates; }
  void Draw() override {}
  void HandleMessage(int) override {}
  void Input(const DeviceInput& device, const PadInput& pad, const StepInput& step) override {
    m_Presses.push_back({device, pad, step, m_iUpdates});
    Window::Input(device, pad, step);
  }
  // Player 1's Next and Left count; every other menu callback would be a fault here.
  void MenuNextP1() override { ++m_iMenuCalls; }
  void MenuLeftP1() override { ++m_iMenuCalls; }
  void MenuLeft() override { ADD_FAILURE() << "any player's Left"; }
  void MenuUp() override { ADD_FAILURE() << "any player's Up"; }
  void MenuNext() override { ADD_FAILURE() << "any player's Next"; }

 private:
  std::vector<Press>& m_Presses;
  int& m_iMenuCalls;
  int m_iUpdates = 0;
};

class UpdateStepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceOptions services;
    services.pEventPump = &m_Pump;
    services.bSound = false;
    services.bLoadSongs = false;
    CreateServices(services);
    WINDOWMGR->SetNewWindow(std::make_unique<RecordingWindow>(m_Presses, m_iMenuCalls));
  }
  void TearDown() override { DestroyServices(false); }
  void KeyDown(SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }

  TempFolder m_Folder;
  ScopedCurrentDirectory m_Current{m_Folder.Path()};
  PlatformWindow m_Pump;
  std::vector<Press> m_Presses;
  int m_iMenuCalls = 0;
};

// The presses come before the frame's update, in the order they arrived, with their stamps.
TEST_F(UpdateStepTest, ReturnReachesTheTopWindowAsPlayerOnesNext) {
  const double fBefore = ClockSeconds();
  KeyDown(SDL_SCANCODE_A);  // mapped to nothing
  m_Pump.PumpEvents();
  KeyDown(SDL_SCANCODE_RETURN);
  m_Pump.PumpEvents();
  const double fAfter = ClockSeconds();
  UpdateStep(0.02f);

  ASSERT_EQ(m_Presses.size(), 2u);
  EXPECT_EQ(m_Presses[0].device.button, 30);
  EXPECT_EQ(m_Presses[0].pad, (PadInput{PAD_NONE, -1}));
  EXPECT_EQ(m_Presses[0].step.player, PLAYER_NONE);
  EXPECT_EQ(m_Presses[1].device.button, 28);
  EXPECT_EQ(m_Presses[1].pad, (PadInput{PAD_1, PAD_BUTTON_NEXT}));
  EXPECT_EQ(m_Presses[1].step.player, PLAYER_1);
  EXPECT_EQ(m_Presses[1].step.columnBits, 0);
  EXPECT_EQ(m_iMenuCalls, 1);  // Next only: the unmapped A calls nothing
  EXPECT_GE(m_Presses[0].device.fStamp, fBefore);
  EXPECT_LE(m_Presses[0].device.fStamp, m_Presses[1].device.fStamp);
  EXPECT_LE(m_Presses[1].device.fStamp, fAfter);
  for (const Press& press : m_Presses) EXPECT_EQ(press.iUpdatesBefore, 0);

  UpdateStep(0.02f);  // nothing new
  EXPECT_EQ(m_Presses.size(), 2u);
}

TEST_F(UpdateStepTest, DoublePlayGivesEveryPressToPlayerOne) {
  TestState().selection.m_GameMode = GAME_MODE_DOUBLE;
  TestState().settings.SetInputMap({DEVICE_KEYBOARD, 30}, {PAD_2, PAD_BUTTON_LEFT}, false);
  KeyDown(SDL_SCANCODE_A);
  KeyDown(SDL_SCANCODE_B);  // mapped to nothing, still player 1's, but no column and no menu
  m_Pump.PumpEvents();
  UpdateStep(0.02f);

  ASSERT_EQ(m_Presses.size(), 2u);
  EXPECT_EQ(m_Presses[0].step.player, PLAYER_1);
  EXPECT_EQ(m_Presses[0].step.columnBits, 64);
  EXPECT_EQ(m_Presses[1].step.player, PLAYER_1);
  EXPECT_EQ(m_Presses[1].step.columnBits, 0);
  EXPECT_EQ(m_iMenuCalls, 1);  // Left only
}

}  // namespace
