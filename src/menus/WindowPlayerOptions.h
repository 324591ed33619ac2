// WindowPlayerOptions: each player's play modifiers (speed, effect, appearance, turn, little,
// scroll direction, colouring, freezes), reached from the steps selection by holding NEXT. Each
// player has an own cursor; the choices come from and go to that player's PlayerOptions.
// NEXT leads to the song options.
// Not for: what the modifiers do to the arrows (the note field).
#pragma once

#include "menus/WindowOptions.h"
#include "state/Selection.h"

class WindowPlayerOptions : public WindowOptions {
 public:
  // The eight lines with both players' current options, fading in.
  explicit WindowPlayerOptions(Selection& selection);

  // Both players' PlayerOptions into choice indices; a speed outside the list shows "x1".
  void ImportOptions() override;
  // The indices back into both players' PlayerOptions.
  void ExportOptions() override;
  // The song options.
  void GoToNextState() override;
  // The song selection.
  void GoToPrevState() override;

 private:
  Selection& m_Selection;
};
