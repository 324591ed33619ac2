#include "menus/WindowCaution.h"

#include "base/Utils.h"
#include "graphics/TarnTextureManager.h"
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
  for (const std::string& sPath : m_PreloadedPictures) TEXTURES->UnloadTexture(sPath);
}

// Takes as long as it takes; the notice stays on screen meanwhile. A picture that cannot be
// loaded is left to the screen that shows it, which shows the default one instead.
void WindowCaution::PreloadSongPictures() {
  std::string sError;
  for (const auto& pSong : m_Library.m_pSongs)
    for (const std::string* pPath : {&pSong->m_sBackgroundPath, &pSong->m_sBannerPath})
      if (TEXTURES->TryLoadTexture(*pPath, sError) != nullptr) m_PreloadedPictures.push_back(*pPath);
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
