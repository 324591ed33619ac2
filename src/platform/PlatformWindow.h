// PlatformWindow: the game's one desktop window with its OpenGL 3.3 core context (SDL2).
// Windowed it can be resized (down to 320 x 240) and maximised, and it keeps track of its place
// and size for the settings; full screen it covers the desktop. Either way the graphics device
// scales the picture to the drawable (real pixels on a high-density screen) and letterboxes it. It pumps the desktop's
// events: window keys (F4 and Alt+Enter toggle full screen, Alt+X quits), closing, and every
// event passed on to the registered listeners (the input devices).
// Not for: drawing (GLDevice) or reading input state (TarnInput).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

union SDL_Event;

// Receives every desktop event the window pump drains; the pump hands each event to every
// listener through a callback, so the window knows nothing of what listens.
using PlatformEventListener = std::function<void(const SDL_Event& event)>;

// Where the window is on the desktop and how large, as the settings keep it: the client area's
// size and top-left corner in desktop units (on a high-density screen the drawable has more
// pixels), and whether it is maximised (the size and place are then those it returns to).
struct WindowPlacement {
  static constexpr int kMinWidth = 320, kMinHeight = 240;
  static constexpr int kMaxSide = 16384;
  int iWidth = 640, iHeight = 480;
  bool bHasPosition = false;  // false: where the desktop puts it
  int iX = 0, iY = 0;
  bool bMaximised = false;
  bool operator==(const WindowPlacement&) const = default;
};

class PlatformWindow {
 public:
  PlatformWindow() = default;
  ~PlatformWindow();
  PlatformWindow(const PlatformWindow&) = delete;
  PlatformWindow& operator=(const PlatformWindow&) = delete;

  // What the window got for drawing: no OpenGL context at all, only an OpenGL older than 3.3
  // core (no context is kept then), or the 3.3 core context the game draws with.
  enum GLSupport { GL_SUPPORT_NONE, GL_SUPPORT_TOO_OLD, GL_SUPPORT_CORE_33 };

  // Opens the resizable window titled `title` at the placement (its size raised to the minimum;
  // its position kept only when the window would overlap a display by 64 x 64 units or more,
  // else the desktop places it) and tries for an OpenGL 3.3 core context, swap interval 0. False
  // when the window cannot be opened (GetError() then says why); a missing or too old context is
  // reported by GetGLSupport and GetContextError.
  bool Create(const std::string& title, const WindowPlacement& placement);
  // Create with a width x height client area where the desktop puts it.
  bool Create(const std::string& title, int width, int height);
  // Why the last thing failed: Create, the 3.3 core context or a display-mode change.
  std::string GetError() const;
  // The OpenGL the window got (GL_SUPPORT_NONE before Create).
  GLSupport GetGLSupport() const { return m_GLSupport; }
  // SDL's reason why no 3.3 core context could be made; "" when one was, or before Create.
  std::string GetContextError() const { return m_sContextError; }

  // Desktop full screen or the window at the size and place it had before. The mouse pointer is
  // left as it is (the menus take clicks in either mode; the input devices hide it for play).
  // False when the desktop refuses the change, or no window is open: the window then stays as it
  // was (its mode and size) and GetError() says why.
  bool SetFullscreen(bool bFullscreen);
  bool IsFullscreen() const { return m_bFullscreen; }
  // The drawable size in real pixels.
  void GetDrawableSize(int& width, int& height) const;
  // The client area's size in desktop units, the units of the mouse's place (before Create, the
  // placement's size).
  void GetClientSize(int& width, int& height) const;
  // The window's placement as it is now; full screen, the one it returns to. Before Create, the
  // placement it was to have.
  WindowPlacement GetPlacement();
  // Shows the frame just drawn.
  void SwapBuffers();
  // Asks for swaps in step with the display's refresh: adaptive (a late frame shows at once)
  // where the driver offers it, else plain. Returns the swap interval the driver took: -1, 1, or
  // 0 when it took neither (or no context is there). A driver may take one and still not wait.
  int EnableSwapSync();
  // The display's refresh rate in Hz as the window's display mode reports it; 0 when unknown.
  int GetRefreshRate() const;
  // Brings the window to the front.
  void Raise();

  // Drains every pending event. Window keys and closing are handled here; every event also
  // goes to the listeners. Returns false once the window has been asked to close.
  bool PumpEvents();
  // For the key press or release being handed to the listeners: when the desktop server took
  // it, as a ClockSeconds() stamp, no later than the pump got it and no earlier than the previous
  // key's stamp. Empty for other events, and where the server gives no plausible time of its own
  // (then the pump's time is the best there is).
  std::optional<double> GetServerStamp() const { return m_fServerStamp; }
  // True once closing or Alt+X asked the program to end.
  bool IsQuitRequested() const { return m_bQuit; }
  // Called when F4 or Alt+Enter asks for the other display mode.
  void SetToggleFullscreenHandler(void (*handler)()) { m_pToggleHandler = handler; }

  // The listener is known by the id it returns until it is removed.
  int AddListener(PlatformEventListener listener);
  void RemoveListener(int id);

 private:
  void HandleWindowEvent(const SDL_Event& event);
  // Notes the window's size and place while it is an ordinary window (not full screen, maximised
  // or minimised).
  void NotePlacement();
  // Notes the server time of a raw desktop key event, or stamps the key event it became.
  void NoteServerTime(const SDL_Event& event, double fServerNow, double fPumpStamp);

  struct SDL_Window* m_pWindow = nullptr;
  void* m_pContext = nullptr;
  GLSupport m_GLSupport = GL_SUPPORT_NONE;
  std::string m_sContextError;
  std::string m_sError;
  WindowPlacement m_Placement;  // the ordinary window's, kept while maximised or full screen
  bool m_bFullscreen = false;
  bool m_bQuit = false;
  void (*m_pToggleHandler)() = nullptr;
  std::vector<std::pair<int, PlatformEventListener>> m_Listeners;
  int m_iNextListener = 1;
  // The last raw key event's server time, until the key event it becomes: 0 none, else
  // SDL_KEYDOWN or SDL_KEYUP.
  uint32_t m_uPendingKeyType = 0;
  uint32_t m_uPendingServerMs = 0;
  std::optional<double> m_fServerStamp;
  double m_fLastKeyStamp = 0;
};
