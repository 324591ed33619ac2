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
  NUM_SWITCHES,
  LINE_TIMING = NUM_SWITCHES
};
const int NUM_LINES = NUM_SWITCHES + 1;

const OptionLineData kLines[NUM_LINES] = {
    {"Display", 2, {"Windowed", "Fullscreen"}},
    {"Shadows", 2, {"ON (drop shadows)", "OFF"}},
    {"Joy Dpad", 2, {"ON", "OFF (pads map by buttons only)"}},
    {"Show FPS", 2, {"ON", "OFF"}},
    {"Visuals", 2, {"ON", "OFF"}},
    {"Timing", 1, {"CALIBRATE (press NEXT)"}},
};

// Each setting and the index that stands for it being set: the lines whose first choice is "ON"
// read the other way round from Display and Joy Dpad.
struct Switch {
  bool Settings::*pSetting;
  int iIndexWhenSet;
};
const Switch kSwitches[NUM_SWITCHES] = {
    {&Settings::m_bIsFullscreen, 1}, {&Settings::m_bShadows, 0},   {&Settings::m_bIgnoreJoyDirs, 1},
    {&Settings::m_bShowFPS, 0},      {&Settings::m_bRandomVis, 0},
};

}  // namespace

WindowGameOptions::WindowGameOptions(Settings& settings)
    : m_Settings(settings) {
  Set(CURSOR_SHARED, kLines, NUM_LINES, "Textures\\Header - GameOptions.png");
}

void WindowGameOptions::Update(float fDeltaTime) {
  WindowOptions::Update(fDeltaTime);
  if (m_bUpdated) return;
  m_bUpdated = true;
  PromptSettingsSaveNotice(m_Settings);
}

void WindowGameOptions::ImportOptions() {
  for (int i = 0; i < NUM_SWITCHES; ++i) {
    const bool bSet = m_Settings.*kSwitches[i].pSetting;
    m_iSelectedChoice[0][i] = bSet ? kSwitches[i].iIndexWhenSet : 1 - kSwitches[i].iIndexWhenSet;
  }
}

void WindowGameOptions::ExportOptions() {
  const bool bWasFullscreen = m_Settings.m_bIsFullscreen;
  for (int i = 0; i < NUM_SWITCHES; ++i)
    m_Settings.*kSwitches[i].pSetting = m_iSelectedChoice[0][i] == kSwitches[i].iIndexWhenSet;
  WINDOWMGR->GetHost().ApplyGameOptions();
  if (!WINDOWMGR->GetHost().ApplyFullscreen(m_Settings.m_bIsFullscreen)) {
    // The display stayed as it was, so its setting does too; the other four are still saved.
    m_Settings.m_bIsFullscreen = bWasFullscreen;
    m_Settings.SaveToIniFile();
  }
}

void WindowGameOptions::GoToNextState() {
  WINDOWMGR->SwitchToScreen(GetCurrentLine(0) == LINE_TIMING ? ScreenName::Calibration : ScreenName::TitleMenu);
}

void WindowGameOptions::GoToPrevState() { WINDOWMGR->SwitchToScreen(ScreenName::TitleMenu); }
