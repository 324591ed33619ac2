// Window: the base of every screen. The window manager updates and draws every window on its
// stack and gives the top one its input and messages. The base Input turns a press into one of
// 24 menu callbacks: by player (1, 2, or any) and by pad button.
// Not for: owning other windows (the window manager does).
#pragma once

#include "input/DeviceInput.h"
#include "input/InputDevices.h"
#include "input/PadInput.h"

// Messages the window manager itself sends; every other number belongs to the screens.
enum { MSG_COVERED = 5, MSG_UNCOVERED = 6 };

class Window {
 public:
  Window() = default;
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Advances the screen by fDeltaTime seconds.
  virtual void Update(float fDeltaTime) = 0;
  // Draws the screen with the frame's drawing state already set up.
  virtual void Draw() = 0;
  // One button press. The base dispatches to the menu callbacks below by StepInput player
  // (0 player 1, 1 player 2, anything else any player) and PadInput button (outside 0..7: none).
  virtual void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput);
  // A mouse move, click or wheel turn, in the picture's coordinates. By default nothing.
  virtual void MouseInput(const MouseEvent& event) { (void)event; }
  // One button's release, mapped as a press is; only the play screen listens (its lifts).
  virtual void Release(const DeviceInput& /*deviceInput*/, const PadInput& /*padInput*/, const StepInput& /*stepInput*/) {}
  // A message from the manager, a transition or the screen itself.
  virtual void HandleMessage(int message) = 0;

  // Player 1: by default each calls the any-player callback of the same button.
  virtual void MenuUpP1() { MenuUp(); }
  virtual void MenuDownP1() { MenuDown(); }
  virtual void MenuLeftP1() { MenuLeft(); }
  virtual void MenuRightP1() { MenuRight(); }
  virtual void MenuNextP1() { MenuNext(); }
  virtual void MenuBackP1() { MenuBack(); }
  virtual void MenuUpLeftP1() { MenuUpLeft(); }
  virtual void MenuUpRightP1() { MenuUpRight(); }
  // Player 2: the same.
  virtual void MenuUpP2() { MenuUp(); }
  virtual void MenuDownP2() { MenuDown(); }
  virtual void MenuLeftP2() { MenuLeft(); }
  virtual void MenuRightP2() { MenuRight(); }
  virtual void MenuNextP2() { MenuNext(); }
  virtual void MenuBackP2() { MenuBack(); }
  virtual void MenuUpLeftP2() { MenuUpLeft(); }
  virtual void MenuUpRightP2() { MenuUpRight(); }
  // Any player: by default nothing.
  virtual void MenuUp() {}
  virtual void MenuDown() {}
  virtual void MenuLeft() {}
  virtual void MenuRight() {}
  virtual void MenuNext() {}
  virtual void MenuBack() {}
  virtual void MenuUpLeft() {}
  virtual void MenuUpRight() {}
};
