// WindowPrompt: a message box pushed over another screen. It dims the screen below to 70 %
// black, shows up to ten centred lines (drawn as players' text, since they may name a player's
// songs and folders in any script; one wider than the screen shortened in its middle to fit,
// "..." in the middle) and an "OK" answer, and takes itself off the stack
// once the player presses NEXT and the dimmer has brightened again. The screen below keeps
// updating and drawing meanwhile but gets no input (only the top window does).
// Not for: questions with more than one answer (it reports nothing back to its creator).
#pragma once

#include <string>

#include "actors/BitmapText.h"
#include "actors/UnicodeText.h"
#include "actors/SolidRect.h"
#include "ui/TransitionFade.h"
#include "ui/Window.h"

class WindowPrompt : public Window {
 public:
  static constexpr int kMaxLines = 10;
  enum { MSG_PROMPT_DONE = 4 };

  // Lines separated by "\n"; only the first ten are kept and shown. Starts dimming at once
  // (0.5 s, with the dimmer's next sound).
  explicit WindowPrompt(const std::string& sText);
  ~WindowPrompt() override;

  // The dimmer, the lines, the box and the answer.
  void Update(float fDeltaTime) override;
  // The dimmer; then, unless it is brightening after NEXT, the lines, the box and the answer.
  void Draw() override;
  // Ignored entirely while the dimmer brightens; otherwise the usual menu dispatch.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // MSG_PROMPT_DONE pops the prompt; every other message is ignored.
  void HandleMessage(int message) override;
  // Brightens the dimmer, then MSG_PROMPT_DONE. Every other button does nothing.
  void MenuNext() override;

  // How many lines are kept (at most ten), and line i of them.
  int GetNumLines() const { return m_iNumLines; }
  const UnicodeText& GetLine(int i) const { return m_textLines[i]; }

 private:
  TransitionFade m_Dimmer;
  UnicodeText m_textLines[kMaxLines];
  int m_iNumLines = 0;
  SolidRect m_rectBox;
  BitmapText m_textAnswer;
};

class Settings;

// Pushes a prompt over the top window with the settings' save notice, when there is one
// (Settings::TakeSaveNotice): a failed save is told once.
void PromptSettingsSaveNotice(Settings& settings);
