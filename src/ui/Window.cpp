/*
 * Turns one pad press into a call of one of the window's virtual menu callbacks, through a table
 * of member pointers indexed first by player and then by button.
 */
#include "ui/Window.h"

void Window::Input(const DeviceInput&, const PadInput& padInput, const StepInput& stepInput) {
  using Callback = void (Window::*)();
  struct Group {
    Callback up, down, left, right, next, back, upLeft, upRight;
  };
  // Each row must follow the member order of Group: all the pointers have the same type, so the
  // compiler accepts a swapped pair. Calling through a pointer to a virtual member still reaches
  // the derived window's override.
  static const Group kGroups[3] = {
      {&Window::MenuUpP1, &Window::MenuDownP1, &Window::MenuLeftP1, &Window::MenuRightP1, &Window::MenuNextP1,
       &Window::MenuBackP1, &Window::MenuUpLeftP1, &Window::MenuUpRightP1},
      {&Window::MenuUpP2, &Window::MenuDownP2, &Window::MenuLeftP2, &Window::MenuRightP2, &Window::MenuNextP2,
       &Window::MenuBackP2, &Window::MenuUpLeftP2, &Window::MenuUpRightP2},
      {&Window::MenuUp, &Window::MenuDown, &Window::MenuLeft, &Window::MenuRight, &Window::MenuNext, &Window::MenuBack,
       &Window::MenuUpLeft, &Window::MenuUpRight},
  };
  const Group& group = kGroups[stepInput.player == 0 ? 0 : stepInput.player == 1 ? 1 : 2];
  Callback callback = nullptr;
  switch (padInput.button) {
    case PAD_BUTTON_UP: callback = group.up; break;
    case PAD_BUTTON_DOWN: callback = group.down; break;
    case PAD_BUTTON_LEFT: callback = group.left; break;
    case PAD_BUTTON_RIGHT: callback = group.right; break;
    case PAD_BUTTON_NEXT: callback = group.next; break;
    case PAD_BUTTON_BACK: callback = group.back; break;
    case PAD_BUTTON_UPLEFT: callback = group.upLeft; break;
    case PAD_BUTTON_UPRIGHT: callback = group.upRight; break;
    default: return;
  }
  (this->*callback)();
}
