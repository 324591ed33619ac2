#include "input/TarnInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <vector>

#include "base/Letterbox.h"
#include "base/Utils.h"
#include "input/KeyNames.h"
#include "platform/Clock.h"
#include "platform/PlatformWindow.h"

InputDevices* INPUT = nullptr;

namespace {

const int kNumKeys = NUM_GAME_KEYS;
const int kNumJoysticks = 4;
const int kNumJoyButtons = 28;  // buttons 0..27 of a joystick become 4..31
const int kNumJoyInputs = 4 + kNumJoyButtons;
// In raw SDL values the push begins at 1639: 1639 * 1000 / 32767 is 50, while 1638 still gives 49.
const int kAxisPushed = 50;  // -49..49 on the -1000..1000 scale is the dead zone

// SDL's -32768..32767 on the -1000..1000 scale.
int ScaleAxis(Sint16 value) {
  // The product is computed as int and stays within 32768000, so it can't overflow. Division
  // truncates toward zero: 16384 gives 500 and -32768 gives -1000.
  const int scaled = value * 1000 / 32767;
  return scaled < -1000 ? -1000 : scaled;
}

}  // namespace

// The devices' state as the event pump delivered it. "Held" follows the events as they come;
// every press and release is queued with its stamp until the next reading takes it.
struct TarnInput::Devices {
  // One joystick slot. A null m_pJoystick marks it empty, and a default-constructed slot has its
  // axes centred and no button held, which is what Close resets it to.
  struct Joystick {
    SDL_Joystick* m_pJoystick = nullptr;
    // SDL's instance id, which its events carry; it is not the index the joystick was opened with.
    SDL_JoystickID id = -1;
    int iDevice = DEVICE_NONE;
    int iX = 0, iY = 0;  // -1000..1000
    std::array<bool, kNumJoyButtons> bButtonHeld{};

    // Directions are worked out from the axis position instead of being stored, so they follow iX
    // and iY at once. Button numbers outside the range count as not held, which lets
    // IsBeingPressed pass on whatever it is given.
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
  std::array<Joystick, kNumJoysticks> joysticks;  // by device - DEVICE_JOY1
  std::vector<DeviceEvent> events;  // since the last reading, in arrival order
  std::vector<PadEvent> padEvents;  // since the last reading
  std::vector<MouseEvent> mouseEvents;  // since the last reading
  PlatformWindow* pWindow = nullptr;
  double fLastKeyStamp = 0;
  PadSlots ownSlots;
  PadSlots* pSlots = &ownSlots;

  // Opens the joystick at SDL's device index unless it is open already, at the device its table
  // gives it; OpenAll every joystick attached.
  void Open(int index);
  void OpenAll();

