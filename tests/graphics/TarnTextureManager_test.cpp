/*
 * Exercises the texture cache behind the global TEXTURES with small pictures written to a
 * temporary folder, which is the current directory while a test runs. Loads go through the cache
 * to a recording device, so a test can compare the cache's reference counts with the textures that
 * exist on the device. Further tests cover how a frame grid is read from a file name and fitted to
 * the picture, and how damaged files are refused without a fatal error.
 */
#include "graphics/TarnTextureManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "graphics/TarnMovieTexture.h"
#include "graphics/TarnScreen.h"
#include "graphics/TarnTexture.h"
#include "support/PictureFiles.h"
#include "support/RecordingScreen.h"
#include "support/TestSupport.h"

namespace {

class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest() : cd(folder.Path()) {}

  // The order of these members matters: cd needs the folder's path and device refers into screen.
  // Destruction runs in reverse, so the folder outlives both the screen and the directory change.
  TempFolder folder;
  ScopedCurrentDirectory cd;
  ScopedRecordingScreen screen;
  RecordingDevice& device = screen.Device();
};

TEST_F(TextureCacheTest, LetterCaseNeverLoadsAPictureTwice) {
  folder.Write("Textures/Pic.png", MakeSolidPng(4, 2, 255, 0, 0, 255));
  TarnTexture* pFirst = TEXTURES->LoadTexture("Textures\\Pic.png");
  // Differs from the first name only in letter case. Both come down to the lower-case name checked
  // below, so this load adds a reference instead of creating a second texture.
  TarnTexture* pSecond = TEXTURES->LoadTexture("TEXTURES\\pic.PNG");
  EXPECT_EQ(pFirst, pSecond);
  EXPECT_EQ(pFirst->GetRefCount(), 2);
  EXPECT_EQ(pFirst->GetFileName(), "textures\\pic.png");
  EXPECT_EQ(device.GetNumTexturesCreated(), 1);
}

TEST_F(TextureCacheTest, TheLastUnloadDestroysTheTextureAndOnlyANewLoadReadsTheFileAgain) {
  folder.Write("pic.png", MakeSolidPng(4, 2, 255, 0, 0, 255));
  TarnTexture* pTexture = TEXTURES->LoadTexture("pic.png");
  // Kept by value because the second unload destroys the texture object; after that only the
  // handle may be used to ask the device about it.
  const TextureHandle handle = pTexture->GetD3DTexture();
  // Replaces the file while its texture is loaded: a width of 4 then means the cached picture, 8 a
  // fresh read.
  folder.Write("pic.png", MakeSolidPng(8, 8, 0, 255, 0, 255));
  EXPECT_EQ(TEXTURES->LoadTexture("pic.png")->GetImageWidth(), 4u);  // still the loaded one

  TEXTURES->UnloadTexture("pic.png");
  EXPECT_EQ(pTexture->GetRefCount(), 1);
  EXPECT_NE(device.FindTexture(handle), nullptr);
  EXPECT_EQ(TEXTURES->GetNumTextures(), 1);
  // Drops the count from 1 to 0, again under another letter case, which frees the device texture
  // and the cache entry together.
  TEXTURES->UnloadTexture("PIC.png");
  EXPECT_EQ(device.FindTexture(handle), nullptr);
  EXPECT_EQ(TEXTURES->GetNumTextures(), 0);

  TarnTexture* pReloaded = TEXTURES->LoadTexture("pic.png");
  EXPECT_EQ(pReloaded->GetImageWidth(), 8u);
  EXPECT_EQ(pReloaded->GetRefCount(), 1);
}

TEST_F(TextureCacheTest, UnloadingABlankIsIgnoredAndAnUnknownNameIsFatal) {
  EXPECT_EQ(CaptureFatal([] { TEXTURES->UnloadTexture(""); }), "");
  const std::string sFatal = CaptureFatal([] { TEXTURES->UnloadTexture("Textures\\Nothing.png"); });
  // The message quotes the lower-case name, not the one passed in. Only the start is compared, so
  // the source position after the bracket may change freely.
  EXPECT_EQ(sFatal.rfind("Tried to Unload a texture that wasn't loaded. 'textures\\nothing.png'\n\n"
                         "TarnTextureManager.cpp(",
                         0),
            0u)
      << sFatal;
}

