/*
 * Stands in for a real device by keeping state, counters, strips and texture pixels in memory. The
 * setters store the current texture, stage mode and transforms, and DrawStrip copies them into its
 * record, so later changes leave recorded strips alone. Texture calls work on a map from handle to
 * pixels, and failures set an error name in OpenGL's style.
 */
#include "graphics/RecordingDevice.h"

RecordingDevice::RecordingDevice() : m_Transforms{MatrixIdentity(), MatrixIdentity(), MatrixIdentity()} {}

bool RecordingDevice::BeginFrame() {
  // Counted even when the frame is refused.
  ++m_iFramesBegun;
  return m_bFrameAvailable;
}

void RecordingDevice::EndFrame() { ++m_iFramesEnded; }

void RecordingDevice::Present() { ++m_iFramesPresented; }

void RecordingDevice::Clear(uint32_t color) {
  m_uLastClearColor = color;
  ++m_iClears;
}

void RecordingDevice::SetFixedRenderState() { ++m_iFixedRenderStateCalls; }

void RecordingDevice::SetStageMode(StageMode mode) { m_StageMode = mode; }

void RecordingDevice::BindTexture(TextureHandle texture) { m_BoundTexture = texture; }

void RecordingDevice::SetTransform(TransformType type, const Matrix& matrix) { m_Transforms[type] = matrix; }

Matrix RecordingDevice::GetTransform(TransformType type) const { return m_Transforms[type]; }

void RecordingDevice::DrawStrip(const Vertex vertices[4]) {
  RecordedStrip strip;
  for (int i = 0; i < 4; ++i) {
    strip.vertices[i] = vertices[i];
    TransformPoint(m_Transforms[TRANSFORM_WORLD], strip.vertices[i].x, strip.vertices[i].y, strip.vertices[i].z);
  }
  strip.texture = m_BoundTexture;
  strip.stageMode = m_StageMode;
  m_Strips.push_back(strip);
}

TextureHandle RecordingDevice::CreateTexture(int width, int height, const uint8_t* rgbaPixels) {
  if (m_bFailTextureCreation || width <= 0 || height <= 0) {
    // A forced failure takes precedence over a bad size.
    m_sLastError = m_bFailTextureCreation ? "GL_OUT_OF_MEMORY" : "GL_INVALID_VALUE";
    return 0;
  }
  RecordedTexture texture;
  texture.width = width;
  texture.height = height;
  const size_t size = static_cast<size_t>(width) * height * 4;
  if (rgbaPixels != nullptr)
    texture.pixels.assign(rgbaPixels, rgbaPixels + size);
  else
    texture.pixels.assign(size, 0);
  // Handles count up from 1 and are not reused after destruction, so the next handle minus 1 is
  // the number created.
  const TextureHandle handle = m_NextTexture++;
  m_Textures.emplace(handle, std::move(texture));
  return handle;
}

void RecordingDevice::UpdateTexture(TextureHandle texture, int x, int y, int width, int height, const uint8_t* pixels,
                                    int rowPixels, PixelFormat format) {
  auto found = m_Textures.find(texture);
  if (found == m_Textures.end()) {
    m_sLastError = "GL_INVALID_OPERATION";
    return;
  }
  RecordedTexture& target = found->second;
  // An empty rectangle passes: it copies nothing but still counts as an update.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > target.width || y + height > target.height ||
      rowPixels < width) {
    m_sLastError = "GL_INVALID_VALUE";
    return;
  }
  const int bytesPerPixel = format == PIXELS_BGR8 ? 3 : 4;
  for (int row = 0; row < height; ++row) {
    // Rows are rowPixels apart, not width: with 8 BGR pixels a row, row 2 starts at byte 48.
    const uint8_t* source = pixels + static_cast<size_t>(row) * rowPixels * bytesPerPixel;
    // In a texture 4 wide, x = 1 and y = 2 give (2 x 4 + 1) x 4 = byte 36.
    uint8_t* dest = target.pixels.data() + (static_cast<size_t>(y + row) * target.width + x) * 4;
    for (int column = 0; column < width; ++column, source += bytesPerPixel, dest += 4) {
      if (format == PIXELS_BGR8) {
        // Stored pixels are RGBA, so blue and red swap places and alpha becomes opaque.
        dest[0] = source[2];
        dest[1] = source[1];
        dest[2] = source[0];
        dest[3] = 255;
      } else {
        for (int channel = 0; channel < 4; ++channel) dest[channel] = source[channel];
      }
    }
  }
  ++target.iUpdates;
}

void RecordingDevice::DestroyTexture(TextureHandle texture) {
  // Erasing an unknown handle does nothing.
  m_Textures.erase(texture);
  if (m_BoundTexture == texture) m_BoundTexture = 0;
}

std::string RecordingDevice::GetLastErrorName() const { return m_sLastError; }

const RecordedTexture* RecordingDevice::FindTexture(TextureHandle texture) const {
  auto found = m_Textures.find(texture);
  // Map entries do not move, so the pointer holds until this texture is destroyed.
  return found == m_Textures.end() ? nullptr : &found->second;
}
