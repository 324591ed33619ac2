/*
 * Builds an options screen from the registered settings that have a title and choices, and adds a
 * fixed Timing row after them. The constructor picks and sorts the settings, turns them into table
 * rows and hands the rows to Set, which calls ImportOptions at once. From then on row i of the
 * screen and m_Shown[i] are the same setting, and import, export and the Timing test rely on that
 * match. On leaving, the base calls ExportOptions first and then one of the GoTo methods.
 */
#include "menus/WindowGameOptions.h"

#include <algorithm>

#include "menus/WindowPrompt.h"
#include "ui/WindowManager.h"

const SettingDecl kFullscreenSetting{{.key = "IsFullscreen",
                                      .section = "GameOptions",
                                      .iDefault = 0,
                                      .iMin = 0,
                                      .iMax = 1,
                                      .bSwitch = true,
                                      .title = "Display",
                                      .iLine = 0,
                                      .choices = {{"Windowed", 0}, {"Fullscreen", 1}},
                                      .help = "play full screen (1) or in a window (0)"}};

namespace {

// The settings the screen shows, in their lines' order.
std::vector<const SettingDecl*> ShownSettings() {
  std::vector<const SettingDecl*> shown;
  for (const SettingDecl* pSetting : RegisteredSettings())
    if (pSetting->Spec().title != nullptr && !pSetting->Spec().choices.empty()) shown.push_back(pSetting);
  // Settings with an equal iLine keep the order in which RegisteredSettings gives them.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const SettingDecl* a, const SettingDecl* b) { return a->Spec().iLine < b->Spec().iLine; });
  // One row is kept for Timing, so at most 19 settings stay; those sorted last are dropped.
  if (shown.size() > static_cast<size_t>(MAX_OPTION_LINES - 1)) shown.resize(MAX_OPTION_LINES - 1);
  return shown;
}

}  // namespace

WindowGameOptions::WindowGameOptions(Settings& settings) : m_Settings(settings), m_Shown(ShownSettings()) {
  for (const SettingDecl* pSetting : m_Shown) {
    OptionLineData line{pSetting->Spec().title, 0, {}};
    for (const auto& [word, iValue] : pSetting->Spec().choices)
      if (line.m_iNumChoices < MAX_LINE_CHOICES) line.m_szChoices[line.m_iNumChoices++] = word;
    m_Lines.push_back(line);
  }
  m_Lines.push_back(OptionLineData{"Timing", 1, {"CALIBRATE (press NEXT)"}});
  // Set keeps the pointer to the rows, so m_Lines must be complete here: a later push_back could
  // move them and leave the base with a dangling pointer.
  Set(CURSOR_SHARED, m_Lines.data(), static_cast<int>(m_Lines.size()), "Textures\\Header - GameOptions.png");
}

void WindowGameOptions::Update(float fDeltaTime) {
  WindowOptions::Update(fDeltaTime);
  if (m_bUpdated) return;
  m_bUpdated = true;
  PromptSettingsSaveNotice(m_Settings);
}

void WindowGameOptions::ImportOptions() {
  for (size_t i = 0; i < m_Shown.size(); ++i) {
    const auto& choices = m_Shown[i]->Spec().choices;
    const int iValue = m_Settings.Get(*m_Shown[i]);
    // A value that no choice carries shows as the first word.
    int iChoice = 0;
    for (size_t c = 0; c < choices.size() && c < MAX_LINE_CHOICES; ++c)
      if (choices[c].second == iValue) iChoice = static_cast<int>(c);
    m_iSelectedChoice[0][i] = iChoice;
  }
}

void WindowGameOptions::ExportOptions() {
  // Must be read before the loop, which overwrites it.
  const int iWasFullscreen = m_Settings.Get(kFullscreenSetting);
  for (size_t i = 0; i < m_Shown.size(); ++i)
    m_Settings.Set(*m_Shown[i], m_Shown[i]->Spec().choices[static_cast<size_t>(m_iSelectedChoice[0][i])].second);
  WINDOWMGR->GetHost().ApplyGameOptions();
  if (!WINDOWMGR->GetHost().ApplyFullscreen(m_Settings.IsOn(kFullscreenSetting))) {
    // The display stayed as it was, so its setting does too; the others are still saved.
    m_Settings.Set(kFullscreenSetting, iWasFullscreen);
    m_Settings.SaveToIniFile();
  }
}

void WindowGameOptions::GoToNextState() {
  // With five settings shown, they take rows 0 to 4 and Timing is row 5, the size of m_Shown.
  WINDOWMGR->SwitchToScreen(GetCurrentLine(0) == static_cast<int>(m_Shown.size()) ? ScreenName::Calibration : ScreenName::TitleMenu);
}

void WindowGameOptions::GoToPrevState() { WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu); }
