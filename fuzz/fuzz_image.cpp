// Fuzz target: picture decoding. The input is a PNG, JPEG or BMP file's bytes; a decoded picture
// must hold exactly width x height x 4 bytes within the size bounds (each side and the pixel
// count). The memory limit catches any header that still makes a library allocate for a size
// it claims.
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzSetUp();
  RunReader([&] {
    DecodedImage image;
    std::string sError;
    if (!DecodeImage(data, size, image, sError)) return;
    const bool bSizeOk = ImageSizeAccepted(image.width, image.height) &&
                         image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4;
    if (!bSizeOk) {
      fprintf(stderr, "decoded %d x %d with %zu bytes\n", image.width, image.height, image.pixels.size());
      abort();
    }
  });
  return 0;
}
