// DisplayMode: helpers for gl tests of the display mode. ScopedRefusedDisplayMode makes the
// desktop refuse display-mode changes, as a display server or driver can, for tests of what the
// game does then: while one lives, every SDL_SetWindowFullscreen call of the test program fails
// with kRefusedDisplayModeError and changes nothing; otherwise the call goes to SDL's own. (This
// file defines that SDL function for the programs that use it; the linker prefers it to the
// library's.)
// Not for: refusing anything but SDL_SetWindowFullscreen.
#pragma once

class PlatformWindow;

extern const char kRefusedDisplayModeError[];

class ScopedRefusedDisplayMode {
 public:
  ScopedRefusedDisplayMode();
  ~ScopedRefusedDisplayMode();
  ScopedRefusedDisplayMode(const ScopedRefusedDisplayMode&) = delete;
  ScopedRefusedDisplayMode& operator=(const ScopedRefusedDisplayMode&) = delete;
  // How many calls were refused so far.
  int Refusals() const;
};

// Pumps the window's events until its drawable has the size of the mode (the window's 640 x 480
// windowed, the larger desktop full screen), at most 3 s: the desktop applies a change a little
// later. False when the size never came.
bool WaitForDisplayMode(PlatformWindow& window, bool bFullscreen);

// Pumps the window's events until its drawable is width x height, at most 3 s. False when that
// size never came.
bool WaitForDrawableSize(PlatformWindow& window, int width, int height);
