// WindowSelectGameMode: chooses the game mode for the songs that follow. Four mode pictures in
// a row, the chosen one raised and rocking; above them one or two dancing figures on one or two
// pads, arranged as the mode is played. Left and Right change the mode in the selection at once; NEXT
// goes on to the caution screen, BACK returns to the title menu. The title menu's music plays on.
// Not for: keeping a mode of its own (the selection's m_GameMode is the only one) or touching MUSIC.
#pragma once

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "sound/TarnSound.h"
#include "ui/TransitionLogoDots.h"
#include "ui/Window.h"
#include "state/Selection.h"

class WindowSelectGameMode : public Window {
 public:
  static constexpr int kNumModes = 4;

  // Shows the mode stored in the selection and opens the wipe.
  explicit WindowSelectGameMode(Selection& selection);
  // Releases the change sample.
  ~WindowSelectGameMode() override;

  // Advances every actor (the figures and pads animate) and the wipe.
  void Update(float fDeltaTime) override;
  // The movie, the header, the help line, the dark band, the pictures, pads and figures, the wipe.
  void Draw() override;
  // Ignored while the wipe closes; otherwise the usual menu dispatch (both players).
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // A click on a mode picture makes it the mode (with the change sound) and goes on as NEXT does.
  // Ignored while the wipe closes.
  void MouseInput(const MouseEvent& event) override;
  // The wipe has closed: on to the title menu or the caution screen. Other numbers are ignored.
  void HandleMessage(int message) override;
  // One mode to the left or right, with the change sound; nothing at the first or last mode.
  void MenuLeft() override;
  void MenuRight() override;
  // Closes the wipe towards the caution screen (NEXT) or the title menu (BACK).
  void MenuNext() override;
  void MenuBack() override;

  // The drawables, for tests: mode picture i, dancer i (0 first, 1 second), pad i (0 left, 1 right).
  const Sprite& GetModePicture(int i) const { return m_sprModes[i]; }
  const Sprite& GetDancer(int i) const { return m_sprDancers[i]; }
  const Sprite& GetPad(int i) const { return m_sprPads[i]; }

 private:
  Selection& m_Selection;
  void ArrangeForMode();
  void ChangeMode(int iDirection);

  Sprite m_sprBackground;
  Sprite m_sprHeader;
  BitmapText m_textHelp;
  Sprite m_sprModes[kNumModes];
  Sprite m_sprDancers[2];
  Sprite m_sprPads[2];
  HSAMPLE m_hChangeSound = 0;
  TransitionLogoDots m_Wipe;
};
