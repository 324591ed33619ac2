#include "gameplay/PressTiming.h"

#include <cmath>

#include "base/Utils.h"

namespace {

constexpr ColorRGBA FAST_COLOR{0.35f, 0.75f, 1.0f, 1};  // early: cold blue
constexpr ColorRGBA SLOW_COLOR{1.0f, 0.5f, 0.25f, 1};   // late: warm orange
constexpr ColorRGBA OFFSET_COLOR{0.9f, 0.9f, 0.9f, 1};
constexpr float WORD_ZOOM = 0.6f;
constexpr float OFFSET_ZOOM = 0.5f;
constexpr float OFFSET_BELOW = 14.0f;

}  // namespace

PressTiming::PressTiming(bool bShowOffsets) : m_bShowOffsets(bShowOffsets) {
  m_textWord.LoadFromFontName("Arial Bold");
  m_textWord.SetZoom(WORD_ZOOM);
  m_textOffset.LoadFromFontName("Arial Bold");
  m_textOffset.SetZoom(OFFSET_ZOOM);
  m_textOffset.SetColor(OFFSET_COLOR);
}

void PressTiming::SetXY(float fX, float fY) {
  m_textWord.SetXY(fX, fY);
  m_textOffset.SetXY(fX, fY + OFFSET_BELOW);
}

// A PERFECT is on time: no word, though its offset still shows when asked for. An offset that
// rounds to 0 ms shows no word either.
void PressTiming::Set(StepGrade grade, float fOffsetSeconds, float fSeconds) {
  const int iMs = static_cast<int>(std::lround(fOffsetSeconds * 1000.0f));
  m_sWord.clear();
  if (grade != GRADE_PERFECT && iMs != 0) m_sWord = iMs < 0 ? "FAST" : "SLOW";
  m_textWord.SetText(m_sWord);
  m_textWord.SetColor(iMs < 0 ? FAST_COLOR : SLOW_COLOR);
  m_sOffset = m_bShowOffsets ? FormatString("%+d ms", iMs) : "";
  m_textOffset.SetText(m_sOffset);
  m_fTimeLeft = fSeconds;
}

void PressTiming::Update(float fDeltaTime) {
  if (m_fTimeLeft > 0) m_fTimeLeft -= fDeltaTime;
  m_textWord.Update(fDeltaTime);
  m_textOffset.Update(fDeltaTime);
}

void PressTiming::Draw() {
  if (m_fTimeLeft <= 0) return;
  if (!m_sWord.empty()) m_textWord.Draw();
  if (!m_sOffset.empty()) m_textOffset.Draw();
}
