/*
 * Builds picture files in memory, loads them through the texture manager and checks either the
 * pixels that reach the recording device or the text of the fatal error. The fixture writes the
 * bytes into a temporary folder that is also the current directory, so a picture is loaded by its
 * bare name. The good cases then look up the device's record of the texture and compare single
 * pixels, while the bad ones compare the start of the captured text. A loaded name stays with the
 * manager, so a test that uses a name twice has to unload it in between. The core header test
 * calls the decoder directly, with neither file nor texture.
 */
#include "graphics/TarnBitmapTexture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cerrno>
#include <cstring>

#include "graphics/TarnTextureManager.h"
#include "platform/ImageDecoder.h"
#include "support/PictureFiles.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

using Pixels = std::vector<uint8_t>;

class PictureLoadingTest : public ::testing::Test {
 protected:
  PictureLoadingTest() : cd(folder.Path()) {}

  // Loads the bytes as a picture file and returns the pixels the device received.
  const RecordedTexture& Load(const std::string& sName, const std::string& bytes) {
    folder.Write(sName, bytes);
    const TarnTexture* pTexture = TEXTURES->LoadTexture(sName);
    const RecordedTexture* pRecorded = screen.Device().FindTexture(const_cast<TarnTexture*>(pTexture)->GetD3DTexture());
    EXPECT_NE(pRecorded, nullptr);
    EXPECT_EQ(pTexture->GetImageWidth(), static_cast<unsigned>(pRecorded->width));
    return *pRecorded;
  }

  // The fatal text of loading the bytes (written as sName), or "" when they load.
  std::string LoadFatal(const std::string& sName, const std::string& bytes) {
    folder.Write(sName, bytes);
    return CaptureFatal([&] { TEXTURES->LoadTexture(sName); });
  }

  // Pixels lie row after row, four bytes each, with no padding: in a 2 x 2 texture (1, 1) starts
  // at byte (1 * 2 + 1) * 4 = 12. Neither coordinate is checked against the size.
  static Pixels PixelAt(const RecordedTexture& texture, int x, int y) {
    const uint8_t* p = texture.pixels.data() + (y * texture.width + x) * 4;
    return Pixels(p, p + 4);
  }

  // The order matters: members are built from the top down, so the folder exists when the
  // constructor passes its path to cd. They go in reverse, the screen first and the folder last.
  TempFolder folder;
  ScopedCurrentDirectory cd;
  ScopedRecordingScreen screen;
};

// One PNG and the two pixels expected from it, at (0, 0) and (1, 1). The samples are packed as PNG
// stores them: rows start on a whole byte and 16-bit values have the high byte first. An empty
// palette or trns means the picture has none.
struct PngCase {
  const char* label;
  int colorType, bitDepth;
  Pixels samples;  // 2 x 2
  Pixels palette, trns;
  Pixels topLeft, bottomRight;
};

