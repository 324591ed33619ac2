#include "input/TarnInput.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/Utils.h"
#include "input/InputMapping.h"
#include "platform/PlatformWindow.h"
#include "support/TestSupport.h"

namespace {

// The stamps' clock: what the test sets.
double g_fClock = 0;
double FakeClock() { return g_fClock; }

// A TarnInput listening to a window pump that was never opened: events pushed into SDL's queue
// reach TarnInput the way they do in the game, stamped by the fake clock.
class InputRig {
 public:
  // The input gets a pointer to the pump, so m_Pump must stay declared before m_Input: members are
  // built in that order and destroyed in reverse, which keeps the pump alive for the input's whole
  // life.
  InputRig() : m_Input(&m_Pump, &FakeClock) {}

  void Key(SDL_Scancode scancode, bool bDown, bool bRepeat = false) {
    SDL_Event event{};
    event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = bRepeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
  }
  // Pumps the events and takes one reading.
  std::vector<DeviceInput> Read() {
    m_Pump.PumpEvents();
    std::vector<DeviceInput> inputs;
    m_Input.GetDeviceInputs(inputs);
    return inputs;
  }
  // Delivers what is queued, stamped fClock.
  void PumpAt(double fClock) {
    g_fClock = fClock;
    m_Pump.PumpEvents();
  }
  std::vector<DeviceEvent> ReadEvents() {
    m_Pump.PumpEvents();
    std::vector<DeviceEvent> events;
    m_Input.GetDeviceEvents(events);
    return events;
  }
  bool IsHeld(int device, int button) const { return m_Input.IsBeingPressed({device, button}); }
  // Pumps the events and returns the pad events' trace lines since the last call.
  std::vector<std::string> PadEvents() {
    m_Pump.PumpEvents();
    std::vector<PadEvent> events;
    m_Input.GetPadEvents(events);
    std::vector<std::string> lines;
    for (const PadEvent& event : events) lines.push_back(event.Describe());
    return lines;
  }
  TarnInput& Input() { return m_Input; }
  std::vector<MouseEvent> MouseEvents() {
    m_Pump.PumpEvents();
    std::vector<MouseEvent> events;
    m_Input.GetMouseEvents(events);
    return events;
  }

 private:
  PlatformWindow m_Pump;
  TarnInput m_Input;
};

using Inputs = std::vector<std::pair<int, int>>;

Inputs Pairs(const std::vector<DeviceInput>& inputs) {
  Inputs pairs;
  for (const DeviceInput& input : inputs) pairs.emplace_back(input.device, input.button);
  return pairs;
}

// Presses of one pump come in SDL's order; these tests look at which, not in what order.
Inputs SortedPairs(const std::vector<DeviceInput>& inputs) {
  Inputs pairs = Pairs(inputs);
  std::sort(pairs.begin(), pairs.end());
  return pairs;
}

// Device, button, down, stamp.
using Events = std::vector<std::tuple<int, int, bool, double>>;

Events Stamped(const std::vector<DeviceEvent>& events) {
  Events out;
  for (const DeviceEvent& event : events)
    out.emplace_back(event.input.device, event.input.button, event.bDown, event.input.fStamp);
  return out;
}

TEST(TarnInputKeyboardTest, ScanCodesFollowTheGameNumbering) {
  struct Case {
    SDL_Scancode sdl;
    int code;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, 1},  {SDL_SCANCODE_RETURN, 28},  {SDL_SCANCODE_UP, 200},       {SDL_SCANCODE_LEFT, 203},
      {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_DOWN, 208},   {SDL_SCANCODE_F5, 63},        {SDL_SCANCODE_F10, 68},
      {SDL_SCANCODE_A, 30},      {SDL_SCANCODE_RSHIFT, 54},  {SDL_SCANCODE_KP_0, 82},      {SDL_SCANCODE_F11, 87},
      {SDL_SCANCODE_F12, 88},    {SDL_SCANCODE_RCTRL, 157},  {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RALT, 184},
      {SDL_SCANCODE_LGUI, 219},  {SDL_SCANCODE_DELETE, 211},
  };
  InputRig rig;
  for (const Case& c : cases) {
    rig.Key(c.sdl, true);
    EXPECT_EQ(Pairs(rig.Read()), (Inputs{{0, c.code}})) << SDL_GetScancodeName(c.sdl);
    EXPECT_TRUE(rig.IsHeld(0, c.code)) << SDL_GetScancodeName(c.sdl);
    rig.Key(c.sdl, false);
    // This reading is made for its pump, which delivers the key up; the shared rig then starts the
    // next row with nothing held.
    rig.Read();
    EXPECT_FALSE(rig.IsHeld(0, c.code)) << SDL_GetScancodeName(c.sdl);
  }
}

