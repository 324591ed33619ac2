#include "menus/WindowSongOptions.h"

#include "ui/WindowManager.h"
#include "song/GameContext.h"

namespace {

enum { LINE_FAIL, LINE_RATE, LINE_PITCH, NUM_LINES };

const OptionLineData kLines[NUM_LINES] = {
    {"Fail", 3, {"ARCADE", "END OF SONG", "OFF"}},
    {"Rate", 5, {"50%", "75%", "100%", "150%", "200%"}},
    {"Pitch", 7, {"-1.5", "-1", "-0.5", "+0", "+0.5", "+1", "+1.5"}},
};

const int kRateNormal = 2;   // "100%"
const int kPitchNormal = 3;  // "+0"

}  // namespace

WindowSongOptions::WindowSongOptions() {
  Set(CURSOR_SHARED, kLines, NUM_LINES, "Textures\\Header - SongOptions.png");
}

void WindowSongOptions::ImportOptions() {
  m_iSelectedChoice[0][LINE_FAIL] = CONTEXT->m_SongOptions.m_FailType;
  m_iSelectedChoice[0][LINE_RATE] = kRateNormal;
  m_iSelectedChoice[0][LINE_PITCH] = kPitchNormal;
}

void WindowSongOptions::ExportOptions() {
  CONTEXT->m_SongOptions.m_FailType = static_cast<FailType>(m_iSelectedChoice[0][LINE_FAIL]);
}

void WindowSongOptions::GoToNextState() { WINDOWMGR->SwitchToScreen(ScreenName::Dancing); }

void WindowSongOptions::GoToPrevState() { WINDOWMGR->SwitchToScreen(ScreenName::PlayerOptions); }
