// WindowManager (global WINDOWMGR): the stack of screens, the screens retired from it (destroyed
// at the start of the next update, so a screen may replace itself from its own handlers), and
// the queue of delayed messages to whatever window is on top when they fall due.
// Not for: drawing state (the frame loop sets it up before Draw).
#pragma once

#include <memory>
#include <vector>

#include "actors/BitmapText.h"
#include "platform/SettingRegistry.h"
#include "ui/ScreenStack.h"
#include "ui/Screens.h"
#include "ui/Window.h"

class WindowManager : public ScreenStack {
 public:
  // Loads the frame-rate text's font when the texture cache exists (the game's start-up order).
  WindowManager();
  ~WindowManager() override;
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // ScreenStack:
  void Update(float fDeltaTime) override;
  void Draw() override;
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  void MouseInput(const MouseEvent& event) override;
  void Release(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;

  void SetNewWindow(std::unique_ptr<Window> pNewWindow) override;
  void AddWindow(std::unique_ptr<Window> pNewWindow) override;
  void SwitchToScreen(ScreenName name) override;
  void PushScreen(ScreenName name) override;
  void PopTopWindow() override;
  void SendMessageToTopWindow(int message, float fDelay) override;
  void ClearMessageQueue() override;

  Window* GetTopWindow() const override;
  int GetNumWindows() const override { return static_cast<int>(m_Windows.size()); }

  void SetHost(std::unique_ptr<ScreenHost> pHost) override { m_pHost = std::move(pHost); }
  ScreenHost& GetHost() const override;
  void SetShowFPS(bool bShow) override { m_bShowFPS = bShow; }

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


// "ShowFPS": the frame-rate figure in a corner (handed on through SetShowFPS).
extern const SettingDecl kShowFpsSetting;
