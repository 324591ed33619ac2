#include "platform/ImageDecoder.h"

#include <SDL.h>
// libjpeg's headers need size_t and FILE declared before them.
#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <climits>

namespace {

// Both libraries report errors by long-jumping out of their own code. The jump target is set in
// a member function, and everything that must survive the jump lives in the decoder object
// (never in local variables changed after setjmp), so nothing is left indeterminate. Only C
// frames and callbacks without destructors are skipped by the jump.

class PngDecoder {
 public:
  PngDecoder(const uint8_t* data, size_t size) : m_pData(data), m_Size(size) {}
  ~PngDecoder() {
    if (m_pPng != nullptr) png_destroy_read_struct(&m_pPng, m_pInfo != nullptr ? &m_pInfo : nullptr, nullptr);
  }
  PngDecoder(const PngDecoder&) = delete;
  PngDecoder& operator=(const PngDecoder&) = delete;

  bool Decode(DecodedImage& image, std::string& sError) {
    m_pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &OnError, &OnWarning);
    if (m_pPng != nullptr) m_pInfo = png_create_info_struct(m_pPng);
    // Catches both failures, since m_pInfo also stays null when the read struct could not be made;
    // the destructor frees whichever of the two exists.
    if (m_pInfo == nullptr) {
      sError = "out of memory";
      return false;
    }
    if (!ReadPixels()) {
      sError = m_szError;
      return false;
    }
    image.width = static_cast<int>(m_Width);
    image.height = static_cast<int>(m_Height);
    image.pixels.swap(m_Pixels);
    return true;
  }

 private:
  bool ReadPixels() {
    if (setjmp(png_jmpbuf(m_pPng)) != 0) return false;
    png_set_read_fn(m_pPng, this, &OnRead);
    png_set_user_limits(m_pPng, kMaxDecodedImageSide, kMaxDecodedImageSide);
    png_read_info(m_pPng, m_pInfo);
    m_Width = png_get_image_width(m_pPng, m_pInfo);
    m_Height = png_get_image_height(m_pPng, m_pInfo);
    if (!ImageSizeAccepted(m_Width, m_Height)) png_error(m_pPng, "picture too large");
    const int colorType = png_get_color_type(m_pPng, m_pInfo);
    // Palette and low-bit grey to 8 bits, transparency chunks to alpha, 16 bits to 8.
    png_set_expand(m_pPng);
    png_set_scale_16(m_pPng);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(m_pPng);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(m_pPng, m_pInfo, PNG_INFO_tRNS) == 0)
      png_set_filler(m_pPng, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(m_pPng);
    png_read_update_info(m_pPng, m_pInfo);
    if (png_get_rowbytes(m_pPng, m_pInfo) != static_cast<size_t>(m_Width) * 4)
      png_error(m_pPng, "unexpected pixel layout");
    const size_t rowBytes = static_cast<size_t>(m_Width) * 4;
    m_Pixels.assign(rowBytes * m_Height, 0);
    m_Rows.resize(m_Height);
    for (png_uint_32 row = 0; row < m_Height; ++row) m_Rows[row] = m_Pixels.data() + row * rowBytes;
    png_read_image(m_pPng, m_Rows.data());
    png_read_end(m_pPng, nullptr);
    return true;
  }

  static void OnRead(png_structp png, png_bytep out, size_t length) {
    PngDecoder* self = static_cast<PngDecoder*>(png_get_io_ptr(png));
    // m_Offset never passes m_Size, so the subtraction cannot wrap. With 100 bytes and an offset
    // of 90, a request for 20 exceeds the 10 left and ends the decode.
    if (length > self->m_Size - self->m_Offset) png_error(png, "unexpected end of file");
    memcpy(out, self->m_pData + self->m_Offset, length);
    self->m_Offset += length;
  }

  // libpng requires that its error handler does not return. The text is copied into the decoder
  // first, where Decode finds it after the jump.
  static void OnError(png_structp png, png_const_charp message) {
    PngDecoder* self = static_cast<PngDecoder*>(png_get_error_ptr(png));
    snprintf(self->m_szError, sizeof(self->m_szError), "%s", message);
    png_longjmp(png, 1);
  }

  static void OnWarning(png_structp, png_const_charp) {}

  const uint8_t* m_pData;
  size_t m_Size;
  size_t m_Offset = 0;
  png_structp m_pPng = nullptr;
  png_infop m_pInfo = nullptr;
  png_uint_32 m_Width = 0, m_Height = 0;
  std::vector<uint8_t> m_Pixels;
  std::vector<png_bytep> m_Rows;
  char m_szError[256] = "";
};

// What libjpeg may allocate for one picture: its coefficients (a progressive picture keeps all of
// them, 2 bytes per sample) and rows, for the largest picture accepted, with room to spare.
constexpr long kMaxJpegMemoryBytes = 256L << 20;