TEST(TarnInputKeyboardTest, AHeldKeyIsReportedOnce) {
  InputRig rig;
  rig.Key(SDL_SCANCODE_A, true);
  EXPECT_EQ(Pairs(rig.Read()), (Inputs{{0, 30}}));
  rig.Key(SDL_SCANCODE_A, true, true);  // the system's key repeat
  rig.Key(SDL_SCANCODE_A, true, true);
  EXPECT_TRUE(rig.Read().empty());
  EXPECT_TRUE(rig.IsHeld(0, 30));
  rig.Key(SDL_SCANCODE_A, false);
  EXPECT_TRUE(rig.Read().empty());
  rig.Key(SDL_SCANCODE_A, true);
  EXPECT_EQ(Pairs(rig.Read()), (Inputs{{0, 30}}));
}

TEST(TarnInputKeyboardTest, PressesComeInTheOrderTheyArrivedStampedWhenPumped) {
  InputRig rig;
  rig.Key(SDL_SCANCODE_DOWN, true);
  rig.PumpAt(1.5);
  rig.Key(SDL_SCANCODE_ESCAPE, true);
  rig.Key(SDL_SCANCODE_RETURN, true);
  rig.PumpAt(2.25);
  // Read's own pump finds the queue empty, so the three presses keep 1.5, 2.25 and 2.25. The last
  // two share a pump and so a stamp, and their queue order alone decides which comes first.
  const std::vector<DeviceInput> presses = rig.Read();
  EXPECT_EQ(Pairs(presses), (Inputs{{0, 208}, {0, 1}, {0, 28}}));
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_EQ(presses[0].fStamp, 1.5);
  EXPECT_EQ(presses[1].fStamp, 2.25);
  EXPECT_EQ(presses[2].fStamp, 2.25);
}

// Between two readings nothing is merged: a press and its release, and a second press of the
// key, each keep their own stamp.
TEST(TarnInputKeyboardTest, EveryPressAndReleaseBetweenReadingsIsKept) {
  InputRig rig;
  rig.Key(SDL_SCANCODE_LEFT, true);
  rig.PumpAt(1.0);
  rig.Key(SDL_SCANCODE_LEFT, false);
  rig.PumpAt(1.004);
  EXPECT_EQ(Stamped(rig.ReadEvents()), (Events{{0, 203, true, 1.0}, {0, 203, false, 1.004}}));
  EXPECT_FALSE(rig.IsHeld(0, 203));
  EXPECT_TRUE(rig.ReadEvents().empty());

  rig.Key(SDL_SCANCODE_LEFT, true);
  rig.PumpAt(2.0);
  rig.Key(SDL_SCANCODE_LEFT, false);
  rig.Key(SDL_SCANCODE_UP, true);
  rig.PumpAt(2.003);
  rig.Key(SDL_SCANCODE_LEFT, true);
  rig.PumpAt(2.006);
  // Left goes down at 2.0, up at 2.003 and down again at 2.006, with Up pressed in between. Read
  // leaves out the release, so Left appears twice around Up, and the last press leaves it held.
  const std::vector<DeviceInput> presses = rig.Read();
  EXPECT_EQ(Pairs(presses), (Inputs{{0, 203}, {0, 200}, {0, 203}}));
  ASSERT_EQ(presses.size(), 3u);
  EXPECT_EQ(presses[0].fStamp, 2.0);
  EXPECT_EQ(presses[2].fStamp, 2.006);
  EXPECT_TRUE(rig.IsHeld(0, 203));
}

TEST(TarnInputKeyboardTest, KeysWithoutAGameCodeAreNotReported) {
  InputRig rig;
  rig.Key(SDL_SCANCODE_F24, true);
  EXPECT_TRUE(rig.Read().empty());
}

