// RecordingDevice: the graphics device for tests without a display. It draws nothing; it
// records every strip drawn (its four vertices after the world transform, their colours, the
// bound texture and the stage mode) and keeps each texture's size and pixels, so tests can
// check what a screen or an actor drew.
// Not for: the game itself (GLDevice draws the real frames).
#pragma once

#include <map>
#include <vector>

#include "graphics/GraphicsDevice.h"

// One DrawStrip call as the device saw it.
struct RecordedStrip {
  Vertex vertices[4];  // positions after the world transform (view and projection not applied)
  TextureHandle texture;
  StageMode stageMode;
};

// A texture the device holds: its size and RGBA pixels, top row first.
struct RecordedTexture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  int iUpdates = 0;  // UpdateTexture calls that changed it
};

class RecordingDevice : public GraphicsDevice {
 public:
  // Identity transforms, stage 0 modulating, no texture bound, frames available.
  RecordingDevice();

  // The GraphicsDevice operations, recorded as described above.

  bool BeginFrame() override;
  void EndFrame() override;
  void Present() override;
  void Clear(uint32_t color) override;
  void SetFixedRenderState() override;
  void SetStageMode(StageMode mode) override;
  void BindTexture(TextureHandle texture) override;
  void SetTransform(TransformType type, const Matrix& matrix) override;
  Matrix GetTransform(TransformType type) const override;
  void DrawStrip(const Vertex vertices[4]) override;
  TextureHandle CreateTexture(int width, int height, const uint8_t* rgbaPixels) override;
  // Copies the rectangle in; a rectangle outside the texture changes nothing and sets the
  // error name to "GL_INVALID_VALUE", as OpenGL would.
  void UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const uint8_t* pixels, int rowPixels,
                     PixelFormat format) override;
  void DestroyTexture(TextureHandle texture) override;
  std::string GetLastErrorName() const override;

  // Every strip drawn since construction or the last ClearStrips, in drawing order.
  const std::vector<RecordedStrip>& GetStrips() const { return m_Strips; }
  void ClearStrips() { m_Strips.clear(); }

  // The live texture with this handle, or nullptr (never created, or destroyed).
  const RecordedTexture* FindTexture(TextureHandle texture) const;
  // How many textures exist now.
  int GetNumTextures() const { return static_cast<int>(m_Textures.size()); }
  // How many textures were ever created.
  int GetNumTexturesCreated() const { return static_cast<int>(m_NextTexture - 1); }
  // From now on CreateTexture fails (returns 0, error name "GL_OUT_OF_MEMORY") while bFail.
  void SetFailTextureCreation(bool bFail) { m_bFailTextureCreation = bFail; }

  // What BeginFrame returns from now on (true at construction).
  void SetFrameAvailable(bool bAvailable) { m_bFrameAvailable = bAvailable; }

  // The stage mode and texture that are set now.
  StageMode GetStageMode() const { return m_StageMode; }
  TextureHandle GetBoundTexture() const { return m_BoundTexture; }
  // Calls counted since construction.
  int GetFramesBegun() const { return m_iFramesBegun; }
  int GetFramesEnded() const { return m_iFramesEnded; }
  int GetFramesPresented() const { return m_iFramesPresented; }
  int GetFixedRenderStateCalls() const { return m_iFixedRenderStateCalls; }
  // The colour of the last Clear, and how many clears there were.
  uint32_t GetLastClearColor() const { return m_uLastClearColor; }
  int GetClears() const { return m_iClears; }

 private:
  std::vector<RecordedStrip> m_Strips;
  std::map<TextureHandle, RecordedTexture> m_Textures;
  TextureHandle m_NextTexture = 1;
  bool m_bFailTextureCreation = false;
  bool m_bFrameAvailable = true;
  Matrix m_Transforms[3];
  StageMode m_StageMode = STAGE_MODULATE;
  TextureHandle m_BoundTexture = 0;
  int m_iFramesBegun = 0, m_iFramesEnded = 0, m_iFramesPresented = 0;
  int m_iFixedRenderStateCalls = 0;
  uint32_t m_uLastClearColor = 0;
  int m_iClears = 0;
  std::string m_sLastError;
};
