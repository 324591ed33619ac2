/*
 * Covers the screen with rows of stars that pull black bars behind them, even rows from the right
 * and odd rows from the left. Each Open or Close call starts the base transition and loads the
 * star for that phase; Draw() then places the rows from the covered fraction and the star's size.
 * Wiping left or right draws the same picture.
 */
#include "ui/TransitionStarWipe.h"

#include <cstdlib>

#include "graphics/TarnScreen.h"

namespace {
const uint32_t kOpaqueBlack = 0xFF000000;
const float kPi = 3.14159265358979f;
}  // namespace

// Stretches the base 0.5 s to 0.75 s.
TransitionStarWipe::TransitionStarWipe() { m_fDuration *= 1.5f; }

void TransitionStarWipe::LoadStar(const char* sPath) {
  m_sprStar.LoadFromTexture(sPath);
  m_iStarWidth = static_cast<int>(m_sprStar.GetScaledWidth());
  m_iStarHeight = static_cast<int>(m_sprStar.GetScaledHeight());
}

void TransitionStarWipe::OpenWipingRight(int iMessage) {
  Transition::OpenWipingRight(iMessage);
  LoadStar("Textures\\Star Blue.png");
}

void TransitionStarWipe::OpenWipingLeft(int iMessage) {
  Transition::OpenWipingLeft(iMessage);
  LoadStar("Textures\\Star Blue.png");
}

void TransitionStarWipe::CloseWipingRight(int iMessage) {
  Transition::CloseWipingRight(iMessage);
  LoadStar("Textures\\Star Yellow.png");
}

void TransitionStarWipe::CloseWipingLeft(int iMessage) {
  Transition::CloseWipingLeft(iMessage);
  LoadStar("Textures\\Star Yellow.png");
}

void TransitionStarWipe::Draw() {
  if (IsOpened()) return;
  if (IsClosed()) {
    SCREEN->DrawRect({0, 0, 640, 480}, kOpaqueBlack);
    return;
  }
  const int W = m_iStarWidth, H = m_iStarHeight;
  // The row count below divides by H.
  if (H <= 0) return;
  const float t = (W + 1120) * CoveredFraction();
  // The inclusive bound covers the remainder: H = 64 gives 480 / 64 = 7, so 8 rows reach down to
  // 512.
  for (int b = 0; b <= 480 / H; ++b) {
    const int y = b * H + H / 2;
    const bool bEven = b % 2 == 0;
    // While closing, rows lag by their distance from the middle, so the centre leads; while
    // opening, the offset is a plain slant from top to bottom.
    const int o = IsClosing() ? (bEven ? std::abs(y - 240) : -std::abs(y - 240)) : y - 240;
    if (bEven) {
      // With W = H = 64, closing row 0 has o = 208 and moves from x = 1088 to -96 as t goes from 0
      // to 1184.
      const int x = static_cast<int>(o - t + 880);
      m_sprStar.SetXY(static_cast<float>(x), static_cast<float>(y));
      m_sprStar.SetRotation(0);
      m_sprStar.Draw();
      SCREEN->DrawRect({x + W / 2, y - H / 2, 640, y + H / 2}, kOpaqueBlack);
    } else {
      const int x = static_cast<int>(t + o - 240);
      m_sprStar.SetXY(static_cast<float>(x - 1), static_cast<float>(y - 1));
      m_sprStar.SetRotation(kPi);
      m_sprStar.Draw();
      SCREEN->DrawRect({0, y - H / 2, x - W / 2, y + H / 2}, kOpaqueBlack);
    }
  }
}
