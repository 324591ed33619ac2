/*
 * Turns PNG, JPEG and BMP bytes in memory into tightly packed 8-bit RGBA pixels, and separately
 * reads just a picture's size from an open file. DecodeImage picks the decoder by the leading
 * bytes: PngDecoder and JpegDecoder wrap libpng and libjpeg and serve a single call, while
 * DecodeBmp relies on SDL. A failed decode returns false with a reason in sError and leaves the
 * image as it was. ReadImageSize parses the headers itself, without the libraries. Both paths hold
 * width and height to kMaxDecodedImageSide.
 */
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
#include <cstdlib>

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
    // Must be set before the libpng calls below: OnError jumps back here, and the second return
    // ends the decode with the message already stored.
    if (setjmp(png_jmpbuf(m_pPng)) != 0) return false;
    png_set_read_fn(m_pPng, this, &OnRead);
    png_set_user_limits(m_pPng, kMaxDecodedImageSide, kMaxDecodedImageSide);
    png_read_info(m_pPng, m_pInfo);
    m_Width = png_get_image_width(m_pPng, m_pInfo);
    m_Height = png_get_image_height(m_pPng, m_pInfo);
    const int colorType = png_get_color_type(m_pPng, m_pInfo);
    // Palette and low-bit grey to 8 bits, transparency chunks to alpha, 16 bits to 8.
    png_set_expand(m_pPng);
    png_set_scale_16(m_pPng);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(m_pPng);
    // Adds an opaque fourth byte only where no alpha will come from the file. A tRNS chunk already
    // becomes alpha through png_set_expand.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(m_pPng, m_pInfo, PNG_INFO_tRNS) == 0)
      png_set_filler(m_pPng, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(m_pPng);
    // Makes the info struct describe rows as they are after the conversions requested above, so
    // the check below sees output sizes: a picture 100 pixels wide must give 400 bytes.
    png_read_update_info(m_pPng, m_pInfo);
    if (png_get_rowbytes(m_pPng, m_pInfo) != static_cast<size_t>(m_Width) * 4)
      png_error(m_pPng, "unexpected pixel layout");
    const size_t rowBytes = static_cast<size_t>(m_Width) * 4;
    m_Pixels.assign(rowBytes * m_Height, 0);
    m_Rows.resize(m_Height);
    for (png_uint_32 row = 0; row < m_Height; ++row) m_Rows[row] = m_Pixels.data() + row * rowBytes;
    png_read_image(m_pPng, m_Rows.data());
    // Reads the chunks after the pixels too, so a file cut off behind its image data still fails,
    // through OnRead.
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
    jpeg_read_header(&m_Info, TRUE);
    if (m_Info.image_width > static_cast<unsigned>(kMaxDecodedImageSide) ||
        m_Info.image_height > static_cast<unsigned>(kMaxDecodedImageSide))
      return Fail("picture too large");
    // Grey stays at one component and is spread to RGB below; the rest is converted by libjpeg. A
    // colour space it cannot convert to RGB, such as CMYK, ends in OnError.
    m_Info.out_color_space = m_Info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&m_Info);
    const int components = m_Info.output_components;
    if (components != 1 && components != 3) return Fail("unexpected pixel layout");
    const size_t width = m_Info.output_width;
    m_Row.assign(width * components, 0);
    m_Pixels.assign(width * m_Info.output_height * 4, 0);
    while (m_Info.output_scanline < m_Info.output_height) {
      // Taken before the read, because jpeg_read_scanlines advances output_scanline.
      const size_t line = m_Info.output_scanline;
      JSAMPROW row = m_Row.data();
      if (jpeg_read_scanlines(&m_Info, &row, 1) != 1) return Fail("unexpected end of data");
      uint8_t* out = m_Pixels.data() + line * width * 4;
      for (size_t x = 0; x < width; ++x, out += 4) {
        const uint8_t* in = m_Row.data() + x * components;
        out[0] = in[0];
        // A grey picture repeats its single sample: 90 becomes 90, 90, 90, 255.
        out[1] = in[components == 3 ? 1 : 0];
        out[2] = in[components == 3 ? 2 : 0];
        out[3] = 255;
      }
    }
    // Reads on to the end marker, so a file that stops short of it still fails, through OnMessage.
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

// Two bytes read unsigned, four signed.
int32_t ReadLittleEndian(const uint8_t* p, int bytes) {
  // Built unsigned from the last byte down, so no shift touches a sign bit. FE FF gives 65534,
  // while FE FF FF FF gives -2 after the cast.
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return static_cast<int32_t>(value);
}

