/*
 * Encodes a movie of still segments whose grey level tells which segment a decoded frame came
 * from. One function paints the picture, another turns a grey level back into its segment number.
 */
#include "support/TestMovies.h"

#include <string>
#include <vector>

namespace {

std::vector<uint8_t> SegmentPicture(int iSegment) {
  std::vector<uint8_t> bgra(static_cast<size_t>(kTestMovieWidth) * kTestMovieHeight * 4);
  // Segments 0, 1, 2 get greys 20, 50, 80; beyond segment 7 the value would no longer fit a byte.
  const uint8_t grey = static_cast<uint8_t>(20 + 30 * iSegment);
  for (int y = 0; y < kTestMovieHeight; ++y) {
    for (int x = 0; x < kTestMovieWidth; ++x) {
      uint8_t* pixel = &bgra[(static_cast<size_t>(y) * kTestMovieWidth + x) * 4];
      const bool bRed = y < kTestMovieHeight / 2;
      if (x < kTestMovieWidth / 2) {
        // Bytes are in B, G, R, A order, so the left half is red above blue.
        pixel[0] = bRed ? 40 : 210;
        pixel[1] = 40;
        pixel[2] = bRed ? 210 : 40;
      } else {
        pixel[0] = pixel[1] = pixel[2] = grey;
      }
      pixel[3] = 255;
    }
  }
  return bgra;
}

}  // namespace

bool WriteTestMovie(const std::filesystem::path& path, MovieCodec codec) {
  MovieEncoder encoder;
  std::string sError;
  if (!encoder.Open(path, kTestMovieWidth, kTestMovieHeight, kTestMovieFramesPerSecond, codec, 2, sError)) return false;
  for (int segment = 0; segment < kTestMovieSegments; ++segment) {
    const std::vector<uint8_t> picture = SegmentPicture(segment);
    for (int frame = 0; frame < kTestMovieFramesPerSegment; ++frame)
      if (!encoder.WriteFrame(picture.data(), kTestMovieWidth * 4)) return false;
  }
  return encoder.Finish();
}

// Rounds to the nearest level, allowing for coding loss: greys 35 to 64 all give segment 1.
int TestMovieSegment(int grey) { return (grey - 20 + 15) / 30; }
