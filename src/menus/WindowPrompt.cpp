/*
 * Shows a short message over a dimmed screen until it is acknowledged. The constructor lays out
 * the text and starts the dimmer closing, which here means darkening. MenuNext starts it opening
 * again with a message attached, and HandleMessage removes the window when that message arrives.
 * While the dimmer opens, Draw and Input both stop early.
 */
#include "menus/WindowPrompt.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/Utils.h"
#include "state/Settings.h"
#include "ui/WindowManager.h"

namespace {
const ColorRGBA kGlowDim = {1, 1, 1, 0.2f}, kGlowBright = {1, 1, 1, 0.8f};
// The widest a line may be: the screen less a margin at each edge.
constexpr float kMaxLineWidth = 600;
}

WindowPrompt::WindowPrompt(const std::string& sText) {
  Log("WindowPrompt::WindowPrompt()");
  m_Dimmer.SetColor({0, 0, 0, 0.7f});
  m_Dimmer.SetDuration(0.5f);
  m_Dimmer.SetOpened();
  m_Dimmer.CloseWipingRight(0);

  std::vector<std::string> lines;
  Split(sText, "\n", lines, false);
  m_iNumLines = std::min(static_cast<int>(lines.size()), kMaxLines);
  for (int i = 0; i < m_iNumLines; ++i) {
    m_textLines[i].LoadFromFontName("Arial Black with Outline");
    m_textLines[i].SetText(lines[i]);
    if (m_textLines[i].GetWidestLineWidth() > kMaxLineWidth) {  // a long name: its middle goes
      UnicodeText& line = m_textLines[i];
      // The test sets each candidate on the line itself to measure it, so the outer SetText is
      // needed to leave the final result showing.
      line.SetText(ShortenInTheMiddle(lines[i], [&line](const std::string& sLine) {
        line.SetText(sLine);
        return line.GetWidestLineWidth() <= kMaxLineWidth;
      }));
    }
    // Centres the block near y 190 at 27 px a line: three lines give 190 - 40 = 150, then 177 and
    // 204.
    m_textLines[i].SetXY(320, static_cast<float>(190 + 27 * i - (27 * m_iNumLines) / 2));
  }

  m_textAnswer.LoadFromFontName("Arial Black with Outline");
  m_textAnswer.SetText("OK");
  m_textAnswer.SetXY(320, 360);
  m_textAnswer.SetEffectGlowPulse(2.5f, kGlowDim, kGlowBright);

  m_rectBox.SetColor({0.5f, 0.5f, 1, 0.7f});
  // Place and width come from the answer, so its text and position must be set first.
  m_rectBox.SetXY(m_textAnswer.GetX(), m_textAnswer.GetY());
  m_rectBox.SetZoomX(m_textAnswer.GetWidestLineWidth() + 10);
  m_rectBox.SetZoomY(30);
}

WindowPrompt::~WindowPrompt() { Log("WindowPrompt::~WindowPrompt()"); }

void WindowPrompt::Update(float fDeltaTime) {
  m_Dimmer.Update(fDeltaTime);
  // Lines past m_iNumLines never had a font loaded, so they are left out here and in Draw.
  for (int i = 0; i < m_iNumLines; ++i) m_textLines[i].Update(fDeltaTime);
  m_rectBox.Update(fDeltaTime);
  m_textAnswer.Update(fDeltaTime);
}

void WindowPrompt::Draw() {
  m_Dimmer.Draw();
  if (m_Dimmer.IsOpening()) return;
  for (int i = 0; i < m_iNumLines; ++i) m_textLines[i].Draw();
  m_rectBox.Draw();
  m_textAnswer.Draw();
}

void WindowPrompt::Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) {
  // Keeps a second NEXT from starting the brightening over.
  if (m_Dimmer.IsOpening()) return;
  Window::Input(deviceInput, padInput, stepInput);
}

void WindowPrompt::HandleMessage(int message) {
  if (message == MSG_PROMPT_DONE) WINDOWMGR->PopTopWindow();
}

void WindowPrompt::MenuNext() { m_Dimmer.OpenWipingRight(MSG_PROMPT_DONE); }

void PromptSettingsSaveNotice(Settings& settings) {
  const std::string sNotice = settings.TakeSaveNotice();
  if (!sNotice.empty()) WINDOWMGR->AddWindow(std::make_unique<WindowPrompt>(sNotice));
}
