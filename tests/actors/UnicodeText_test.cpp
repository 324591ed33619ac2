// Players' texts on the recording device: what the text path lays out (faces, order, boxes) and
// what the actor draws (atlas quads, shadow, colours, lines), from the generated fonts' faces.
#include "actors/UnicodeText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "actors/BitmapText.h"
#include "graphics/TarnScreen.h"
#include "graphics/UnicodeFont.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

const char* const kFont = "Arial Black with Outline";

class UnicodeTextTest : public ::testing::Test {
 protected:
  UnicodeFont& Font() { return SCREEN->GetUnicodeFont(kFont); }
  std::vector<uint64_t> Keys(const std::string& sText) {
    std::vector<uint64_t> keys;
    for (const LaidGlyph& glyph : Font().Layout(sText)->lines.at(0).glyphs) keys.push_back(glyph.key);
    return keys;
  }
  uint64_t Key(const std::string& sLetter) { return Keys(sLetter).at(0); }

  ScopedCurrentDirectory m_InGame{KOBALTRIX_GAME_DIR};
  ScopedRecordingScreen m_Screen;
};

TEST_F(UnicodeTextTest, TheGameFaceComesFirstAndInstalledFontsFillTheLettersItLacks) {
  UnicodeFont& font = Font();
  ASSERT_TRUE(font.HasFace());
  EXPECT_NE(font.GetFaceFile(0).find("DejaVuSans-Bold.ttf"), std::string::npos) << "the bitmap font's own face";
  const auto face = [](uint64_t key) { return key >> 32; };
  EXPECT_EQ(face(Key("A")), 0u);
  EXPECT_EQ(face(Key("Ж")), 0u) << "DejaVu has Cyrillic";
  const uint64_t kana = Key("リ");
  EXPECT_NE(face(kana), 0u);
  EXPECT_NE(face(kana), 0xFFu) << "an installed font has kana";
  // The same Han character takes the Japanese forms beside kana and the Korean ones beside Hangul.
  const std::vector<uint64_t> japanese = Keys("リ愛"), korean = Keys("사愛");
  EXPECT_NE(face(japanese[1]), face(korean[1]));
  EXPECT_NE(font.GetFaceFile(static_cast<int>(face(japanese[1]))), "");
  // A Latin letter after Japanese ones is the game's own again, a space keeps the face before it.
  const std::vector<uint64_t> mixed = Keys("初音 A");
  EXPECT_EQ(face(mixed[2]), face(mixed[0]));
  EXPECT_EQ(face(mixed[3]), 0u);
}

TEST_F(UnicodeTextTest, RightToLeftRunsAreLaidOutInReadingOrderFromTheRight) {
  const uint64_t alef = Key("א"), bet = Key("ב"), gimel = Key("ג"), a = Key("a"), b = Key("b");
  EXPECT_EQ(Keys("אבג"), (std::vector<uint64_t>{gimel, bet, alef}));
  // Latin then Hebrew in a left-to-right line: "ab", the space, then the Hebrew word reversed.
  const std::vector<uint64_t> mixed = Keys("ab אב");
  ASSERT_EQ(mixed.size(), 5u);
  EXPECT_EQ(mixed[0], a);
  EXPECT_EQ(mixed[1], b);
  EXPECT_EQ(mixed[3], bet);
  EXPECT_EQ(mixed[4], alef);
  // Positions only grow from left to right.
  const LaidLine& line = Font().Layout("ab אב")->lines[0];
  for (size_t i = 1; i < line.glyphs.size(); ++i) EXPECT_GT(line.glyphs[i].fX, line.glyphs[i - 1].fX);
}

