/*
 * Builds PNG, JPEG and BMP files in memory and returns their bytes in a string. For PNG, libpng
 * hands its output to a callback that appends to the result; for JPEG, libjpeg fills a buffer of
 * its own that is copied at the end; the BMP functions write every header field and row themselves
 * through one little-endian helper. Calls share no state. The sample vectors must cover the whole
 * picture, because rows are taken from them by offset.
 */
#include "support/PictureFiles.h"

#include <jpeglib.h>
#include <png.h>
#include <cstdio>
#include <cstdlib>

namespace {

// libpng calls this for each piece of output; the io pointer is the string given to
// png_set_write_fn, so that string must outlive the writing.
void AppendToString(png_structp png, png_bytep data, size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void FlushNothing(png_structp) {}

// Writes the lowest byte first: 54 in 4 bytes becomes 36 00 00 00 in hex. At most 4 bytes, as
// value has 32 bits.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string MakePng(int width, int height, int colorType, int bitDepth, const std::vector<uint8_t>& samples,
                    const std::vector<uint8_t>& palette, const std::vector<uint8_t>& trns, bool bInterlaced) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, &AppendToString, &FlushNothing);
  png_set_IHDR(png, info, width, height, bitDepth, colorType, bInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colors;
  // Only whole triples count: 7 palette bytes give 2 colours and the last byte is left out.
  for (size_t i = 0; i + 2 < palette.size(); i += 3) colors.push_back({palette[i], palette[i + 1], palette[i + 2]});
  if (!colors.empty()) png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  png_write_info(png, info);
  // Asks libpng for the packed row size, since depths below 8 share bytes: 10 pixels of 1 bit take
  // 2 bytes.
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<png_bytep> rows(height);
  for (int row = 0; row < height; ++row) rows[row] = const_cast<png_bytep>(samples.data() + row * rowBytes);
  // Takes all rows at once because an interlaced picture goes over them in several passes, which
  // libpng runs itself here.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string MakeSolidPng(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> samples;
  for (int i = 0; i < width * height; ++i) samples.insert(samples.end(), {r, g, b, a});
  return MakePng(width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, samples);
}

std::string MakeJpeg(int width, int height, int components, const std::vector<uint8_t>& samples, int quality) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer and size 0, libjpeg allocates the memory and enlarges it as needed. The
  // final pointer and size are set by jpeg_finish_compress, so they are read only after it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on in_color_space, so it has to be set first; the quality comes after, or
  // the defaults would replace it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * width * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  // Destroying the compressor does not release the output buffer; it came from malloc and is the
  // caller's to free.
  free(buffer);
  return out;
}

std::string MakeBmp(int width, int height, int bitsPerPixel, const std::vector<uint8_t>& rgba) {
  const int bytesPerPixel = bitsPerPixel / 8;
  // BMP rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 9 bytes, stored as 12.
  const int rowBytes = (width * bytesPerPixel + 3) / 4 * 4;
  const uint32_t pixelBytes = static_cast<uint32_t>(rowBytes * height);
  std::string out = "BM";
  PutLittleEndian(out, 54 + pixelBytes, 4);  // file size
  PutLittleEndian(out, 0, 4);                // reserved
  PutLittleEndian(out, 54, 4);               // pixel data offset
  PutLittleEndian(out, 40, 4);               // info header size
  PutLittleEndian(out, static_cast<uint32_t>(width), 4);
  PutLittleEndian(out, static_cast<uint32_t>(height), 4);  // positive: bottom row first
  PutLittleEndian(out, 1, 2);                              // planes
  PutLittleEndian(out, static_cast<uint32_t>(bitsPerPixel), 2);
  PutLittleEndian(out, 0, 4);  // no compression
  PutLittleEndian(out, pixelBytes, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 2835, 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, 0, 4);
  for (int row = height - 1; row >= 0; --row) {
    std::string line;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = rgba.data() + (row * width + x) * 4;
      // BMP stores blue, green, red, so the RGBA input is read backwards.
      line.push_back(static_cast<char>(p[2]));
      line.push_back(static_cast<char>(p[1]));
      line.push_back(static_cast<char>(p[0]));
      if (bytesPerPixel == 4) line.push_back(static_cast<char>(p[3]));
    }
    line.resize(rowBytes, '\0');
    out += line;
  }
  return out;
}

std::string MakeCoreBmp(uint16_t width, uint16_t height) {
  const uint32_t rowBytes = (width * 3u + 3) / 4 * 4;
  std::string out = "BM";
  // The pixels start at 26, after the 14-byte file header and the 12-byte core header.
  for (uint32_t field : {26 + rowBytes * height, 0u, 26u, 12u}) PutLittleEndian(out, field, 4);  // size, -, offset, header
  for (uint32_t field : {uint32_t{width}, uint32_t{height}, 1u, 24u}) PutLittleEndian(out, field, 2);  // 1 plane, 24 bits
  out += std::string(static_cast<size_t>(rowBytes) * height, '\x7f');
  return out;
}
