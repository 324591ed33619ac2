// TarnScreen (global SCREEN): the game's graphics screen. It owns the graphics device of the
// main window (or uses a device handed to it, for tests), brackets every frame (clear to black,
// fixed render state; end, count the frame, show it), switches between windowed and desktop
// full screen, keeps the frames-per-second figure and draws solid and gradient rectangles in
// logical 640 x 480 pixels.
// Not for: drawing actors (they draw through GetDevice themselves) or loading pictures
// (TarnTextureManager).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/IntRect.h"
#include "graphics/GameScreen.h"
#include "graphics/GraphicsDevice.h"

class PlatformWindow;
class UnicodeFont;

// The logical screen every frame is drawn on, whatever the window's size.
const int SCREEN_WIDTH = 640;
const int SCREEN_HEIGHT = 480;
// Its projection: x to the right and y down in logical pixels, z from -100 to 100.
Matrix LogicalProjection();

// Seconds from any fixed point; the screen reads it for the frames-per-second figure.
using ScreenClock = double (*)();
// Shows a message (caption, text) and waits until it is dismissed.
using ScreenPrompt = bool (*)(const std::string& caption, const std::string& text);

class TarnScreen : public GameScreen {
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
  ~TarnScreen() override;
  TarnScreen(const TarnScreen&) = delete;
  TarnScreen& operator=(const TarnScreen&) = delete;

  // GameScreen:
  GraphicsDevice& GetDevice() override { return *m_pDevice; }
  UnicodeFont& GetUnicodeFont(const std::string& sFontName) override;

  bool SwitchDisplayMode(bool bFullscreen) override;
  bool IsFullscreen() const override { return m_bFullscreen; }
  bool Reset() override;
  bool BeginFrame() override;
  void EndFrame() override;
  void ShowFrame() override;
  void Restore() override;
  float GetFPS() const override { return m_fFPS; }

  void DrawRect(const IntRect& rect, uint32_t color) override;
  void DrawRectGradient(const IntRect& rect, uint32_t topColor, uint32_t bottomColor) override;
  void DrawRectCorners(const IntRect& rect, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                       uint32_t bottomRight) override;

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
  // After the device: the fonts' atlases go before it does.
  std::map<std::string, std::unique_ptr<UnicodeFont>> m_UnicodeFonts;
};
