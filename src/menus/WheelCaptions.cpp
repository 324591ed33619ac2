#include "menus/WheelCaptions.h"

#include <algorithm>

#include "base/Utils.h"

namespace {

const ColorRGBA kGlowDim = {1, 1, 1, 0.2f}, kGlowBright = {1, 1, 1, 0.8f};
// The group and order texts are centred at x 110 and drawn at zoom 0.8 unless the group text
// has to shrink to stay between x 4 and x 216 (its shadow, 5 unzoomed pixels to the right and
// below, included).
const float kLabelX = 110, kLabelZoom = 0.8f, kLabelHalfRoom = 106, kShadowOffset = 5;

}  // namespace

WheelCaptions::WheelCaptions() {
  m_textTitle.LoadFromFontName("Arial Black with Outline");
  m_textTitle.SetText("Sorry, you have no songs");
  m_textTitle.SetXY(320, 222);

  const float fLabelY[2] = {135, 165};
  BitmapText* pLabels[2] = {&m_textGroup, &m_textOrder};
  for (int i = 0; i < 2; ++i) {
    pLabels[i]->LoadFromFontName("Arial Black with Outline");
    pLabels[i]->SetXY(kLabelX, fLabelY[i]);
    pLabels[i]->SetZoom(kLabelZoom);
    pLabels[i]->SetColor({0.8f, 0.8f, 0.8f, 1});
    pLabels[i]->SetShadow(true);
    pLabels[i]->SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);
  }
}

// Long names shrink (both ways, so the letters keep their shape) until the text fits.
void WheelCaptions::ShowGroup(const std::string& sDisplayName) {
  m_textGroup.SetText(FormatString("Group: %s", sDisplayName.c_str()));
  const float fWidth = m_textGroup.GetWidestLineWidth();
  const float fFit = 2 * kLabelHalfRoom / (fWidth + 2 * kShadowOffset);
  m_textGroup.SetZoom(std::min(kLabelZoom, fFit));
}

void WheelCaptions::ShowOrder(SongSortOrder order) {
  m_textOrder.SetText(FormatString("Order: %s", order == SORT_TITLE ? "Title" : "BPM"));
}

void WheelCaptions::ShowTitle(const std::string& sTitle) { m_textTitle.SetText(sTitle); }

void WheelCaptions::Update(float fDeltaTime) {
  m_textTitle.Update(fDeltaTime);
  m_textGroup.Update(fDeltaTime);
  m_textOrder.Update(fDeltaTime);
  m_BPMDisplay.Update(fDeltaTime);
}

void WheelCaptions::Draw() {
  m_textTitle.Draw();
  m_BPMDisplay.Draw();
  m_textGroup.Draw();
  m_textOrder.Draw();
}