TEST_F(TextureCacheTest, TheCacheDestroysEveryTextureWhateverItsCount) {
  folder.Write("a.png", MakeSolidPng(2, 2, 0, 0, 0, 255));
  folder.Write("b.png", MakeSolidPng(2, 2, 0, 0, 0, 255));
  TEXTURES->LoadTexture("a.png");
  TEXTURES->LoadTexture("a.png");
  TEXTURES->LoadTexture("b.png");
  ASSERT_EQ(device.GetNumTextures(), 2);
  // One texture has a count of 2 and the other 1, yet both must go. The global gets a new cache at
  // once, as it would otherwise point to a deleted object.
  delete TEXTURES;
  TEXTURES = new TarnTextureManager(&screen.Screen());
  EXPECT_EQ(device.GetNumTextures(), 0);
}

TEST_F(TextureCacheTest, FramesDivideThePictureByIntegersAndTheTextureByExactFractions) {
  folder.Write("Textures/Arrows 3X2.png", MakeSolidPng(100, 60, 9, 9, 9, 255));
  const TarnTexture* pTexture = TEXTURES->LoadTexture("Textures\\Arrows 3X2.png");
  EXPECT_EQ(pTexture->GetFramesWide(), 3u);
  EXPECT_EQ(pTexture->GetFramesHigh(), 2u);
  // 100 / 3 rounds down to 33, so three frames span 99 of the 100 pixels, while the texture
  // rectangles below keep exact thirds. Frame 4, for example, is column 1, row 1: left 1/3, right
  // 2/3, top 1/2, bottom 1.
  EXPECT_EQ(pTexture->GetFrameWidth(), 33u);
  EXPECT_EQ(pTexture->GetFrameHeight(), 30u);
  ASSERT_EQ(pTexture->GetNumFrames(), 6);
  for (int frame = 0; frame < 6; ++frame) {
    SCOPED_TRACE(frame);
    const FrameRect& rect = pTexture->GetFrameRect(frame);
    const int column = frame % 3, row = frame / 3;
    EXPECT_FLOAT_EQ(rect.left, column / 3.0f);
    EXPECT_FLOAT_EQ(rect.right, (column + 1) / 3.0f);
    EXPECT_FLOAT_EQ(rect.top, row / 2.0f);
    EXPECT_FLOAT_EQ(rect.bottom, (row + 1) / 2.0f);
  }
}

TEST_F(TextureCacheTest, AGridFinerThanThePictureIsCutAtOnePixelAFrame) {
  const struct {
    const char* name;
    unsigned wide, high;
  } cases[] = {
      {"strip 1000x3.png", 4, 2}, {"strip 4294967297x1.png", 4, 1},  // more than an unsigned holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(c.name, MakeSolidPng(4, 2, 9, 9, 9, 255));
    const TarnTexture* pTexture = TEXTURES->LoadTexture(c.name);
    EXPECT_EQ(pTexture->GetFramesWide(), c.wide);
    EXPECT_EQ(pTexture->GetFramesHigh(), c.high);
    EXPECT_EQ(pTexture->GetFrameWidth(), 4u / c.wide);
    EXPECT_EQ(pTexture->GetNumFrames(), static_cast<int>(c.wide * c.high));
  }
}

