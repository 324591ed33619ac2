/*
 * Opens the SDL window with its OpenGL context, remembers the window's ordinary size and place,
 * and drains SDL's event queue. PumpEvents takes each event through NoteServerTime, then
 * HandleWindowEvent, then the listeners, so a listener can ask for the stamp of the very event it
 * is given. Move and resize events keep m_Placement current, and SetFullscreen and GetPlacement
 * rely on it.
 */
#include "platform/PlatformWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

#include "platform/Clock.h"
#include "platform/ServerTime.h"

PlatformWindow::~PlatformWindow() {
  if (m_pContext != nullptr) SDL_GL_DeleteContext(m_pContext);
  if (m_pWindow != nullptr) SDL_DestroyWindow(m_pWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// Whether the window at the placement would show enough of itself on some display to be found.
bool IsOnADisplay(const WindowPlacement& placement) {
  // Both sides of the overlap must reach this. On a lone 1920 x 1080 display, a window at x = 1900
  // shows 20 units of its width and is refused; at x = 1800 it shows 120 and passes if enough of
  // its height does too.
  constexpr int kEnough = 64;
  const SDL_Rect window{placement.iX, placement.iY, placement.iWidth, placement.iHeight};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds{}, overlap{};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) && overlap.w >= kEnough &&
        overlap.h >= kEnough)
      return true;
  }
  return false;
}

}  // namespace

bool PlatformWindow::Create(const std::string& title, int width, int height) {
  WindowPlacement placement;
  placement.iWidth = width;
  placement.iHeight = height;
  return Create(title, placement);
}

bool PlatformWindow::Create(const std::string& title, const WindowPlacement& placement) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m_sError = SDL_GetError();
    return false;
  }
  // The raw desktop events carry the server's time of each key press; see NoteServerTime.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // SDL reads these attributes when it makes the window and the context, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  m_Placement = placement;
  m_Placement.iWidth = std::clamp(placement.iWidth, WindowPlacement::kMinWidth, WindowPlacement::kMaxSide);
  m_Placement.iHeight = std::clamp(placement.iHeight, WindowPlacement::kMinHeight, WindowPlacement::kMaxSide);
  // Tested with the clamped size, the one the window will really be asked for.
  m_Placement.bHasPosition = placement.bHasPosition && IsOnADisplay(m_Placement);
  const int x = m_Placement.bHasPosition ? m_Placement.iX : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  const int y = m_Placement.bHasPosition ? m_Placement.iY : static_cast<int>(SDL_WINDOWPOS_UNDEFINED);
  m_pWindow = SDL_CreateWindow(title.c_str(), x, y, m_Placement.iWidth, m_Placement.iHeight,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (m_Placement.bMaximised ? SDL_WINDOW_MAXIMIZED : 0));
  if (m_pWindow == nullptr) {
    m_sError = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(m_pWindow, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
  m_pContext = SDL_GL_CreateContext(m_pWindow);
  if (m_pContext != nullptr) {
    m_GLSupport = GL_SUPPORT_CORE_33;
    SDL_GL_SetSwapInterval(0);
    return true;
  }
  // No 3.3 core context: find out whether there is any OpenGL at all, for the right advice.
  m_sContextError = SDL_GetError();
  m_sError = m_sContextError;
  // Dropping the 3.3 core request lets the second try accept an older context. That one only tells
  // too old from none and is deleted at once. m_pContext stays null although Create returns true,
  // so a caller has to check GetGLSupport before drawing.
  SDL_GL_ResetAttributes();
  SDL_GLContext fallback = SDL_GL_CreateContext(m_pWindow);
  m_GLSupport = fallback != nullptr ? GL_SUPPORT_TOO_OLD : GL_SUPPORT_NONE;
  if (fallback != nullptr) SDL_GL_DeleteContext(fallback);
  return true;
}

std::string PlatformWindow::GetError() const { return m_sError; }

bool PlatformWindow::SetFullscreen(bool bFullscreen) {
  if (m_pWindow == nullptr) {
    m_sError = "no window is open";
    return false;
  }
  // Noted while the window is still an ordinary one, because NotePlacement ignores a full-screen
  // window and the size to return to must be known by then.
  if (bFullscreen && !m_bFullscreen) NotePlacement();
  if (SDL_SetWindowFullscreen(m_pWindow, bFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    // SDL has taken its mode back; the size stays that of the mode kept.
    m_sError = SDL_GetError();
    return false;
  }
  const bool bWasFullscreen = m_bFullscreen;
  m_bFullscreen = bFullscreen;
  // Back from full screen, the size the window had; a window asked to stay one keeps its own.
  if (!bFullscreen && bWasFullscreen && (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_MAXIMIZED) == 0)
    SDL_SetWindowSize(m_pWindow, m_Placement.iWidth, m_Placement.iHeight);
  return true;
}

// For a maximised window NotePlacement leaves the size and place alone and only bMaximised is
// refreshed. In full screen nothing is, so the answer is what was noted before the switch.
WindowPlacement PlatformWindow::GetPlacement() {
  NotePlacement();
  if (m_pWindow != nullptr && !m_bFullscreen)
    m_Placement.bMaximised = (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_MAXIMIZED) != 0;
  return m_Placement;
}

void PlatformWindow::NotePlacement() {
  if (m_pWindow == nullptr || m_bFullscreen) return;
  const Uint32 flags = SDL_GetWindowFlags(m_pWindow);
  // In these states the reported size is not the one to return to: a window maximised to 1920 x
  // 1080 would overwrite a remembered 640 x 480.
  if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) return;
  SDL_GetWindowSize(m_pWindow, &m_Placement.iWidth, &m_Placement.iHeight);
  SDL_GetWindowPosition(m_pWindow, &m_Placement.iX, &m_Placement.iY);
  m_Placement.bHasPosition = true;
}

void PlatformWindow::GetDrawableSize(int& width, int& height) const {
  width = m_Placement.iWidth;
  height = m_Placement.iHeight;
  if (m_pWindow != nullptr) SDL_GL_GetDrawableSize(m_pWindow, &width, &height);
}

void PlatformWindow::GetClientSize(int& width, int& height) const {
  width = m_Placement.iWidth;
  height = m_Placement.iHeight;
  if (m_pWindow != nullptr) SDL_GetWindowSize(m_pWindow, &width, &height);
}

void PlatformWindow::SwapBuffers() {
  if (m_pWindow != nullptr) SDL_GL_SwapWindow(m_pWindow);
}

int PlatformWindow::EnableSwapSync() {
  if (m_pContext == nullptr) return 0;
  // SDL returns 0 when the interval was taken; -1 comes first because a driver without adaptive
  // swaps refuses it, and 1 is then the fallback.
  for (int interval : {-1, 1})
    if (SDL_GL_SetSwapInterval(interval) == 0) return interval;
  SDL_GL_SetSwapInterval(0);
  return 0;
}

int PlatformWindow::GetRefreshRate() const {
  if (m_pWindow == nullptr) return 0;
  const int display = SDL_GetWindowDisplayIndex(m_pWindow);
  SDL_DisplayMode mode{};
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void PlatformWindow::Raise() {
  if (m_pWindow != nullptr) SDL_RaiseWindow(m_pWindow);
}

void PlatformWindow::HandleWindowEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: m_bQuit = true; break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) m_bQuit = true;
      // The ordinary window's size and place, to return to from maximised or full screen.
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_MOVED)
        NotePlacement();
      break;
    case SDL_KEYDOWN: {
      // A held key sends repeats, and without this the display mode would flip for as long as F4
      // is down.
      if (event.key.repeat != 0) break;
      const SDL_Keycode key = event.key.keysym.sym;
      const bool bAlt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (key == SDLK_F4 && !bAlt) {
        if (m_pToggleHandler != nullptr) m_pToggleHandler();
      } else if (bAlt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        if (m_pToggleHandler != nullptr) m_pToggleHandler();
      } else if (bAlt && key == SDLK_x) {
        m_bQuit = true;
      }
      break;
    }
    default: break;
  }
}

