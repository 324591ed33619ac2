/*
 * Runs the frame cycle of the logical 640 x 480 screen on a graphics device, either one built here
 * for a window or one passed in. Both constructors end with an empty frame, so the device and the
 * clock must be in place before it. A frame goes BeginFrame, drawing, EndFrame, ShowFrame, and
 * EndFrame also feeds the frames-per-second figure. The rectangle methods end in DrawRectCorners,
 * which leaves its own device state set; Restore brings back the modulating stage mode.
 */
#include "graphics/TarnScreen.h"

#include <cstdlib>

#include "base/Utils.h"
#include "graphics/GLDevice.h"
#include "graphics/UnicodeFont.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/PlatformWindow.h"

GameScreen* SCREEN = nullptr;

// The height goes in as the bottom edge and 0 as the top, which turns y downwards: logical (0, 0)
// lands at clip (-1, 1) and (640, 480) at (1, -1).
Matrix LogicalProjection() { return MatrixOrthoOffCenterLH(0, SCREEN_WIDTH, SCREEN_HEIGHT, 0, -100, 100); }

namespace {

const char* const kDriverCaption = "Error - Need updated video driver";

const char* const kNoAccelerationText =
    "There was an error while initializing your video card.\n\n"
    "Your system is reporting that no OpenGL context could be created\n"
    "for the game's window.  In most cases, installing the OpenGL driver\n"
    "of your graphics card (on most systems the Mesa drivers) mends this.";
const char* const kNoDeviceText =
    "There was an error while initializing your video card.\n\n"
    "The most likely cause of this problem is that your video card driver\n"
    "does not support OpenGL 3.3.  In most cases, an updated driver from\n"
    "your system's packages or your card's manufacturer mends this.";

// A rectangle corner with the same half-pixel shift the actors apply. The device undoes that
// shift for every vertex, so the edges land between pixels and the rectangle covers exactly the
// pixels from left to right - 1 and top to bottom - 1; unshifted, its edges would lie on pixel
// centres and a whole row or column could go missing.
Vertex ScreenVertex(int x, int y, uint32_t color) {
  return {static_cast<float>(x) - 0.5f, static_cast<float>(y) - 0.5f, 0.0f, color, 0.0f, 0.0f};
}

}  // namespace

// The clock is read before the empty frame, as EndFrame compares against m_fLastFigureTime.
TarnScreen::TarnScreen(PlatformWindow& window, ScreenClock pClock, ScreenPrompt pPrompt)
    : m_pWindow(&window), m_pClock(pClock != nullptr ? pClock : &ClockSeconds) {
  m_fLastFigureTime = m_pClock();
  CreateDeviceForWindow(pPrompt != nullptr ? pPrompt : &ShowErrorMessageBox);
  RenderEmptyFrame();
}

// m_pWindow and m_pOwnedDevice stay null here: a mode switch only sets the flag, and the caller's
// device is not freed.
TarnScreen::TarnScreen(GraphicsDevice& device, ScreenClock pClock)
    : m_pDevice(&device), m_pClock(pClock != nullptr ? pClock : &ClockSeconds) {
  m_fLastFigureTime = m_pClock();
  RenderEmptyFrame();
}

// Defined here because destroying m_UnicodeFonts needs the full UnicodeFont type, which the header
// only declares.
TarnScreen::~TarnScreen() = default;

// Makes the font on first request and keeps it as long as the screen, so the reference stays valid
// when more fonts are added.
UnicodeFont& TarnScreen::GetUnicodeFont(const std::string& sFontName) {
  std::unique_ptr<UnicodeFont>& pFont = m_UnicodeFonts[sFontName];
  if (pFont == nullptr)
    pFont = std::make_unique<UnicodeFont>(*m_pDevice,
                                          UnicodeFontStyle::FromFaceFile(FormatString("Fonts/%s.face", sFontName.c_str())));
  return *pFont;
}

