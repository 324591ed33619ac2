// Players' texts drawn with the real OpenGL device: titles in four scripts have real letters
// (ink in every glyph's box, unlike the box a missing letter gets), and a Latin title is as wide
// as the bitmap font draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/BitmapText.h"
#include "actors/UnicodeText.h"
#include "graphics/GLDevice.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTextureManager.h"
#include "graphics/UnicodeFont.h"
#include "platform/PlatformWindow.h"
#include "support/TestSupport.h"

namespace {

const char* const kFont = "Arial Black with Outline";

// A frame's red channel, 640 x 480, top row first.
struct Frame {
  std::vector<uint8_t> red;
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= 640 || y >= 480) return 0;
    return red[static_cast<size_t>(y) * 640 + x];
  }
};

class UnicodeTextGl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_Window.Create("Kobaltrix players' text test", 640, 480)) << m_Window.GetError();
    ASSERT_EQ(m_Window.GetGLSupport(), PlatformWindow::GL_SUPPORT_CORE_33) << m_Window.GetContextError();
    m_pScreen = std::make_unique<TarnScreen>(m_Window);
    SCREEN = m_pScreen.get();
    TEXTURES = new TarnTextureManager(m_pScreen.get());
  }
  void TearDown() override {
    delete TEXTURES;
    TEXTURES = nullptr;
    SCREEN = nullptr;
    m_pScreen.reset();
  }

  // Draws the actors on black and reads the frame back.
  template <class... Actors>
  Frame DrawAndRead(Actors&... actors) {
    EXPECT_TRUE(m_pScreen->BeginFrame());
    m_pScreen->GetDevice().SetTransform(TRANSFORM_PROJECTION, MatrixOrthoOffCenterLH(0, 640, 480, 0, -100, 100));
    (actors.Draw(), ...);
    m_pScreen->EndFrame();
    int width = 0, height = 0;
    const std::vector<uint8_t> rgba = dynamic_cast<GLDevice&>(m_pScreen->GetDevice()).ReadFrame(width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    Frame frame;
    frame.red.resize(640 * 480);
    for (size_t i = 0; i < frame.red.size() && i * 4 < rgba.size(); ++i) frame.red[i] = rgba[i * 4];
    m_pScreen->ShowFrame();
    return frame;
  }

  ScopedCurrentDirectory m_InGame{KOBALTRIX_GAME_DIR};
  PlatformWindow m_Window;
  std::unique_ptr<TarnScreen> m_pScreen;
};

// A glyph's box on the frame and whether each of its pixels is bright ink (the white body).
struct GlyphInk {
  int x0, y0, x1, y1;
  std::vector<bool> ink;
  int Count() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }
};

// Every inked glyph of the text drawn at its actor's place (zoom 1), as read from the frame.
std::vector<GlyphInk> GlyphsOnFrame(const Frame& frame, UnicodeFont& font, const std::string& sText, float fX,
                                    float fY) {
  std::vector<GlyphInk> glyphs;
  const std::shared_ptr<LaidText> pText = font.Layout(sText);
  const LaidLine& line = pText->lines.at(0);
  const float fBaseline = fY - font.GetStyle().fCell / 2 + font.GetStyle().fBaseline;
  for (const LaidGlyph& glyph : line.glyphs) {
    if (glyph.iSlot < 0) continue;
    const GlyphAtlas::Slot& slot = font.GetAtlas().GetSlot(glyph.iSlot);
    if (slot.width == 0) continue;  // a space
    GlyphInk box;
    box.x0 = static_cast<int>(fX - line.fWidth / 2 + glyph.fX + slot.left);
    box.y0 = static_cast<int>(fBaseline + glyph.fY + slot.top);
    box.x1 = box.x0 + slot.width;
    box.y1 = box.y0 + slot.height;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) box.ink.push_back(frame.At(x, y) > 160);
    glyphs.push_back(box);
  }
  return glyphs;
}

// The share of pixels where two ink pictures differ, over the smaller one's area (top-left
// corners laid on each other).
double Difference(const GlyphInk& a, const GlyphInk& b) {
  const int width = std::min(a.x1 - a.x0, b.x1 - b.x0), height = std::min(a.y1 - a.y0, b.y1 - b.y0);
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      differ += a.ink[static_cast<size_t>(y * (a.x1 - a.x0) + x)] != b.ink[static_cast<size_t>(y * (b.x1 - b.x0) + x)];
  return width * height > 0 ? static_cast<double>(differ) / (width * height) : 0.0;
}

