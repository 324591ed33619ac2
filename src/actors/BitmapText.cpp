/*
 * Text is kept as a list of lines, and the sprite's frames serve as glyphs, with the byte value as
 * the frame number. Loading a font fills the advance table that both measuring and drawing read.
 * Draw borrows the sprite's own position and state for each glyph, then puts the position back.
 */
#include "actors/BitmapText.h"

#include <algorithm>
#include <cstdio>

#include "base/Utils.h"
#include "platform/FileSystem.h"

namespace {

float LineWidth(const std::string& line, const float fCharWidths[256]) {
  float fWidth = 0.0f;
  // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
  for (const char c : line) fWidth += fCharWidths[static_cast<unsigned char>(c)];
  return fWidth;
}

}  // namespace

BitmapText::BitmapText() { std::fill(std::begin(m_fCharWidths), std::end(m_fCharWidths), kDefaultWidth); }

bool BitmapText::LoadFromFontName(const std::string& sFontName) {
  Log("BitmapText::LoadFromFontName(%s)", sFontName.c_str());
  m_sFontName = sFontName;
  LoadFromTexture(FormatString("Fonts/%s 16x16.png", sFontName.c_str()));

  // Without this reset, a font with a short or absent widths file would keep advances from the
  // font loaded before.
  std::fill(std::begin(m_fCharWidths), std::end(m_fCharWidths), kDefaultWidth);
  if (FILE* pFile = OpenGameFile(FormatString("Fonts/%s.widths", sFontName.c_str()), "rb")) {
    // An int can tell EOF from the valid width byte 255.
    int c;
    for (int i = 0; i < 256 && (c = fgetc(pFile)) != EOF; ++i) m_fCharWidths[i] = static_cast<float>(c);
    fclose(pFile);
  }
  return true;
}

void BitmapText::SetText(const std::string& sText) {
  m_sTextLines.clear();
  Split(sText, "\n", m_sTextLines, false);
}

std::string BitmapText::GetText() const { return Join("\n", m_sTextLines); }

float BitmapText::GetWidestLineWidth() const {
  float fWidest = 0.0f;
  for (const std::string& line : m_sTextLines) fWidest = std::max(fWidest, LineWidth(line, m_fCharWidths));
  return fWidest;
}

void BitmapText::Draw() {
  if (m_sTextLines.empty()) return;
  const float fX0 = m_fX, fY0 = m_fY;
  const float fZoomX = m_fZoomX;
  const float fLineHeight = m_fZoomY * m_fHeight;
  const float fLines = static_cast<float>(m_sTextLines.size());

  for (size_t i = 0; i < m_sTextLines.size(); ++i) {
    const std::string& line = m_sTextLines[i];
    // Three lines of height 20 around y 100 land at 80, 100 and 120; a single line stays at 100.
    SetY(fY0 + fLineHeight * static_cast<float>(i) - fLineHeight * (fLines - 1.0f) / 2.0f);
    float fLeft = fX0 - fZoomX * LineWidth(line, m_fCharWidths) / 2.0f;
    for (const char c : line) {
      const unsigned char code = static_cast<unsigned char>(c);
      const float fHalfAdvance = fZoomX * m_fCharWidths[code] / 2.0f;
      SetState(code);
      // The sprite is placed by its centre, so each glyph sits half an advance past the pen, which
      // then moves on by the full advance.
      SetX(fLeft + fHalfAdvance);
      Sprite::Draw();
      fLeft += 2.0f * fHalfAdvance;
    }
  }
  SetX(fX0);
  SetY(fY0);
}
