// ImageDecoder: turns the bytes of a PNG (libpng), JPEG (libjpeg) or BMP (SDL) file into RGBA
// pixels, 8 bits per channel, top row first. The format is told from the file's first bytes,
// not its name. Grey, palette and 16-bit PNGs, transparency chunks, grey JPEGs and BMPs with or
// without alpha all come out as RGBA (opaque where the file has no alpha). Damaged or truncated
// data is refused with the decoder's reason; nothing is ever read or written out of bounds.
// Not for: textures (TarnBitmapTexture uploads the pixels) or opening game paths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct DecodedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height x 4 bytes, R G B A
};

// The largest width or height accepted; a header claiming more is refused as damaged.
const int kMaxDecodedImageSide = 16384;
// The most pixels a picture may hold: a background for a 4K screen (33 MB decoded). A header
// claiming more is refused before anything is allocated for its pixels: a banner or background
// is shown at most screen-sized, and a few damaged header bytes must not cost gigabytes.
const int64_t kMaxDecodedImagePixels = int64_t{3840} * 2160;
// The largest picture file read: more than any picture within the pixel bound needs.
const size_t kMaxImageFileBytes = size_t{128} << 20;

// Whether a picture of that size is within both bounds (and not empty).
bool ImageSizeAccepted(int64_t width, int64_t height);

// Decodes the picture in data[0..size). False on failure, with sError set to the reason. Every
// header form (a BMP's core, info, v4 and v5 headers, run-length or not; PNG; baseline and
// progressive JPEG) is checked before a library allocates the pixels: a size beyond the bounds
// is "picture too large", a header that is cut short or does not hold together "damaged header".
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& image, std::string& sError);

// The width and height a PNG, JPEG or BMP file's header gives, read from the start of the open
// file (only the header, and for a JPEG the segment headers before its frame): for choosing
// among pictures without decoding them. False for anything else, a header too short or one
// DecodeImage refuses, and a size beyond the bounds.
bool ReadImageSize(FILE* pFile, int& width, int& height);
