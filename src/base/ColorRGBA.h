// ColorRGBA: a colour as four floats, red, green, blue and alpha, nominally 0 to 1. Values
// outside that range are kept as they are and only clamped when packed for drawing.
// Not for: colour spaces or blending modes (the device blends).
#pragma once

#include <cstdint>

struct ColorRGBA {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  bool operator==(const ColorRGBA&) const = default;
};

// One channel as a byte: 0 at or below 0, 255 at or above 1, otherwise value x 255 + 0.5 truncated.
inline uint32_t ColorChannelToByte(float value) {
  if (value <= 0.0f) return 0;
  if (value >= 1.0f) return 255;
  return static_cast<uint32_t>(value * 255.0f + 0.5f);
}

// The colour packed as 0xAARRGGBB, the vertex colour format of the graphics device.
inline uint32_t ColorToARGB(const ColorRGBA& color) {
  return ColorChannelToByte(color.a) << 24 | ColorChannelToByte(color.r) << 16 | ColorChannelToByte(color.g) << 8 |
         ColorChannelToByte(color.b);
}

// from + p x (to - from), channel by channel.
inline ColorRGBA LerpColor(const ColorRGBA& from, const ColorRGBA& to, float p) {
  return {from.r + p * (to.r - from.r), from.g + p * (to.g - from.g), from.b + p * (to.b - from.b),
          from.a + p * (to.a - from.a)};
}
