// BitmapText: proportional text drawn from a bitmap font, a 16 x 16 grid picture holding one
// cell per byte value ("Fonts/<name> 16x16.png") plus the advance of each byte value
// ("Fonts/<name>.widths", one raw byte each). Several lines, each centred on the position and
// the block of lines centred too. Every glyph is drawn as the sprite itself, moved and switched
// to the glyph's frame, so effects, shadow, glow and colours apply to every character.
// Not for: fixed-pitch digits (SpriteSequence) or text layout beyond centring.
#pragma once

#include <string>
#include <vector>

#include "actors/Sprite.h"

class BitmapText : public Sprite {
 public:
  // No font and no lines; every advance 16.
  BitmapText();

  // Loads the font's picture and its widths; bytes the widths file does not cover (all of them
  // when there is no widths file) advance 16. A missing picture is fatal. Always true.
  bool LoadFromFontName(const std::string& sFontName);
  // Replaces the text; each "\n" starts a new line and empty lines are kept.
  void SetText(const std::string& sText);
  // The text as last set (the lines joined by "\n"); "" without lines.
  std::string GetText() const;
  // The widest line's advance in unscaled pixels; 0 without lines.
  float GetWidestLineWidth() const;

  // Draws the lines centred on the position, one cell height (scaled) apart.
  void Draw() override;

 private:
  static constexpr float kDefaultWidth = 16.0f;

  std::string m_sFontName;
  float m_fCharWidths[256];
  std::vector<std::string> m_sTextLines;
};
