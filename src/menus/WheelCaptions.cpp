#include "menus/WheelCaptions.h"

#include <algorithm>

#include "base/Utils.h"

namespace {

const ColorRGBA kGlowDim = {1, 1, 1, 0.2f}, kGlowBright = {1, 1, 1, 0.8f};
// The group and order texts are centred at x 80 and drawn at zoom 0.8 unless they have to
// shrink to stay between x 4 and x 156, left of the preview panel (x 160 to 480), their shadow
// (5 unzoomed pixels to the right and below) included. The title likewise stays between x 8 and
// x 632 at zoom 1 or less.
const float kLabelX = 80, kLabelZoom = 0.8f, kLabelHalfRoom = 76;
const float kTitleX = 320, kTitleZoom = 1.0f, kTitleHalfRoom = 312;
const float kShadowOffset = 5;

// Shrinks the text (both ways, so the letters keep their shape) until it and its shadow fill
// no more than 2 x fHalfRoom around its centre; never grows it past fZoom.
template <class Text>
void FitText(Text& text, float fZoom, float fHalfRoom) {
  const float fWidth = text.GetWidestLineWidth();
  text.SetZoom(std::min(fZoom, 2 * fHalfRoom / (fWidth + 2 * kShadowOffset)));
}

}  // namespace

WheelCaptions::WheelCaptions() {
  m_textTitle.LoadFromFontName("Arial Black with Outline");
  m_textTitle.SetText("Sorry, you have no songs");
  m_textTitle.SetXY(kTitleX, 222);
  FitText(m_textTitle, kTitleZoom, kTitleHalfRoom);

  const auto placeLabel = [](Sprite& label, float fY) {
    label.SetXY(kLabelX, fY);
    label.SetZoom(kLabelZoom);
    label.SetColor({0.8f, 0.8f, 0.8f, 1});
    label.SetShadow(true);
    label.SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);
  };
  m_textGroup.LoadFromFontName("Arial Black with Outline");
  placeLabel(m_textGroup, 135);
  m_textOrder.LoadFromFontName("Arial Black with Outline");
  placeLabel(m_textOrder, 165);
}

void WheelCaptions::ShowGroup(const std::string& sDisplayName) {
  m_textGroup.SetText(FormatString("Group: %s", sDisplayName.c_str()));
  FitText(m_textGroup, kLabelZoom, kLabelHalfRoom);
}

void WheelCaptions::ShowOrder(SongSortOrder order) {
  m_textOrder.SetText(FormatString("Order: %s", songwheel::SortOrderName(order)));
  FitText(m_textOrder, kLabelZoom, kLabelHalfRoom);
}

void WheelCaptions::ShowTitle(const std::string& sTitle, const std::string& sRomanised) {
  m_textTitle.SetTextOr(sTitle, sRomanised);
  FitText(m_textTitle, kTitleZoom, kTitleHalfRoom);
}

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
