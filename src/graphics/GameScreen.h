// GameScreen: the game's screen: its graphics device, the display mode, the frame (begun, ended,
// shown) and its rate, and plain rectangles. TarnScreen is the real one, on a window's OpenGL
// device or any GraphicsDevice (the tests' recording device).
// Not for: textures (TextureCache) or the window itself (PlatformWindow).
#pragma once

#include <cstdint>
#include <string>

#include "base/IntRect.h"

class GraphicsDevice;
class UnicodeFont;

class GameScreen {
 public:
  virtual ~GameScreen() = default;

  // The device every drawing class draws with.
  virtual GraphicsDevice& GetDevice() = 0;
  // The players' text font in the look of the bitmap font sFontName (its "Fonts/<name>.face"),
  // made on first use and kept, with its glyph atlas, as long as the screen.
  virtual UnicodeFont& GetUnicodeFont(const std::string& sFontName) = 0;
  // Windowed (at the size the player gave the window), or a desktop-sized full-screen window;
  // either way the 640 x 480 picture is scaled to the drawable and letterboxed to 4:3. Without a
  // window it only remembers the mode. False when the window refuses the change: the screen and
  // the window stay in the mode they were in, and the reason goes to standard error as a
  // warning. (Not fatal: the game plays on in the mode it has.)
  virtual bool SwitchDisplayMode(bool bFullscreen) = 0;
  // The mode last switched to successfully.
  virtual bool IsFullscreen() const = 0;
  // Applies the current display mode again (OpenGL keeps its textures and state across mode
  // changes); false as SwitchDisplayMode.
  virtual bool Reset() = 0;
  // Starts a frame: clears to opaque black and sets the fixed render state (alpha blending,
  // no depth test or writes, no culling). False when the device can draw nothing this frame;
  // the caller then draws nothing and only calls ShowFrame.
  virtual bool BeginFrame() = 0;
  // Ends the frame's drawing and counts it; more than a second after the last figure the count
  // becomes the frames-per-second figure and starts again.
  virtual void EndFrame() = 0;
  // Shows the finished frame in the window.
  virtual void ShowFrame() = 0;
  // Sets texture stage 0 to its default: texture x diffuse colour and alpha.
  virtual void Restore() = 0;
  // Frames counted over the last window of a little more than a second; 0 during the first.
  virtual float GetFPS() const = 0;
  // A solid rectangle (colour 0xAARRGGBB) in logical pixels, ignoring any actor transform:
  // world and view become identity and the projection the 640 x 480 one. Leaves no texture
  // bound and stage 0 in diffuse-only mode.
  virtual void DrawRect(const IntRect& rect, uint32_t color) = 0;
  // As DrawRect with the first colour along the top edge and the second along the bottom.
  virtual void DrawRectGradient(const IntRect& rect, uint32_t topColor, uint32_t bottomColor) = 0;
  // As DrawRect with a colour per corner.
  virtual void DrawRectCorners(const IntRect& rect, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                               uint32_t bottomRight) = 0;
};


extern GameScreen* SCREEN;
