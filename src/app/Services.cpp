#include "app/Services.h"

#include "app/ScreenFactory.h"
#include "base/Utils.h"
#include "graphics/PictureCache.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "input/TarnInput.h"
#include "platform/SettingRegistry.h"
#include "song/Song.h"
#include "song/SongFaults.h"
#include "sound/MusicStream.h"
#include "sound/SoundDecoder.h"
#include "sound/TarnSound.h"
#include "state/GameState.h"
#include "ui/WindowManager.h"

namespace {

// The library scan's check of each song: music that cannot be played leaves the song off the
// wheel, listed among the songs not read. A song without a music file is kept, as before.
bool SongMusicCanBePlayed(const Song& song, std::string& sReason) {
  if (!song.HasMusicFile()) return true;
  std::string sError;
  if (SoundDecoder::CanDecode(song.GetMusicPath(), sError)) return true;
  sReason = FormatString("music cannot be played (%s)", sError.c_str());
  return false;
}

std::unique_ptr<GameState> g_pState;

}  // namespace

GameState* GetGameState() { return g_pState.get(); }

void CreateServices(const ServiceOptions& options) {
  if (SCREEN == nullptr && options.pWindow != nullptr) SCREEN = new TarnScreen(*options.pWindow);
  if (SCREEN == nullptr && options.pDevice != nullptr) SCREEN = new TarnScreen(*options.pDevice);
  if (SCREEN != nullptr && TEXTURES == nullptr) TEXTURES = new TarnTextureManager(SCREEN);
  if (SCREEN != nullptr && options.bPictureCache && PICTURES == nullptr) PICTURES = new PictureCache(SCREEN);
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
  if (options.bContext && g_pState == nullptr) {
    g_pState = std::make_unique<GameState>();
    // The pads attached go to the devices the settings keep for them.
    if (INPUT != nullptr) INPUT->UsePadSlots(&g_pState->settings.m_InputMapping.GetPadSlots());
    ApplyGameOptions();
    // Faults of a player's song found later (a picture that cannot be shown, say) join the list.
    SetSongFaultHandler([](const SongNotRead& fault) {
      if (g_pState != nullptr) g_pState->library.AddSongNotRead(fault);
    });
    if (options.bLoadSongs)
      g_pState->library.LoadSongs(g_pState->offsets, options.songRoots, options.songProgress, &SongMusicCanBePlayed);
  }
}

void DestroyServices(bool bWithScreen) {
  delete WINDOWMGR;
  WINDOWMGR = nullptr;
  if (INPUT != nullptr) INPUT->UsePadSlots(nullptr);  // its table goes with the state
  SetSongFaultHandler(nullptr);
  g_pState.reset();
  delete INPUT;
  INPUT = nullptr;
  delete MUSIC;
  MUSIC = nullptr;
  delete AUDIO;
  AUDIO = nullptr;
  // The settings handed to lower layers go back to their defaults.
  for (const SettingDecl* pSetting : RegisteredSettings())
    if (pSetting->Spec().apply != nullptr) pSetting->Spec().apply(pSetting->Spec().iDefault);
  if (!bWithScreen) return;
  delete PICTURES;
  PICTURES = nullptr;
  delete TEXTURES;
  TEXTURES = nullptr;
  delete SCREEN;
  SCREEN = nullptr;
}

void ApplyGameOptions() {
  if (g_pState == nullptr) return;
  g_pState->settings.Apply();
}