  void OnPlatformEvent(const SDL_Event& event, double fStamp);
  void Queue(int device, int button, bool bDown, double fStamp) {
    events.push_back({DeviceInput{device, button, fStamp}, bDown});
  }
  // A mouse event at the window's point (x, y), placed in the picture.
  void QueueMouse(MouseEvent::Kind kind, int x, int y) {
    int width = 640, height = 480;
    if (pWindow != nullptr) pWindow->GetClientSize(width, height);
    MouseEvent mouse;
    mouse.kind = kind;
    WindowToPicture(FitLetterbox(width, height), static_cast<float>(x), static_cast<float>(y), mouse.fX, mouse.fY);
    mouseEvents.push_back(mouse);
  }
  Joystick* FindJoystick(SDL_JoystickID id);
  void MoveAxis(Joystick& joystick, Uint8 axis, Sint16 value, double fStamp);
  void Close(Joystick& joystick);
};

TarnInput::Devices::Joystick* TarnInput::Devices::FindJoystick(SDL_JoystickID id) {
  // Empty slots are passed over, so a joystick that was closed, or never opened because four were
  // already in use, gives null and its events are dropped.
  for (Joystick& joystick : joysticks)
    if (joystick.m_pJoystick != nullptr && joystick.id == id) return &joystick;
  return nullptr;
}

void TarnInput::Devices::MoveAxis(Joystick& joystick, Uint8 axis, Sint16 value, double fStamp) {
  // Only axes 0 (X) and 1 (Y) make directions; further axes are ignored.
  if (axis > 1) return;
  // A direction goes down when the axis crosses into it; a jump from one end to the other
  // between two events releases the near direction and presses the far one.
  const int lowButton = axis == 0 ? JOY_LEFT : JOY_UP;
  bool bBefore[2];
  // Taken before the axis is overwritten, because IsHeld computes its answer from the current
  // position.
  for (int i = 0; i < 2; ++i) bBefore[i] = joystick.IsHeld(lowButton + i);
  (axis == 0 ? joystick.iX : joystick.iY) = ScaleAxis(value);
  // Releases get a loop of their own: in a single loop, a jump from right to left would queue
  // Left's press before Right's release.
  for (int i = 0; i < 2; ++i)
    if (bBefore[i] && !joystick.IsHeld(lowButton + i)) Queue(joystick.iDevice, lowButton + i, false, fStamp);
  for (int i = 0; i < 2; ++i)
    if (!bBefore[i] && joystick.IsHeld(lowButton + i)) Queue(joystick.iDevice, lowButton + i, true, fStamp);
}

void TarnInput::Devices::Open(int index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
  if (id < 0 || FindJoystick(id) != nullptr) return;
  char guid[33] = {};
  SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof(guid));
  const char* pName = SDL_JoystickNameForIndex(index);
  PadEvent event;
  event.pad = PadIdentity{guid, pName != nullptr ? pName : ""};
  SDL_Joystick* pJoystick = SDL_JoystickOpen(index);
  if (pJoystick == nullptr) return;  // gone again already, or not usable: passed over
  PadSlots::Attached attached{};
  for (size_t i = 0; i < joysticks.size(); ++i) attached[i] = joysticks[i].m_pJoystick != nullptr;
  event.device = pSlots->Place(event.pad, attached, event.placement);
  padEvents.push_back(event);
  if (event.device == DEVICE_NONE) {
    SDL_JoystickClose(pJoystick);
    return;
  }
  Joystick& joystick = joysticks[static_cast<size_t>(event.device - DEVICE_JOY1)];
  joystick.m_pJoystick = pJoystick;
  joystick.id = id;
  joystick.iDevice = event.device;
  // What is held when the pad comes counts as held, not as pressed.
  joystick.iX = ScaleAxis(SDL_JoystickGetAxis(pJoystick, 0));
  joystick.iY = ScaleAxis(SDL_JoystickGetAxis(pJoystick, 1));
  for (int b = 0; b < kNumJoyButtons; ++b)
    joystick.bButtonHeld[static_cast<size_t>(b)] = SDL_JoystickGetButton(pJoystick, b) != 0;
}

void TarnInput::Devices::OpenAll() {
  const int numAttached = SDL_NumJoysticks();
  for (int i = 0; i < numAttached; ++i) Open(i);
}

void TarnInput::Devices::Close(Joystick& joystick) {
  if (joystick.m_pJoystick != nullptr) SDL_JoystickClose(joystick.m_pJoystick);
  // From here its buttons read as not held, and the null pointer makes a second Close, such as the
  // destructor's, harmless.
  joystick = Joystick();
}

void TarnInput::Devices::OnPlatformEvent(const SDL_Event& event, double fStamp) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = GameKeyOfScancode(event.key.keysym.scancode);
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
    case SDL_MOUSEMOTION: QueueMouse(MouseEvent::MOVE, event.motion.x, event.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
      QueueMouse(MouseEvent::CLICK, event.button.x, event.button.y);
      mouseEvents.back().iButton = event.button.button;
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      QueueMouse(MouseEvent::WHEEL, x, y);
      mouseEvents.back().iWheel =
          event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      break;
    }
    case SDL_JOYDEVICEADDED: Open(event.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED:
      if (Joystick* pJoystick = FindJoystick(event.jdevice.which)) {
        PadEvent gone;
        gone.device = pJoystick->iDevice;
        gone.bAttached = false;
        gone.pad = pSlots->GetPad(gone.device);
        padEvents.push_back(gone);
        Close(*pJoystick);
        OpenAll();  // a pad that found no room may have one now
      }
      break;
    default: break;
  }
}