// A close request does not end the loop: events queued behind it still reach the listeners.
// Nothing clears m_bQuit, so later calls return false as well.
bool PlatformWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Both clocks read together, right after the event came out of the queue.
    const double fServerNow = ServerClockSeconds();
    const double fPumpStamp = ClockSeconds();
    NoteServerTime(event, fServerNow, fPumpStamp);
    HandleWindowEvent(event);
    for (const auto& [id, listener] : m_Listeners) listener(event);
  }
  return !m_bQuit;
}

// Pairs a raw X11 key event with the SDL key event that follows it. The raw event leaves its type
// and milliseconds behind, and the key event uses them only when the types agree, so a release
// cannot take a press's time. The pending type is cleared after one use.
void PlatformWindow::NoteServerTime(const SDL_Event& event, double fServerNow, double fPumpStamp) {
  m_fServerStamp.reset();
  switch (event.type) {
    case SDL_SYSWMEVENT: {
      // SDL hands out the X event just before the key event it turns it into.
      m_uPendingKeyType = 0;
#if defined(SDL_VIDEO_DRIVER_X11)
      const SDL_SysWMmsg* pMessage = event.syswm.msg;
      if (pMessage == nullptr || pMessage->subsystem != SDL_SYSWM_X11) break;
      const XEvent& raw = pMessage->msg.x11.event;
      if (raw.type != KeyPress && raw.type != KeyRelease) break;
      m_uPendingKeyType = raw.type == KeyPress ? SDL_KEYDOWN : SDL_KEYUP;
      m_uPendingServerMs = static_cast<uint32_t>(raw.xkey.time);
#endif
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A press in server millisecond 5000, pumped when the server clock reads 5.0203 and
      // ClockSeconds 2.0, is 19.5 + 0.3 ms old and gets the stamp 1.9802, unless the previous
      // key's stamp is later.
      if (m_uPendingKeyType == event.type)
        m_fServerStamp = StampFromServerTime(m_uPendingServerMs, fServerNow, fPumpStamp, m_fLastKeyStamp);
      m_uPendingKeyType = 0;
      // A key without a server stamp counts as taken at the pump's time, so the next key's stamp
      // cannot fall before it.
      m_fLastKeyStamp = m_fServerStamp.value_or(std::max(fPumpStamp, m_fLastKeyStamp));
      break;
    default: break;
  }
}

int PlatformWindow::AddListener(PlatformEventListener listener) {
  // Ids count up and are not handed out again, so removing an id twice does nothing.
  m_Listeners.emplace_back(m_iNextListener, std::move(listener));
  return m_iNextListener++;
}

void PlatformWindow::RemoveListener(int id) {
  std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
}
