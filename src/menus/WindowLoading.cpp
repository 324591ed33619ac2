/*
 * Draws a centred logo and, from the first ShowSongProgress call on, a line of text that each
 * further call rewrites.
 */
#include "menus/WindowLoading.h"

#include <algorithm>

#include "base/Utils.h"

WindowLoading::WindowLoading() {
  m_sprLogo.LoadFromTexture("Textures\\Logo dots.png");
  m_sprLogo.SetXY(320, 240);
}

WindowLoading::~WindowLoading() = default;

void WindowLoading::Update(float fDeltaTime) { m_sprLogo.Update(fDeltaTime); }

void WindowLoading::Draw() {
  m_sprLogo.Draw();
  if (m_bShowProgress) m_textProgress.Draw();
}

void WindowLoading::ShowSongProgress(int iDone, int iTotal) {
  if (!m_bShowProgress) {
    // The font is loaded only for a scan long enough to show it.
    m_textProgress.LoadFromFontName("Arial Bold");
    m_textProgress.SetZoom(0.6f);
    const float fLogoBottom = 240 + m_sprLogo.GetScaledHeight() / 2;
    // Placed once, from the logo's height: 300 pixels give 240 + 150 + 24 = 414, while a 480-pixel
    // logo would give 504 and is held at 460.
    m_textProgress.SetXY(320, std::min(fLogoBottom + 24, 460.0f));
    m_bShowProgress = true;
  }
  m_textProgress.SetText(FormatString("Loading songs %d / %d", iDone, iTotal));
}
