#include "menus/WindowPlayerOptions.h"

#include "ui/WindowManager.h"

namespace {

enum { LINE_SPEED, LINE_EFFECT, LINE_APPEAR, LINE_TURN, LINE_LITTLE, LINE_SCROLL, LINE_COLOR, LINE_FREEZES, NUM_LINES };

const OptionLineData kLines[NUM_LINES] = {
    {"Speed", 6, {"x1", "x1.5", "x2", "x3", "x5", "x8"}},
    {"Effect", 3, {"OFF", "BOOST", "WAVE"}},
    {"Appear", 4, {"VISIBLE", "HIDDEN", "SUDDEN", "STEALTH"}},
    {"Turn", 5, {"OFF", "MIRROR", "LEFT", "RIGHT", "SHUFFLE"}},
    {"Little", 2, {"OFF", "ON"}},
    {"Scroll", 2, {"STANDARD", "REVERSE"}},
    {"Color", 3, {"FLAT", "ARCADE", "NOTE"}},
    {"Freezes", 2, {"OFF", "ON"}},
};

const float kSpeeds[6] = {1, 1.5f, 2, 3, 5, 8};

int SpeedIndex(float fSpeed) {
  for (int i = 0; i < 6; ++i) {
    if (kSpeeds[i] == fSpeed) return i;
  }
  return 0;
}

}  // namespace

WindowPlayerOptions::WindowPlayerOptions(Selection& selection)
    : m_Selection(selection) {
  Set(CURSOR_PER_PLAYER, kLines, NUM_LINES, "Textures\\Header - PlayerOptions.png");
}

void WindowPlayerOptions::ImportOptions() {
  for (int p = 0; p < 2; ++p) {
    const PlayerOptions& options = m_Selection.m_PlayerOptions[p];
    int* choice = m_iSelectedChoice[p];
    choice[LINE_SPEED] = SpeedIndex(options.m_fSpeed);
    choice[LINE_EFFECT] = options.m_Effect;
    choice[LINE_APPEAR] = options.m_Appear;
    choice[LINE_TURN] = options.m_Turn;
    choice[LINE_LITTLE] = options.m_bLittle ? 1 : 0;
    choice[LINE_SCROLL] = options.m_bReverseScroll ? 1 : 0;
    choice[LINE_COLOR] = options.m_Color;
    choice[LINE_FREEZES] = options.m_bFreezes ? 1 : 0;
  }
}

void WindowPlayerOptions::ExportOptions() {
  for (int p = 0; p < 2; ++p) {
    PlayerOptions& options = m_Selection.m_PlayerOptions[p];
    const int* choice = m_iSelectedChoice[p];
    options.m_fSpeed = kSpeeds[choice[LINE_SPEED]];
    options.m_Effect = static_cast<EffectType>(choice[LINE_EFFECT]);
    options.m_Appear = static_cast<AppearType>(choice[LINE_APPEAR]);
    options.m_Turn = static_cast<TurnType>(choice[LINE_TURN]);
    options.m_bLittle = choice[LINE_LITTLE] == 1;
    options.m_bReverseScroll = choice[LINE_SCROLL] == 1;
    options.m_Color = static_cast<ColorType>(choice[LINE_COLOR]);
    options.m_bFreezes = choice[LINE_FREEZES] == 1;
  }
}

void WindowPlayerOptions::GoToNextState() { WINDOWMGR->SwitchToScreen(ScreenName::SongOptions); }

void WindowPlayerOptions::GoToPrevState() { WINDOWMGR->SwitchToScreen(ScreenName::SelectSong); }
