/*
 * Checks text layout by drawing into a recording device and comparing the strips it kept. A test
 * first writes its widths or sequence file into a temporary folder that is also the current
 * directory, then loads, sets the text and draws; the files must be there before the load. The
 * expected numbers are worked out by hand from glyph advances, zoom and line height.
 */
#include "actors/BitmapText.h"

#include <gtest/gtest.h>

#include "actors/SpriteSequence.h"
#include "support/PictureFiles.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

struct Point {
  float x, y;
};

// Where a strip's picture is centred, the half-pixel shift taken back out.
Point Centre(const RecordedStrip& strip) {
  // Starting at 0.5 undoes the shift: a 16-unit glyph centred on 320 is drawn from 311.5 to 327.5,
  // which averages 319.5, and the half brings back 320.
  Point centre = {0.5f, 0.5f};
  for (const Vertex& v : strip.vertices) centre.x += v.x / 4, centre.y += v.y / 4;
  return centre;
}

// Keeps what stands before the first blank line, which is the message without the source position.
// With no blank line, find gives npos and the whole string comes back.
std::string MessageOf(const std::string& fatal) { return fatal.substr(0, fatal.find("\n\n")); }

// A program folder with the font "Test": 8 x 8 cells in a 128 x 128 grid picture.
class TextTest : public testing::Test {
 protected:
  TextTest() { m_Folder.Write("Fonts/Test 16x16.png", MakeSolidPng(128, 128, 255, 255, 255, 255)); }

  // A widths file with the given advances from byte 0 on.
  void Widths(const std::string& bytes) { m_Folder.Write("Fonts/Test.widths", bytes); }
  const std::vector<RecordedStrip>& Strips() { return m_Screen.Device().GetStrips(); }

  // The order of these members matters: the folder must exist before it can become the current
  // directory, and they are destroyed in reverse.
  TempFolder m_Folder;
  ScopedCurrentDirectory m_InFolder{m_Folder.Path()};
  ScopedRecordingScreen m_Screen;
};

// One byte for each of the 256 byte values, so widths[n] is the advance of byte n.
std::string AllWidths(unsigned char value) { return std::string(256, static_cast<char>(value)); }

TEST_F(TextTest, TwoLinesAreCentredAsABlockOneLineHeightApart) {
  std::string widths = AllWidths(8);
  widths['A'] = 10;
  widths['B'] = 6;
  widths['C'] = 12;
  Widths(widths);
  BitmapText text;
  text.LoadFromFontName("Test");
  text.SetShadow(false);
  text.SetXY(320, 240);
  text.SetZoom(2);
  text.SetText("A\nBC");
  text.Draw();
  // Four bytes give three strips, as the line feed draws nothing. Stopping here on a mismatch
  // keeps the indexes below in range.
  ASSERT_EQ(Strips().size(), 3u);
  // Line height 2 x 8 = 16: the lines sit at 240 - 8 and 240 + 8. "BC" is 2 x 18 = 36 wide.
  const Point expected[] = {{320, 232}, {302 + 6, 248}, {302 + 12 + 12, 248}};
  // The second line starts at 320 - 18 = 302. "B" is 6 x 2 = 12 wide, so its centre is 6 further
  // on; "C" starts after those 12 and is 24 wide, so its centre is another 12 on.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Centre(Strips()[i]).x, expected[i].x);
    EXPECT_FLOAT_EQ(Centre(Strips()[i]).y, expected[i].y);
  }
  // Each glyph is its own cell of the grid: "A" is byte 65, row 4, column 1.
  EXPECT_FLOAT_EQ(Strips()[0].vertices[1].u, 1.0f / 16);
  EXPECT_FLOAT_EQ(Strips()[0].vertices[1].v, 4.0f / 16);
  // The text's own position must read the same after drawing, although the glyphs were drawn
  // elsewhere.
  EXPECT_EQ(text.GetX(), 320.0f);
  EXPECT_EQ(text.GetY(), 240.0f);
}

TEST_F(TextTest, AByteAboveHundredTwentySevenUsesItsOwnWidthAndCell) {
  std::string widths = AllWidths(8);
  widths[200] = 7;
  Widths(widths);
  BitmapText text;
  text.LoadFromFontName("Test");
  text.SetShadow(false);
  // Where char is signed this byte is -56, so a lookup that used it unconverted would miss both
  // the width and the cell.
  text.SetText(std::string(1, static_cast<char>(200)));
  EXPECT_EQ(text.GetWidestLineWidth(), 7.0f);
  text.Draw();
  ASSERT_EQ(Strips().size(), 1u);
  EXPECT_FLOAT_EQ(Strips()[0].vertices[1].u, 8.0f / 16);  // row 12, column 8
  EXPECT_FLOAT_EQ(Strips()[0].vertices[1].v, 12.0f / 16);
}

