/*
 * Draws one rectangle, handling resting states first because CoveredFraction() gives 1 at progress
 * 0 even when opened.
 */
#include "ui/TransitionFade.h"

#include "graphics/TarnScreen.h"

void TransitionFade::Draw() {
  const float a = IsOpened() ? 0.0f : IsClosed() ? 1.0f : CoveredFraction();
  const ColorRGBA color = {m_Color.r * a, m_Color.g * a, m_Color.b * a, m_Color.a * a};
  SCREEN->DrawRect({0, 0, 640, 480}, ColorToARGB(color));
}
