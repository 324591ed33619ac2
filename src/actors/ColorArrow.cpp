/*
 * Two sprites act as one arrow: placement, tweens and updates are passed to both, while frames go
 * to the rim and the tint to the body. SetBeat or SetColorPartColor records the unfaded body
 * colour, which SetFade then scales. Because SetBeat writes both colours at full strength, a fade
 * has to be applied after it.
 */
#include "actors/ColorArrow.h"

#include <cmath>

#include "base/Utils.h"
#include "song/Steps.h"

const ColorRGBA COLOR_WHEEL[16] = {
    {0.5f, 1, 0, 1}, {0.25f, 1, 0.25f, 1}, {0, 1, 0.5f, 1}, {0, 1, 0.75f, 1},     {0, 1, 1, 1}, {0, 0.75f, 1, 1},
    {0, 0.5f, 1, 1}, {0.25f, 0.25f, 1, 1}, {0.5f, 0, 1, 1}, {0.75f, 0, 1, 1},     {1, 0, 1, 1}, {1, 0, 0.75f, 1},
    {1, 0, 0.5f, 1}, {1, 0.25f, 0.25f, 1}, {1, 0.5f, 0, 1}, {0.75f, 0.75f, 0, 1},
};

ColorArrow::ColorArrow() {
  m_GrayPart.LoadFromTexture("Textures\\Color Arrow - gray part 2x2.png");
  m_GrayPart.StopAnimating();
  m_ColorPart.LoadFromTexture("Textures\\Color Arrow - color part.png");
}

void ColorArrow::SetBeat(int iRow, float fSongBeat) {
  m_GrayPart.SetState(static_cast<unsigned>(RoundToInt(fSongBeat * 4) % 4));
  m_GrayPart.SetColor({1, 1, 1, 1});
  const float fBeatInBar = std::fmod(fSongBeat, 4.0f);
  // Evaluated left to right, this gives 0 to 7 for a row that is not negative; a row halfway
  // through its beat gives 4.
  const int iEighth = iRow % ROWS_PER_BEAT * 8 / ROWS_PER_BEAT;  // of the beat the row is in
  // At beat 1.5, a row halfway through its beat gives (6 + 8) % 16 = 14, the orange entry. The
  // modulo also catches rounding up to 16 just before the bar ends.
  const int iIndex = (RoundToInt(fBeatInBar * 4) + 2 * iEighth) % 16;
  SetColorPartColor(COLOR_WHEEL[iIndex]);
}

void ColorArrow::SetColorPartColor(const ColorRGBA& color) {
  // The copy stays unfaded, so repeated SetFade calls do not multiply on top of each other.
  m_ColorPartColor = color;
  m_ColorPart.SetColor(color);
}

void ColorArrow::ShowHoldFrame(bool bHeld) { m_GrayPart.SetState(bHeld ? 0 : 1); }

void ColorArrow::SetFade(float f) {
  // The glow peaks at 1 when f is 0.5 and falls to 0 at both f = 0 and f = 1; f = 0.25 gives 0.5.
  const float g = 1 - 2 * std::fabs(0.5f - f);
  const ColorRGBA& c = m_ColorPartColor;
  m_GrayPart.SetColor({f, f, f, f});
  m_ColorPart.SetColor({c.r * f, c.g * f, c.b * f, c.a * f});
  m_GrayPart.SetGlowColor({g, g, g, g});
  m_ColorPart.SetGlowColor({g, g, g, g});
}

void ColorArrow::SetX(float fX) {
  m_GrayPart.SetX(fX);
  m_ColorPart.SetX(fX);
}

void ColorArrow::SetY(float fY) {
  m_GrayPart.SetY(fY);
  m_ColorPart.SetY(fY);
}

void ColorArrow::SetXY(float fX, float fY) {
  m_GrayPart.SetXY(fX, fY);
  m_ColorPart.SetXY(fX, fY);
}

void ColorArrow::SetRotation(float fRotation) {
  m_GrayPart.SetRotation(fRotation);
  m_ColorPart.SetRotation(fRotation);
}

void ColorArrow::StartTween(float fDuration, TweenType type) {
  m_GrayPart.StartTween(fDuration, type);
  m_ColorPart.StartTween(fDuration, type);
}

void ColorArrow::SetTargetXY(float fX, float fY) {
  m_GrayPart.SetTargetXY(fX, fY);
  m_ColorPart.SetTargetXY(fX, fY);
}

void ColorArrow::Update(float fDeltaTime) {
  m_GrayPart.Update(fDeltaTime);
  m_ColorPart.Update(fDeltaTime);
}

void ColorArrow::Draw() {
  m_GrayPart.Draw();
  m_ColorPart.Draw();
}
