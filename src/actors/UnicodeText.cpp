/*
 * Lays the text out once, when it is set, and draws that kept layout at each draw. Font and text
 * can come in either order: text set before a font is only stored, and LoadFromFontName lays it
 * out.
 */
#include "actors/UnicodeText.h"

#include <algorithm>

#include "base/Utils.h"
#include "graphics/TarnScreen.h"
#include "graphics/UnicodeFont.h"

namespace {

// As the sprites' drop shadow.
constexpr float kShadowOffset = 5.0f;

}  // namespace

UnicodeText::UnicodeText() = default;
UnicodeText::~UnicodeText() = default;

bool UnicodeText::LoadFromFontName(const std::string& sFontName) {
  Log("UnicodeText::LoadFromFontName(%s)", sFontName.c_str());
  m_pFont = &SCREEN->GetUnicodeFont(sFontName);
  m_fWidth = m_fHeight = m_pFont->GetStyle().fCell;
  SetText(m_sText);
  return true;
}

void UnicodeText::SetText(const std::string& sText) {
  m_sText = sText;
  m_pLaid = m_pFont != nullptr ? m_pFont->Layout(sText) : nullptr;
}

void UnicodeText::SetTextOr(const std::string& sText, const std::string& sFallback) {
  SetText(sText);
  if (GetMissingLetters() > 0 && !sFallback.empty()) SetText(sFallback);
}

float UnicodeText::GetWidestLineWidth() const { return m_pLaid != nullptr ? m_pLaid->fWidest : 0.0f; }

void UnicodeText::SetZoomToFit(float fZoom, float fMaxWidth) {
  const float fWidth = GetWidestLineWidth();
  // A widest line of 400 with fZoom 1 and fMaxWidth 300 gives zoom 0.75. At width 0 fZoom is kept,
  // which also avoids the division.
  SetZoom(fWidth > 0 && fWidth * fZoom > fMaxWidth ? fMaxWidth / fWidth : fZoom);
}

int UnicodeText::GetMissingLetters() const { return m_pLaid != nullptr ? m_pLaid->iMissing : 0; }

void UnicodeText::Draw() {
  // A layout exists only once a font has made it, so m_pFont is set past this check.
  if (m_pLaid == nullptr || m_pLaid->lines.empty()) return;
  const Matrix enclosing = BeginDraw();
  ColorRGBA colors[4], glow;
  GetDrawColors(colors, glow);
  TextPaint paint;
  for (int i = 0; i < 4; ++i) paint.corners[i] = ColorToARGB(colors[i]);
  paint.uGlow = ColorToARGB(glow);
  paint.bShadow = m_bHasShadow;
  paint.fShadowOffset = kShadowOffset;
  m_pFont->Draw(*m_pLaid, 0, 0, paint);
  EndDraw(enclosing);
}
