#include "menus/WindowCaution.h"

#include "base/Utils.h"
#include "graphics/TarnTextureManager.h"
#include "state/GameState.h"
#include "song/Song.h"
#include "ui/WindowManager.h"

namespace {

enum { MSG_CAUTION_DONE = 92, MSG_CAUTION_SHOWN = 93 };

const char* const kNotice =
    "EXTREME MOTIONS ARE DANGEROUS\n\nBE CAREFUL NOT TO SLIP AND FALL\n\nAND NOT TO ANNOY OTHERS\n\n"
    "WITH STEP VIBRATIONS";

}  // namespace

WindowCaution::WindowCaution(const Library& library)
    : m_Library(library) {
  Log("WindowCaution::WindowCaution()");
  m_sprCaution.LoadFromTexture("Textures\\Caution.png");
  m_sprCaution.SetXY(320, 240);
  m_sprCaution.SetZoom(0.8f);
  m_textNotice.LoadFromFontName("Arial Black with Outline");
  m_textNotice.SetXY(320, 240);
  m_textNotice.SetText(kNotice);
  m_Wipe.OpenWipingRight(MSG_CAUTION_SHOWN);
}

WindowCaution::~WindowCaution() {
  Log("WindowCaution::~WindowCaution()");
  if (!m_bPreloaded) return;
  for (const auto& pSong : m_Library.m_pSongs) {
    TEXTURES->UnloadTexture(pSong->m_sBackgroundPath);
    TEXTURES->UnloadTexture(pSong->m_sBannerPath);
  }
}

// Takes as long as it takes; the notice stays on screen meanwhile.
void WindowCaution::PreloadSongPictures() {
  for (const auto& pSong : m_Library.m_pSongs) {
    TEXTURES->LoadTexture(pSong->m_sBackgroundPath);
    TEXTURES->LoadTexture(pSong->m_sBannerPath);
  }
  m_bPreloaded = true;
}

void WindowCaution::HandleMessage(int message) {
  switch (message) {
    case MSG_CAUTION_SHOWN:
      PreloadSongPictures();
      m_Wipe.SetCloseWipingRightSound("");
      m_Wipe.CloseWipingRight(MSG_CAUTION_DONE);
      break;
    case MSG_CAUTION_DONE: WINDOWMGR->SwitchToScreen(ScreenName::SelectSong); break;
    default: break;
  }
}

void WindowCaution::Update(float fDeltaTime) {
  m_sprCaution.Update(fDeltaTime);
  m_textNotice.Update(fDeltaTime);
  m_Wipe.Update(fDeltaTime);
}

void WindowCaution::Draw() {
  m_sprCaution.Draw();
  m_textNotice.Draw();
  m_Wipe.Draw();
}
