#include "support/ScreenHarness.h"

#include <SDL.h>

#include <stdexcept>

#include "app/Kobaltrix.h"
#include "ui/WindowManager.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "input/TarnInput.h"
#include "platform/PlatformWindow.h"
#include "song/GameContext.h"
#include "sound/MusicStream.h"
#include "sound/TarnSound.h"

namespace {

const char* const kDataFolders[] = {"Textures", "Sprites",        "SpriteSequences", "Fonts",
                                    "Sounds",   "SoundSets",      "Visualizations",  "Banners",
                                    "Backgrounds", "DWIs",        "BMSs"};

// The throwaway program folder: links to the generated data folders, nothing else.
const std::filesystem::path& LinkData(const TempFolder& folder) {
  for (const char* name : kDataFolders)
    std::filesystem::create_directory_symlink(std::filesystem::path(KOBALTRIX_GAME_DIR) / name,
                                              folder.Path() / name);
  return folder.Path();
}

void PushKey(int sdlScancode, bool bDown) {
  SDL_Event event{};
  event.type = bDown ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
  SDL_PushEvent(&event);
}

}  // namespace

ScreenHarness::ScreenHarness(bool bLoadSongs, HarnessGraphics graphics)
    : m_Current(LinkData(m_Folder)), m_pPump(std::make_unique<PlatformWindow>()) {
  ClearQuitRequest();
  if (graphics == HARNESS_GL) {
    if (!m_pPump->Create("Kobaltrix screen test", 640, 480) ||
        m_pPump->GetGLSupport() != PlatformWindow::GL_SUPPORT_CORE_33)
      throw std::runtime_error("no OpenGL 3.3 window: " + m_pPump->GetError());
    m_pGLScreen = new TarnScreen(*m_pPump);
    m_pRecordingTextures = TEXTURES;
    SCREEN = m_pGLScreen;
    TEXTURES = new TarnTextureManager(SCREEN);
  }
  WINDOWMGR = new WindowManager;
  AUDIO = new TarnSound;
  MUSIC = new MusicStream;
  INPUT = new TarnInput(m_pPump.get());
  CONTEXT = new GameContext;
  if (bLoadSongs) CONTEXT->LoadSongs();
}

ScreenHarness::~ScreenHarness() {
  DestroyServices(false);  // the recording screen belongs to m_Screen
  if (m_pGLScreen != nullptr) {
    delete TEXTURES;
    delete m_pGLScreen;
    SCREEN = &m_Screen.Screen();
    TEXTURES = m_pRecordingTextures;
  }
}

std::vector<uint8_t> ScreenHarness::RenderAndReadFrame(int& width, int& height) {
  std::vector<uint8_t> frame;
  width = height = 0;
  if (m_pGLScreen == nullptr || !SCREEN->BeginFrame()) return frame;
  GraphicsDevice& device = SCREEN->GetDevice();
  device.SetTransform(TRANSFORM_VIEW, MatrixIdentity());
  device.SetTransform(TRANSFORM_PROJECTION, MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100));
  WINDOWMGR->Draw();
  SCREEN->EndFrame();
  frame = dynamic_cast<GLDevice&>(device).ReadFrame(width, height);
  SCREEN->ShowFrame();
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
  do {
    RunFrames(1, fDeltaTime);
    fElapsed += fDeltaTime;
  } while (fElapsed < fSeconds);
}

void ScreenHarness::KeyDown(int sdlScancode) { PushKey(sdlScancode, true); }
void ScreenHarness::KeyUp(int sdlScancode) { PushKey(sdlScancode, false); }

void ScreenHarness::TapKey(int sdlScancode) {
  PushKey(sdlScancode, true);
  PushKey(sdlScancode, false);
}