TEST(TarnInputKeyboardTest, OtherDevicesAreFatal) {
  InputRig rig;
  // 0 is the keyboard and 1 to 4 are joysticks, so 5 is the first number past the end and -1 the
  // first before the start.
  for (int device : {5, static_cast<int>(DEVICE_NONE), -1}) {
    const std::string text = CaptureFatal([&] { rig.IsHeld(device, 0); });
    EXPECT_EQ(text.rfind("Invalid device\n\nTarnInput.cpp(", 0), 0u) << device << ": " << text;
  }
}

// Virtual joysticks stand in for dance pads; they go through SDL's joystick events like real ones.
class TarnInputJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is attached";
  }
  void TearDown() override {
    // The rig is destroyed here rather than with the fixture, which would be after
    // SDL_QuitSubSystem has been called.
    m_pRig.reset();
    for (SDL_Joystick* pJoystick : m_Handles) SDL_JoystickClose(pJoystick);
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  // Attaches `count` virtual joysticks (2 axes, 30 buttons), then starts the input.
  void Start(int count) {
    for (int i = 0; i < count; ++i) ASSERT_GE(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 30, 0), 0);
    m_pRig = std::make_unique<InputRig>();
    // The virtual setters need an open joystick, so the test opens its own handles. Their position
    // in m_Handles is the attach order, and device numbers are one higher: joystick 0 is device 1.
    for (int i = 0; i < count; ++i) m_Handles.push_back(SDL_JoystickOpen(i));
  }
  // This just stores the value: SDL turns it into an event at its next update, which the pump
  // brings about. Two settings without a pump between them would leave the last one alone to be
  // seen.
  void Axis(int joystick, int axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(m_Handles[static_cast<size_t>(joystick)], axis, value);
  }
  void Button(int joystick, int button, bool bDown) {
    SDL_JoystickSetVirtualButton(m_Handles[static_cast<size_t>(joystick)], button, bDown ? 1 : 0);
  }

  std::unique_ptr<InputRig> m_pRig;
  std::vector<SDL_Joystick*> m_Handles;
};

// Pads plugged in while the game runs: named virtual joysticks with their own vendor and product,
// so their GUIDs differ.
class TarnInputHotplugTest : public TarnInputJoystickTest {
 protected:
  // Attaches a pad and returns its handle (for pressing its buttons).
  SDL_Joystick* Plug(const char* name, Uint16 product) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 30;
    desc.vendor_id = 0x1234;
    desc.product_id = product;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pJoystick = SDL_JoystickOpen(index);
    m_Handles.push_back(pJoystick);
    return pJoystick;
  }
  void Unplug(SDL_Joystick* pJoystick) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(pJoystick);
    SDL_JoystickClose(pJoystick);
    std::erase(m_Handles, pJoystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0);
      }
    }
  }
  // The presses of one reading after the pad's first button went down and up again.
  Inputs PressFirstButton(SDL_Joystick* pJoystick) {
    SDL_JoystickSetVirtualButton(pJoystick, 0, 1);
    const Inputs presses = Pairs(m_pRig->Read());
    SDL_JoystickSetVirtualButton(pJoystick, 0, 0);
    m_pRig->Read();
    return presses;
  }
};

// "pad <device> <how> <32 hex digits> <name>"
::testing::Matcher<std::string> PadLine(int device, const char* how, const char* name) {
  return ::testing::MatchesRegex(FormatString("pad %d %s [0-9a-f]{32} %s", device, how, name));
}

TEST_F(TarnInputHotplugTest, APadPluggedInAfterTheStartWorksAtOnce) {
  Start(0);
  EXPECT_TRUE(m_pRig->PadEvents().empty());
  SDL_Joystick* pRed = Plug("Red Pad", 1);
  EXPECT_THAT(m_pRig->PadEvents(), ::testing::ElementsAre(PadLine(1, "new", "Red Pad")));
  EXPECT_EQ(PressFirstButton(pRed), (Inputs{{1, JOY_BUTTON_1}}));
  SDL_Joystick* pBlue = Plug("Blue Pad", 2);
  EXPECT_THAT(m_pRig->PadEvents(), ::testing::ElementsAre(PadLine(2, "new", "Blue Pad")));
  EXPECT_EQ(PressFirstButton(pBlue), (Inputs{{2, JOY_BUTTON_1}}));
}

