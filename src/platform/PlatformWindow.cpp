#include "platform/PlatformWindow.h"

#include <SDL.h>

#include <algorithm>

PlatformWindow::~PlatformWindow() {
  if (m_pContext != nullptr) SDL_GL_DeleteContext(m_pContext);
  if (m_pWindow != nullptr) SDL_DestroyWindow(m_pWindow);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool PlatformWindow::Create(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m_sError = SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  m_iWidth = width;
  m_iHeight = height;
  m_pWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (m_pWindow == nullptr) {
    m_sError = SDL_GetError();
    return false;
  }
  m_pContext = SDL_GL_CreateContext(m_pWindow);
  if (m_pContext != nullptr) {
    m_GLSupport = GL_SUPPORT_CORE_33;
    SDL_GL_SetSwapInterval(0);
    return true;
  }
  // No 3.3 core context: find out whether there is any OpenGL at all, for the right advice.
  m_sContextError = SDL_GetError();
  m_sError = m_sContextError;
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
  if (SDL_SetWindowFullscreen(m_pWindow, bFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    // SDL has taken its mode back; the size and the cursor stay those of the mode kept.
    m_sError = SDL_GetError();
    SDL_ShowCursor(m_bFullscreen ? SDL_DISABLE : SDL_ENABLE);
    return false;
  }
  m_bFullscreen = bFullscreen;
  if (!bFullscreen) SDL_SetWindowSize(m_pWindow, m_iWidth, m_iHeight);
  SDL_ShowCursor(bFullscreen ? SDL_DISABLE : SDL_ENABLE);
  return true;
}

void PlatformWindow::GetDrawableSize(int& width, int& height) const {
  width = m_iWidth;
  height = m_iHeight;
  if (m_pWindow != nullptr) SDL_GL_GetDrawableSize(m_pWindow, &width, &height);
}

void PlatformWindow::SwapBuffers() {
  if (m_pWindow != nullptr) SDL_GL_SwapWindow(m_pWindow);
}

int PlatformWindow::EnableSwapSync() {
  if (m_pContext == nullptr) return 0;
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
      if (event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        // A maximise request toggles the display mode instead; the window keeps its size.
        SDL_RestoreWindow(m_pWindow);
        if (m_pToggleHandler != nullptr) m_pToggleHandler();
      }
      break;
    case SDL_KEYDOWN: {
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

bool PlatformWindow::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleWindowEvent(event);
    for (const auto& [id, listener] : m_Listeners) listener(event);
  }
  return !m_bQuit;
}

int PlatformWindow::AddListener(PlatformEventListener listener) {
  m_Listeners.emplace_back(m_iNextListener, std::move(listener));
  return m_iNextListener++;
}

void PlatformWindow::RemoveListener(int id) {
  std::erase_if(m_Listeners, [id](const auto& entry) { return entry.first == id; });
}
