// Picture sizes read from the file headers alone, as the song-folder search needs them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ImageDecoder.h"
#include "support/PictureFiles.h"
#include "support/TestSupport.h"

namespace {

// A JPEG with an application segment of some length before its frame header, as cameras write.
std::string JpegWithLeadingSegment(int iWidth, int iHeight) {
  const std::string sJpeg = MakeJpeg(iWidth, iHeight, 3, std::vector<uint8_t>(iWidth * iHeight * 3, 90), 80);
  std::string sSegment = "\xFF\xE1";
  // The length field is big-endian and counts its own two bytes: 3000 is written as 0x0B 0xB8, and
  // 2998 filler bytes follow.
  const int iLength = 3000;
  sSegment += static_cast<char>(iLength >> 8);
  sSegment += static_cast<char>(iLength & 0xFF);
  sSegment += std::string(iLength - 2, 'e');
  // The first two bytes are the start-of-image marker, which must stay in front, so the segment
  // goes in right after it.
  return sJpeg.substr(0, 2) + sSegment + sJpeg.substr(2);
}

TEST(ReadImageSize, TakesTheSizeFromEachKindOfHeader) {
  // PngOfTooManyPixels overwrites bytes 16 to 23, the PNG header's width and height, with 0x1000
  // each, claiming 4096 x 4096 over the data of a single pixel.
  const struct {
    const char* name;
    std::string bytes;
    // When false, the reading must fail and the width and height beside it are not compared.
    bool bRead;
    int width, height;
  } cases[] = {
      {"Png", MakeSolidPng(300, 80, 1, 2, 3, 255), true, 300, 80},
      {"Jpeg", MakeJpeg(40, 16, 1, std::vector<uint8_t>(40 * 16, 7), 90), true, 40, 16},
      {"JpegAfterASegment", JpegWithLeadingSegment(24, 8), true, 24, 8},
      {"Bmp", MakeBmp(12, 5, 24, std::vector<uint8_t>(12 * 5 * 4, 200)), true, 12, 5},
      {"CoreBmp", MakeCoreBmp(300, 20), true, 300, 20},
      {"CutCoreBmp", MakeCoreBmp(300, 20).substr(0, 24), false, 0, 0},
      {"PngOfTooManyPixels", MakeSolidPng(1, 1, 0, 0, 0, 255).replace(16, 8, std::string("\0\0\x10\0\0\0\x10\0", 8)),
       false, 0, 0},
      {"Text", "not a picture at all, but long enough", false, 0, 0},
      {"TruncatedPng", MakeSolidPng(300, 80, 1, 2, 3, 255).substr(0, 20), false, 0, 0},
      {"TruncatedJpeg", MakeJpeg(8, 8, 1, std::vector<uint8_t>(64, 7), 90).substr(0, 10), false, 0, 0},
  };
  // Case names double as file names here, so they need to stay distinct and valid as such.
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FILE* pFile = fopen(folder.Write(c.name, c.bytes).c_str(), "rb");
    ASSERT_NE(pFile, nullptr);
    int iWidth = 0, iHeight = 0;
    EXPECT_EQ(ReadImageSize(pFile, iWidth, iHeight), c.bRead);
    // Closed before the refused cases skip ahead, so they release their file too.
    fclose(pFile);
    if (!c.bRead) continue;
    EXPECT_EQ(iWidth, c.width);
    EXPECT_EQ(iHeight, c.height);
  }
}

}  // namespace