void TarnScreen::CreateDeviceForWindow(ScreenPrompt pPrompt) {
  const std::string sContextError = m_pWindow->GetContextError();
  switch (m_pWindow->GetGLSupport()) {
    case PlatformWindow::GL_SUPPORT_NONE:
      pPrompt(kDriverCaption, kNoAccelerationText);
      FATAL_ERROR_NAMED("TarnScreen::GetDeviceCaps failed.",
                        sContextError.empty() ? "no OpenGL context" : sContextError);
    case PlatformWindow::GL_SUPPORT_TOO_OLD:
      pPrompt(kDriverCaption, kNoDeviceText);
      FATAL_ERROR_NAMED("TarnScreen::CreateDevice failed.", sContextError);
    case PlatformWindow::GL_SUPPORT_CORE_33: break;
  }
  // Held locally until Init succeeds, so m_pDevice never points at a device that failed to start.
  auto pDevice = std::make_unique<GLDevice>(*m_pWindow);
  if (!pDevice->Init()) {
    pPrompt(kDriverCaption, kNoDeviceText);
    FATAL_ERROR_NAMED("TarnScreen::CreateDevice failed.", pDevice->GetLastErrorName());
  }
  m_pOwnedDevice = std::move(pDevice);
  m_pDevice = m_pOwnedDevice.get();
}

void TarnScreen::RenderEmptyFrame() {
  if (BeginFrame()) EndFrame();
  ShowFrame();
}

// A failed switch leaves m_bFullscreen as it was, so Reset, which applies that flag again, keeps
// asking for the earlier mode.
bool TarnScreen::SwitchDisplayMode(bool bFullscreen) {
  if (m_pWindow != nullptr && !m_pWindow->SetFullscreen(bFullscreen)) {
    PrintWarning(FormatString("Failed to switch screen modes (%s)", m_pWindow->GetError().c_str()));
    return false;
  }
  m_bFullscreen = bFullscreen;
  return true;
}

bool TarnScreen::Reset() { return SwitchDisplayMode(m_bFullscreen); }

bool TarnScreen::BeginFrame() {
  if (!m_pDevice->BeginFrame()) return false;
  m_pDevice->Clear(0xff000000);
  m_pDevice->SetFixedRenderState();
  return true;
}

void TarnScreen::EndFrame() {
  m_pDevice->EndFrame();
  CountFrame();
}

// The figure is the plain count of frames since the last one, renewed by the first frame that ends
// more than a second later: ends at 0.4, 0.8 and 1.2 s set it to 3 at 1.2 s.
void TarnScreen::CountFrame() {
  ++m_iFrameCount;
  const double now = m_pClock();
  if (now - m_fLastFigureTime > 1.0) {
    m_fFPS = static_cast<float>(m_iFrameCount);
    m_iFrameCount = 0;
    m_fLastFigureTime = now;
  }
}

void TarnScreen::ShowFrame() { m_pDevice->Present(); }

void TarnScreen::Restore() { m_pDevice->SetStageMode(STAGE_MODULATE); }

void TarnScreen::DrawRect(const IntRect& rect, uint32_t color) { DrawRectCorners(rect, color, color, color, color); }

void TarnScreen::DrawRectGradient(const IntRect& rect, uint32_t topColor, uint32_t bottomColor) {
  DrawRectCorners(rect, topColor, topColor, bottomColor, bottomColor);
}

void TarnScreen::DrawRectCorners(const IntRect& rect, uint32_t topLeft, uint32_t topRight, uint32_t bottomLeft,
                                 uint32_t bottomRight) {
  // Texture, stage mode and the three transforms are set on each call, so nothing an earlier draw
  // left in them moves or tints the rectangle.
  m_pDevice->BindTexture(0);
  m_pDevice->SetStageMode(STAGE_DIFFUSE);
  m_pDevice->SetTransform(TRANSFORM_WORLD, MatrixIdentity());
  m_pDevice->SetTransform(TRANSFORM_VIEW, MatrixIdentity());
  m_pDevice->SetTransform(TRANSFORM_PROJECTION, LogicalProjection());
  const Vertex strip[4] = {
      ScreenVertex(rect.left, rect.bottom, bottomLeft),
      ScreenVertex(rect.left, rect.top, topLeft),
      ScreenVertex(rect.right, rect.bottom, bottomRight),
      ScreenVertex(rect.right, rect.top, topRight),
  };
  m_pDevice->DrawStrip(strip);
}
