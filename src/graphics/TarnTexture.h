// TarnTexture: the base of every texture the game draws with. It knows the name it was loaded
// by, the picture's size, the size of the texture surface holding it, and the grid of equally
// sized animation frames written in the file name ("... 4x2.png" is 4 columns, 2 rows), with
// each frame's rectangle in texture coordinates. Derived classes load the picture (Create) and
// say which device texture to bind (GetD3DTexture).
// Not for: sharing (TarnTextureManager counts the users) or drawing (sprites draw).
#pragma once

#include <string>
#include <vector>

#include "graphics/GraphicsDevice.h"

class GameScreen;

// A frame's rectangle in texture coordinates, 0 to 1 across the whole texture.
struct FrameRect {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
};

class TarnTexture {
 public:
  // Reference count 1, the name as given, the screen's device, a 1 x 1 frame grid. Loads nothing.
  TarnTexture(GameScreen* pScreen, const std::string& sFileName);
  virtual ~TarnTexture();
  TarnTexture(const TarnTexture&) = delete;
  TarnTexture& operator=(const TarnTexture&) = delete;

  // The device texture to bind for drawing.
  virtual TextureHandle GetD3DTexture() = 0;
  // Sets the frame grid from the file name (at most one frame per pixel each way), the frame
  // size (image size / grid, integer division) and the frame rectangles, row by row.
  virtual void CreateFrameRects();
  // The grid in sFileName: in the last word before the extension, the leading digits before
  // and after the first "x" (0 or none counts as 1, too many digits as UINT_MAX). Anything else
  // is 1 x 1.
  virtual void GetFrameDimensionsFromFileName(const std::string& sFileName, unsigned& uFramesWide,
                                              unsigned& uFramesHigh) const;
  // Loads the picture into the device texture; a failure is fatal.
  virtual void Create() = 0;

  // The name it was requested with (lower-cased by the manager).
  const std::string& GetFileName() const { return m_sFileName; }
  // How many users TarnTextureManager has counted.
  int GetRefCount() const { return m_iRefCount; }
  // The picture's size in the file, and the size of the surface holding it.
  unsigned GetImageWidth() const { return m_uImageWidth; }
  unsigned GetImageHeight() const { return m_uImageHeight; }
  unsigned GetTextureWidth() const { return m_uTextureWidth; }
  unsigned GetTextureHeight() const { return m_uTextureHeight; }
  // The pixel layout of the surface.
  PixelFormat GetTextureFormat() const { return m_TextureFormat; }
  // The frame grid and the size of one frame in picture pixels.
  unsigned GetFramesWide() const { return m_uFramesWide; }
  unsigned GetFramesHigh() const { return m_uFramesHigh; }
  unsigned GetFrameWidth() const { return m_uFrameWidth; }
  unsigned GetFrameHeight() const { return m_uFrameHeight; }
  // Number of frame rectangles (frames wide x frames high once CreateFrameRects has run).
  int GetNumFrames() const { return static_cast<int>(m_FrameRects.size()); }
  // Frame iFrame's rectangle: row iFrame / frames wide, column iFrame mod frames wide.
  // iFrame must be below GetNumFrames.
  const FrameRect& GetFrameRect(int iFrame) const { return m_FrameRects[iFrame]; }

 protected:
  friend class TarnTextureManager;  // counts the users

  int m_iRefCount = 1;
  std::string m_sFileName;
  GraphicsDevice* m_pDevice;
  unsigned m_uImageWidth = 0, m_uImageHeight = 0;
  unsigned m_uTextureWidth = 0, m_uTextureHeight = 0;
  PixelFormat m_TextureFormat = PIXELS_RGBA8;
  unsigned m_uFramesWide = 1, m_uFramesHigh = 1;
  unsigned m_uFrameWidth = 0, m_uFrameHeight = 0;
  std::vector<FrameRect> m_FrameRects;
};
