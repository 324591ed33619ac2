/*
 * Keeps the windows alive and routes each frame to them: updates and drawing go through the whole
 * stack, while presses, mouse events, releases and messages go to the top window alone. Removed
 * windows move to a retired list, so a handler can take its own window off the stack and still
 * return into a live object. The next Update spends its whole call destroying them. Screens asked
 * for by name are built by the installed host, then enter the stack like others.
 */
#include "ui/WindowManager.h"

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "platform/SettingRegistry.h"

const SettingDecl kShowFpsSetting{{.key = "ShowFPS",
                                   .section = "GameOptions",
                                   .iDefault = 0,
                                   .iMin = 0,
                                   .iMax = 1,
                                   .bSwitch = true,
                                   .title = "Show FPS",
                                   .iLine = 3,
                                   .choices = {{"ON", 1}, {"OFF", 0}},
                                   .help = "show the frame rate in a corner",
                                   .apply = [](int iValue) {
                                     // Settings can be applied before the manager exists; the
                                     // value is then not handed on, and a later Apply has to
                                     // deliver it.
                                     if (WINDOWMGR != nullptr) WINDOWMGR->SetShowFPS(iValue != 0);
                                   }}};

ScreenStack* WINDOWMGR = nullptr;

namespace {

// The screen's name in the trace.
const char* TraceName(ScreenName name) {
  switch (name) {
    case ScreenName::Loading: return "Loading";
    case ScreenName::TitleMenu: return "TitleMenu";
    case ScreenName::Intro: return "Intro";
    case ScreenName::ConfigurePads: return "ConfigurePads";
    case ScreenName::GameOptions: return "GameOptions";
    case ScreenName::SelectGameMode: return "SelectGameMode";
    case ScreenName::Caution: return "Caution";
    case ScreenName::SelectSong: return "SelectSong";
    case ScreenName::SelectSteps: return "SelectSteps";
    case ScreenName::PlayerOptions: return "PlayerOptions";
    case ScreenName::SongOptions: return "SongOptions";
    case ScreenName::Dancing: return "Dancing";
    case ScreenName::Results: return "Results";
    case ScreenName::Calibration: return "Calibration";
  }
  return "?";
}

}  // namespace

WindowManager::WindowManager() {
  // Without a texture cache the stack still works, but the frame-rate text gets no font, place or
  // zoom.
  if (TEXTURES == nullptr) return;
  m_textFPS.LoadFromFontName("Arial Bold");
  m_textFPS.SetXY(605, 15);
  m_textFPS.SetZoom(0.5f);
}

WindowManager::~WindowManager() {
  Log("WindowManager::~WindowManager()");
  // The slots stay in the vector while the windows go, bottom first, so a destructor that asks for
  // the top window or the count still finds a valid stack.
  for (std::unique_ptr<Window>& window : m_Windows) window.reset();
  m_Windows.clear();
  m_RetiredWindows.clear();
}

void WindowManager::Update(float fDeltaTime) {
  if (!m_RetiredWindows.empty()) {
    m_RetiredWindows.clear();
    // This frame's time is dropped: no window advances, and a message with 0.5 s left still has
    // 0.5 s.
    return;
  }
  // Index loops: handlers may push or retire windows and queue messages while we walk.
  for (size_t i = 0; i < m_Windows.size(); ++i) m_Windows[i]->Update(fDeltaTime);

  for (size_t i = 0; i < m_MessageQueue.size();) {
    m_MessageQueue[i].fSecondsLeft -= fDeltaTime;
    if (m_MessageQueue[i].fSecondsLeft > 0) {
      ++i;
      continue;
    }
    const int message = m_MessageQueue[i].message;
    // The entry is copied and erased before its handler runs, because the handler may add to or
    // clear the queue. The index stays put, as the next message has moved into this slot.
    m_MessageQueue.erase(m_MessageQueue.begin() + static_cast<std::ptrdiff_t>(i));
    // The top is looked up for each message: if one switches screens, the next one due goes to the
    // new screen.
    if (Window* pTop = GetTopWindow()) pTop->HandleMessage(message);
  }
}

void WindowManager::Draw() {
  for (size_t i = 0; i < m_Windows.size(); ++i) m_Windows[i]->Draw();
  if (!m_bShowFPS) return;
  m_textFPS.SetText(FormatString("%3.0f FPS", SCREEN->GetFPS()));
  m_textFPS.Draw();
}

void WindowManager::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  if (Window* pTop = GetTopWindow()) pTop->Input(deviceInput, padInput, stepInput);
}

void WindowManager::MouseInput(const MouseEvent& event) {
  if (Window* pTop = GetTopWindow()) pTop->MouseInput(event);
}

void WindowManager::Release(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  if (Window* pTop = GetTopWindow()) pTop->Release(deviceInput, padInput, stepInput);
}

// Queued messages survive the switch and reach the new window unless ClearMessageQueue is called.
void WindowManager::SetNewWindow(std::unique_ptr<Window> pNewWindow) {
  for (std::unique_ptr<Window>& window : m_Windows) m_RetiredWindows.push_back(std::move(window));
  m_Windows.clear();
  m_Windows.push_back(std::move(pNewWindow));
}

void WindowManager::AddWindow(std::unique_ptr<Window> pNewWindow) {
  m_Windows.back()->HandleMessage(MSG_COVERED);
  m_Windows.push_back(std::move(pNewWindow));
  DiagnosticTrace::Write("window push %d", GetNumWindows());
}

// The trace line comes first, so the lines the new screen writes while it is built follow it.
void WindowManager::SwitchToScreen(ScreenName name) {
  DiagnosticTrace::Write("screen %s", TraceName(name));
  SetNewWindow(GetHost().MakeScreen(name));
}

void WindowManager::PushScreen(ScreenName name) {
  DiagnosticTrace::Write("screen %s", TraceName(name));
  // The new screen is fully built before the old top hears MSG_COVERED.
  AddWindow(GetHost().MakeScreen(name));
}

ScreenHost& WindowManager::GetHost() const {
  if (m_pHost == nullptr) FATAL_ERROR("The window manager has no screen host");
  return *m_pHost;
}

void WindowManager::PopTopWindow() {
  // Moving the pointer out first leaves pop_back an empty slot to remove, so the window lives on.
  m_RetiredWindows.push_back(std::move(m_Windows.back()));
  m_Windows.pop_back();
  DiagnosticTrace::Write("window pop %d", GetNumWindows());
  m_Windows.back()->HandleMessage(MSG_UNCOVERED);
}

// With a delay of 0.5 and updates of 0.2 s, the remainder runs 0.3, 0.1, -0.1, so the third update
// delivers it.
void WindowManager::SendMessageToTopWindow(int message, float fDelay) { m_MessageQueue.push_back({message, fDelay}); }

void WindowManager::ClearMessageQueue() { m_MessageQueue.clear(); }

Window* WindowManager::GetTopWindow() const { return m_Windows.empty() ? nullptr : m_Windows.back().get(); }
