// WindowGameOptions: the display and input settings kept in "Kobaltrix.ini" (full screen,
// shadows, joystick directions, the frame-rate figure, random visualizations), reached from the
// title menu, and a last line, Timing, that leads to the timing screen. One cursor, which player
// 2's buttons move as well. Leaving by NEXT or BACK writes the settings, switches the display
// mode and saves the file; both return to the title menu, except NEXT on the Timing line, which
// opens the timing screen.
// Not for: the pad mapping (the pad configuration screen).
#pragma once

#include "menus/WindowOptions.h"
#include "state/Settings.h"

class WindowGameOptions : public WindowOptions {
 public:
  // The five lines with the current settings and the Timing line, fading in.
  explicit WindowGameOptions(Settings& settings);

  // As every options screen; the first update also tells of a settings save that failed
  // before (the calibration's keep, say).
  void Update(float fDeltaTime) override;

  // The five switches into indices (Display and Joy Dpad: set is 1; the others: set is 0).
  void ImportOptions() override;
  // The five switches back, handed to the layers that use them, then ApplyFullscreen, which
  // saves the settings file. When the display refuses the switch, Display keeps its old
  // setting and the settings are saved here.
  void ExportOptions() override;
  // The timing screen from the Timing line, else the title menu.
  void GoToNextState() override;
  // The title menu.
  void GoToPrevState() override;

 private:
  Settings& m_Settings;
  bool m_bUpdated = false;
};
