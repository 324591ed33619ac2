// The fonts, number sequences and logo the asset generator writes into the program folder,
// loaded the way the game loads them (read only).
#include <gtest/gtest.h>

#include "actors/BitmapText.h"
#include "actors/SpriteSequence.h"
#include "base/Utils.h"
#include "graphics/TarnTexture.h"
#include "platform/FileSystem.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

// The largest alpha (or with bSum, the sum of alpha) inside frame n of the texture as the
// recording device holds it.
int FrameInk(const RecordedTexture& pixels, const TarnTexture& texture, int frame, bool bSum = false) {
  // Frames are numbered row by row. In a grid 16 wide, frame 17 is row 1, column 1, so x runs from
  // w to 2w - 1 and y from h to 2h - 1. The division must come before the multiplication to give a
  // whole row.
  const int columns = static_cast<int>(texture.GetFramesWide());
  const int w = static_cast<int>(texture.GetFrameWidth()), h = static_cast<int>(texture.GetFrameHeight());
  int ink = 0;
  for (int y = frame / columns * h; y < (frame / columns + 1) * h; ++y) {
    for (int x = frame % columns * w; x < (frame % columns + 1) * w; ++x) {
      // Four bytes a pixel, with alpha as the last.
      const int alpha = pixels.pixels[(static_cast<size_t>(y) * pixels.width + x) * 4 + 3];
      ink = bSum ? ink + alpha : std::max(ink, alpha);
    }
  }
  return ink;
}

class GeneratedTextTest : public testing::Test {
 protected:
  // Entered before any test body runs, so the relative paths in the tests start at the program
  // folder.
  ScopedCurrentDirectory m_InGame{KOBALTRIX_GAME_DIR};
  ScopedRecordingScreen m_Screen;
};

TEST_F(GeneratedTextTest, EveryFontIsAFullGridWithAWidthsFileAndTheArrows) {
  for (const char* font : {"Arial Bold", "Arial Black with Outline", "Black Wolf"}) {
    SCOPED_TRACE(font);
    BitmapText text;
    // An empty string means no fatal error. The test stops otherwise, since the checks below need
    // the loaded texture.
    ASSERT_EQ(CaptureFatal([&] { text.LoadFromFontName(font); }), "");
    TarnTexture& texture = *text.GetTexture();
    EXPECT_EQ(texture.GetFramesWide(), 16u);
    EXPECT_EQ(texture.GetFramesHigh(), 16u);
    // The sides must divide by 16, or a cell would not be a whole number of pixels and FrameInk
    // would measure the wrong area.
    EXPECT_EQ(texture.GetImageWidth() % 16, 0u);
    EXPECT_EQ(texture.GetImageHeight() % 16, 0u);
    // One byte for each byte value; a shorter file would leave the rest at the default advance of
    // 16.
    EXPECT_EQ(FileSizeInBytes(FormatString("Fonts/%s.widths", font)), 256u);

    const RecordedTexture& pixels = *m_Screen.Device().FindTexture(texture.GetD3DTexture());
    for (int arrow = 1; arrow <= 6; ++arrow) EXPECT_GT(FrameInk(pixels, texture, arrow), 200) << arrow;
    // The int{} around the characters gives the list a single type, which the loop needs. The two
    // hex values are Windows-1252 codes.
    for (int glyph : {int{'A'}, int{'g'}, int{'0'}, int{'?'}, 0xE9 /* e acute */, 0x80 /* euro */})
      EXPECT_GT(FrameInk(pixels, texture, glyph), 200) << glyph;
    EXPECT_EQ(FrameInk(pixels, texture, 0), 0);
    EXPECT_EQ(FrameInk(pixels, texture, int{' '}), 0);

    // Proportional: a narrow letter advances less than a wide one, a space something.
    const auto width = [&](const char* s) {
      // Replaces the text on each call but returns a plain float, so two calls in one comparison
      // do not disturb each other.
      text.SetText(s);
      return text.GetWidestLineWidth();
    };
    EXPECT_LT(width("i"), width("W"));
    EXPECT_GT(width(" "), 0.0f);
    EXPECT_GT(width("\x01"), 0.0f);
  }
}

TEST_F(GeneratedTextTest, EverySequenceHasAFrameForEachOfItsCharacters) {
  const struct {
    // The trailing space in three of the texts is deliberate: it must have a frame of its own,
    // because a character missing from the sequence draws no strip.
    const char* path;
    const char* shown;  // every character must be drawn
  } sequences[] = {
      {"SpriteSequences\\LED Numbers.seq", "0123456789 "},
      {"SpriteSequences\\MAX Numbers.seq", "0123456789 "},
      {"SpriteSequences\\Bold Numbers.seq", "0123456789 "},
      {"SpriteSequences\\feet.seq", "01"},
  };
  for (const auto& test : sequences) {
    SCOPED_TRACE(test.path);
    SpriteSequence sequence;
    ASSERT_EQ(CaptureFatal([&] { sequence.LoadFromSequenceFile(test.path); }), "");
    // With the shadow on, a character would add a second strip and the count below would not match
    // the text's length.
    sequence.SetShadow(false);
    sequence.SetText(test.shown);
    m_Screen.Device().ClearStrips();
    sequence.Draw();
    EXPECT_EQ(m_Screen.Device().GetStrips().size(), strlen(test.shown));
  }
}

TEST_F(GeneratedTextTest, LitAndUnlitFeetDiffer) {
  SpriteSequence feet;
  feet.LoadFromSequenceFile("SpriteSequences\\feet.seq");
  const RecordedTexture& pixels = *m_Screen.Device().FindTexture(feet.GetTexture()->GetD3DTexture());
  // Sums the alpha instead of taking the largest, since one opaque pixel in each frame would make
  // the two look equal. Frame 1 must have more than twice the ink of frame 0.
  EXPECT_GT(FrameInk(pixels, *feet.GetTexture(), 1, true), 2 * FrameInk(pixels, *feet.GetTexture(), 0, true));
}

TEST_F(GeneratedTextTest, TheLogoIsOnePicture) {
  Sprite logo;
  ASSERT_EQ(CaptureFatal([&] { logo.LoadFromTexture("Textures\\Logo dots.png"); }), "");
  // The file name gives no grid, so the whole picture is one frame and the logo does not animate.
  EXPECT_EQ(logo.GetNumStates(), 1u);
  // Loading sets the zoom to 1, so this is the width of the picture itself.
  EXPECT_GE(logo.GetScaledWidth(), 320.0f);
  EXPECT_LE(logo.GetScaledWidth(), 640.0f);
}

}  // namespace
