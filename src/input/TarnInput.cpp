#include "input/TarnInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/Utils.h"
#include "platform/Clock.h"
#include "platform/PlatformWindow.h"

InputDevices* INPUT = nullptr;

namespace {

const int kNumKeys = 256;
const int kNumJoysticks = 4;
const int kNumJoyButtons = 28;  // buttons 0..27 of a joystick become 4..31
const int kNumJoyInputs = 4 + kNumJoyButtons;
const int kAxisPushed = 50;  // -49..49 on the -1000..1000 scale is the dead zone

struct ScanCode {
  SDL_Scancode sdl;
  int code;
};

// SDL's scan codes (positions on a USB keyboard) to the game's scan codes (the PC keyboard's
// set 1 numbering, extended keys from 0x80 up). Every other key gives 0 and is not reported.
const ScanCode kScanCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_AUDIOMUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
    {SDL_SCANCODE_AC_SEARCH, 0xE5},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6},
    {SDL_SCANCODE_AC_REFRESH, 0xE7},
    {SDL_SCANCODE_AC_STOP, 0xE8},
    {SDL_SCANCODE_AC_FORWARD, 0xE9},
    {SDL_SCANCODE_AC_BACK, 0xEA},
    {SDL_SCANCODE_COMPUTER, 0xEB},
    {SDL_SCANCODE_MAIL, 0xEC},
    {SDL_SCANCODE_MEDIASELECT, 0xED},
};

// The game's scan code of an SDL scan code, 0 when the key has none.
int GameScanCode(SDL_Scancode scancode) {
  static const std::array<unsigned char, SDL_NUM_SCANCODES> codes = [] {
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    for (const ScanCode& key : kScanCodes) table[key.sdl] = static_cast<unsigned char>(key.code);
    return table;
  }();
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return codes[scancode];
}

// SDL's -32768..32767 on the -1000..1000 scale.
int ScaleAxis(Sint16 value) {
  const int scaled = value * 1000 / 32767;
  return scaled < -1000 ? -1000 : scaled;
}

}  // namespace

// The devices' state as the event pump delivered it. "Held" follows the events as they come;
// every press and release is queued with its stamp until the next reading takes it.
struct TarnInput::Devices {
  struct Joystick {
    SDL_Joystick* m_pJoystick = nullptr;
    SDL_JoystickID id = -1;
    int iDevice = DEVICE_NONE;
    int iX = 0, iY = 0;  // -1000..1000
    std::array<bool, kNumJoyButtons> bButtonHeld{};

    bool IsHeld(int button) const {
      switch (button) {
        case JOY_LEFT: return iX <= -kAxisPushed;
        case JOY_RIGHT: return iX >= kAxisPushed;
        case JOY_UP: return iY <= -kAxisPushed;
        case JOY_DOWN: return iY >= kAxisPushed;
        default:
          return button >= JOY_BUTTON_1 && button < kNumJoyInputs &&
                 bButtonHeld[static_cast<size_t>(button - JOY_BUTTON_1)];
      }
    }
  };

  std::array<bool, kNumKeys> bKeyHeld{};
  std::array<Joystick, kNumJoysticks> joysticks;
  std::vector<DeviceEvent> events;  // since the last reading, in arrival order
  double fLastKeyStamp = 0;

  void OnPlatformEvent(const SDL_Event& event, double fStamp);
  void Queue(int device, int button, bool bDown, double fStamp) {
    events.push_back({DeviceInput{device, button, fStamp}, bDown});
  }
  Joystick* FindJoystick(SDL_JoystickID id);
  void MoveAxis(Joystick& joystick, Uint8 axis, Sint16 value, double fStamp);
  void Close(Joystick& joystick);
};

TarnInput::Devices::Joystick* TarnInput::Devices::FindJoystick(SDL_JoystickID id) {
  for (Joystick& joystick : joysticks)
    if (joystick.m_pJoystick != nullptr && joystick.id == id) return &joystick;
  return nullptr;
}

void TarnInput::Devices::MoveAxis(Joystick& joystick, Uint8 axis, Sint16 value, double fStamp) {
  if (axis > 1) return;
  // A direction goes down when the axis crosses into it; a jump from one end to the other
  // between two events releases the near direction and presses the far one.
  const int lowButton = axis == 0 ? JOY_LEFT : JOY_UP;
  bool bBefore[2];
  for (int i = 0; i < 2; ++i) bBefore[i] = joystick.IsHeld(lowButton + i);
  (axis == 0 ? joystick.iX : joystick.iY) = ScaleAxis(value);
  for (int i = 0; i < 2; ++i)
    if (bBefore[i] && !joystick.IsHeld(lowButton + i)) Queue(joystick.iDevice, lowButton + i, false, fStamp);
  for (int i = 0; i < 2; ++i)
    if (!bBefore[i] && joystick.IsHeld(lowButton + i)) Queue(joystick.iDevice, lowButton + i, true, fStamp);
}

