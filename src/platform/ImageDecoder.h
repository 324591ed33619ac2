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

// Decodes the picture in data[0..size). False on failure, with sError set to the reason.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& image, std::string& sError);

// The width and height a PNG, JPEG or BMP file's header gives, read from the start of the open
// file (only the header, and for a JPEG the segment headers before its frame): for choosing
// among pictures without decoding them. False for anything else or a header too short.
bool ReadImageSize(FILE* pFile, int& width, int& height);
