// WindowGameOptions: the settings of the registry that have a line here (full screen, shadows,
// joystick directions, the frame-rate figure, random visualizations), reached from the title
// menu, and a last line, Timing, that leads to the timing screen. One cursor, which player
// 2's buttons move as well. Leaving by NEXT or BACK writes the settings, switches the display
// mode and saves the file; both return to the title menu, except NEXT on the Timing line, which
// opens the timing screen.
// Not for: the pad mapping (the pad configuration screen).
#pragma once

#include <vector>

#include "menus/WindowOptions.h"
#include "state/Settings.h"

class WindowGameOptions : public WindowOptions {
 public:
  // A line for each registered setting with a title (in their order) with its current value,
  // and the Timing line, fading in.
  explicit WindowGameOptions(Settings& settings);

  // As every options screen; the first update also tells of a settings save that failed
  // before (the calibration's keep, say).
  void Update(float fDeltaTime) override;

  // Each line's choice: the one whose value the setting has.
  void ImportOptions() override;
  // Each line's value back into the settings, handed to the layers that use them, then ApplyFullscreen, which
  // saves the settings file. When the display refuses the switch, Display keeps its old
  // setting and the settings are saved here.
  void ExportOptions() override;
  // The timing screen from the Timing line, else the title menu.
  void GoToNextState() override;
  // The title menu.
  void GoToPrevState() override;

 private:
  Settings& m_Settings;
  std::vector<const SettingDecl*> m_Shown;  // the registry's settings with a line here, in order
  std::vector<OptionLineData> m_Lines;      // theirs, then Timing
  bool m_bUpdated = false;
};

// "IsFullscreen": full screen or a window; read at start and switched by this screen's Display
// line through the screen host.
extern const SettingDecl kFullscreenSetting;
