// WindowTitleMenu: the title screen and main menu. The logo over a looping movie, the version
// label, five menu lines with a colour arrow as cursor, a title call and the music of a random
// song. It leads to the game mode screen, the pad configuration, the game options, a prompt
// with the version and where updates come from, or out of the program; 30 s after it was
// created it fades into the attract intro, whatever the player did meanwhile.
// Not for: choosing the game mode (WindowSelectGameMode) or remembering the last line chosen
// (every title menu starts on GAME START).
#pragma once

#include <string>

#include "actors/BitmapText.h"
#include "actors/ColorArrow.h"
#include "actors/Sprite.h"
#include "sound/SoundSet.h"
#include "ui/TransitionFade.h"
#include "ui/TransitionLogoDots.h"
#include "ui/Window.h"
#include "state/Library.h"
#include "state/Settings.h"

class WindowTitleMenu : public Window {
 public:
  static constexpr int kNumChoices = 5;

  // Opens the wipe, plays the title call, starts a random song's music (none when 50 random
  // picks find no music file), clears the message queue and queues the idle message for 30 s.
  WindowTitleMenu(const Library& library, Settings& settings);
  ~WindowTitleMenu() override;

  // Advances the actors, the cursor's 90 BPM animation and both transitions.
  void Update(float fDeltaTime) override;
  // The movie, the logo and its flash, the texts, the cursor, the lines, then both transitions.
  void Draw() override;
  // Ignored while the wipe closes; otherwise the usual menu dispatch.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // The wipe opened (the logo flash), the idle time is up (the fade), or a transition has
  // closed: on to the next screen. Other numbers are ignored.
  void HandleMessage(int message) override;
  // The pointer over a line selects it; a click on a line selects it and acts on it. Ignored
  // while the wipe closes.
  void MouseInput(const MouseEvent& event) override;
  // One line up or down, no wrapping; the cursor glides there in 0.1 s.
  void MenuUp() override;
  void MenuDown() override;
  // Acts on the selected line.
  void MenuNext() override;

  // The selected line, 0 (GAME START) to 4 (EXIT).
  int GetChoice() const { return m_iChoice; }
  // The version label in the corner.
  const BitmapText& GetVersionLabel() const { return m_textVersion; }

 private:
  const Library& m_Library;
  Settings& m_Settings;
  bool m_bUpdated = false;  // the first update tells of a failed settings save
  void MoveCursor(int iChoice);
  void PlayRandomSongMusic();

  int m_iChoice = 0;
  Sprite m_sprBackground;
  Sprite m_sprLogo;
  BitmapText m_textVersion;
  Sprite m_sprLogoFlash;
  BitmapText m_textHelp;
  ColorArrow m_Cursor;
  BitmapText m_textChoices[kNumChoices];
  TransitionLogoDots m_Wipe;
  TransitionFade m_Fade;
  SoundSet m_soundTitleCall;
  float m_fArrowTime = 0;
};
