// ScreenHarness: runs the real screens frame by frame without a display, the way the game's
// frame loop does, for screen tests. For its life the services exist in start-up order:
// SCREEN and TEXTURES on the recording device, WINDOWMGR, AUDIO on the current audio driver
// (the tests run with SDL's dummy driver), MUSIC, INPUT fed by synthetic key events, and
// CONTEXT, all in a throwaway program folder that links the generated data folders (so
// "Kobaltrix.ini" and anything else written lands in the throwaway folder, never in the build's).
// Frames use a fixed time step and never sleep.
// Not for: real pixels (gl tests) or the real executable (e2e tests).
#pragma once

#include <filesystem>
#include <memory>

#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

class PlatformWindow;

class ScreenHarness {
 public:
  // bLoadSongs: scan the demo library into CONTEXT, as start-up does.
  explicit ScreenHarness(bool bLoadSongs = true);
  // Destroys the services in shutdown order (the window manager and its screens first).
  ~ScreenHarness();
  ScreenHarness(const ScreenHarness&) = delete;
  ScreenHarness& operator=(const ScreenHarness&) = delete;

  // Runs count frames: pending events, the update step with fDeltaTime, the render step.
  void RunFrames(int count, float fDeltaTime = 0.125f);
  // Runs frames until the accumulated time reaches fSeconds (at least one frame).
  void RunFor(float fSeconds, float fDeltaTime = 0.125f);
  // Queues a key going down or up (an SDL scan code); it reaches the screens in the next frame.
  void KeyDown(int sdlScancode);
  void KeyUp(int sdlScancode);
  // A key pressed and released before the next frame.
  void TapKey(int sdlScancode);

  RecordingDevice& Device() { return m_Screen.Device(); }
  const std::filesystem::path& ProgramFolder() const { return m_Folder.Path(); }

 private:
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Current;
  ScopedRecordingScreen m_Screen;
  std::unique_ptr<PlatformWindow> m_pPump;  // no window: only its event pump
};
