/*
 * Connects the options screen to both players' PlayerOptions. The fixed table kLines gives the
 * rows, ImportOptions turns stored options into choice indices, and ExportOptions turns the
 * indices back when the screen is left by NEXT or BACK. Apart from the speed line, an index is the
 * stored value itself, so the order of the words must match the order of the enums they are cast
 * to.
 */
#include "menus/WindowPlayerOptions.h"

#include <iterator>

#include "ui/WindowManager.h"

namespace {

// These numbers are the row indices in kLines, so both lists must keep the same order.
enum { LINE_SPEED, LINE_EFFECT, LINE_APPEAR, LINE_TURN, LINE_LITTLE, LINE_SCROLL, LINE_COLOR, LINE_FREEZES, LINE_OFFSETS, NUM_LINES };

const OptionLineData kLines[NUM_LINES] = {
    {"Speed", 9, {"x1", "x1.5", "x2", "x3", "x5", "x8", "C300", "C400", "M400"}},
    {"Effect", 3, {"OFF", "BOOST", "WAVE"}},
    {"Appear", 4, {"VISIBLE", "HIDDEN", "SUDDEN", "STEALTH"}},
    {"Turn", 5, {"OFF", "MIRROR", "LEFT", "RIGHT", "SHUFFLE"}},
    {"Little", 2, {"OFF", "ON"}},
    {"Scroll", 2, {"STANDARD", "REVERSE"}},
    {"Color", 3, {"FLAT", "ARCADE", "NOTE"}},
    {"Freezes", 2, {"OFF", "ON"}},
    {"Offsets", 2, {"OFF", "ON"}},
};

// The speed line's choices, as the note field reads them.
constexpr struct {
  SpeedKind kind;
  float fSpeed;
} kSpeeds[] = {{SPEED_X, 1}, {SPEED_X, 1.5f}, {SPEED_X, 2},   {SPEED_X, 3},  {SPEED_X, 5},
               {SPEED_X, 8}, {SPEED_C, 300},  {SPEED_C, 400}, {SPEED_M, 400}};

// Finds the choice with the same kind and speed: SPEED_C with 400 gives 7, the place of "C400".
// The exact float comparison works because exported speeds come from this same table. A pair not
// listed gives 0, which is x1.
int SpeedIndex(const PlayerOptions& options) {
  for (int i = 0; i < static_cast<int>(std::size(kSpeeds)); ++i)
    if (kSpeeds[i].kind == options.m_SpeedKind && kSpeeds[i].fSpeed == options.m_fSpeed) return i;
  return 0;
}

}  // namespace

WindowPlayerOptions::WindowPlayerOptions(Selection& selection)
    : m_Selection(selection) {
  // Runs after m_Selection is bound, since Set calls ImportOptions, which reads it.
  Set(CURSOR_PER_PLAYER, kLines, NUM_LINES, "Textures\\Header - PlayerOptions.png");
}

void WindowPlayerOptions::ImportOptions() {
  // Both players are read, and later written, whether or not both are playing.
  for (int p = 0; p < 2; ++p) {
    const PlayerOptions& options = m_Selection.m_PlayerOptions[p];
    int* choice = m_iSelectedChoice[p];
    choice[LINE_SPEED] = SpeedIndex(options);
    choice[LINE_EFFECT] = options.m_Effect;
    choice[LINE_APPEAR] = options.m_Appear;
    choice[LINE_TURN] = options.m_Turn;
    choice[LINE_LITTLE] = options.m_bLittle ? 1 : 0;
    choice[LINE_SCROLL] = options.m_bReverseScroll ? 1 : 0;
    choice[LINE_COLOR] = options.m_Color;
    choice[LINE_FREEZES] = options.m_bFreezes ? 1 : 0;
    choice[LINE_OFFSETS] = options.m_bShowOffsets ? 1 : 0;
  }
}

void WindowPlayerOptions::ExportOptions() {
  for (int p = 0; p < 2; ++p) {
    PlayerOptions& options = m_Selection.m_PlayerOptions[p];
    const int* choice = m_iSelectedChoice[p];
    // The index picks the speed by position, so kSpeeds and the Speed words must be extended
    // together: choice 1 is "x1.5" and {SPEED_X, 1.5f}.
    options.m_SpeedKind = kSpeeds[choice[LINE_SPEED]].kind;
    options.m_fSpeed = kSpeeds[choice[LINE_SPEED]].fSpeed;
    // The casts rely on MoveChoice and MouseInput keeping each index within its line's words.
    options.m_Effect = static_cast<EffectType>(choice[LINE_EFFECT]);
    options.m_Appear = static_cast<AppearType>(choice[LINE_APPEAR]);
    options.m_Turn = static_cast<TurnType>(choice[LINE_TURN]);
    options.m_bLittle = choice[LINE_LITTLE] == 1;
    options.m_bReverseScroll = choice[LINE_SCROLL] == 1;
    options.m_Color = static_cast<ColorType>(choice[LINE_COLOR]);
    options.m_bFreezes = choice[LINE_FREEZES] == 1;
    options.m_bShowOffsets = choice[LINE_OFFSETS] == 1;
  }
}

void WindowPlayerOptions::GoToNextState() { WINDOWMGR->SwitchToScreen(ScreenName::SongOptions); }

void WindowPlayerOptions::GoToPrevState() { WINDOWMGR->SwitchToScreen(ScreenName::SelectSong); }
