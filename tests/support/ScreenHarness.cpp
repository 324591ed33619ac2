/*
 * Sets up the game's services in a temporary folder and drives them one frame at a time. Input
 * methods only queue SDL events; RunFrames then pumps them, updates and renders, so input takes
 * effect in the next frame run. The services are reached through globals such as SCREEN, TEXTURES
 * and AUDIO, which the constructor prepares before CreateServices and the destructor puts back
 * after DestroyServices.
 */
#include "support/ScreenHarness.h"

#include <SDL.h>

#include <stdexcept>

#include "app/Kobaltrix.h"
#include "app/Services.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "platform/FileSystem.h"
#include "platform/PlatformWindow.h"
#include "sound/AudioDevice.h"
#include "support/FakeSoundDevice.h"

namespace {

// The throwaway program folder: links to the generated data folders, nothing else.
const std::filesystem::path& LinkData(const TempFolder& folder) {
  for (const char* name : kDataFolders)
    std::filesystem::create_directory_symlink(std::filesystem::path(KOBALTRIX_GAME_DIR) / name, folder.Path() / name);
  return folder.Path();
}

// Only the scan code and the pressed state are filled in; the key symbol and modifiers stay zero.
// SDL copies the event into its queue, so a local one will do.
void PushKey(int sdlScancode, bool bDown) {
  SDL_Event event{};
  event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
  SDL_PushEvent(&event);
}

}  // namespace

// The links must exist before the folder becomes current, so LinkData runs inside m_Current's
// initialiser. Members end in reverse order, which restores the old directory before the folder is
// removed.
ScreenHarness::ScreenHarness(bool bLoadSongs, HarnessGraphics graphics, HarnessSound sound)
    : m_Current(LinkData(m_Folder)), m_pPump(std::make_unique<PlatformWindow>()) {
  ClearQuitRequest();
  // The fake goes in before CreateServices. If AUDIO already exists it is kept, m_pFakeSound stays
  // null and Sound() throws.
  if (sound == HARNESS_FAKE_SOUND && AUDIO == nullptr) AUDIO = m_pFakeSound = new FakeSoundDevice;
  ServiceOptions options;
  if (graphics == HARNESS_GL) {
    // Throws before SCREEN and TEXTURES are touched, so m_Screen can still unwind as usual.
    if (!m_pPump->Create("Kobaltrix screen test", SCREEN_WIDTH, SCREEN_HEIGHT) ||
        m_pPump->GetGLSupport() != PlatformWindow::GL_SUPPORT_CORE_33)
      throw std::runtime_error("no OpenGL 3.3 window: " + m_pPump->GetError());
    // The recording screen steps aside for one on the window while the harness lives.
    m_pRecordingScreen = SCREEN;
    m_pRecordingTextures = TEXTURES;
    SCREEN = nullptr;
    TEXTURES = nullptr;
    options.pWindow = m_pPump.get();
  }
  options.pEventPump = m_pPump.get();
  options.bLoadSongs = bLoadSongs;
  CreateServices(options);
}

GameState& ScreenHarness::State() { return TestState(); }

FakeSoundDevice& ScreenHarness::Sound() {
  // The second test catches an AUDIO that was replaced after construction.
  if (m_pFakeSound == nullptr || AUDIO != m_pFakeSound) throw std::logic_error("the harness plays real sound");
  return *m_pFakeSound;
}

GameState& TestState() {
  GameState* pState = GetGameState();
  if (pState == nullptr) throw std::logic_error("no game state: no screen harness lives");
  return *pState;
}

ScreenHarness::~ScreenHarness() {
  // The saved screen doubles as the mark of GL mode, since only that branch of the constructor
  // sets it.
  const bool bGL = m_pRecordingScreen != nullptr;
  DestroyServices(bGL);  // the recording screen belongs to m_Screen
  if (bGL) {
    // m_Screen is destroyed after this body and puts back what preceded it, so its own screen and
    // textures must be current again first.
    SCREEN = m_pRecordingScreen;
    TEXTURES = m_pRecordingTextures;
  }
}

std::vector<uint8_t> ScreenHarness::RenderAndReadFrame(int& width, int& height) {
  std::vector<uint8_t> frame;
  width = height = 0;
  // On the recording device there are no pixels: the frame is empty and both sizes are 0.
  if (m_pRecordingScreen == nullptr) return frame;
  RenderStep([&](GraphicsDevice& device) { frame = dynamic_cast<GLDevice&>(device).ReadFrame(width, height); });
  return frame;
}

void ScreenHarness::RunFrames(int count, float fDeltaTime) {
  for (int i = 0; i < count; ++i) {
    m_pPump->PumpEvents();
    UpdateStep(fDeltaTime);
    RenderStep();
  }
}

void ScreenHarness::RunFor(float fSeconds, float fDeltaTime) {
  float fElapsed = 0;
  // With steps of 0.125, 0.3 seconds take 3 frames and 0 seconds still take one. fDeltaTime must
  // be positive, or the time never adds up.
  do {
    RunFrames(1, fDeltaTime);
    fElapsed += fDeltaTime;
  } while (fElapsed < fSeconds);
}

void ScreenHarness::KeyDown(int sdlScancode) { PushKey(sdlScancode, true); }
void ScreenHarness::KeyUp(int sdlScancode) { PushKey(sdlScancode, false); }

void ScreenHarness::MoveMouse(int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void ScreenHarness::Click(int x, int y, int button) {
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.button = static_cast<Uint8>(button);
  event.button.state = SDL_PRESSED;
  event.button.clicks = 1;
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
  // The first push stored a copy, so the same event can be turned into the release.
  event.type = SDL_MOUSEBUTTONUP;
  event.button.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}

void ScreenHarness::TurnWheel(int iNotches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = iNotches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

void ScreenHarness::TapKey(int sdlScancode) {
  PushKey(sdlScancode, true);
  PushKey(sdlScancode, false);
}
