// PictureFiles: small picture files made in memory for tests (PNG through libpng, JPEG through
// libjpeg, BMP written byte by byte), returned as the file's bytes for TempFolder::Write.
// Not for: the game's own art (the asset generator draws that).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG of libpng's colour type (PNG_COLOR_TYPE_...) and bit depth. samples holds the rows one
// after another, packed as PNG stores them (16-bit samples high byte first). palette is RGB
// triples, trns the transparency chunk's bytes, both left out when empty.
std::string MakePng(int width, int height, int colorType, int bitDepth, const std::vector<uint8_t>& samples,
                    const std::vector<uint8_t>& palette = {}, const std::vector<uint8_t>& trns = {},
                    bool bInterlaced = false);
// An 8-bit RGBA PNG filled with one colour (R G B A).
std::string MakeSolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
// A baseline JPEG of 1 (grey) or 3 (RGB) components per pixel, at the given quality.
std::string MakeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality);
// An uncompressed BMP of 24 or 32 bits per pixel from RGBA pixels, top row first (the alpha
// is written only at 32 bits).
std::string MakeBmp(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& rgba);
// A BMP with the old 12-byte core header (unsigned 16-bit sizes), 24 bits per pixel, every byte
// of its rows 0x7f.
std::string MakeCoreBmp(uint16_t width, uint16_t height);