TEST_F(UnicodeTextTest, MissingLettersAndBadBytesAreBoxesNeverQuestionMarks) {
  const struct {
    const char* sText;
    int iMissing;
  } kCases[] = {
      {"\xCD\xB8", 1},           // U+0378, no character: no font has it
      {"a\xFF" "b", 1},          // a byte that is no UTF-8
      {"\xE3\x81", 1},           // a sequence cut short
      {"x\xF4\x90\x80\x80", 4},  // beyond U+10FFFF: a box for each of its bytes
      {"plain", 0},
  };
  const uint64_t question = Key("?");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.sText);
    const std::shared_ptr<LaidText> pText = Font().Layout(c.sText);
    EXPECT_EQ(pText->iMissing, c.iMissing);
    for (const LaidGlyph& glyph : pText->lines.at(0).glyphs) EXPECT_NE(glyph.key, question);
    EXPECT_GT(pText->fWidest, 0);
  }
}

TEST_F(UnicodeTextTest, ALaidOutTextIsKeptAndDrawsFromTheAtlasWithShadowAndCornerColours) {
  UnicodeText text;
  text.LoadFromFontName(kFont);
  text.SetText("Kâ初");
  text.SetXY(100, 50);
  text.SetColor({1, 0, 0, 1});
  text.SetShadow(true);
  EXPECT_EQ(Font().Layout("Kâ初").get(), Font().Layout("Kâ初").get()) << "laid out once";
  RecordingDevice& device = m_Screen.Device();
  device.ClearStrips();
  text.Draw();
  const std::vector<RecordedStrip> first = device.GetStrips();
  // Three glyphs: three shadow quads, then three red ones, all from the atlas.
  ASSERT_EQ(first.size(), 6u);
  const TextureHandle atlas = Font().GetAtlas().GetTexture();
  ASSERT_NE(atlas, 0u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(first[i].texture, atlas);
    EXPECT_EQ(first[i].stageMode, i < 3 ? STAGE_DIFFUSE_TEXALPHA : STAGE_MODULATE);
    EXPECT_EQ(first[i].vertices[0].color, i < 3 ? 0x7F000000u : 0xFFFF0000u);
  }
  // The shadow lies 5 pixels right of and below its glyph.
  EXPECT_NEAR(first[0].vertices[1].x - first[3].vertices[1].x, 5.0f, 0.01f);
  EXPECT_NEAR(first[0].vertices[1].y - first[3].vertices[1].y, 5.0f, 0.01f);
  // The second frame draws the same quads without rasterising anything again.
  const int iUpdates = device.FindTexture(atlas)->iUpdates;
  device.ClearStrips();
  text.Draw();
  EXPECT_EQ(device.FindTexture(atlas)->iUpdates, iUpdates);
  ASSERT_EQ(device.GetStrips().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_FLOAT_EQ(device.GetStrips()[i].vertices[0].x, first[i].vertices[0].x);

  // A gradient from the top to the bottom edge runs over the line's cell, as on a bitmap glyph.
  text.SetShadow(false);
  text.SetColorTopEdge({1, 1, 1, 1});
  text.SetColorBottomEdge({0, 0, 0, 1});
  device.ClearStrips();
  text.Draw();
  for (const RecordedStrip& strip : device.GetStrips()) {
    EXPECT_GT(strip.vertices[1].color & 0xFF, strip.vertices[0].color & 0xFF) << "lighter at the top";
    EXPECT_LT(strip.vertices[1].color & 0xFF, 0xFFu) << "the glyph's top is below the cell's";
  }
}

TEST_F(UnicodeTextTest, LinesAreOneCellApartAndEachCentredAsBitmapTextHasThem) {
  UnicodeText text;
  text.LoadFromFontName(kFont);
  BitmapText bitmap;
  bitmap.LoadFromFontName(kFont);
  for (const char* sText : {"ONE\nTWO\nTHREE", "wide line\nx", "", "\n"}) {
    SCOPED_TRACE(sText);
    text.SetText(sText);
    bitmap.SetText(sText);
    EXPECT_NEAR(text.GetWidestLineWidth(), bitmap.GetWidestLineWidth(), 3.0f);
    EXPECT_EQ(text.GetScaledHeight(), bitmap.GetScaledHeight());
  }
  text.SetText("I\nI");
  text.SetXY(200, 100);
  text.SetShadow(false);
  m_Screen.Device().ClearStrips();
  text.Draw();
  const std::vector<RecordedStrip>& strips = m_Screen.Device().GetStrips();
  ASSERT_EQ(strips.size(), 2u);
  EXPECT_NEAR(strips[1].vertices[1].y - strips[0].vertices[1].y, 32.0f, 0.01f);
  EXPECT_NEAR((strips[0].vertices[1].y + strips[1].vertices[1].y) / 2, 100.0f - 32.0f / 2 + 23.0f - 15.0f, 4.0f);
  EXPECT_NEAR((strips[0].vertices[0].x + strips[0].vertices[2].x) / 2, 200.0f, 2.0f);
}

TEST(UnicodeFontStyle, TheFaceFileGivesTheLookAndMissingEntriesKeepTheDefaults) {
  ScopedCurrentDirectory inGame(KOBALTRIX_GAME_DIR);
  const UnicodeFontStyle style = UnicodeFontStyle::FromFaceFile("Fonts/Arial Black with Outline.face");
  EXPECT_FLOAT_EQ(style.fPixelSize, 20);
  EXPECT_FLOAT_EQ(style.fWeight, 1);
  EXPECT_FLOAT_EQ(style.fOutline, 2);
  EXPECT_FLOAT_EQ(style.Rim(), 2.5f);
  EXPECT_EQ(style.uRimColor >> 24, 0xF2u);
  const UnicodeFontStyle none = UnicodeFontStyle::FromFaceFile("Fonts/no such font.face");
  EXPECT_EQ(none.sFaceFile, "");
  EXPECT_FLOAT_EQ(none.fCell, 32);

  // Without its face file a font still draws, from fontconfig's sans face.
  ScopedRecordingScreen screen;
  UnicodeFont& font = SCREEN->GetUnicodeFont("no such font");
  EXPECT_TRUE(font.HasFace());
  EXPECT_EQ(font.Layout("Latin")->iMissing, 0);
}

}  // namespace