TEST_F(UnicodeTextGl, TitlesInFourScriptsDrawRealLettersNotBoxes) {
  // U+0378 is no character at all: no font has it, so it is the box a missing letter gets.
  UnicodeText box;
  box.LoadFromFontName(kFont);
  box.SetShadow(false);
  box.SetText("\xCD\xB8");
  box.SetXY(320, 240);
  ASSERT_EQ(box.GetMissingLetters(), 1);
  UnicodeFont& font = SCREEN->GetUnicodeFont(kFont);
  const std::vector<GlyphInk> boxInk = GlyphsOnFrame(DrawAndRead(box), font, box.GetText(), 320, 240);
  ASSERT_EQ(boxInk.size(), 1u);
  ASSERT_GT(boxInk[0].Count(), 20) << "the box of a missing letter shows";

  const struct {
    const char* sScript;
    const char* sTitle;
    size_t uLetters;  // glyphs with ink
  } kTitles[] = {
      {"Japanese", "リア充爆発しろ！", 8},
      {"Korean", "사랑의 노래", 5},
      {"Russian", "Белые розы", 9},
      {"Arabic", "حبيبي نور العين", 0},  // joined forms: as many glyphs as the shaping gives
  };
  for (const auto& title : kTitles) {
    SCOPED_TRACE(title.sScript);
    UnicodeText text;
    text.LoadFromFontName(kFont);
    text.SetShadow(false);
    text.SetText(title.sTitle);
    text.SetXY(320, 240);
    EXPECT_EQ(text.GetMissingLetters(), 0) << "an installed font has every letter";
    const Frame frame = DrawAndRead(text);
    const std::vector<GlyphInk> glyphs = GlyphsOnFrame(frame, font, title.sTitle, 320, 240);
    if (title.uLetters > 0) {
      EXPECT_EQ(glyphs.size(), title.uLetters);
    }
    ASSERT_FALSE(glyphs.empty());
    for (size_t i = 0; i < glyphs.size(); ++i) {
      EXPECT_GT(glyphs[i].Count(), 4) << "glyph " << i << " has ink in its box";
      EXPECT_GT(Difference(glyphs[i], boxInk[0]), 0.15) << "glyph " << i << " is not the missing letter's box";
    }
    // No glyph lands outside the line: no ink beyond its ends.
    const float fHalf = text.GetWidestLineWidth() / 2;
    for (int y = 200; y < 280; ++y) {
      EXPECT_EQ(frame.At(static_cast<int>(320 - fHalf) - 8, y), 0);
      EXPECT_EQ(frame.At(static_cast<int>(320 + fHalf) + 8, y), 0);
    }
  }
}

// The leftmost and rightmost columns with bright ink between two rows.
std::pair<int, int> InkSpan(const Frame& frame, int y0, int y1) {
  int left = 640, right = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < 640; ++x)
      if (frame.At(x, y) > 160) left = std::min(left, x), right = std::max(right, x);
  return {left, right};
}

TEST_F(UnicodeTextGl, ALatinTitleIsAsWideAsTheBitmapFontDrawsIt) {
  for (const char* sTitle : {"Dance Dance Revolution", "MAX 300", "Butterfly (UPSWING MIX)", "ultimate"}) {
    SCOPED_TRACE(sTitle);
    BitmapText bitmap;
    bitmap.LoadFromFontName(kFont);
    bitmap.SetShadow(false);
    bitmap.SetText(sTitle);
    bitmap.SetXY(320, 120);
    UnicodeText unicode;
    unicode.LoadFromFontName(kFont);
    unicode.SetShadow(false);
    unicode.SetText(sTitle);
    unicode.SetXY(320, 360);
    EXPECT_NEAR(unicode.GetWidestLineWidth(), bitmap.GetWidestLineWidth(), 3.0f);
    const Frame frame = DrawAndRead(bitmap, unicode);
    const auto [bitmapLeft, bitmapRight] = InkSpan(frame, 90, 150);
    const auto [unicodeLeft, unicodeRight] = InkSpan(frame, 330, 390);
    ASSERT_LT(bitmapLeft, bitmapRight);
    EXPECT_NEAR(unicodeLeft, bitmapLeft, 3);
    EXPECT_NEAR(unicodeRight, bitmapRight, 3);
    // The same line height: the ink's rows centred alike about each position.
    int bitmapTop = 480, bitmapBottom = 0, unicodeTop = 480, unicodeBottom = 0;
    for (int x = 0; x < 640; ++x)
      for (int y = 0; y < 480; ++y) {
        if (frame.At(x, y) <= 160) continue;
        if (y < 240) {
          bitmapTop = std::min(bitmapTop, y), bitmapBottom = std::max(bitmapBottom, y);
        } else {
          unicodeTop = std::min(unicodeTop, y), unicodeBottom = std::max(unicodeBottom, y);
        }
      }
    EXPECT_NEAR(unicodeTop - 240, bitmapTop, 2);
    EXPECT_NEAR(unicodeBottom - 240, bitmapBottom, 2);
  }
}

}  // namespace
