// UnicodeFont: the players' text path, beside the bitmap fonts: text in any script (UTF-8) laid
// out with HarfBuzz, in bidirectional order (ICU), from the game's own face first and then from
// the installed fonts fontconfig offers for each letter the faces so far lack (for the text's
// language: Japanese, Korean or Chinese forms of the same character). Glyphs are rasterised
// with FreeType once, in the look of the bitmap font they stand beside (the same face, size,
// white stroke and dark rim, shading), into a GlyphAtlas, and drawn as textured quads through the
// graphics device. A letter no installed font has is drawn as a visible box.
// Laid-out text is cached per string, so drawing a laid-out text allocates nothing.
// Not for: the game's own words (the bitmap fonts draw them) or line breaking.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/GlyphAtlas.h"
#include "graphics/GraphicsDevice.h"

// How a font's glyphs look: what the asset generator writes beside each bitmap font
// ("Fonts/<name>.face").
struct UnicodeFontStyle {
  std::string sFaceFile;  // the face file; when it cannot be read, fontconfig's best sans face
  float fPixelSize = 20;  // the face's size in pixels
  float fWeight = 0;      // a white stroke of this width thickens every glyph
  float fOutline = 0;     // a dark rim this wide around it
  float fBaseline = 24;   // the baseline's distance from the top of a cell
  float fCapHeight = 15;  // a capital letter's height (the shading runs over it)
  float fCell = 32;       // the height of a line, as the bitmap font's cell
  bool bShaded = false;   // the body fades from white to the shade colour towards the baseline
  uint32_t uRimColor = 0xF2050A24;    // 0xAARRGGBB
  uint32_t uShadeColor = 0xFFB4C6DB;  // 0xAARRGGBB

  // The style in a face file (game path); the defaults where it or an entry is missing.
  static UnicodeFontStyle FromFaceFile(const std::string& sGamePath);
  // The extra advance every glyph gets from the rim and the stroke, as the bitmap fonts have it.
  float Rim() const { return fOutline + fWeight / 2; }
};

// One glyph of a laid-out line: which glyph of which face, its origin from the line's left end
// on the baseline (y down), and the atlas cell it was last found in.
struct LaidGlyph {
  uint64_t key = 0;
  float fX = 0, fY = 0;
  int iSlot = -1;
};

struct LaidLine {
  std::vector<LaidGlyph> glyphs;
  float fWidth = 0;
};

// A text laid out: its lines ("\n" starts one) and how many letters no face could draw.
struct LaidText {
  std::vector<LaidLine> lines;
  float fWidest = 0;
  int iMissing = 0;
  int iGeneration = -1;  // the atlas generation the lines' cells were found in
};

// Colours and extras a draw uses, 0xAARRGGBB each.
struct TextPaint {
  uint32_t corners[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};  // TL TR BL BR
  uint32_t uGlow = 0;         // a flat overlay in the glyphs' shape; alpha 0 for none
  bool bShadow = false;       // black at half the colour's alpha, below and to the right
  float fShadowOffset = 5;
};

class UnicodeFont {
 public:
  UnicodeFont(GraphicsDevice& device, const UnicodeFontStyle& style);
  ~UnicodeFont();
  UnicodeFont(const UnicodeFont&) = delete;
  UnicodeFont& operator=(const UnicodeFont&) = delete;

  // The text laid out (cached: the same string gives the same result without shaping again).
  // Text that is not UTF-8 has each bad byte drawn as a box.
  std::shared_ptr<LaidText> Layout(const std::string& sUtf8);
  // Draws the text's lines centred on (fX, fY) under the current world transform, one cell
  // apart, each line centred, in unscaled pixels. Rasterises the glyphs the atlas lacks.
  void Draw(LaidText& text, float fX, float fY, const TextPaint& paint);

  const UnicodeFontStyle& GetStyle() const { return m_Style; }
  const GlyphAtlas& GetAtlas() const { return m_Atlas; }
  // How many faces the fallback chain holds now (the game's own first).
  int GetFaceCount() const;
  // The file of face i of the chain.
  std::string GetFaceFile(int i) const;
  // False when not even the game's own face (or a fontconfig substitute) could be loaded: then
  // every letter is a box.
  bool HasFace() const;

 private:
  struct Impl;
  // Finds (rasterising when needed) the cell of every glyph; true when all are in the atlas.
  bool PlaceGlyphs(LaidText& text);

  UnicodeFontStyle m_Style;
  GraphicsDevice& m_Device;
  GlyphAtlas m_Atlas;
  std::unique_ptr<Impl> m_pImpl;
  std::unordered_map<std::string, std::shared_ptr<LaidText>> m_Layouts;
  size_t m_uCachedGlyphs = 0;
};
