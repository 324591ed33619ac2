#include "app/Services.h"

#include "actors/Sprite.h"
#include "app/ScreenFactory.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "input/TarnInput.h"
#include "song/GameContext.h"
#include "sound/MusicStream.h"
#include "sound/TarnSound.h"
#include "ui/WindowManager.h"

void CreateServices(const ServiceOptions& options) {
  if (SCREEN == nullptr && options.pWindow != nullptr) SCREEN = new TarnScreen(*options.pWindow);
  if (SCREEN == nullptr && options.pDevice != nullptr) SCREEN = new TarnScreen(*options.pDevice);
  if (SCREEN != nullptr && TEXTURES == nullptr) TEXTURES = new TarnTextureManager(SCREEN);
  if (options.bWindowManager && WINDOWMGR == nullptr) {
    WINDOWMGR = new WindowManager;
    WINDOWMGR->SetHost(MakeScreenHost());
  }
  if (options.pOnScreenReady != nullptr) options.pOnScreenReady();
  if (options.bSound) {
    if (AUDIO == nullptr) AUDIO = new TarnSound;
    if (MUSIC == nullptr) MUSIC = new MusicStream;
  }
  if (options.pEventPump != nullptr && INPUT == nullptr) INPUT = new TarnInput(options.pEventPump);
  if (options.bContext && CONTEXT == nullptr) {
    CONTEXT = new GameContext;
    // The pads attached go to the devices the settings keep for them.
    if (INPUT != nullptr) INPUT->UsePadSlots(&CONTEXT->m_InputMapping.GetPadSlots());
    ApplyGameOptions();
    if (options.bLoadSongs) CONTEXT->LoadSongs(options.songRoots, options.songProgress);
  }
}

void DestroyServices(bool bWithScreen) {
  delete WINDOWMGR;
  WINDOWMGR = nullptr;
  if (INPUT != nullptr) INPUT->UsePadSlots(nullptr);  // its table goes with the context
  delete CONTEXT;
  CONTEXT = nullptr;
  delete INPUT;
  INPUT = nullptr;
  delete MUSIC;
  MUSIC = nullptr;
  delete AUDIO;
  AUDIO = nullptr;
  Sprite::SetShadowsOn(true);
  if (!bWithScreen) return;
  delete TEXTURES;
  TEXTURES = nullptr;
  delete SCREEN;
  SCREEN = nullptr;
}

void ApplyGameOptions() {
  if (CONTEXT == nullptr) return;
  Sprite::SetShadowsOn(CONTEXT->m_bShadows);
  if (WINDOWMGR != nullptr) WINDOWMGR->SetShowFPS(CONTEXT->m_bShowFPS);
}