class JpegDecoder {
 public:
  JpegDecoder(const uint8_t* data, size_t size) : m_pData(data), m_Size(size) {}
  ~JpegDecoder() {
    if (m_bCreated) jpeg_destroy_decompress(&m_Info);
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  bool Decode(DecodedImage& image, std::string& sError) {
    // The handlers must be in place before jpeg_create_decompress, which can already report
    // errors. jpeg_std_error fills in the defaults, so the two replacements have to follow it.
    m_Info.err = jpeg_std_error(&m_Error.manager);
    m_Error.manager.error_exit = &OnError;
    m_Error.manager.emit_message = &OnMessage;
    if (!ReadPixels()) {
      sError = m_Error.szMessage;
      return false;
    }
    image.width = static_cast<int>(m_Info.output_width);
    image.height = static_cast<int>(m_Info.output_height);
    image.pixels.swap(m_Pixels);
    return true;
  }

 private:
  struct ErrorManager {
    jpeg_error_mgr manager;  // first, so the library's pointer to it is a pointer to this
    jmp_buf jump;
    // JMSG_LENGTH_MAX is the buffer size that libjpeg's format_message expects.
    char szMessage[JMSG_LENGTH_MAX];
  };

  bool ReadPixels() {
    if (setjmp(m_Error.jump) != 0) return false;
    jpeg_create_decompress(&m_Info);
    m_bCreated = true;
    jpeg_mem_src(&m_Info, const_cast<unsigned char*>(m_pData), static_cast<unsigned long>(m_Size));
    // Whatever the header says, the library's own buffers (a progressive picture's whole-image
    // coefficients among them) stay within this; beyond it the decoding fails.
    m_Info.mem->max_memory_to_use = kMaxJpegMemoryBytes;
    jpeg_read_header(&m_Info, TRUE);
    // Before jpeg_start_decompress, which allocates for the whole picture.
    if (!ImageSizeAccepted(m_Info.image_width, m_Info.image_height)) return Fail("picture too large");
    m_Info.out_color_space = m_Info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&m_Info);
    const int components = m_Info.output_components;
    if (components != 1 && components != 3) return Fail("unexpected pixel layout");
    const size_t width = m_Info.output_width;
    m_Row.assign(width * components, 0);
    m_Pixels.assign(width * m_Info.output_height * 4, 0);
    while (m_Info.output_scanline < m_Info.output_height) {
      const size_t line = m_Info.output_scanline;
      JSAMPROW row = m_Row.data();
      if (jpeg_read_scanlines(&m_Info, &row, 1) != 1) return Fail("unexpected end of data");
      uint8_t* out = m_Pixels.data() + line * width * 4;
      for (size_t x = 0; x < width; ++x, out += 4) {
        const uint8_t* in = m_Row.data() + x * components;
        out[0] = in[0];
        out[1] = in[components == 3 ? 1 : 0];
        out[2] = in[components == 3 ? 2 : 0];
        out[3] = 255;
      }
    }
    jpeg_finish_decompress(&m_Info);
    return true;
  }

  // For failures found in this class's own code, where a plain return is enough; the reason goes
  // where Decode looks for libjpeg's messages.
  bool Fail(const char* reason) {
    snprintf(m_Error.szMessage, sizeof(m_Error.szMessage), "%s", reason);
    return false;
  }

  static void OnError(j_common_ptr info) {
    ErrorManager* error = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, error->szMessage);
    longjmp(error->jump, 1);
  }

  // Warnings and traces are ignored, except running out of data: the library would carry on
  // with a made-up end of image, but a truncated file is a damaged file.
  static void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) OnError(info);
  }

  const uint8_t* m_pData;
  size_t m_Size;
  jpeg_decompress_struct m_Info = {};
  ErrorManager m_Error = {};
  bool m_bCreated = false;
  std::vector<uint8_t> m_Row;
  std::vector<uint8_t> m_Pixels;
};

uint32_t LittleEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// The longest BMP picture header (v5); the file header before it is 14 bytes.
constexpr size_t kBmpFileHeaderBytes = 14, kBmpLongestHeaderBytes = 124;