void TarnInput::Devices::Close(Joystick& joystick) {
  if (joystick.m_pJoystick != nullptr) SDL_JoystickClose(joystick.m_pJoystick);
  joystick = Joystick();
}

void TarnInput::Devices::OnPlatformEvent(const SDL_Event& event, double fStamp) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = GameScanCode(event.key.keysym.scancode);
      const bool bDown = event.type == SDL_KEYDOWN;
      if (event.key.repeat != 0 || code == 0 || bKeyHeld[code] == bDown) break;
      bKeyHeld[code] = bDown;
      // Server times and pump times mixed must still come out in order.
      fLastKeyStamp = std::max(fStamp, fLastKeyStamp);
      Queue(DEVICE_KEYBOARD, code, bDown, fLastKeyStamp);
      break;
    }
    case SDL_JOYAXISMOTION:
      if (Joystick* pJoystick = FindJoystick(event.jaxis.which))
        MoveAxis(*pJoystick, event.jaxis.axis, event.jaxis.value, fStamp);
      break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      Joystick* pJoystick = FindJoystick(event.jbutton.which);
      if (pJoystick == nullptr || event.jbutton.button >= kNumJoyButtons) break;
      bool& bHeld = pJoystick->bButtonHeld[event.jbutton.button];
      const bool bDown = event.type == SDL_JOYBUTTONDOWN;
      if (bDown == bHeld) break;
      bHeld = bDown;
      Queue(pJoystick->iDevice, JOY_BUTTON_1 + event.jbutton.button, bDown, fStamp);
      break;
    }
    case SDL_JOYDEVICEREMOVED:
      if (Joystick* pJoystick = FindJoystick(event.jdevice.which)) Close(*pJoystick);
      break;
    default: break;
  }
}

TarnInput::TarnInput(PlatformWindow* pWindow, ClockFunction clock)
    : m_pWindow(pWindow), m_pDevices(std::make_unique<Devices>()), m_pClock(clock != nullptr ? clock : &ClockSeconds) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0)
    FATAL_ERROR_NAMED("SDL_InitSubSystem joystick failed.", SDL_GetError());

  const int numAttached = SDL_NumJoysticks();
  for (int i = 0; i < numAttached && i < kNumJoysticks; ++i) {
    Devices::Joystick& joystick = m_pDevices->joysticks[static_cast<size_t>(i)];
    joystick.m_pJoystick = SDL_JoystickOpen(i);
    if (joystick.m_pJoystick == nullptr) FATAL_ERROR_NAMED("SDL_JoystickOpen failed.", SDL_GetError());
    joystick.id = SDL_JoystickInstanceID(joystick.m_pJoystick);
    joystick.iDevice = DEVICE_JOY1 + i;
    // What is held at start-up counts as held, not as pressed.
    joystick.iX = ScaleAxis(SDL_JoystickGetAxis(joystick.m_pJoystick, 0));
    joystick.iY = ScaleAxis(SDL_JoystickGetAxis(joystick.m_pJoystick, 1));
    for (int b = 0; b < kNumJoyButtons; ++b) {
      joystick.bButtonHeld[static_cast<size_t>(b)] = SDL_JoystickGetButton(joystick.m_pJoystick, b) != 0;
    }
  }
  if (m_pWindow != nullptr)
    m_iListener = m_pWindow->AddListener([this](const SDL_Event& event) {
      // A key carries the desktop server's time of it where there is one; the rest is
      // stamped when the pump delivers it.
      m_pDevices->OnPlatformEvent(event, m_pWindow->GetServerStamp().value_or(m_pClock()));
    });
}

TarnInput::~TarnInput() {
  if (m_pWindow != nullptr) m_pWindow->RemoveListener(m_iListener);
  for (Devices::Joystick& joystick : m_pDevices->joysticks) m_pDevices->Close(joystick);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
}

void TarnInput::GetDeviceEvents(std::vector<DeviceEvent>& out) {
  out.insert(out.end(), m_pDevices->events.begin(), m_pDevices->events.end());
  m_pDevices->events.clear();
}

void TarnInput::GetDeviceInputs(std::vector<DeviceInput>& out) {
  for (const DeviceEvent& event : m_pDevices->events)
    if (event.bDown) out.push_back(event.input);
  m_pDevices->events.clear();
}

bool TarnInput::IsBeingPressed(const DeviceInput& deviceInput) const {
  if (deviceInput.device == DEVICE_KEYBOARD)
    return deviceInput.button >= 0 && deviceInput.button < kNumKeys &&
           m_pDevices->bKeyHeld[static_cast<size_t>(deviceInput.button)];
  if (deviceInput.device >= DEVICE_JOY1 && deviceInput.device <= DEVICE_JOY4)
    return m_pDevices->joysticks[static_cast<size_t>(deviceInput.device - DEVICE_JOY1)].IsHeld(deviceInput.button);
  FATAL_ERROR("Invalid device");
}
