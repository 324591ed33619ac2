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
  while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0) data.insert(data.end(), buffer, buffer + got);
  const bool bFailed = ferror(file) != 0;
  if (bFailed) sError = strerror(errno);
  fclose(file);
  return !bFailed;
}

}  // namespace

TarnBitmapTexture::TarnBitmapTexture(TarnScreen* pScreen, const std::string& sFileName)
    : TarnTexture(pScreen, sFileName) {
  Create();
  CreateFrameRects();
}

TarnBitmapTexture::~TarnBitmapTexture() {
  if (m_Texture != 0) m_pDevice->DestroyTexture(m_Texture);
}

void TarnBitmapTexture::Create() {
  const std::string sMessage = FormatString("Could not load the picture '%s'.", m_sFileName.c_str());
  std::vector<uint8_t> data;
  std::string sError;
  if (!ReadWholeFile(m_sFileName, data, sError)) FATAL_ERROR_NAMED(sMessage, sError);
  DecodedImage image;
  if (!DecodeImage(data.data(), data.size(), image, sError)) FATAL_ERROR_NAMED(sMessage, sError);
  m_Texture = m_pDevice->CreateTexture(image.width, image.height, image.pixels.data());
  if (m_Texture == 0) FATAL_ERROR_NAMED(sMessage, m_pDevice->GetLastErrorName());
  m_uImageWidth = m_uTextureWidth = static_cast<unsigned>(image.width);
  m_uImageHeight = m_uTextureHeight = static_cast<unsigned>(image.height);
  m_TextureFormat = PIXELS_RGBA8;
}