// A BMP's size from its headers, checked the way SDL's loader would read them, before it
// allocates a surface of that size: the 12-byte core header (unsigned 16-bit sizes) or the
// 40-byte info header and its longer forms (v2 to v5), whole; a depth and compression that
// belong together (run-length 8 at 8 bits, run-length 4 at 4, bit fields at 16 or 32); a size
// within the bounds. A run-length picture can claim any size in a few bytes, so the pixel
// bound is what keeps it small.
bool ReadBmpHeader(const uint8_t* data, size_t size, int& width, int& height, std::string& sError) {
  sError = "damaged header";
  if (size < kBmpFileHeaderBytes + 4 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t headerBytes = LittleEndian(data + kBmpFileHeaderBytes, 4);
  const bool bCore = headerBytes == 12;
  if (!bCore && (headerBytes < 40 || headerBytes > kBmpLongestHeaderBytes)) return false;
  if (size < kBmpFileHeaderBytes + headerBytes) return false;  // SDL would fill the rest from a short read
  const uint8_t* header = data + kBmpFileHeaderBytes;
  int64_t w, h;
  uint32_t bits, compression = 0;
  if (bCore) {
    w = LittleEndian(header + 4, 2);
    h = LittleEndian(header + 6, 2);
    bits = LittleEndian(header + 10, 2);
  } else {
    w = static_cast<int32_t>(LittleEndian(header + 4, 4));
    h = static_cast<int32_t>(LittleEndian(header + 8, 4));  // negative: top row first
    bits = LittleEndian(header + 14, 2);
    compression = LittleEndian(header + 16, 4);
  }
  if (h < 0) h = -h;
  const bool bBitsOk = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
  const bool bCompressionOk = compression == 0 || (compression == 1 && bits == 8) ||
                              (compression == 2 && bits == 4) || (compression == 3 && (bits == 16 || bits == 32));
  if (!bBitsOk || !bCompressionOk || w <= 0 || h <= 0) return false;
  if (!ImageSizeAccepted(w, h)) {
    sError = "picture too large";
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  sError.clear();
  return true;
}

bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& image, std::string& sError) {
  if (size > static_cast<size_t>(INT_MAX)) {
    sError = "file too large";
    return false;
  }
  int width = 0, height = 0;
  if (!ReadBmpHeader(data, size, width, height, sError)) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (loaded == nullptr) {
    sError = SDL_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) sError = SDL_GetError();
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return false;
  SDL_LockSurface(rgba);
  image.width = rgba->w;
  image.height = rgba->h;
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  image.pixels.resize(rowBytes * rgba->h);
  for (int row = 0; row < rgba->h; ++row)
    memcpy(image.pixels.data() + row * rowBytes, static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch,
           rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

// Goes by content, not by a file name. The size tests come first so that short input is never read
// past its end. The decoder object is a temporary that frees its library state once Decode has
// returned.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& image, std::string& sError) {
  if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) return PngDecoder(data, size).Decode(image, sError);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
    return JpegDecoder(data, size).Decode(image, sError);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, image, sError);
  sError = "not a PNG, JPEG or BMP picture";
  return false;
}

namespace {

uint32_t BigEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

// Walks a JPEG's segments from after its start marker to the first frame header.
bool ReadJpegSize(FILE* pFile, int& width, int& height) {
  for (int segments = 0; segments < 1000; ++segments) {
    int c = getc(pFile);
    if (c != 0xFF) return false;
    while (c == 0xFF) c = getc(pFile);  // fill bytes
    if (c == EOF) return false;
    const int marker = c;
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
    uint8_t header[7];
    if (fread(header, 1, 2, pFile) != 2) return false;
    const uint32_t length = BigEndian(header, 2);
    if (length < 2) return false;
    const bool bFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (bFrame) {
      if (length < 7 || fread(header + 2, 1, 5, pFile) != 5) return false;
      height = static_cast<int>(BigEndian(header + 3, 2));
      width = static_cast<int>(BigEndian(header + 5, 2));
      return ImageSizeAccepted(width, height);
    }
    if (fseek(pFile, static_cast<long>(length) - 2, SEEK_CUR) != 0) return false;
  }
  return false;
}

}  // namespace

bool ImageSizeAccepted(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxDecodedImageSide && height <= kMaxDecodedImageSide &&
         width * height <= kMaxDecodedImagePixels;
}

bool ReadImageSize(FILE* pFile, int& width, int& height) {
  uint8_t header[kBmpFileHeaderBytes + kBmpLongestHeaderBytes];
  const size_t got = fread(header, 1, sizeof header, pFile);
  if (got >= 24 && memcmp(header, "\x89PNG\r\n\x1a\n", 8) == 0 && memcmp(header + 12, "IHDR", 4) == 0) {
    const uint32_t w = BigEndian(header + 16, 4), h = BigEndian(header + 20, 4);
    if (!ImageSizeAccepted(w, h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (got >= 2 && header[0] == 'B' && header[1] == 'M') {
    std::string sError;
    return ReadBmpHeader(header, got, width, height, sError);
  }
  if (got >= 2 && header[0] == 0xFF && header[1] == 0xD8) {
    if (fseek(pFile, 2, SEEK_SET) != 0) return false;
    return ReadJpegSize(pFile, width, height);
  }
  return false;
}
