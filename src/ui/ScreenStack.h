// ScreenStack: the stack of windows the screens live on: the frame's update, drawing and input
// for them, switching and pushing screens (by name through the application's host), queued
// messages for the top window. WindowManager is the real one.
// Not for: building screens (the application's ScreenHost).
#pragma once

#include <memory>

#include "ui/Screens.h"

struct DeviceInput;
struct MouseEvent;
struct PadInput;
struct StepInput;
class Window;

class ScreenStack {
 public:
  virtual ~ScreenStack() = default;

  // Destroys the windows retired last frame and does nothing else; or else updates every window
  // bottom to top and delivers the queued messages that fall due, in the order they were sent.
  virtual void Update(float fDeltaTime) = 0;
  // Draws every window bottom to top, then the frame-rate figure when it is switched on.
  virtual void Draw() = 0;
  // Passes the press to the top window; dropped when there is none.
  virtual void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) = 0;
  // Passes the mouse event to the top window; dropped when there is none.
  virtual void MouseInput(const MouseEvent& event) = 0;
  // Passes the release of a button to the top window; dropped when there is none.
  virtual void Release(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) = 0;
  // Retires the whole stack and makes pNewWindow the only window. Sends no message.
  virtual void SetNewWindow(std::unique_ptr<Window> pNewWindow) = 0;
  // Sends MSG_COVERED to the top window at once, then pushes pNewWindow. Needs a non-empty stack.
  virtual void AddWindow(std::unique_ptr<Window> pNewWindow) = 0;
  // SetNewWindow and AddWindow with the screen of that name, built by the host.
  virtual void SwitchToScreen(ScreenName name) = 0;
  virtual void PushScreen(ScreenName name) = 0;
  // Retires the top window, then sends MSG_UNCOVERED at once to the new top. Needs two windows.
  virtual void PopTopWindow() = 0;
  // Queues a message for the window on top after fDelay seconds (0: the next update).
  virtual void SendMessageToTopWindow(int message, float fDelay) = 0;
  // Drops every queued message.
  virtual void ClearMessageQueue() = 0;
  // The window on top, or nullptr.
  virtual Window* GetTopWindow() const = 0;
  // How many windows are on the stack.
  virtual int GetNumWindows() const = 0;
  // The application's side of the screens (see Screens.h); needed before a screen switches by
  // name or asks for the display mode or the end.
  virtual void SetHost(std::unique_ptr<ScreenHost> pHost) = 0;
  virtual ScreenHost& GetHost() const = 0;
  // Whether Draw shows the frame-rate figure ("ShowFPS"); off at first.
  virtual void SetShowFPS(bool bShow) = 0;
};


extern ScreenStack* WINDOWMGR;
