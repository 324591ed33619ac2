// GraphicsDevice: exactly the drawing operations the game uses, so the game never talks to a
// graphics library itself. GLDevice draws with OpenGL; RecordingDevice records what was drawn
// for tests. Coordinates: the game sets its own transforms (row-vector convention, Matrix.h);
// vertices carry position, a 32-bit ARGB colour and one texture coordinate pair.
// Not for: display modes and windows (TarnScreen and the platform window own those).
#pragma once

#include <cstdint>
#include <string>

#include "base/Matrix.h"

// One vertex of the game's format: position, diffuse colour 0xAARRGGBB, texture coordinate.
struct Vertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

// How texture stage 0 combines the bound texture with the vertex colour.
enum StageMode {
  STAGE_MODULATE,          // colour and alpha = texture x diffuse
  STAGE_DIFFUSE_TEXALPHA,  // colour = diffuse, alpha = texture alpha x diffuse alpha
  STAGE_DIFFUSE,           // colour and alpha = diffuse only
};

enum TransformType { TRANSFORM_WORLD, TRANSFORM_VIEW, TRANSFORM_PROJECTION };

enum PixelFormat {
  PIXELS_RGBA8,  // 4 bytes a pixel, R G B A, top row first
  PIXELS_BGR8,   // 3 bytes a pixel, B G R, rows uploaded in memory order (movie frames come
                 // bottom row first, so they show upside down unless drawn flipped)
};

// A texture created by the device; 0 is never a texture.
using TextureHandle = uint32_t;

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  // Starts a frame. False when nothing can be drawn this frame (the caller skips drawing).
  virtual bool BeginFrame() = 0;
  // Ends the frame's drawing (flushes anything batched).
  virtual void EndFrame() = 0;
  // Shows the finished frame.
  virtual void Present() = 0;
  // Sets the ended frame's drawing going without waiting for it, so that the caller can do other
  // work (read input) until IsFrameDrawn; Present then waits no more for the drawing.
  virtual void SubmitFrame() {}
  // False while the submitted frame is still being drawn.
  virtual bool IsFrameDrawn() { return true; }
  // Clears the whole frame to the colour (0xAARRGGBB).
  virtual void Clear(uint32_t color) = 0;
  // Alpha blending (source alpha, inverse source alpha), no depth test or writes, no culling.
  virtual void SetFixedRenderState() = 0;

  virtual void SetStageMode(StageMode mode) = 0;
  // Binds a texture to stage 0; 0 binds none (vertex colours then show as they are).
  virtual void BindTexture(TextureHandle texture) = 0;

  virtual void SetTransform(TransformType type, const Matrix& matrix) = 0;
  virtual Matrix GetTransform(TransformType type) const = 0;

  // Draws a two-triangle strip of four vertices under the current state and transforms.
  virtual void DrawStrip(const Vertex vertices[4]) = 0;

  // Creates a width x height texture from RGBA pixels (top row first), or empty (black,
  // transparent) when pixels is null. Linear filtering, no mipmaps. Returns 0 on failure.
  virtual TextureHandle CreateTexture(int width, int height, const uint8_t* rgbaPixels) = 0;
  // Replaces a sub-rectangle of a texture. rowPixels is the source's row length in pixels.
  virtual void UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const uint8_t* pixels,
                             int rowPixels, PixelFormat format) = 0;
  virtual void DestroyTexture(TextureHandle texture) = 0;

  // The name of the last device failure (for example "GL_OUT_OF_MEMORY"), or "".
  virtual std::string GetLastErrorName() const = 0;
};