TEST_F(PictureLoadingTest, EveryKindOfPngComesOutAsRgba) {
  // In the 1-bit case each row is one byte, read from its highest bit: 0x80 sets the left pixel of
  // the first row, 0x40 the right pixel of the second, and a set bit becomes 255. In the 16-bit
  // case 0x8080 comes out as 128 and 0x1234 as 18. A pixel with alpha 0 must still keep its
  // colour, as palette entry 1 does.
  const PngCase cases[] = {
      {"rgba",
       PNG_COLOR_TYPE_RGB_ALPHA,
       8,
       {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 250, 251, 252, 253},
       {},
       {},
       {1, 2, 3, 4},
       {250, 251, 252, 253}},
      {"rgb",
       PNG_COLOR_TYPE_RGB,
       8,
       {10, 20, 30, 0, 0, 0, 0, 0, 0, 40, 50, 60},
       {},
       {},
       {10, 20, 30, 255},
       {40, 50, 60, 255}},
      {"grey", PNG_COLOR_TYPE_GRAY, 8, {7, 0, 0, 200}, {}, {}, {7, 7, 7, 255}, {200, 200, 200, 255}},
      {"grey alpha",
       PNG_COLOR_TYPE_GRAY_ALPHA,
       8,
       {7, 100, 0, 0, 0, 0, 200, 0},
       {},
       {},
       {7, 7, 7, 100},
       {200, 200, 200, 0}},
      {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1, {0x80, 0x40}, {}, {}, {255, 255, 255, 255}, {255, 255, 255, 255}},
      {"palette with transparency",
       PNG_COLOR_TYPE_PALETTE,
       8,
       {0, 1, 1, 1},
       {9, 8, 7, 90, 80, 70},
       {255, 0},
       {9, 8, 7, 255},
       {90, 80, 70, 0}},
      {"rgb 16-bit",
       PNG_COLOR_TYPE_RGB,
       16,
       {0xff, 0xff, 0x80, 0x80, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x34, 0, 0, 0xff, 0xff},
       {},
       {},
       {255, 128, 0, 255},
       {18, 0, 255, 255}},
  };
  for (const PngCase& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string sName = std::string(c.label) + ".png";
    const RecordedTexture& texture = Load(sName, MakePng(2, 2, c.colorType, c.bitDepth, c.samples, c.palette, c.trns));
    EXPECT_EQ(texture.width, 2);
    EXPECT_EQ(texture.height, 2);
    EXPECT_EQ(PixelAt(texture, 0, 0), c.topLeft);
    EXPECT_EQ(PixelAt(texture, 1, 1), c.bottomRight);
  }
}

TEST_F(PictureLoadingTest, AnInterlacedPngLoadsRowByRow) {
  Pixels samples;
  // The grey is (y * 5 + x) * 10, so each pixel has its own value: (3, 2) is sample 13, hence 130,
  // and (4, 4) is sample 24, hence 240. PNG interlacing delivers these two in different passes,
  // the sixth and the third.
  for (int i = 0; i < 5 * 5; ++i) samples.push_back(static_cast<uint8_t>(i * 10));
  const RecordedTexture& texture = Load("interlaced.png", MakePng(5, 5, PNG_COLOR_TYPE_GRAY, 8, samples, {}, {}, true));
  EXPECT_EQ(PixelAt(texture, 3, 2), Pixels({130, 130, 130, 255}));
  EXPECT_EQ(PixelAt(texture, 4, 4), Pixels({240, 240, 240, 255}));
}

TEST_F(PictureLoadingTest, JpegColourAndGreyComeOutAsOpaqueRgb) {
  Pixels rgb, grey;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool bLeft = x < 16;
      rgb.insert(rgb.end(), {static_cast<uint8_t>(bLeft ? 230 : 20), 30, static_cast<uint8_t>(bLeft ? 20 : 220)});
      grey.push_back(bLeft ? 40 : 210);
    }
  const RecordedTexture& colour = Load("colour.jpg", MakeJpeg(32, 16, 3, rgb, 95));
  EXPECT_EQ(colour.width, 32);
  EXPECT_EQ(colour.height, 16);
  // Both points are 11 pixels away from the colour edge between columns 15 and 16, where lossy
  // compression may blend the halves. The tolerances below allow for the remaining loss.
  const Pixels left = PixelAt(colour, 4, 8), right = PixelAt(colour, 27, 8);
  EXPECT_NEAR(left[0], 230, 12);
  EXPECT_NEAR(left[2], 20, 12);
  EXPECT_NEAR(right[0], 20, 12);
  EXPECT_NEAR(right[2], 220, 12);
  EXPECT_EQ(left[3], 255);

  const RecordedTexture& grey8 = Load("grey.jpeg", MakeJpeg(32, 16, 1, grey, 95));
  const Pixels g = PixelAt(grey8, 27, 3);
  EXPECT_NEAR(g[0], 210, 6);
  // The level may be off by a little, but the three channels must agree exactly because they come
  // from one grey sample.
  EXPECT_EQ(g[0], g[1]);
  EXPECT_EQ(g[0], g[2]);
  EXPECT_EQ(g[3], 255);
}

