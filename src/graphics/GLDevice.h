// GLDevice: the graphics device on OpenGL 3.3 core. Strips are transformed on the CPU and
// batched until the texture or stage mode changes or the frame ends. The 640 x 480 picture is
// scaled to fit the window's drawable and letterboxed to 4:3. The game's half-pixel texel
// alignment shift is undone, so a picture drawn at its own size maps texel to pixel.
// Not for: windows and contexts (PlatformWindow creates the context this device draws into).
#pragma once

#include <memory>
#include <vector>

#include "graphics/GraphicsDevice.h"

class PlatformWindow;

class GLDevice : public GraphicsDevice {
 public:
  // The window's context must be current. Nothing is created until Init.
  explicit GLDevice(PlatformWindow& window);
  ~GLDevice() override;

  // Checks for an OpenGL 3.3 core context and creates the shader, buffers and the white
  // texture. False on failure; GetLastErrorName says why.
  bool Init();

  bool BeginFrame() override;
  void EndFrame() override;
  void Present() override;
  void SubmitFrame() override;
  bool IsFrameDrawn() override;
  void Clear(uint32_t color) override;
  void SetFixedRenderState() override;
  void SetStageMode(StageMode mode) override;
  void BindTexture(TextureHandle texture) override;
  void SetTransform(TransformType type, const Matrix& matrix) override;
  Matrix GetTransform(TransformType type) const override;
  void DrawStrip(const Vertex vertices[4]) override;
  TextureHandle CreateTexture(int width, int height, const uint8_t* rgbaPixels) override;
  void UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const uint8_t* pixels, int rowPixels,
                     PixelFormat format) override;
  void DestroyTexture(TextureHandle texture) override;
  std::string GetLastErrorName() const override;

  // Reads the frame drawn so far (before Present) as RGBA, top row first, in drawable pixels.
  std::vector<uint8_t> ReadFrame(int& width, int& height);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};
