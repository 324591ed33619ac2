// WindowManager (global WINDOWMGR): the stack of screens, the screens retired from it (destroyed
// at the start of the next update, so a screen may replace itself from its own handlers), and
// the queue of delayed messages to whatever window is on top when they fall due.
// Not for: drawing state (the frame loop sets it up before Draw).
#pragma once

#include <memory>
#include <vector>

#include "actors/BitmapText.h"
#include "ui/Screens.h"
#include "ui/Window.h"
#include "platform/SettingRegistry.h"

class WindowManager {
 public:
  // Loads the frame-rate text's font when the texture cache exists (the game's start-up order).
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Destroys the windows retired last frame and does nothing else; or else updates every window
  // bottom to top and delivers the queued messages that fall due, in the order they were sent.
  void Update(float fDeltaTime);
  // Draws every window bottom to top, then the frame-rate figure when it is switched on.
  void Draw();
  // Passes the press to the top window; dropped when there is none.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput);

  // Retires the whole stack and makes pNewWindow the only window. Sends no message.
  void SetNewWindow(std::unique_ptr<Window> pNewWindow);
  // Sends MSG_COVERED to the top window at once, then pushes pNewWindow. Needs a non-empty stack.
  void AddWindow(std::unique_ptr<Window> pNewWindow);
  // SetNewWindow and AddWindow with the screen of that name, built by the host.
  void SwitchToScreen(ScreenName name);
  void PushScreen(ScreenName name);
  // Retires the top window, then sends MSG_UNCOVERED at once to the new top. Needs two windows.
  void PopTopWindow();
  // Queues a message for the window on top after fDelay seconds (0: the next update).
  void SendMessageToTopWindow(int message, float fDelay);
  // Drops every queued message.
  void ClearMessageQueue();

  // The window on top, or nullptr.
  Window* GetTopWindow() const;
  // How many windows are on the stack.
  int GetNumWindows() const { return static_cast<int>(m_Windows.size()); }

  // The application's side of the screens (see Screens.h); needed before a screen switches by
  // name or asks for the display mode or the end.
  void SetHost(std::unique_ptr<ScreenHost> pHost) { m_pHost = std::move(pHost); }
  ScreenHost& GetHost() const;
  // Whether Draw shows the frame-rate figure ("ShowFPS"); off at first.
  void SetShowFPS(bool bShow) { m_bShowFPS = bShow; }

 private:
  struct QueuedMessage {
    int message;
    float fSecondsLeft;
  };

  std::vector<std::unique_ptr<Window>> m_Windows;         // index 0 is the bottom
  std::vector<std::unique_ptr<Window>> m_RetiredWindows;  // destroyed at the next Update
  std::vector<QueuedMessage> m_MessageQueue;              // in the order sent
  BitmapText m_textFPS;                                   // the frame-rate figure
  bool m_bShowFPS = false;
  std::unique_ptr<ScreenHost> m_pHost;
};

extern WindowManager* WINDOWMGR;

// "ShowFPS": the frame-rate figure in a corner (handed on through SetShowFPS).
extern const SettingDecl kShowFpsSetting;
