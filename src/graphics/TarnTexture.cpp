#include "graphics/TarnTexture.h"

#include <algorithm>
#include <climits>

#include "graphics/TarnScreen.h"

namespace {

// The decimal number at the start of text; 0 when it does not start with a digit, UINT_MAX when
// it is larger.
unsigned LeadingNumber(const std::string& text) {
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (value > (UINT_MAX - digit) / 10) return UINT_MAX;
    value = value * 10 + digit;
  }
  return value;
}

}  // namespace

TarnTexture::TarnTexture(GameScreen* pScreen, const std::string& sFileName)
    : m_sFileName(sFileName), m_pDevice(&pScreen->GetDevice()) {}

TarnTexture::~TarnTexture() = default;

void TarnTexture::GetFrameDimensionsFromFileName(const std::string& sFileName, unsigned& uFramesWide,
                                                 unsigned& uFramesHigh) const {
  uFramesWide = uFramesHigh = 1;
  const size_t dot = sFileName.rfind('.');
  if (dot == std::string::npos) return;
  const std::string stem = sFileName.substr(0, dot);
  const size_t space = stem.rfind(' ');
  if (space == std::string::npos) return;
  const std::string word = stem.substr(space + 1);
  const size_t x = word.find('x');
  if (x == std::string::npos) return;
  uFramesWide = LeadingNumber(word.substr(0, x));
  uFramesHigh = LeadingNumber(word.substr(x + 1));
  if (uFramesWide == 0) uFramesWide = 1;
  if (uFramesHigh == 0) uFramesHigh = 1;
}

void TarnTexture::CreateFrameRects() {
  GetFrameDimensionsFromFileName(m_sFileName, m_uFramesWide, m_uFramesHigh);
  // A grid finer than the picture is cut at one pixel a frame: a name cannot ask for billions.
  m_uFramesWide = std::min(m_uFramesWide, std::max(m_uImageWidth, 1u));
  m_uFramesHigh = std::min(m_uFramesHigh, std::max(m_uImageHeight, 1u));
  m_uFrameWidth = m_uImageWidth / m_uFramesWide;
  m_uFrameHeight = m_uImageHeight / m_uFramesHigh;
  m_FrameRects.clear();
  const float wide = static_cast<float>(m_uFramesWide), high = static_cast<float>(m_uFramesHigh);
  for (unsigned row = 0; row < m_uFramesHigh; ++row)
    for (unsigned column = 0; column < m_uFramesWide; ++column)
      m_FrameRects.push_back({column / wide, row / high, (column + 1) / wide, (row + 1) / high});
}