TEST_F(TextTest, AShortWidthsFileLeavesSixteenForTheRest) {
  // Bytes 0 to 9 get the widths 1 to 10. A zero byte could not be written this way, since the
  // literal would end there.
  Widths("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A");
  BitmapText text;
  text.LoadFromFontName("Test");
  // Byte 10 is left out because it is the line feed, which splits lines; 11 is the first byte past
  // the file's end that can be measured.
  const struct {
    int byte;
    float width;
  } cases[] = {{1, 2}, {9, 10}, {11, 16}, {'a', 16}, {255, 16}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.byte);
    text.SetText(std::string(1, static_cast<char>(test.byte)));
    EXPECT_EQ(text.GetWidestLineWidth(), test.width);
  }
}

TEST_F(TextTest, WithoutAWidthsFileEveryByteIsSixteen) {
  BitmapText text;
  text.LoadFromFontName("Test");
  text.SetText("iW");
  EXPECT_EQ(text.GetWidestLineWidth(), 32.0f);
}

TEST_F(TextTest, WidestLineAndLineSplitting) {
  std::string widths = AllWidths(8);
  widths['a'] = 5;
  widths['b'] = 6;
  widths['c'] = 7;
  Widths(widths);
  BitmapText text;
  text.LoadFromFontName("Test");
  EXPECT_EQ(text.GetWidestLineWidth(), 0.0f);
  text.SetText("ab\nabc");
  // "abc" is 5 + 6 + 7 = 18 and "ab" only 11: the result is the largest line, not the sum.
  EXPECT_EQ(text.GetWidestLineWidth(), 18.0f);
  // A trailing line feed adds an empty line: the block of three lines moves up by half a line.
  text.SetShadow(false);
  text.SetY(100);
  text.SetText("a\n\n");
  text.Draw();
  // Three lines of height 8 around 100 have their centres at 92, 100 and 108. The empty ones leave
  // no strip, so the only one is "a" at 92.
  ASSERT_EQ(Strips().size(), 1u);
  EXPECT_FLOAT_EQ(Centre(Strips()[0]).y, 92.0f);
}

// A sequence over "Textures/digits 10x1.png": ten 20 x 30 frames.
class SequenceTest : public TextTest {
 protected:
  SequenceTest() { m_Folder.Write("Textures/digits 10x1.png", MakeSolidPng(200, 30, 255, 255, 255, 255)); }
  void Sequence(const std::string& content) { m_Folder.Write("SpriteSequences/test.seq", content); }
};

TEST_F(SequenceTest, GlyphsAreOneFrameApartCentredOnX) {
  Sequence("[Sequence]\nTexture=Textures\\digits 10x1.png\nCharacters=0123456789\n");
  SpriteSequence sequence;
  // The path has a backslash while the fixture wrote the file with a forward slash; both must lead
  // to the same file.
  sequence.LoadFromSequenceFile("SpriteSequences\\test.seq");
  sequence.SetShadow(false);
  sequence.SetXY(300, 50);
  sequence.SetText("345");
  sequence.Draw();
  ASSERT_EQ(Strips().size(), 3u);
  // Three frames of 20 make 60, from 270 to 330 around x 300.
  const float centres[3] = {280, 300, 320};
  const float lefts[3] = {0.3f, 0.4f, 0.5f};  // the frames of 3, 4 and 5
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Centre(Strips()[i]).x, centres[i]);
    EXPECT_FLOAT_EQ(Centre(Strips()[i]).y, 50.0f);
    EXPECT_FLOAT_EQ(Strips()[i].vertices[1].u, lefts[i]);
  }

  // Strips pile up over draws, so the first text's must go before counting again.
  m_Screen.Device().ClearStrips();
  sequence.SetText("3?5");  // "?" is not in the sequence: nothing is drawn, its place stays
  sequence.Draw();
  ASSERT_EQ(Strips().size(), 2u);
  // "5" stays at 320; closing the gap would have centred two glyphs at 290 and 310.
  EXPECT_FLOAT_EQ(Centre(Strips()[0]).x, 280.0f);
  EXPECT_FLOAT_EQ(Centre(Strips()[1]).x, 320.0f);
  EXPECT_EQ(sequence.GetX(), 300.0f);
}

TEST_F(SequenceTest, SequenceFileFaultsAreFatal) {
  const struct {
    const char* name;
    const char* content;  // nullptr: no file
    std::string message;
  } cases[] = {
      {"no file", nullptr, "Error opening Sequence file: SpriteSequences\\test.seq."},
      {"no texture", "[Sequence]\nCharacters=0123456789\n",
       "Error reading value 'Texture' from SpriteSequences\\test.seq."},
      {"no characters", "[Sequence]\nTexture=Textures\\digits 10x1.png\n",
       "Error reading value 'Characters' from SpriteSequences\\test.seq."},
      {"more characters than frames", "[Sequence]\nTexture=Textures\\digits 10x1.png\nCharacters=0123456789.\n",
       "The Font SpriteSequences\\test.seq specifies 11 characters, but the Texture has 10 frames."},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Each case starts without the previous one's file. Where there is none, as in the first case,
    // remove just returns false.
    std::filesystem::remove(m_Folder.Path() / "SpriteSequences/test.seq");
    if (test.content != nullptr) Sequence(test.content);
    SpriteSequence sequence;
    const std::string fatal = CaptureFatal([&] { sequence.LoadFromSequenceFile("SpriteSequences\\test.seq"); });
    EXPECT_EQ(MessageOf(fatal), test.message);
  }
}

}  // namespace