TEST_F(TextureCacheTest, TheFrameGridIsTheLastWordBeforeTheExtension) {
  folder.Write("one.png", MakeSolidPng(1, 1, 0, 0, 0, 255));
  const TarnTexture* pTexture = TEXTURES->LoadTexture("one.png");
  const struct {
    const char* name;
    unsigned wide, high;
  } cases[] = {
      {"textures\\logo dots.png", 1, 1},
      {"textures\\arrows 4x2.png", 4, 2},
      {"fonts\\normal 16x16.png", 16, 16},
      {"a 0x5.png", 1, 5},
      {"a 3x.png", 3, 1},
      {"a x2.png", 1, 2},
      {"a 12x3b.png", 12, 3},
      {"a b4x2.png", 1, 2},
      {"a 99999999999x2.png", UINT_MAX, 2},
      {"a 4x2", 1, 1},
      {"a4x2.png", 1, 1},
      {"a 4-2.png", 1, 1},
      {"a 2x2 big.png", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither 99 is an expected result, so a name without a grid must still set both values to 1.
    unsigned wide = 99, high = 99;
    // Only the name is parsed here; the size of the 1 x 1 picture sets no limit, hence 16x16 and
    // even UINT_MAX. A zero or missing number becomes 1, and digits count only at the start of
    // their part: "12x3b" gives 3, but "b4x2" gives 1 for the width.
    pTexture->GetFrameDimensionsFromFileName(c.name, wide, high);
    EXPECT_EQ(wide, c.wide);
    EXPECT_EQ(high, c.high);
  }
}

}  // namespace

namespace {

bool g_bPrompted = false;

// One of the picture fuzz target's seeds.
std::string SeedBytes(const char* sName) {
  // A seed that cannot be opened yields an empty string, and the huge picture's case then fails on
  // its reason, since empty bytes are refused as no known picture format.
  std::ifstream file(std::string(KOBALTRIX_FUZZ_SEEDS_DIR) + "/image/" + sName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
// The assignment's value is the answer, so this notes the call and says yes.
bool NotePrompt(const std::string&, const std::string&) { return g_bPrompted = true; }

// A player's picture or movie that cannot be loaded gives nullptr and the reason: nothing fatal,
// nothing kept, no texture left on the device, no web page offered; the name loads once mended.
TEST_F(TextureCacheTest, TryLoadTextureRefusesDamagedPicturesAndMoviesWithTheReason) {
  std::string png = MakeSolidPng(4, 4, 1, 2, 3, 255);
  // Swapping four bytes for four leaves the chunk's length and everything after it in place.
  png.replace(png.find("IDAT"), 4, "ID!T");  // a chunk type of no letters
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"chunk.png", png, "invalid chunk type"},
      {"empty.png", "", "not a PNG, JPEG or BMP picture"},
      {"huge.png", SeedBytes("png-huge.png"), "picture too large"},
      {"noise.avi", std::string(4000, '\x5a'), "Could not open the movie file! ("},
      {"empty.mpg", "", "Could not open the movie file! ("},
  };
  TarnMovieTexture::SetPrompt(&NotePrompt);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(c.name, c.bytes);
    std::string sError;
    TarnTexture* pTexture = nullptr;
    // An empty capture means that nothing fatal was raised; the reason must arrive through sError
    // instead.
    EXPECT_EQ(CaptureFatal([&] { pTexture = TEXTURES->TryLoadTexture(c.name, sError); }), "");
    EXPECT_EQ(pTexture, nullptr);
    EXPECT_NE(sError.find(c.reason), std::string::npos) << sError;
    EXPECT_EQ(TEXTURES->GetNumTextures(), 0);
    EXPECT_EQ(device.GetNumTextures(), 0);
  }
  // The prompt is set on the class, not on a texture, so it would otherwise stay in force for
  // later tests.
  TarnMovieTexture::SetPrompt(nullptr);
  EXPECT_FALSE(g_bPrompted) << "the decoders' page is offered only for the game's own movies";
  // Reuses a name that was refused above, which shows that the cache does not remember a failed
  // load.
  folder.Write("chunk.png", MakeSolidPng(4, 4, 1, 2, 3, 255));
  std::string sError;
  ASSERT_NE(TEXTURES->TryLoadTexture("chunk.png", sError), nullptr) << sError;
  EXPECT_EQ(sError, "");
  EXPECT_EQ(TEXTURES->GetNumTextures(), 1);
}

}  // namespace
