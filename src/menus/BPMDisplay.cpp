/*
 * Shows a tempo range as a number that climbs from low to high, holds, falls back and holds, one
 * second a phase. SetRange sets the ends and starts the colour fade; Update derives the number
 * from the phase timer and has PlaceDigits refit it.
 */
#include "menus/BPMDisplay.h"

#include <algorithm>

#include "base/Utils.h"

namespace {
const ColorRGBA kYellowTop = {1, 1, 0, 1}, kYellowBottom = {1, 0.5f, 0, 1};
const ColorRGBA kRedTop = {1, 0, 0, 1}, kRedBottom = {0.6f, 0, 0, 1};
// The digits start 6 pixels right of the wheel's preview panel (its right edge is 50 pixels
// left of the display) and end, shadow included, 6 pixels before the label; more digits than
// fit at zoom 0.7 shrink.
const float kDigitsLeft = -44, kDigitsZoom = 0.7f, kGap = 6, kShadowOffset = 5;
}  // namespace

BPMDisplay::BPMDisplay() {
  SetXY(530, 150);
  m_sprDigits.LoadFromSequenceFile("SpriteSequences\\LED Numbers.seq");
  m_sprDigits.SetZoom(kDigitsZoom);
  // Divides the zoom back out, since PlaceDigits multiplies this width by its own zoom.
  m_fDigitWidth = m_sprDigits.GetScaledWidth() / kDigitsZoom;
  m_textLabel.LoadFromFontName("Black Wolf");
  m_textLabel.SetText("BPM");
  m_textLabel.SetXY(54, 10);
  // Needs the label's font, text and position set first, because it measures the label's left
  // edge.
  PlaceDigits(3);
  for (Actor* pPart : {static_cast<Actor*>(&m_sprDigits), static_cast<Actor*>(&m_textLabel)}) {
    pPart->SetColorTopEdge(kYellowTop);
    pPart->SetColorBottomEdge(kYellowBottom);
    AddActor(pPart);
  }
}

void BPMDisplay::SetRange(float fLow, float fHigh) {
  m_fLow = fLow;
  m_fHigh = fHigh;
  // A shown value above the new high starts at that high and falls; otherwise the climb starts
  // from the low.
  m_iPhase = m_fShownValue > fHigh ? 2 : 0;
  m_fPhaseTimer = 1.0f;
  const bool bSingleTempo = fLow == fHigh;
  for (Actor* pPart : {static_cast<Actor*>(&m_sprDigits), static_cast<Actor*>(&m_textLabel)}) {
    pPart->StartTween(0.5f, TweenLinear);
    pPart->SetTargetColorTopEdge(bSingleTempo ? kYellowTop : kRedTop);
    pPart->SetTargetColorBottomEdge(bSingleTempo ? kYellowBottom : kRedBottom);
  }
}

void BPMDisplay::Update(float fDeltaTime) {
  ActorGroup::Update(fDeltaTime);
  m_fPhaseTimer -= fDeltaTime;
  if (m_fPhaseTimer < 0) {
    m_iPhase = (m_iPhase + 1) % 4;
    m_fPhaseTimer = 1.0f;
  }
  // Runs from 1 down to 0, so 1 - t is the progress: for 100 to 200, t = 0.25 shows 175 climbing
  // and 125 falling.
  const float t = m_fPhaseTimer;
  switch (m_iPhase) {
    case 0: m_fShownValue = m_fLow + (m_fHigh - m_fLow) * (1 - t); break;
    case 1: m_fShownValue = m_fHigh; break;
    case 2: m_fShownValue = m_fHigh + (m_fLow - m_fHigh) * (1 - t); break;
    default: m_fShownValue = m_fLow; break;
  }
  const std::string sDigits = FormatString("%03.0f", m_fShownValue);
  m_sprDigits.SetText(sDigits);
  PlaceDigits(static_cast<int>(sDigits.size()));
}

void BPMDisplay::PlaceDigits(int iCount) {
  const float fLabelLeft = m_textLabel.GetX() - m_textLabel.GetWidestLineWidth() * m_textLabel.GetZoomX() / 2;
  const float fRoom = fLabelLeft - kGap - kShadowOffset - kDigitsLeft;
  // With room 53, three digits of width 30 need 90, so the zoom drops to about 0.59.
  const float fZoom = std::min(kDigitsZoom, fRoom / (static_cast<float>(iCount) * m_fDigitWidth));
  m_sprDigits.SetZoom(fZoom);
  // Adding half the drawn width keeps the left edge fixed at any digit count.
  m_sprDigits.SetXY(kDigitsLeft + static_cast<float>(iCount) * m_fDigitWidth * fZoom / 2, 0);
}
