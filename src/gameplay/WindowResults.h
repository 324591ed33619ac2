// WindowResults: the screen after a cleared song. For player 1, and in versus for player 2 as
// well, it shows the rows of each grade with their share of the pattern, the max combo, the
// score and a letter grade; the song options' rate and pitch when the song was not played at
// 100% and +0 ("RATE 150%", "PITCH +1"); Next leaves for the song selection. Each play shown is
// added to the score records, and "NEW RECORD" shines under the score of a play that beat every
// earlier play of its pattern.
// Not for: judging or counting (the play fills the results before it is built).
#pragma once

#include <string>

#include "actors/BitmapText.h"
#include "actors/UnicodeText.h"
#include "actors/Sprite.h"
#include "actors/SpriteSequence.h"
#include "song/PlayerResults.h"
#include "sound/SoundSet.h"
#include "ui/TransitionLogoDots.h"
#include "ui/Window.h"
#include "song/ScoreBook.h"
#include "state/Selection.h"

class WindowResults : public Window {
 public:
  static constexpr int NUM_ROWS = 6;  // perfect, great, good, bad, miss, max combo
  // The message the transition sends once it has closed after Next.
  static constexpr int MSG_RESULTS_DONE = 2;

  // Builds every display from the results, the selection's patterns and game mode, records each play
  // shown in the score book (when there is a current song), plays a result voice and
  // opens the logo transition.
  WindowResults(const Selection& selection, const PlayResults& results, ScoreBook& scores);
  ~WindowResults() override;

  // Animates the movie background, the flashing help text and the transition.
  void Update(float fDeltaTime) override;
  // Background, header, help text, the rows, the letters, scores and new records, the rate and
  // pitch, the line about records that could not be saved, the transition on top.
  void Draw() override;
  // Ignored while the transition closes; otherwise the base dispatch.
  void Input(const DeviceInput& deviceInput, const PadInput& padInput, const StepInput& stepInput) override;
  // MSG_RESULTS_DONE leaves for the song selection; every other message is ignored.
  void HandleMessage(int message) override;
  // Closes the transition to the right (with the next sound); it sends MSG_RESULTS_DONE.
  void MenuNext() override;

  // The frame of "Textures\Letters 1x7.png" (0 AAA to 6 E) for the results of a pattern with
  // iNumRows rows of tap notes: all perfect 0, all perfect or great 1, then by the share of
  // perfect and great rows, in single precision, above 0.9, 0.8, 0.55 and 0.3.
  static int LetterGrade(const PlayerResults& results, int iNumRows);
  // "RATE 150%" unless the rate is 1, "PITCH +1" unless the pitch is 0, both apart by two
  // spaces, or "" at 100% and +0.
  static std::string RateAndPitchText(float fRate, float fPitch);

  // The displays, for reading their state; iPlayer 0 or 1, iRow 0 to NUM_ROWS - 1.
  const Sprite& GetLetterGrade(int iPlayer) const { return m_sprLetterGrades[iPlayer]; }
  const BitmapText& GetShare(int iRow, int iPlayer) const { return m_textShares[iRow * 2 + iPlayer]; }
  const TransitionLogoDots& GetTransition() const { return m_Transition; }
  const BitmapText& GetRateAndPitch() const { return m_textRateAndPitch; }
  // "FAST 3  SLOW 5  mean +12 ms, spread 20 ms": the player's early and late presses, the mean
  // offset of the pressed rows and its spread (player 2's drawn in versus only).
  const BitmapText& GetTimingText(int iPlayer) const { return m_textTimings[iPlayer]; }
  const UnicodeText& GetTitleText() const { return m_textTitle; }
  // Whether the player's play beat the best score its pattern had before it.
  bool IsNewRecord(int iPlayer) const { return m_bNewRecord[iPlayer]; }
  // The red line under the help text when the records could not be saved; drawn only then.
  const BitmapText& GetSaveErrorText() const { return m_textSaveError; }
  bool IsSaveErrorShown() const { return m_bSaveFailed; }
  // "MINES hit / of all" under a player's counts; drawn only when the pattern has mines.
  const BitmapText& GetMinesText(int iPlayer) const { return m_textMines[iPlayer]; }

 private:
  const Selection& m_Selection;
  const PlayResults& m_Results;
  ScoreBook& m_ScoreBook;
  void ShowPlayer(int iPlayer);
  void RecordPlays(int iNumPlayers);

  Sprite m_sprHeader;
  Sprite m_sprBackground;
  BitmapText m_textHelp;
  Sprite m_sprRowLabels[NUM_ROWS];
  SpriteSequence m_Counts[NUM_ROWS * 2];  // row-major: row 0 player 1, row 0 player 2, ...
  BitmapText m_textShares[NUM_ROWS * 2];
  SpriteSequence m_Scores[2];
  Sprite m_sprLetterGrades[2];
  BitmapText m_textRateAndPitch;  // drawn only when not empty
  UnicodeText m_textTitle;        // the song's title (a player's text), below the header
  BitmapText m_textNewRecords[2];
  BitmapText m_textTimings[2];
  bool m_bNewRecord[2] = {false, false};
  BitmapText m_textMines[2];
  BitmapText m_textSaveError;  // why the records could not be saved, when they could not
  bool m_bSaveFailed = false;
  SoundSet m_ResultSound;
  TransitionLogoDots m_Transition;
};
