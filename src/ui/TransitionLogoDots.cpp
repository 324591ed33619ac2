/*
 * Draws the wipe from progress: a band position, solid black on one side of it, then the logo on
 * top. The base class advances progress, and Update() here only swaps a long step for a short one.
 * Resting closed takes the same drawing path as a rightward opening.
 */
#include "ui/TransitionLogoDots.h"

#include "graphics/TarnScreen.h"

namespace {
const uint32_t kOpaqueBlack = 0xFF000000, kClearBlack = 0x00000000;
}  // namespace

TransitionLogoDots::TransitionLogoDots() {
  m_sprLogo.LoadFromTexture("Textures\\Logo dots.png");
  m_sprLogo.SetXY(320, 240);
}

void TransitionLogoDots::Update(float fDeltaTime) { Transition::Update(fDeltaTime > 0.2f ? 0.02f : fDeltaTime); }

void TransitionLogoDots::Draw() {
  if (IsOpened()) return;
  const bool bWipingLeft = m_State == TRANSITION_OPENING_LEFT || m_State == TRANSITION_CLOSING_LEFT;
  // The factor 1.3 carries a rightward centre from 0 to 832, so the band's left edge ends at 672,
  // past the screen.
  const float c = bWipingLeft ? (1 - 1.3f * m_fProgress) * 640 : 1.3f * m_fProgress * 640;
  const int l = static_cast<int>(c - 160), r = static_cast<int>(c + 160);
  const bool bBlackOnLeft = m_State == TRANSITION_OPENING_LEFT || m_State == TRANSITION_CLOSING_RIGHT;
  if (bBlackOnLeft) {
    SCREEN->DrawRect({l - 1280, 0, l, 480}, kOpaqueBlack);
    SCREEN->DrawRectCorners({l, 0, r, 480}, kOpaqueBlack, kClearBlack, kOpaqueBlack, kClearBlack);
  } else {
    SCREEN->DrawRect({r, 0, r + 1280, 480}, kOpaqueBlack);
    SCREEN->DrawRectCorners({l, 0, r, 480}, kClearBlack, kOpaqueBlack, kClearBlack, kOpaqueBlack);
  }
  const float u = IsOpening() ? 1 - m_fProgress : m_fProgress;
  // Alpha stays at or below 0 until u passes 2/3; u = 0.9 gives 0.7.
  m_sprLogo.SetColor({1, 1, 1, 3 * u - 2});
  m_sprLogo.Draw();
}
