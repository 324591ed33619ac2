/*
 * Puts a function of its own in front of SDL's full-screen call, which fails on demand and
 * otherwise passes the call on, and waits for the window to reach a size. The scoped object only
 * sets a flag and a counter shared by the whole program, which the replaced function reads at each
 * call.
 */
#include "support/DisplayMode.h"

#include <SDL.h>
#include <dlfcn.h>

#include <stdexcept>

#include "platform/PlatformWindow.h"

const char kRefusedDisplayModeError[] = "the display refused the mode (test)";

namespace {
bool g_bRefusing = false;
int g_iRefusals = 0;
}  // namespace

extern "C" DECLSPEC int SDLCALL SDL_SetWindowFullscreen(SDL_Window* window, Uint32 flags) {
  using Function = int(SDLCALL*)(SDL_Window*, Uint32);
  // RTLD_NEXT looks past this definition to the next one, SDL's own; a plain lookup could find
  // this function again and recurse.
  static const Function real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "SDL_SetWindowFullscreen"));
  if (g_bRefusing) {
    ++g_iRefusals;
    // SDL_SetError returns -1, so this both stores the text and reports the failure.
    return SDL_SetError("%s", kRefusedDisplayModeError);
  }
  if (real == nullptr) return SDL_SetError("SDL_SetWindowFullscreen not found");
  return real(window, flags);
}

ScopedRefusedDisplayMode::ScopedRefusedDisplayMode() {
  // There is one flag, so the end of an inner object would also end the outer one's refusal.
  if (g_bRefusing) throw std::logic_error("display modes are refused already");
  g_bRefusing = true;
  g_iRefusals = 0;
}

ScopedRefusedDisplayMode::~ScopedRefusedDisplayMode() { g_bRefusing = false; }

int ScopedRefusedDisplayMode::Refusals() const { return g_iRefusals; }

bool WaitForDisplayMode(PlatformWindow& window, bool bFullscreen) {
  for (int wait = 0; wait < 300; ++wait) {
    window.PumpEvents();
    int width = 0, height = 0;
    window.GetDrawableSize(width, height);
    if (bFullscreen ? width > 640 && height > 480 : width == 640 && height == 480) return true;
    SDL_Delay(10);
  }
  return false;
}

bool WaitForDrawableSize(PlatformWindow& window, int width, int height) {
  for (int wait = 0; wait < 300; ++wait) {
    window.PumpEvents();
    int drawnWidth = 0, drawnHeight = 0;
    window.GetDrawableSize(drawnWidth, drawnHeight);
    if (drawnWidth == width && drawnHeight == height) return true;
    SDL_Delay(10);
  }
  return false;
}
