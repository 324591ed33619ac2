// UnicodeText: a player's own text (song titles, artists, pack names: UTF-8 in any script) drawn
// through the screen's UnicodeFont in the look of the bitmap font it stands beside: the same
// size, stroke, rim, line height, shadow, glow and colours, centred the same way, so a Latin
// title looks as the bitmap font draws it and any other script in the same style. Letters no
// installed font has show as boxes. Several lines, each "\n" starting one, as BitmapText.
// Not for: the game's own words (BitmapText draws them, with the arrows in its cells).
#pragma once

#include <memory>
#include <string>

#include "actors/Sprite.h"

class UnicodeFont;
struct LaidText;

class UnicodeText : public Sprite {
 public:
  UnicodeText();
  ~UnicodeText() override;

  // Takes the look of the bitmap font of this name ("Fonts/<name>.face"); the screen must
  // exist. The text set before is laid out again. Always true.
  bool LoadFromFontName(const std::string& sFontName);
  // Replaces the text (UTF-8; bad bytes show as boxes) and lays it out once.
  void SetText(const std::string& sText);
  // The text, unless no installed font has some of its letters and sFallback (a romanised
  // name) is given: then the fallback.
  void SetTextOr(const std::string& sText, const std::string& sFallback);
  const std::string& GetText() const { return m_sText; }
  // The widest line's advance in unscaled pixels; 0 without text or font.
  float GetWidestLineWidth() const;
  // Zoom fZoom on both axes, or less when the widest line would be wider than fMaxWidth: long
  // names shrink (keeping their letters' shape) until they fit their box.
  void SetZoomToFit(float fZoom, float fMaxWidth);
  // How many letters of the text no installed font could draw (each a box).
  int GetMissingLetters() const;

  // Draws the lines centred on the position, one cell height (scaled) apart.
  void Draw() override;

 private:
  UnicodeFont* m_pFont = nullptr;
  std::string m_sText;
  std::shared_ptr<LaidText> m_pLaid;
};
