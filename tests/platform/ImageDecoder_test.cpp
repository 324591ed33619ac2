// Picture headers that claim a huge picture in a few bytes: refused by the header checks before
// any library allocates the pixels.
#include "platform/ImageDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

std::vector<uint8_t> ReadSeed(const std::string& sName) {
  std::ifstream file(std::string(KOBALTRIX_FUZZ_SEEDS_DIR) + "/image/" + sName, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The picture fuzz target's seeds of this kind, with the refusal each must meet.
const struct {
  const char* name;
  const char* reason;
} kHostileSeeds[] = {
    // A core header cut before (or inside) its bit depth, 65535 x 65535: SDL read the missing
    // bytes as a depth and asked for 4 GB, then 17 GB.
    {"bmp-core-cut-24.bmp", "damaged header"},
    {"bmp-core-cut-25.bmp", "damaged header"},
    // Run-length 8 at 32 bits, 16384 x 16384, in 56 bytes: a 1 GB surface.
    {"bmp-rle-32bit-huge.bmp", "damaged header"},
    // Run-length 8 at 8 bits, as it should be, still 16384 x 16384.
    {"bmp-rle8-huge.bmp", "picture too large"},
    {"bmp-v5-huge.bmp", "picture too large"},
    {"png-huge.png", "picture too large"},
    // Progressive: the library keeps every coefficient of the picture, 1.6 GB at this size.
    {"jpeg-progressive-huge.jpg", "picture too large"},
};

TEST(DecodeImage, HeadersClaimingHugePicturesAreRefusedWithTheHeaderChecksReason) {
  for (const auto& seed : kHostileSeeds) {
    SCOPED_TRACE(seed.name);
    const std::vector<uint8_t> bytes = ReadSeed(seed.name);
    ASSERT_FALSE(bytes.empty());
    EXPECT_LT(bytes.size(), 1024u);
    DecodedImage image;
    std::string sError;
    EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), image, sError));
    EXPECT_EQ(sError, seed.reason);
    EXPECT_TRUE(image.pixels.empty());
  }
}

// In a process that may map only 64 MB more, every seed is refused (none ends in "out of
// memory", none aborts).
TEST(DecodeImageDeathTest, HeadersClaimingHugePicturesCostNoLargeAllocation) {
  if (kSanitizerShadowMemory) GTEST_SKIP() << "the sanitizer's shadow memory cannot live under a limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& seed : kHostileSeeds) seeds.push_back(ReadSeed(seed.name));
  EXPECT_EXIT(
      {
        LimitAddressSpace(64);
        int iRefusedByHeader = 0;
        for (const std::vector<uint8_t>& bytes : seeds) {
          DecodedImage image;
          std::string sError;
          if (!DecodeImage(bytes.data(), bytes.size(), image, sError) &&
              (sError == "damaged header" || sError == "picture too large"))
            ++iRefusedByHeader;
        }
        exit(iRefusedByHeader == static_cast<int>(seeds.size()) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ImageSizeAccepted, BoundsEachSideAndThePixelCount) {
  const struct {
    int64_t width, height;
    bool bAccepted;
  } cases[] = {
      {1, 1, true},
      {0, 5, false},
      {5, -1, false},
      {kMaxDecodedImageSide, 1, true},
      {kMaxDecodedImageSide + 1, 1, false},
      {1, kMaxDecodedImageSide + 1, false},
      {3840, 2160, true},
      {2160, 3840, true},
      {3841, 2160, false},
      {kMaxDecodedImagePixels / 2000, 2000, true},
      {kMaxDecodedImagePixels / 2000 + 1, 2000, false},
      {int64_t{1} << 31, int64_t{1} << 31, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    EXPECT_EQ(ImageSizeAccepted(c.width, c.height), c.bAccepted);
  }
}

}  // namespace
