// The road of a press through the frame's update step: device button, pad button, step.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Kobaltrix.h"
#include "app/Services.h"
#include "base/DiagnosticTrace.h"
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

// A pad the settings keep a mapping for, plugged in while the game runs: its press reaches the
// top window as that mapping says, and the trace says the pad came to its own device.
TEST(UpdateStepPads, APadPluggedInWhileTheGameRunsPlaysWithTheMappingKeptForIt) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 2;
  desc.nbuttons = 30;
  desc.vendor_id = 0x1234;
  desc.product_id = 7;
  desc.name = "Red Pad";
  // Plugged in once before: its GUID is what the settings kept.
  ASSERT_EQ(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
  char guid[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(0), guid, sizeof(guid));
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);

  TempFolder folder;
  ScopedCurrentDirectory current(folder.Path());
  folder.Write("Kobaltrix.ini", std::string("[Input]\n2-4=1-1\n\n[Pads]\n2=") + guid + " Red Pad\n");
  // The trace goes to a file of this test when nothing in this process has traced yet.
  const std::string sTrace = (folder.Path() / "trace").string();
  setenv("KOBALTRIX_TRACE", sTrace.c_str(), 1);
  const bool bTraced = DiagnosticTrace::IsOn();

  PlatformWindow pump;
  ServiceOptions services;
  services.pEventPump = &pump;
  services.bSound = false;
  services.bLoadSongs = false;
  CreateServices(services);
  std::vector<Press> presses;
  int iMenuCalls = 0;
  WINDOWMGR->SetNewWindow(std::make_unique<RecordingWindow>(presses, iMenuCalls));
  UpdateStep(0.02f);

  ASSERT_EQ(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();
  SDL_Joystick* pPad = SDL_JoystickOpen(0);
  pump.PumpEvents();  // plugged in
  SDL_JoystickSetVirtualButton(pPad, 0, 1);
  pump.PumpEvents();
  UpdateStep(0.02f);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0].device.device, DEVICE_JOY2);
  EXPECT_EQ(presses[0].device.button, JOY_BUTTON_1);
  EXPECT_EQ(presses[0].pad, (PadInput{PAD_2, PAD_BUTTON_UPLEFT}));

  DestroyServices(false);
  unsetenv("KOBALTRIX_TRACE");
  SDL_JoystickClose(pPad);
  SDL_JoystickDetachVirtual(0);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  if (!bTraced) GTEST_SKIP() << "this process traced before; the trace is not looked at";
  std::ifstream in(sTrace);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find(std::string(" pad 2 kept ") + guid + " Red Pad\n"), std::string::npos) << text.str();
}

}  // namespace
