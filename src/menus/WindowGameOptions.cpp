#include "menus/WindowGameOptions.h"

#include "menus/WindowPrompt.h"
#include "state/GameState.h"
#include "ui/WindowManager.h"

namespace {

enum {
  LINE_DISPLAY,
  LINE_SHADOWS,
  LINE_JOY_DPAD,
  LINE_SHOW_FPS,
  LINE_VISUALS,
  LINE_TIMING,
  LINE_SONG_NAMES,  // after Timing, so that Timing keeps its place
  NUM_LINES
};
const int NUM_SWITCHES = NUM_LINES - 1;

const OptionLineData kLines[NUM_LINES] = {
    {"Display", 2, {"Windowed", "Fullscreen"}},
    {"Shadows", 2, {"ON (for faster computers)", "OFF"}},
    {"Joy Dpad", 2, {"ON", "OFF (for DirectPad and NTPad)"}},
    {"Show FPS", 2, {"ON", "OFF"}},
    {"Visuals", 2, {"ON", "OFF"}},
    {"Timing", 1, {"CALIBRATE (press NEXT)"}},
    {"Song names", 2, {"NATIVE", "ROMANISED"}},
};

// Each setting, its line and the index that stands for it being set: the lines whose first
// choice is "ON" read the other way round from Display, Joy Dpad and Song names.
struct Switch {
  bool Settings::*pSetting;
  int iLine;
  int iIndexWhenSet;
};
const Switch kSwitches[NUM_SWITCHES] = {
    {&Settings::m_bIsFullscreen, LINE_DISPLAY, 1},       {&Settings::m_bShadows, LINE_SHADOWS, 0},
    {&Settings::m_bIgnoreJoyDirs, LINE_JOY_DPAD, 1},     {&Settings::m_bShowFPS, LINE_SHOW_FPS, 0},
    {&Settings::m_bRandomVis, LINE_VISUALS, 0},          {&Settings::m_bRomanisedNames, LINE_SONG_NAMES, 1},
};

}  // namespace

WindowGameOptions::WindowGameOptions(Settings& settings)
    : m_Settings(settings) {
  Set(CURSOR_SHARED, kLines, NUM_LINES, "Textures\\Header - PlayerOptions.png");
}

void WindowGameOptions::Update(float fDeltaTime) {
  WindowOptions::Update(fDeltaTime);
  if (m_bUpdated) return;
  m_bUpdated = true;
  PromptSettingsSaveNotice(m_Settings);
}

void WindowGameOptions::ImportOptions() {
  for (const Switch& option : kSwitches) {
    const bool bSet = m_Settings.*option.pSetting;
    m_iSelectedChoice[0][option.iLine] = bSet ? option.iIndexWhenSet : 1 - option.iIndexWhenSet;
  }
}

void WindowGameOptions::ExportOptions() {
  const bool bWasFullscreen = m_Settings.m_bIsFullscreen;
  for (const Switch& option : kSwitches)
    m_Settings.*option.pSetting = m_iSelectedChoice[0][option.iLine] == option.iIndexWhenSet;
  WINDOWMGR->GetHost().ApplyGameOptions();
  if (!WINDOWMGR->GetHost().ApplyFullscreen(m_Settings.m_bIsFullscreen)) {
    // The display stayed as it was, so its setting does too; the others are still saved.
    m_Settings.m_bIsFullscreen = bWasFullscreen;
    m_Settings.SaveToIniFile();
  }
}

void WindowGameOptions::GoToNextState() {
  WINDOWMGR->SwitchToScreen(GetCurrentLine(0) == LINE_TIMING ? ScreenName::Calibration : ScreenName::TitleMenu);
}

void WindowGameOptions::GoToPrevState() { WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu); }