namespace {

// Run by ctest with fontconfig seeing DejaVu only (tests/actors/dejavu-only-fonts.conf); skipped
// otherwise.
TEST(UnicodeTextWithoutCjkFonts, LatinTextDrawsAndJapaneseLettersAreBoxes) {
  if (std::getenv("KOBALTRIX_TEST_NO_CJK_FONTS") == nullptr) GTEST_SKIP() << "needs fontconfig with DejaVu only";
  ScopedCurrentDirectory inGame(KOBALTRIX_GAME_DIR);
  ScopedRecordingScreen screen;
  UnicodeText text;
  text.LoadFromFontName(kFont);
  text.SetText("Dance Dance Revolution");
  EXPECT_EQ(text.GetMissingLetters(), 0);
  EXPECT_GT(text.GetWidestLineWidth(), 100);
  screen.Device().ClearStrips();
  text.Draw();
  EXPECT_FALSE(screen.Device().GetStrips().empty());
  text.SetText("リア充");
  EXPECT_EQ(text.GetMissingLetters(), 3);
  text.Draw();
}

}  // namespace

namespace {

// A name whose letters no installed font has gives way to its romanised form, when there is one.
TEST(UnicodeTextFallback, TheRomanisedNameStandsInOnlyForLettersNoFontHas) {
  ScopedCurrentDirectory inGame(KOBALTRIX_GAME_DIR);
  ScopedRecordingScreen screen;
  UnicodeText text;
  text.LoadFromFontName(kFont);
  const struct {
    const char* sText;
    const char* sFallback;
    const char* sShown;
  } kCases[] = {
      {"リア充", "Riajuu", "リア充"},        // an installed font has them
      {"\xCD\xB8\xCD\xB8", "Romanised", "Romanised"},  // none has these
      {"\xCD\xB8", "", "\xCD\xB8"},           // no romanised name: the boxes
  };
  for (const auto& c : kCases) {
    text.SetTextOr(c.sText, c.sFallback);
    EXPECT_EQ(text.GetText(), c.sShown) << c.sText;
  }
}

}  // namespace
