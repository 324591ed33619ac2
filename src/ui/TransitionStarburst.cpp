/*
 * Draws the burst sprite under a full-screen white rectangle whose alpha follows the transition's
 * progress; OpenBurst and CloseBurst start the base transition first, then reset the sprite and
 * tween it over the same duration.
 */
#include "ui/TransitionStarburst.h"

#include <algorithm>

#include "graphics/TarnScreen.h"

namespace {
const ColorRGBA kWhite = {1, 1, 1, 1}, kClearWhite = {1, 1, 1, 0};
}  // namespace

TransitionStarburst::TransitionStarburst() {
  m_sprBurst.LoadFromTexture("Textures\\Starburst.png");
  m_sprBurst.SetXY(320, 240);
  m_sprBurst.SetZoom(0.01f);
  m_sprBurst.SetColor(kClearWhite);
}

void TransitionStarburst::Update(float fDeltaTime) {
  Transition::Update(fDeltaTime);
  m_sprBurst.Update(fDeltaTime);
}

void TransitionStarburst::Draw() {
  if (IsOpening() || IsClosing()) m_sprBurst.Draw();
  float x;
  if (IsOpened())
    x = 0;
  else if (IsClosed())
    x = 1;
  else if (IsClosing())
    x = std::max(0.0f, 2 * m_fProgress - 1);
  else
    x = std::max(0.0f, 1 - 2 * m_fProgress);
  // Truncated, so full white needs x = 1: closing at progress 0.75 gives x = 0.5 and alpha 127.
  // The shift puts it in the top byte, above the white.
  const uint32_t alpha = static_cast<uint32_t>(x * 255);
  SCREEN->DrawRect({0, 0, 640, 480}, alpha << 24 | 0x00FFFFFF);
}

void TransitionStarburst::OpenBurst() {
  OpenWipingRight(0);
  m_sprBurst.SetXY(320, 240);
  m_sprBurst.SetZoom(10);
  m_sprBurst.SetRotation(4);
  m_sprBurst.SetColor(kWhite);
  m_sprBurst.TweenTo(m_fDuration, 320, 240, 0, 0, kClearWhite, TweenLinear);
}

void TransitionStarburst::CloseBurst() {
  CloseWipingRight(0);
  m_sprBurst.SetXY(320, 240);
  m_sprBurst.SetZoom(0);
  m_sprBurst.SetRotation(0);
  m_sprBurst.SetColor(kClearWhite);
  m_sprBurst.TweenTo(m_fDuration, 320, 240, 10, 4, kWhite, TweenLinear);
}
