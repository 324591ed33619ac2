// TarnBitmapTexture: a still picture (PNG, JPEG or BMP) loaded into one device texture at its
// own size, RGBA 8 bits per channel, so texture coordinates 0 to 1 cover the whole picture.
// Not for: movies (a movie texture plays those).
#pragma once

#include "graphics/TarnTexture.h"

struct DecodedImage;

class TarnBitmapTexture : public TarnTexture {
 public:
  // Loads the picture (fatal when it is missing, unreadable or damaged), then cuts the frames.
  // With pError, a failure is not fatal: the reason goes there and the texture stays empty.
  TarnBitmapTexture(GameScreen* pScreen, const std::string& sFileName, std::string* pError = nullptr);
  // Uploads pixels decoded already (off the drawing thread, say); a device failure goes to
  // sError and leaves the texture empty.
  TarnBitmapTexture(GameScreen* pScreen, const std::string& sFileName, const DecodedImage& image, std::string& sError);
  // Releases the device texture.
  ~TarnBitmapTexture() override;

  TextureHandle GetD3DTexture() override { return m_Texture; }
  // Decodes the file named by the texture's file name and uploads it; any failure is the fatal
  // "Could not load the picture '...'." with the reason in parentheses.
  void Create() override;

 private:
  // Decodes and uploads the picture; false with the reason on any failure.
  bool Load(std::string& sError);
  // Uploads the pixels; false with the device's reason.
  bool Upload(const DecodedImage& image, std::string& sError);

  TextureHandle m_Texture = 0;
};
