/*
 * Turns a picture file, or pixels already decoded, into one device texture. The file path runs in
 * three steps, read, decode and upload, and the first that fails ends the chain with its reason;
 * decoded pixels enter at the upload. Frame rectangles are cut only after an upload succeeds.
 */
#include "graphics/TarnBitmapTexture.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "platform/ImageDecoder.h"

namespace {

// Reads the whole file; false with the system's reason when it cannot be opened or read.
bool ReadWholeFile(const std::string& sPath, std::vector<uint8_t>& data, std::string& sError) {
  FILE* file = OpenGameFile(sPath, "rb");
  if (file == nullptr) {
    sError = strerror(errno);
    return false;
  }
  uint8_t buffer[65536];
  size_t got;
  bool bTooLarge = false;
  // The size is checked after each chunk, so data never grows past the limit by more than one
  // 65536-byte buffer. A file of exactly the limit still passes.
  while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0 && !bTooLarge) {
    data.insert(data.end(), buffer, buffer + got);
    bTooLarge = data.size() > kMaxImageFileBytes;
  }
  const bool bFailed = ferror(file) != 0 || bTooLarge;
  if (bFailed) sError = bTooLarge ? "file too large" : strerror(errno);
  fclose(file);
  return !bFailed;
}

}  // namespace

TarnBitmapTexture::TarnBitmapTexture(GameScreen* pScreen, const std::string& sFileName, std::string* pError)
    : TarnTexture(pScreen, sFileName) {
  if (pError == nullptr)
    Create();
  else if (!Load(*pError)) {
    // Gives the caller a reason even when the failed step left none.
    if (pError->empty()) *pError = "the picture cannot be decoded";
    return;
  }
  CreateFrameRects();
}

TarnBitmapTexture::TarnBitmapTexture(GameScreen* pScreen, const std::string& sFileName, const DecodedImage& image,
                                     std::string& sError)
    : TarnTexture(pScreen, sFileName) {
  // Upload writes the reason only on failure, so an old message would otherwise survive a success.
  sError.clear();
  if (Upload(image, sError)) CreateFrameRects();
}

TarnBitmapTexture::~TarnBitmapTexture() {
  // The handle is still 0 when loading failed, and then there is nothing to release.
  if (m_Texture != 0) m_pDevice->DestroyTexture(m_Texture);
}

void TarnBitmapTexture::Create() {
  std::string sError;
  if (!Load(sError))
    FATAL_ERROR_NAMED(FormatString("Could not load the picture '%s'.", m_sFileName.c_str()),
                      sError);
}

bool TarnBitmapTexture::Load(std::string& sError) {
  std::vector<uint8_t> data;
  if (!ReadWholeFile(m_sFileName, data, sError)) return false;
  DecodedImage image;
  if (!DecodeImage(data.data(), data.size(), image, sError)) return false;
  return Upload(image, sError);
}

bool TarnBitmapTexture::Upload(const DecodedImage& image, std::string& sError) {
  m_Texture = m_pDevice->CreateTexture(image.width, image.height, image.pixels.data());
  if (m_Texture == 0) {
    sError = m_pDevice->GetLastErrorName();
    return false;
  }
  // Set only once the device has returned a handle, so a failed upload leaves the sizes and format
  // untouched.
  m_uImageWidth = m_uTextureWidth = static_cast<unsigned>(image.width);
  m_uImageHeight = m_uTextureHeight = static_cast<unsigned>(image.height);
  m_TextureFormat = PIXELS_RGBA8;
  return true;
}