// The mapping's table keeps device 1 for the blue pad: the red one, plugged in first, takes 2;
// unplugged and plugged back after the blue one came, it is device 2 again, and its mapping
// entries still turn its button into pad 2's NEXT.
TEST_F(TarnInputHotplugTest, APadUnpluggedAndPluggedBackKeepsItsDeviceAndItsMapping) {
  Start(0);
  InputMapping mapping;
  mapping.SetEntry({DEVICE_JOY2, JOY_BUTTON_1}, {PAD_2, PAD_BUTTON_NEXT});
  mapping.GetPadSlots().SetPad(DEVICE_JOY1, PadIdentity{"00000000000000000000000000000000", "Blue Pad"});
  m_pRig->Input().UsePadSlots(&mapping.GetPadSlots());

  SDL_Joystick* pRed = Plug("Red Pad", 1);
  const std::vector<std::string> first = m_pRig->PadEvents();
  EXPECT_THAT(first, ::testing::ElementsAre(PadLine(2, "new", "Red Pad")));
  Unplug(pRed);
  EXPECT_THAT(m_pRig->PadEvents(), ::testing::ElementsAre(PadLine(2, "gone", "Red Pad")));
  EXPECT_FALSE(m_pRig->IsHeld(2, JOY_BUTTON_1));

  SDL_Joystick* pBlue = Plug("Blue Pad", 2);
  EXPECT_THAT(m_pRig->PadEvents(), ::testing::ElementsAre(PadLine(3, "new", "Blue Pad")))
      << "its GUID is not the one kept for device 1";
  pRed = Plug("Red Pad", 1);
  const std::vector<std::string> again = m_pRig->PadEvents();
  EXPECT_THAT(again, ::testing::ElementsAre(PadLine(2, "kept", "Red Pad")));
  EXPECT_EQ(again, std::vector<std::string>{std::regex_replace(first[0], std::regex(" new "), " kept ")});

  const Inputs presses = PressFirstButton(pRed);
  ASSERT_EQ(presses, (Inputs{{2, JOY_BUTTON_1}}));
  PadInput pad;
  EXPECT_TRUE(mapping.DeviceToPad({DEVICE_JOY2, JOY_BUTTON_1}, pad));
  EXPECT_EQ(pad, (PadInput{PAD_2, PAD_BUTTON_NEXT}));
  EXPECT_EQ(PressFirstButton(pBlue), (Inputs{{3, JOY_BUTTON_1}}));
  m_pRig->Input().UsePadSlots(nullptr);
}

// The pads attached before the settings are read go where the settings keep them.
TEST_F(TarnInputHotplugTest, PadsAttachedAtTheStartArePlacedAgainByTheSettings) {
  SDL_Joystick* pRed = Plug("Red Pad", 1);
  SDL_Joystick* pBlue = Plug("Blue Pad", 2);
  m_pRig = std::make_unique<InputRig>();
  EXPECT_THAT(m_pRig->PadEvents(),
              ::testing::ElementsAre(PadLine(1, "new", "Red Pad"), PadLine(2, "new", "Blue Pad")));
  // The settings keep the blue pad on device 1 (its GUID as SDL reports it).
  char guid[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pBlue), guid, sizeof(guid));
  InputMapping mapping;
  mapping.GetPadSlots().SetPad(DEVICE_JOY1, PadIdentity{guid, "Blue Pad"});
  m_pRig->Input().UsePadSlots(&mapping.GetPadSlots());
  EXPECT_THAT(m_pRig->PadEvents(),
              ::testing::ElementsAre(PadLine(2, "new", "Red Pad"), PadLine(1, "kept", "Blue Pad")));
  EXPECT_EQ(PressFirstButton(pBlue), (Inputs{{1, JOY_BUTTON_1}}));
  EXPECT_EQ(PressFirstButton(pRed), (Inputs{{2, JOY_BUTTON_1}}));
  m_pRig->Input().UsePadSlots(nullptr);
}

