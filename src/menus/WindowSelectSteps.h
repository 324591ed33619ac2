// WindowSelectSteps: the steps selection, pushed over the song wheel once a song is chosen.
// Each player picks one of the song's patterns for the game mode from rows of feet and
// description badges (or, for patterns with a named difficulty, difficulty badges); NEXT stores the choices and fades
// to black for play (or, when NEXT is held through the fade, the player options), BACK returns to the wheel. Beside
// each pattern with score records, right of the rows, its best letter grade and best score. A song without music or
// without patterns for the mode is reported in a prompt. Not for: the song or the options (the screens before and after
// it).
#pragma once

#include <vector>

#include "actors/BitmapText.h"
#include "actors/Sprite.h"
#include "actors/SpriteSequence.h"
#include "sound/SoundSet.h"
#include "ui/TransitionFade.h"
#include "ui/Window.h"
#include "song/ScoreBook.h"
#include "state/Selection.h"
#include "state/Settings.h"

class Steps;

// The key of a pattern's difficulty the wheel remembers per player (Settings' WheelPlace): the
// named difficulty, else 100 + the difficulty class.
int DifficultyKeyOf(const Steps& steps);

class WindowSelectSteps : public Window {
 public:
  static constexpr int kMaxRows = 12;
  enum { MSG_GO_PLAY = 2 };

  // Lists the selection's current song's patterns for the game mode, sorted by meter with the
  // two-player kinds last, equal meters in difficulty order (only the first twelve are listed), with the best of each
  // pattern in the score book, and highlights each active player's first row. A missing picture, font or sound is
  // fatal.
  WindowSelectSteps(Selection& selection, const ScoreBook& scores, Settings& settings);
  ~WindowSelectSteps() override;

  // On the first update with no pattern, pushes the no-pattern prompt; then the actors and fade.
  void Update(float fDeltaTime) override;
  // Header, help text, each row's feet, two badges and best, then the fade.
  void Draw() override;
  // Ignored entirely while the fade closes; otherwise the usual menu dispatch.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // MSG_GO_PLAY once the fade has closed; every other message is ignored.
  void HandleMessage(int message) override;

  // One row up or down for a player, without wrapping, with the change sound; a two-player
  // pattern pulls the other player's cursor onto the same row.
  void MenuUpP1() override;
  void MenuDownP1() override;
  void MenuUpP2() override;
  void MenuDownP2() override;
  // Without a music file: the music prompt. Without patterns: nothing. Otherwise stores both
  // players' patterns in the selection and fades to black (0.5 s) towards play.
  void MenuNext() override;
  // Back to the song wheel below.
  void MenuBack() override;

  // The frame of "Textures\Steps Description 1x8.png" for a description, and the feet colour:
  // the first of basic, trick, another, maniac, ssr, battle, couple found in it, ignoring case.
  static int DescriptionToFrame(const std::string& sDescription);
  // A pattern with a named difficulty shows frame m_Difficulty of "Textures\Steps Difficulty
  // 1x6.png" instead, its feet in that difficulty's colour, and a meter above ten also as a
  // number over the feet.

  // The listed patterns, top row first (at most twelve); row i is 0 to GetNumRows() - 1.
  int GetNumRows() const { return static_cast<int>(m_pPatterns.size()); }
  Steps* GetPattern(int i) const { return m_pPatterns[i]; }
  // The row a player's cursor is on (iPlayer 0 or 1); 0 without patterns.
  int GetChoice(int iPlayer) const { return m_iChoice[iPlayer]; }
  // Whether the player chooses on this screen.
  bool IsPlayerActive(int iPlayer) const { return m_bActive[iPlayer]; }
  // Row i's feet and a player's badge on that row.
  const SpriteSequence& GetMeter(int i) const { return m_sprMeters[i]; }
  const Sprite& GetBadge(int iRow, int iPlayer) const { return m_sprBadges[iRow][iPlayer]; }
  // Whether row i shows its meter as a number, and that number's text.
  bool HasMeterNumber(int i) const { return m_bHasMeterNumber[i]; }
  const BitmapText& GetMeterNumber(int i) const { return m_textMeterNumbers[i]; }
  // Whether row i's pattern has records, and their best letter grade and best score.
  bool HasBest(int i) const { return m_bHasBest[i]; }
  const Sprite& GetBestGrade(int i) const { return m_sprBestGrades[i]; }
  const BitmapText& GetBestScore(int i) const { return m_textBestScores[i]; }
  // How many times the change sound has played on this screen.
  int GetChangeSoundsPlayed() const { return m_iChangeSoundsPlayed; }

 private:
  Selection& m_Selection;
  const ScoreBook& m_ScoreBook;
  Settings& m_Settings;
  void Move(int iPlayer, int iDelta);
  void Highlight(int iPlayer);
  void PlayChangeSound();
  void ShowMeterNumber(int i, float fY);
  void ShowBest(int i, float fY);

  std::vector<Steps*> m_pPatterns;
  int m_iChoice[2] = {0, 0};
  Sprite m_sprHeader;
  BitmapText m_textHelp;
  bool m_bActive[2] = {false, false};
  SoundSet m_soundChange;
  SpriteSequence m_sprMeters[kMaxRows];
  Sprite m_sprBadges[kMaxRows][2];
  bool m_bHasMeterNumber[kMaxRows] = {};
  BitmapText m_textMeterNumbers[kMaxRows];
  bool m_bHasBest[kMaxRows] = {};
  Sprite m_sprBestGrades[kMaxRows];
  BitmapText m_textBestScores[kMaxRows];
  TransitionFade m_Transition;
  bool m_bUpdated = false;
  int m_iChangeSoundsPlayed = 0;
};