TEST_F(PictureLoadingTest, BmpsLoadWithAndWithoutAlpha) {
  Pixels rgba;
  // Pixel i is (i % 4, i / 4), so the one translucent pixel, i = 5, is (1, 1) with red 150 and
  // green 250. Flipped rows would show 30 and 254 there, and swapped channels would put the 7
  // first.
  for (int i = 0; i < 4 * 2; ++i)
    rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 30), static_cast<uint8_t>(255 - i), 7,
                             static_cast<uint8_t>(i == 5 ? 128 : 255)});
  const RecordedTexture& opaque = Load("plain.bmp", MakeBmp(4, 2, 24, rgba));
  EXPECT_EQ(opaque.width, 4);
  EXPECT_EQ(opaque.height, 2);
  EXPECT_EQ(PixelAt(opaque, 0, 0), Pixels({0, 255, 7, 255}));
  EXPECT_EQ(PixelAt(opaque, 1, 1), Pixels({150, 250, 7, 255}));  // alpha dropped at 24 bits

  const RecordedTexture& alpha = Load("alpha.bmp", MakeBmp(4, 2, 32, rgba));
  EXPECT_EQ(PixelAt(alpha, 1, 1), Pixels({150, 250, 7, 128}));
  EXPECT_EQ(PixelAt(alpha, 3, 0), Pixels({90, 252, 7, 255}));
}

TEST_F(PictureLoadingTest, AMissingFileIsFatalWithTheSystemsReason) {
  const std::string sFatal = CaptureFatal([] { TEXTURES->LoadTexture("Textures\\Missing.png"); });
  // Searching backwards from position 0 can only match at the start, so this tests a prefix and
  // leaves the source line number open. The name is expected in lower case with its backslash
  // kept.
  EXPECT_EQ(sFatal.rfind(std::string("Could not load the picture 'textures\\missing.png'. (") +
                             strerror(ENOENT) + ")\n\nTarnBitmapTexture.cpp(",
                         0),
            0u)
      << sFatal;
}

TEST_F(PictureLoadingTest, EveryTruncationOfEachFormatIsFatal) {
  Pixels rgba(4 * 4 * 4, 200), rgb(16 * 16 * 3, 90);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"cut.png", MakePng(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba)},
      {"cut.jpg", MakeJpeg(16, 16, 3, rgb, 90)},
      {"cut.bmp", MakeBmp(4, 4, 24, rgba)},
  };
  for (const auto& file : files) {
    for (size_t length = 0; length < file.bytes.size(); ++length) {
      SCOPED_TRACE(testing::Message() << file.name << " cut to " << length);
      const std::string sFatal = LoadFatal(file.name, file.bytes.substr(0, length));
      EXPECT_EQ(sFatal.rfind("Could not load the picture '", 0), 0u) << sFatal;
    }
    // The uncut bytes must load under the same name, which shows that the failures above came from
    // the cut alone.
    EXPECT_EQ(LoadFatal(file.name, file.bytes), "") << file.name;
    TEXTURES->UnloadTexture(file.name);
  }
  // Holds only if no failed load left a texture behind on the device.
  EXPECT_EQ(screen.Device().GetNumTextures(), 0);
}