TarnInput::TarnInput(PlatformWindow* pWindow, ClockFunction clock)
    : m_pWindow(pWindow), m_pDevices(std::make_unique<Devices>()), m_pClock(clock != nullptr ? clock : &ClockSeconds) {
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS) != 0)
    FATAL_ERROR_NAMED("SDL_InitSubSystem joystick failed.", SDL_GetError());

  m_pDevices->pWindow = m_pWindow;
  m_pDevices->OpenAll();
  if (m_pWindow != nullptr)
    m_iListener = m_pWindow->AddListener([this](const SDL_Event& event) {
      // A key carries the desktop server's time of it where there is one; the rest is
      // stamped when the pump delivers it.
      m_pDevices->OnPlatformEvent(event, m_pWindow->GetServerStamp().value_or(m_pClock()));
    });
}

TarnInput::~TarnInput() {
  // Removed first, so that no event can reach the joysticks while they are being closed or the
  // object once it is gone.
  if (m_pWindow != nullptr) m_pWindow->RemoveListener(m_iListener);
  for (Devices::Joystick& joystick : m_pDevices->joysticks) m_pDevices->Close(joystick);
  // Gives back the same two subsystems the constructor started. SDL counts their users, so another
  // part still using them keeps them running.
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_EVENTS);
}

void TarnInput::GetDeviceEvents(std::vector<DeviceEvent>& out) {
  // Events are appended in arrival order; what out already held stays in front.
  out.insert(out.end(), m_pDevices->events.begin(), m_pDevices->events.end());
  m_pDevices->events.clear();
}

void TarnInput::GetPadEvents(std::vector<PadEvent>& out) {
  out.insert(out.end(), m_pDevices->padEvents.begin(), m_pDevices->padEvents.end());
  m_pDevices->padEvents.clear();
}

void TarnInput::GetMouseEvents(std::vector<MouseEvent>& out) {
  out.insert(out.end(), m_pDevices->mouseEvents.begin(), m_pDevices->mouseEvents.end());
  m_pDevices->mouseEvents.clear();
}

void TarnInput::SetPointerShown(bool bShown) { SDL_ShowCursor(bShown ? SDL_ENABLE : SDL_DISABLE); }

void TarnInput::UsePadSlots(PadSlots* pSlots) {
  m_pDevices->pSlots = pSlots != nullptr ? pSlots : &m_pDevices->ownSlots;
  if (pSlots == nullptr) return;
  for (Devices::Joystick& joystick : m_pDevices->joysticks) m_pDevices->Close(joystick);
  m_pDevices->padEvents.clear();
  m_pDevices->OpenAll();
}

std::string PadEvent::Describe() const {
  return FormatString("pad %d %s %s %s", device == DEVICE_NONE ? 0 : device,
                      bAttached ? PadPlacementName(placement) : "gone", pad.sGuid.c_str(), pad.sName.c_str());
}

void TarnInput::GetDeviceInputs(std::vector<DeviceInput>& out) {
  // Releases are skipped here and then lost with the clear below, so a caller that needs them must
  // use GetDeviceEvents instead.
  for (const DeviceEvent& event : m_pDevices->events)
    if (event.bDown) out.push_back(event.input);
  m_pDevices->events.clear();
}

// Tells the state after the last delivered event. A key pressed and released between two readings
// shows up in the queue but not here.
bool TarnInput::IsBeingPressed(const DeviceInput& deviceInput) const {
  if (deviceInput.device == DEVICE_KEYBOARD)
    return deviceInput.button >= 0 && deviceInput.button < kNumKeys &&
           m_pDevices->bKeyHeld[static_cast<size_t>(deviceInput.button)];
  if (deviceInput.device >= DEVICE_JOY1 && deviceInput.device <= DEVICE_JOY4)
    return m_pDevices->joysticks[static_cast<size_t>(deviceInput.device - DEVICE_JOY1)].IsHeld(deviceInput.button);
  // DEVICE_NONE ends up here too, so callers must pass a real device; a bad button number on a
  // real one just gives false.
  FATAL_ERROR("Invalid device");
}
