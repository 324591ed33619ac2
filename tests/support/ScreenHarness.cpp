#include "support/ScreenHarness.h"

#include <SDL.h>

#include "app/Kobaltrix.h"
#include "app/WindowManager.h"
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

ScreenHarness::ScreenHarness(bool bLoadSongs)
    : m_Current(LinkData(m_Folder)), m_pPump(std::make_unique<PlatformWindow>()) {
  ClearQuitRequest();
  WINDOWMGR = new WindowManager;
  AUDIO = new TarnSound;
  MUSIC = new MusicStream;
  INPUT = new TarnInput(m_pPump.get());
  CONTEXT = new GameContext;
  if (bLoadSongs) CONTEXT->LoadSongs();
}

ScreenHarness::~ScreenHarness() {
  delete WINDOWMGR;
  WINDOWMGR = nullptr;
  delete CONTEXT;
  CONTEXT = nullptr;
  delete INPUT;
  INPUT = nullptr;
  delete MUSIC;
  MUSIC = nullptr;
  delete AUDIO;
  AUDIO = nullptr;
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
