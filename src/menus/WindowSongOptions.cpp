/*
 * Offers fail type, rate and pitch on three option lines under one shared cursor, so only player
 * slot 0 of the choices is used. ImportOptions sets the starting choices and ExportOptions turns
 * the chosen indices into the selection's values.
 */
#include "menus/WindowSongOptions.h"

#include "ui/WindowManager.h"

namespace {

enum { LINE_FAIL, LINE_RATE, LINE_PITCH, NUM_LINES };

const OptionLineData kLines[NUM_LINES] = {
    {"Fail", 3, {"ARCADE", "END OF SONG", "OFF"}},
    {"Rate", 5, {"50%", "75%", "100%", "150%", "200%"}},
    {"Pitch", 7, {"-1.5", "-1", "-0.5", "+0", "+0.5", "+1", "+1.5"}},
};

const int kRateNormal = 2;   // "100%"
const int kPitchNormal = 3;  // "+0"
// Parallel to the Rate line's choices, so both change together: index 3, "150%", exports 1.5.
const float kRates[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f};
const float kPitches[] = {-1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f};

}  // namespace

WindowSongOptions::WindowSongOptions(Selection& selection)
    : m_Selection(selection) { Set(CURSOR_SHARED, kLines, NUM_LINES, "Textures\\Header - SongOptions.png"); }

void WindowSongOptions::ImportOptions() {
  m_iSelectedChoice[0][LINE_FAIL] = m_Selection.m_SongOptions.m_FailType;
  // Rate and pitch start at normal whatever the selection holds; only the fail type is carried in.
  m_iSelectedChoice[0][LINE_RATE] = kRateNormal;
  m_iSelectedChoice[0][LINE_PITCH] = kPitchNormal;
}

void WindowSongOptions::ExportOptions() {
  m_Selection.m_SongOptions.m_FailType = static_cast<FailType>(m_iSelectedChoice[0][LINE_FAIL]);
  m_Selection.m_SongOptions.m_fRate = kRates[m_iSelectedChoice[0][LINE_RATE]];
  m_Selection.m_SongOptions.m_fPitch = kPitches[m_iSelectedChoice[0][LINE_PITCH]];
}

void WindowSongOptions::GoToNextState() { WINDOWMGR->SwitchToScreen(ScreenName::Dancing); }

void WindowSongOptions::GoToPrevState() { WINDOWMGR->SwitchToScreen(ScreenName::PlayerOptions); }