// The size in the BMP's header, checked before SDL allocates a surface of that size: a damaged
// height could otherwise ask for gigabytes. Headers too short to hold a size are left to SDL.
bool BmpSizeTooLarge(const uint8_t* data, size_t size) {
  // The longer header's height occupies bytes 22 to 25, so 26 bytes cover both layouts.
  if (size < 26) return false;
  const bool bCoreHeader = ReadLittleEndian(data + 14, 4) == 12;  // unsigned 16-bit sizes
  const int64_t width = ReadLittleEndian(data + 18, bCoreHeader ? 2 : 4);
  const int64_t height = ReadLittleEndian(data + (bCoreHeader ? 20 : 22), bCoreHeader ? 2 : 4);
  // A negative height marks a top-down picture, so magnitudes are compared. In 64 bits even
  // -2147483648 has a valid absolute value.
  return std::abs(width) > kMaxDecodedImageSide || std::abs(height) > kMaxDecodedImageSide;
}

bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& image, std::string& sError) {
  // SDL takes the length as an int, so a larger size must not reach the cast below.
  if (size > static_cast<size_t>(INT_MAX)) {
    sError = "file too large";
    return false;
  }
  if (BmpSizeTooLarge(data, size)) {
    sError = "picture too large";
    return false;
  }
  // The final 1 has SDL close the memory stream, also when loading fails.
  SDL_Surface* loaded = SDL_LoadBMP_RW(SDL_RWFromConstMem(data, static_cast<int>(size)), 1);
  if (loaded == nullptr) {
    sError = SDL_GetError();
    return false;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on either endianness, matching what the
  // other decoders produce.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) sError = SDL_GetError();
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return false;
  SDL_LockSurface(rgba);
  image.width = rgba->w;
  image.height = rgba->h;
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  image.pixels.resize(rowBytes * rgba->h);
  // Copied row by row because SDL's pitch may include padding, while the output rows follow each
  // other directly.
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

uint32_t LittleEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// A side as the header gives it, accepted when DecodeImage could take it.
bool SideOk(int64_t side) { return side > 0 && side <= kMaxDecodedImageSide; }

// Walks a JPEG's segments from after its start marker to the first frame header.
bool ReadJpegSize(FILE* pFile, int& width, int& height) {
  // The cap bounds the work on a file made of countless tiny segments.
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
    // The length counts its own two bytes, so a smaller one would make the seek below go
    // backwards.
    if (length < 2) return false;
    // C4, C8 and CC lie within the frame range but are not frame headers.
    const bool bFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (bFrame) {
      // After the length come one byte of precision, two of height and two of width, which makes
      // at least 7 bytes with the length itself.
      if (length < 7 || fread(header + 2, 1, 5, pFile) != 5) return false;
      height = static_cast<int>(BigEndian(header + 3, 2));
      width = static_cast<int>(BigEndian(header + 5, 2));
      // Both outputs are already written here, so they mean something only when the result is
      // true.
      return SideOk(width) && SideOk(height);
    }
    // A length of 16 skips 14 bytes, landing on the next marker. Seeking past the end may succeed,
    // but the next getc then returns EOF and the walk fails.
    if (fseek(pFile, static_cast<long>(length) - 2, SEEK_CUR) != 0) return false;
  }
  return false;
}

}  // namespace

// Expects the file at its beginning, and leaves its position wherever parsing stopped.
bool ReadImageSize(FILE* pFile, int& width, int& height) {
  uint8_t header[26];
  // A short read is no error yet, as the branches test got for the bytes they need.
  const size_t got = fread(header, 1, sizeof header, pFile);
  if (got >= 24 && memcmp(header, "\x89PNG\r\n\x1a\n", 8) == 0 && memcmp(header + 12, "IHDR", 4) == 0) {
    // The sides stay unsigned until SideOk has compared them in 64 bits, so 0x80000000 is refused
    // as too large instead of turning negative.
    const uint32_t w = BigEndian(header + 16, 4), h = BigEndian(header + 20, 4);
    if (!SideOk(w) || !SideOk(h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }
  if (got >= 26 && header[0] == 'B' && header[1] == 'M') {
    const int64_t w = static_cast<int32_t>(LittleEndian(header + 18, 4));
    const int64_t h = static_cast<int32_t>(LittleEndian(header + 22, 4));  // negative: top row first
    if (!SideOk(w) || !SideOk(h < 0 ? -h : h)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h < 0 ? -h : h);
    return true;
  }
  if (got >= 2 && header[0] == 0xFF && header[1] == 0xD8) {
    // Goes back to just behind the two-byte start marker, where ReadJpegSize begins.
    if (fseek(pFile, 2, SEEK_SET) != 0) return false;
    return ReadJpegSize(pFile, width, height);
  }
  return false;
}