TEST_F(TarnInputJoystickTest, AxisEdges) {
  Start(1);
  Axis(0, 0, -32768);
  EXPECT_EQ(Pairs(m_pRig->Read()), (Inputs{{1, JOY_LEFT}}));
  EXPECT_TRUE(m_pRig->IsHeld(1, JOY_LEFT));
  EXPECT_FALSE(m_pRig->IsHeld(1, JOY_UP));  // up looks at the Y axis
  Axis(0, 0, 32767);
  EXPECT_EQ(Pairs(m_pRig->Read()), (Inputs{{1, JOY_RIGHT}}));
  EXPECT_FALSE(m_pRig->IsHeld(1, JOY_LEFT));
  Axis(0, 0, 0);
  EXPECT_TRUE(m_pRig->Read().empty());
  EXPECT_FALSE(m_pRig->IsHeld(1, JOY_RIGHT));
  Axis(0, 1, -32768);
  EXPECT_EQ(Pairs(m_pRig->Read()), (Inputs{{1, JOY_UP}}));
  EXPECT_FALSE(m_pRig->IsHeld(1, JOY_LEFT));  // left looks at the X axis
  Axis(0, 1, 32767);
  EXPECT_EQ(Pairs(m_pRig->Read()), (Inputs{{1, JOY_DOWN}}));
}

TEST_F(TarnInputJoystickTest, DeadZone) {
  Start(1);
  // 1638 is 49 and 1639 is 50 on the -1000..1000 scale.
  struct Case {
    int axis;
    Sint16 value;
    Inputs expected;
  };
  // On that scale 1638 comes to about 49.99 and 1639 to about 50.02, cut to 49 and 50. So 50
  // itself already counts as a press, and the rows check this both ways on both axes.
  const Case cases[] = {
      {0, 1638, {}}, {0, 1639, {{1, JOY_RIGHT}}}, {0, -1638, {}}, {0, -1639, {{1, JOY_LEFT}}},
      {1, 1638, {}}, {1, 1639, {{1, JOY_DOWN}}},  {1, -1638, {}}, {1, -1639, {{1, JOY_UP}}},
  };
  for (const Case& c : cases) {
    Axis(0, c.axis, c.value);
    EXPECT_EQ(Pairs(m_pRig->Read()), c.expected) << c.axis << " at " << c.value;
    Axis(0, c.axis, 0);
    m_pRig->Read();
  }
}

TEST_F(TarnInputJoystickTest, ButtonsAreFourOnwards) {
  Start(1);
  // The game's button is SDL's button plus 4, after the directions: 0 becomes 4 and 27 becomes 31.
  // 28 would be 32 and is dropped.
  Button(0, 0, true);
  Button(0, 27, true);
  Button(0, 28, true);  // beyond the 28 buttons the game knows
  EXPECT_EQ(Pairs(m_pRig->Read()), (Inputs{{1, 4}, {1, 31}}));
  EXPECT_TRUE(m_pRig->IsHeld(1, 4));
  EXPECT_TRUE(m_pRig->Read().empty());
  Button(0, 0, false);
  m_pRig->Read();
  EXPECT_FALSE(m_pRig->IsHeld(1, 4));
  EXPECT_TRUE(m_pRig->IsHeld(1, 31));
}

TEST_F(TarnInputJoystickTest, ABriefButtonPressIsStillReported) {
  Start(1);
  Button(0, 3, true);
  // This update turns the press into a queued event before the release overwrites the button's
  // state. Without it SDL would see no change and nothing would be reported.
  SDL_PumpEvents();
  Button(0, 3, false);
  EXPECT_EQ(Pairs(m_pRig->Read()), (Inputs{{1, 7}}));
  EXPECT_FALSE(m_pRig->IsHeld(1, 7));
}

