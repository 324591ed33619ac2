// ScreenHarness: runs the real screens frame by frame without a display, the way the game's
// frame loop does, for screen tests. For its life the services exist in start-up order:
// SCREEN and TEXTURES on the recording device, WINDOWMGR, AUDIO on the current audio driver
// (the tests run with SDL's dummy driver), MUSIC, INPUT fed by synthetic key events, and the
// game state, all in a throwaway program folder that links the generated data folders (so
// "Kobaltrix.ini" and anything else written lands in the throwaway folder, never in the build's).
// Frames use a fixed time step and never sleep. A gl test may ask for a real window instead of
// the recording device, to read back real pixels.
// Not for: the real executable (e2e tests).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/ScreenFactory.h"
#include "state/GameState.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

class PlatformWindow;
class GameScreen;
class TextureCache;

enum HarnessGraphics { HARNESS_RECORDING, HARNESS_GL };
// AUDIO (and so MUSIC's clock): the real device, or a FakeSoundDevice the test moves on itself.
enum HarnessSound { HARNESS_REAL_SOUND, HARNESS_FAKE_SOUND };

class FakeSoundDevice;

class ScreenHarness {
 public:
  // bLoadSongs: scan the demo library into the game state, as start-up does.
  // HARNESS_GL: SCREEN and TEXTURES on a real 640 x 480 window through GLDevice (gl tests only;
  // throws std::runtime_error when no window or OpenGL 3.3 core context can be made).
  explicit ScreenHarness(bool bLoadSongs = true, HarnessGraphics graphics = HARNESS_RECORDING,
                         HarnessSound sound = HARNESS_REAL_SOUND);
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
  // The mouse moved to, or its button (1 left) pressed and released at, a point of the window
  // (without a window, 640 x 480: the picture's point); the wheel turned (positive away from the
  // player). They reach the screens in the next frame.
  void MoveMouse(int x, int y);
  void Click(int x, int y, int button = 1);
  void TurnWheel(int iNotches);

  // HARNESS_GL: draws the windows as the render step does and returns the frame, RGBA top row
  // first, before presenting it.
  std::vector<uint8_t> RenderAndReadFrame(int& width, int& height);

  RecordingDevice& Device() { return m_Screen.Device(); }
  // HARNESS_FAKE_SOUND: the fake sound device (AUDIO); fails the test with the real one.
  FakeSoundDevice& Sound();
  // The game state the harness's services made, whose parts the screens are built with.
  GameState& State();
  const std::filesystem::path& ProgramFolder() const { return m_Folder.Path(); }

 private:
  TempFolder m_Folder;
  ScopedCurrentDirectory m_Current;
  ScopedRecordingScreen m_Screen;
  std::unique_ptr<PlatformWindow> m_pPump;   // no window (only its event pump) unless HARNESS_GL
  GameScreen* m_pRecordingScreen = nullptr;  // set aside while a GL screen is up
  TextureCache* m_pRecordingTextures = nullptr;
  FakeSoundDevice* m_pFakeSound = nullptr;  // AUDIO, deleted with the services
};

// The game state of the harness that lives now (one at a time); fails the test without one.
GameState& TestState();

// The screen of that name as the screen factory builds it on TestState(), as its own type.
template <class T>
std::unique_ptr<T> MakeScreenOf(ScreenName name) {
  std::unique_ptr<Window> pScreen = MakeScreen(name, TestState());
  T* pTyped = dynamic_cast<T*>(pScreen.get());
  if (pTyped == nullptr) throw std::logic_error("the screen factory built another screen");
  pScreen.release();
  return std::unique_ptr<T>(pTyped);
}
