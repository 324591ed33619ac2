// TarnScreen (global SCREEN): the game's graphics screen. It owns the graphics device of the
// main window (or uses a device handed to it, for tests), brackets every frame (clear to black,
// fixed render state; end, count the frame, show it), switches between windowed and desktop
// full screen, keeps the frames-per-second figure and draws solid and gradient rectangles in
// logical 640 x 480 pixels.
// Not for: drawing actors (they draw through GetDevice themselves) or loading pictures
// (TarnTextureManager).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/IntRect.h"
#include "graphics/GraphicsDevice.h"

class PlatformWindow;

// The logical screen every frame is drawn on, whatever the window's size.
const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;
// Its projection: x to the right and y down in logical pixels, z from -100 to 100.
Matrix LogicalProjection();

// Seconds from any fixed point; the screen reads it for the frames-per-second figure.
using ScreenClock = double (*)();
// Shows a message (caption, text) and waits until it is dismissed.
using ScreenPrompt = bool (*)(const std::string& caption, const std::string& text);

class TarnScreen {
 public:
  // Creates the OpenGL device for the window and renders one empty frame. Without any OpenGL
  // context, or when the context is not OpenGL 3.3 core or the device cannot be set up, the
  // user is told what is missing and what mends it, then the fatal error. pClock is read for
  // the frame-rate figure (nullptr: the high-resolution clock); pPrompt tells it (nullptr: a
  // desktop message box).
  explicit TarnScreen(PlatformWindow& window, ScreenClock pClock = nullptr, ScreenPrompt pPrompt = nullptr);
  // Uses a device the caller owns and keeps alive (a RecordingDevice in tests), with no window;
  // renders one empty frame. pClock as above.
  explicit TarnScreen(GraphicsDevice& device, ScreenClock pClock = nullptr);
  ~TarnScreen();
  TarnScreen(const TarnScreen&) = delete;
  TarnScreen& operator=(const TarnScreen&) = delete;

  // The device every drawing class draws with.
  GraphicsDevice& GetDevice() { return *m_pDevice; }

  // Windowed (at the size the player gave the window), or a desktop-sized full-screen window;
  // either way the 640 x 480 picture is scaled to the drawable and letterboxed to 4:3. Without a window it only remembers the mode.
  // False when the window refuses the change: the screen and the window stay in the mode they
  // were in, and the reason goes to standard error as a warning. (Not fatal: the game plays on
  // in the mode it has.)
  bool SwitchDisplayMode(bool bFullscreen);
  // The mode last switched to successfully.
  bool IsFullscreen() const { return m_bFullscreen; }
  // Applies the current display mode again (OpenGL keeps its textures and state across mode
  // changes); false as SwitchDisplayMode.
  bool Reset();
  // Starts a frame: clears to opaque black and sets the fixed render state (alpha blending,
  // no depth test or writes, no culling). False when the device can draw nothing this frame;
  // the caller then draws nothing and only calls ShowFrame.
  bool BeginFrame();
  // Ends the frame's drawing and counts it; more than a second after the last figure the count
  // becomes the frames-per-second figure and starts again.
  void EndFrame();
  // Shows the finished frame in the window.
  void ShowFrame();
  // Sets texture stage 0 to its default: texture x diffuse colour and alpha.
  void Restore();
  // Frames counted over the last window of a little more than a second; 0 during the first.
  float GetFPS() const { return m_fFPS; }

  // A solid rectangle (colour 0xAARRGGBB) in logical pixels, ignoring any actor transform:
  // world and view become identity and the projection the 640 x 480 one. Leaves no texture
  // bound and stage 0 in diffuse-only mode.
  void DrawRect(const IntRect& rect, uint32_t color);
  // As DrawRect with the first colour along the top edge and the second along the bottom.
  void DrawRectGradient(const IntRect& rect, uint32_t topColor, uint32_t bottomColor);
  // As DrawRect with a colour per corner.
  void DrawRectCorners(const IntRect& rect, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                       uint32_t bottomRight);

 private:
  void CreateDeviceForWindow(ScreenPrompt pPrompt);
  void RenderEmptyFrame();
  void CountFrame();

  PlatformWindow* m_pWindow = nullptr;
  std::unique_ptr<GraphicsDevice> m_pOwnedDevice;
  GraphicsDevice* m_pDevice = nullptr;
  ScreenClock m_pClock;
  bool m_bFullscreen = false;
  int m_iFrameCount = 0;
  double m_fLastFigureTime = 0.0;
  float m_fFPS = 0.0f;
};

extern TarnScreen* SCREEN;