TEST_F(TarnInputJoystickTest, PressesOfAllDevicesComeInTheOrderOfTheirStamps) {
  Start(2);
  Button(1, 0, true);
  m_pRig->PumpAt(10.0);
  m_pRig->Key(SDL_SCANCODE_RETURN, true);
  m_pRig->PumpAt(10.001);
  Axis(0, 0, 32767);
  m_pRig->PumpAt(10.002);
  m_pRig->Key(SDL_SCANCODE_RETURN, false);  // queued before the pump reads the joystick
  Axis(0, 0, -32768);                       // from one end to the other: Right goes up, Left down
  m_pRig->PumpAt(10.003);
  EXPECT_EQ(Stamped(m_pRig->ReadEvents()), (Events{{2, 4, true, 10.0},
                                                   {0, 28, true, 10.001},
                                                   {1, JOY_RIGHT, true, 10.002},
                                                   {0, 28, false, 10.003},
                                                   {1, JOY_RIGHT, false, 10.003},
                                                   {1, JOY_LEFT, true, 10.003}}));
}

TEST_F(TarnInputJoystickTest, ThreePadsAreDevicesOneToThree) {
  Start(3);
  for (int i = 2; i >= 0; --i) Button(i, 0, true);
  EXPECT_EQ(SortedPairs(m_pRig->Read()), (Inputs{{1, 4}, {2, 4}, {3, 4}}));
  // Device 4 has no joystick here, yet asking is allowed and gives false, unlike device 5, which
  // is fatal.
  EXPECT_FALSE(m_pRig->IsHeld(4, 4));
}

TEST_F(TarnInputJoystickTest, AFifthJoystickIsIgnored) {
  Start(5);
  for (int i = 0; i < 5; ++i) Button(i, 2, true);
  EXPECT_EQ(SortedPairs(m_pRig->Read()), (Inputs{{1, 6}, {2, 6}, {3, 6}, {4, 6}}));
}

TEST_F(TarnInputJoystickTest, AnUnpluggedJoystickStopsReporting) {
  Start(2);
  Button(0, 0, true);
  Axis(0, 0, -32768);
  m_pRig->Read();
  // Set but not pumped before the joystick goes, so this press is lost with it and is missing from
  // the reading below.
  Button(0, 1, true);
  SDL_JoystickClose(m_Handles[0]);
  // Dropping the handle keeps TearDown from closing it twice, and moves the second joystick to
  // index 0, which is why Button(0, ...) below reaches device 2.
  m_Handles.erase(m_Handles.begin());
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
  Button(0, 0, true);  // the second joystick is still device 2
  EXPECT_EQ(Pairs(m_pRig->Read()), (Inputs{{2, 4}}));
  EXPECT_FALSE(m_pRig->IsHeld(1, 4));
  EXPECT_FALSE(m_pRig->IsHeld(1, JOY_LEFT));
}

// The mouse's moves, clicks and wheel turns come in order, placed in the picture (a window never
// opened has the picture's size); a button going up and the keys' readings are no mouse events,
// and a reading forgets them.
TEST(TarnInputMouseTest, MovesClicksAndWheelTurnsInOrder) {
  InputRig rig;
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = 100;
  event.motion.y = 200;
  SDL_PushEvent(&event);
  event = SDL_Event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = SDL_BUTTON_RIGHT;
  event.button.x = 320;
  event.button.y = 400;
  SDL_PushEvent(&event);
  event.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&event);
  for (const auto& [iNotches, direction] : {std::pair{2, SDL_MOUSEWHEEL_NORMAL}, std::pair{1, SDL_MOUSEWHEEL_FLIPPED}}) {
    event = SDL_Event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = iNotches;
    event.wheel.direction = direction;
    SDL_PushEvent(&event);
  }
  EXPECT_TRUE(rig.Read().empty());  // the keys' reading holds none of them

  const std::vector<MouseEvent> events = rig.MouseEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, MouseEvent::MOVE);
  EXPECT_FLOAT_EQ(events[0].fX, 100);
  EXPECT_FLOAT_EQ(events[0].fY, 200);
  EXPECT_EQ(events[1].kind, MouseEvent::CLICK);
  EXPECT_EQ(events[1].iButton, 3);
  EXPECT_FLOAT_EQ(events[1].fX, 320);
  EXPECT_FLOAT_EQ(events[1].fY, 400);
  EXPECT_EQ(events[2].kind, MouseEvent::WHEEL);
  EXPECT_EQ(events[2].iWheel, 2);
  EXPECT_EQ(events[3].iWheel, -1);  // a flipped wheel turned the same way means the other way
  EXPECT_TRUE(rig.MouseEvents().empty());
}

}  // namespace