// Every single damaged byte either still decodes or ends in the fatal path; under the sanitizer
// build this also shows that no decoder reads or writes out of bounds.
TEST_F(PictureLoadingTest, EveryDamagedByteStillDecodesOrIsFatal) {
  Pixels rgba(4 * 4 * 4, 200), rgb(16 * 16 * 3, 90);
  // The cast wraps at 256, so sample 37 (259) becomes 3 and the JPEG gets varied data, not one
  // flat colour.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"flip.png", MakePng(4, 4, PNG_COLOR_TYPE_RGB_ALPHA, 8, rgba)},
      {"flip palette.png", MakePng(2, 2, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 1, 0}, {1, 2, 3, 4, 5, 6}, {128})},
      {"flip.jpg", MakeJpeg(16, 16, 3, rgb, 90)},
      {"flip.bmp", MakeBmp(4, 4, 32, rgba)},
  };
  for (const auto& file : files) {
    for (size_t i = 0; i < file.bytes.size(); ++i) {
      SCOPED_TRACE(testing::Message() << file.name << " byte " << i);
      std::string damaged = file.bytes;
      // A mask that isn't zero changes the byte whatever its value: the first PNG byte, 0x89,
      // becomes 0x2c.
      damaged[i] = static_cast<char>(damaged[i] ^ 0xa5);
      const std::string sFatal = LoadFatal(file.name, damaged);
      if (sFatal.empty()) {
        // Without this the next round would get the texture already held under this name and never
        // read its own damaged file.
        TEXTURES->UnloadTexture(file.name);
        continue;
      }
      EXPECT_EQ(sFatal.rfind(std::string("Could not load the picture '") + file.name + "'. (", 0),
                0u)
          << sFatal;
    }
  }
  EXPECT_EQ(screen.Device().GetNumTextures(), 0);
}

TEST_F(PictureLoadingTest, DamagedDataAndUnknownFormatsAreFatalWithTheDecodersReason) {
  std::string png = MakeSolidPng(4, 4, 1, 2, 3, 255);
  // Signature, chunk length, chunk type and width take up bytes 0 to 19, so this is the top byte
  // of the height, and 4 turns into 0x40000004.
  png[20] ^= 0x40;  // inside the header chunk: its checksum no longer matches
  // One pixel over the limit. At one bit a pixel the row needs its width rounded up to whole
  // bytes, (side + 1 + 7) / 8; with a limit of 8, nine pixels would take 2 bytes.
  const std::string tooWide =
      MakePng(kMaxDecodedImageSide + 1, 1, PNG_COLOR_TYPE_GRAY, 1, Pixels((kMaxDecodedImageSide + 8) / 8, 0));
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"flipped.png", png},
      {"too wide.png", tooWide},
      {"text.png", "this is not a picture"},
      {"empty.bmp", ""},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string sFatal = LoadFatal(file.name, file.bytes);
    EXPECT_EQ(sFatal.rfind(std::string("Could not load the picture '") + file.name + "'. (", 0), 0u)
        << sFatal;
    EXPECT_EQ(sFatal.find("()\n"), std::string::npos) << "the reason is empty";
  }
}

// The old 12-byte BMP header has unsigned 16-bit sizes: 0xFF28 is 65320 pixels, not -216.
TEST_F(PictureLoadingTest, ACoreHeaderBmpWiderThanTheLimitIsRefusedBeforeDecoding) {
  DecodedImage image;
  std::string sError;
  const std::string small = MakeCoreBmp(2, 1);
  // A small picture with the same kind of header has to decode first, otherwise the refusal below
  // could come from the header itself and not from the width.
  ASSERT_TRUE(DecodeImage(reinterpret_cast<const uint8_t*>(small.data()), small.size(), image, sError)) << sError;
  EXPECT_EQ(image.width, 2);
  const std::string wide = MakeCoreBmp(0xFF28, 1);
  EXPECT_FALSE(DecodeImage(reinterpret_cast<const uint8_t*>(wide.data()), wide.size(), image, sError));
  // The exact reason matters: read as signed, the width would be negative and slip under an upper
  // limit, to fail later for another reason or not at all.
  EXPECT_EQ(sError, "picture too large");
}

TEST_F(PictureLoadingTest, ADeviceThatCannotCreateTheTextureIsFatalWithItsErrorName) {
  folder.Write("ok.png", MakeSolidPng(2, 2, 1, 2, 3, 255));
  // The file itself is valid, so the failure can only come from the device, and its error name has
  // to appear as the reason.
  screen.Device().SetFailTextureCreation(true);
  const std::string sFatal = CaptureFatal([] { TEXTURES->LoadTexture("ok.png"); });
  EXPECT_EQ(sFatal.rfind("Could not load the picture 'ok.png'. (GL_OUT_OF_MEMORY)", 0), 0u)
      << sFatal;
}

}  // namespace
