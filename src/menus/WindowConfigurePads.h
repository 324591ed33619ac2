// WindowConfigurePads: the screen where keys and joystick buttons are assigned to the buttons
// of the two dance pads. On the menu background, a table on a dark plate: a row per pad button
// (its arrow and name; the two diagonal panels marked for the six-panel mode and dimmed in the
// others) and a column per player holding the up to three keys and pad buttons (keys first) it
// has for it, by short name. The cursor cell is lit; NEXT (or a click on a cell) arms it and the
// next device button pressed is assigned to it and the settings file saved at once. Special keys
// are refused. BACK returns to the title menu. The keys are named at the foot of the screen.
// Not for: the mapping itself (InputMapping, kept in Settings) or reading the devices (TarnInput).
#pragma once

#include "actors/BitmapText.h"
#include "actors/GrayArrow.h"
#include "actors/SolidRect.h"
#include "actors/Sprite.h"
#include "base/GameMode.h"
#include "ui/Window.h"
#include "state/Settings.h"
#include "platform/SettingRegistry.h"

class WindowConfigurePads : public Window {
 public:
  // Cursor on pad 1's Left, not waiting; the table filled from the settings.
  // mode: the game mode chosen, whose unused panels are dimmed.
  explicit WindowConfigurePads(Settings& settings, GameMode mode = GAME_MODE_SINGLE);
  // Leaves the mapping as it stands (every accepted assignment is saved already).
  ~WindowConfigurePads() override;

  // Advances the texts, the status countdown and the arrows' 50 BPM beat.
  void Update(float fDeltaTime) override;
  // Title, help, the table row by row, the status text while it lasts.
  void Draw() override;
  // Navigating: the menu callbacks. Waiting: assigns the device button to the cursor cell
  // (joystick directions are ignored while "IgnoreJoyDirs" is on, special keys refused).
  // The table is refreshed afterwards either way.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // Nothing.
  void HandleMessage(int message) override;
  // A click on a player's cell moves the cursor there and arms it; a move over one moves the
  // cursor. Ignored while a cell is armed (the click may not be the button wanted).
  void MouseInput(const MouseEvent& event) override;

  // Cursor row up or down, stopping at the first and last rows.
  void MenuUp() override;
  void MenuDown() override;
  // Cursor to pad 1's or pad 2's column.
  void MenuLeft() override;
  void MenuRight() override;
  // Arms the cursor cell: the next device button pressed is assigned to it.
  void MenuNext() override;
  // The title menu, at once.
  void MenuBack() override;

  // The cursor cell: pad 0 or 1, row the PadButton 0 to 7.
  int GetCursorPad() const { return m_iCursorPad; }
  int GetCursorRow() const { return m_iCursorRow; }
  // True between NEXT and the next device button that is not ignored.
  bool IsWaiting() const { return m_bWaiting; }
  // What slot (0 to 2) of a pad's row shows: a short name, "-" for an empty slot.
  const BitmapText& GetAssignmentText(int iPad, int iRow, int iSlot) const {
    return m_textAssignments[iPad][iRow][iSlot];
  }
  // The refusal message, and how many seconds more it is shown.
  const BitmapText& GetStatusText() const { return m_textStatus; }
  float GetStatusTime() const { return m_fStatusTime; }

 private:
  Settings& m_Settings;
  void RefreshAssignments();
  void Layout();
  // The cell under the point: false when there is none.
  bool CellAt(float fX, float fY, int& iPad, int& iRow) const;

  int m_iCursorPad = 0;
  int m_iCursorRow = 0;
  bool m_bWaiting = false;
  GameMode m_Mode;
  Sprite m_sprBackground;
  SolidRect m_rectPlate;
  SolidRect m_rectRowStripes[NUM_PAD_BUTTONS];
  SolidRect m_rectCursor;
  BitmapText m_textTitle;
  BitmapText m_textHeaders[3];  // panel, player 1, player 2
  BitmapText m_textHelp;
  BitmapText m_textMouseHelp;
  BitmapText m_textStatus;
  float m_fStatusTime = 0;
  float m_fBeat = 0;
  BitmapText m_textRowNames[NUM_PAD_BUTTONS];
  GrayArrow m_sprRowArrows[NUM_PAD_BUTTONS];
  BitmapText m_textAssignments[2][NUM_PAD_BUTTONS][3];
};

// "IgnoreJoyDirs": a joystick's directions are not taken while a cell waits for a button.
extern const SettingDecl kIgnoreJoyDirsSetting;
