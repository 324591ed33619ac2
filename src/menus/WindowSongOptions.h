// WindowSongOptions: the options of the song about to be played, reached from the player
// options: the fail rule, and the rate and pitch of the play, whose lines open at "100%" and
// "+0" every time. One cursor, which player 2's buttons move as well. NEXT starts play, BACK
// returns to the player options.
// Not for: playing at that rate and pitch (the gameplay screen and the music stream do).
#pragma once

#include "menus/WindowOptions.h"
#include "state/Selection.h"

class WindowSongOptions : public WindowOptions {
 public:
  // The three lines with the current fail rule, fading in.
  explicit WindowSongOptions(Selection& selection);

  // The fail rule from the selection; rate at "100%", pitch at "+0".
  void ImportOptions() override;
  // The fail rule, the rate and the pitch.
  void ExportOptions() override;
  // Gameplay with the steps chosen before.
  void GoToNextState() override;
  // The player options.
  void GoToPrevState() override;

 private:
  Selection& m_Selection;
};
