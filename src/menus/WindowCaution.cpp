/*
 * Shows a fixed notice that moves itself along through the messages of its wipe. The constructor
 * opens the wipe, the message at the end of that makes HandleMessage close it again, and the
 * closing message switches to the song selection. There is no timer: the notice stays up for as
 * long as the two wipes take.
 */
#include "menus/WindowCaution.h"

#include "base/Utils.h"
#include "ui/WindowManager.h"

namespace {

enum { MSG_CAUTION_DONE = 92, MSG_CAUTION_SHOWN = 93 };

const char* const kNotice =
    "EXTREME MOTIONS ARE DANGEROUS\n\nBE CAREFUL NOT TO SLIP AND FALL\n\nAND NOT TO ANNOY OTHERS\n\n"
    "WITH STEP VIBRATIONS";

}  // namespace

WindowCaution::WindowCaution(const Library& /*library*/) {
  Log("WindowCaution::WindowCaution()");
  m_sprCaution.LoadFromTexture("Textures\\Caution.png");
  m_sprCaution.SetXY(320, 240);
  m_sprCaution.SetZoom(0.8f);
  m_textNotice.LoadFromFontName("Arial Black with Outline");
  m_textNotice.SetXY(320, 240);
  m_textNotice.SetText(kNotice);
  m_Wipe.OpenWipingRight(MSG_CAUTION_SHOWN);
}

WindowCaution::~WindowCaution() { Log("WindowCaution::~WindowCaution()"); }

void WindowCaution::HandleMessage(int message) {
  switch (message) {
    case MSG_CAUTION_SHOWN:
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
  // Drawn last so that the wipe covers both the picture and the notice.
  m_Wipe.Draw();
}
