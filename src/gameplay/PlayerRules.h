// PlayerRules: the rules of play of one player, apart from anything drawn: the columns of the
// game mode, the pattern after the pad choice, the hold switch and the arrow turning, the search
// for the note a press is meant for and its grade, missed rows, hold notes, the combo, the life
// and the score as numbers, and the results. Everything the displays react to is told to a
// Listener (the Player), which also answers whether a column's buttons are held down.
// Not for: drawing, actors or their animations (the Player and its arrows).
#pragma once

#include <cstdint>
#include <vector>

#include "base/GameMode.h"
#include "gameplay/HoldResult.h"
#include "gameplay/StepGrade.h"
#include "song/PlayerOptions.h"
#include "song/PlayerResults.h"
#include "song/Steps.h"

// The most columns a game mode has (double: both pads' Left, Down, Up, Right).
constexpr int MAX_COLUMNS = 8;

// A row of the loaded pattern that has arrows: the turned arrows, those not stepped yet and the
// row's grade, and for a row judged by a press how far the press was from it (real seconds,
// positive when late).
struct PlayRow {
  int32_t iRow;
  uint32_t taps;
  uint32_t remaining;
  StepGrade grade;
  float fOffsetSeconds = 0.0f;
};

// The judgement window either side of a row, in real seconds at every rate.
constexpr float JUDGEMENT_WINDOW_SECONDS = 0.25f;

// A mine of the loaded pattern: waiting, exploded (pressed near its time or held as it reached
// the targets), or passed untouched.
enum MineResult : int32_t { MINE_WAITING = 0, MINE_HIT = 1, MINE_AVOIDED = 2 };
struct PlayMine {
  int32_t iRow;
  int32_t iColumnBit;
  MineResult result;
  bool bReached;  // it has reached the targets (the held check is done)
};

// A lift of the loaded pattern and its grade (GRADE_NONE until its column is let go near it, or
// it has left the window).
struct PlayLift {
  int32_t iRow;
  int32_t iColumnBit;
  StepGrade grade;
};

// How near a press must be to a mine's time to explode it, in real seconds.
constexpr float MINE_WINDOW_SECONDS = 0.09f;
// How long a roll lives after its head or a tap on it, in real seconds.
constexpr float ROLL_LIFE_SECONDS = 0.35f;

class PlayerRules {
 public:
  // The moments of play the arrows and displays react to, in the order the rules reach them.
  // The five display moments do nothing unless overridden.
  class Listener {
   public:
    virtual ~Listener() = default;
    // A press reached this column (the target arrow bumps), hit or not.
    virtual void OnColumnStepped(int iColumn) = 0;
    // A judged row had an arrow in this column (the flash over its target).
    virtual void OnColumnFlash(int iColumn, StepGrade grade) = 0;
    // A running hold of this column is held down this frame (its glow stays up).
    virtual void OnHoldHeld(int iColumn) = 0;
    // A row was judged (1 to 4), or rows were missed this frame (GRADE_MISS, once a frame).
    virtual void OnJudgement(StepGrade) {}
    // A hold of this column ended HOLD_OK or HOLD_NG.
    virtual void OnHoldJudgement(int /*iColumn*/, HoldResult) {}
    // A mine of this column exploded.
    virtual void OnMineHit(int /*iColumn*/) {}
    // The combo was set to n (also when n is unchanged).
    virtual void OnCombo(int /*n*/) {}
    // A row was judged by a press fOffsetSeconds (real seconds) from it: negative early,
    // positive late. Right after its OnJudgement.
    virtual void OnPressOffset(StepGrade, float /*fOffsetSeconds*/) {}
    // The score changed to fScore (also by 0 points).
    virtual void OnScore(float /*fScore*/) {}
    // The life changed to fLife (also by 0).
    virtual void OnLife(float /*fLife*/) {}
    // True while any button mapped to this column bit of the player is held down.
    virtual bool IsColumnPressed(int iColumnBit) = 0;
  };

  // Columns of the game mode; life 0.5, everything else 0 or empty. The listener must outlive
  // the rules.
  PlayerRules(const PlayerOptions& options, GameMode mode, Listener& listener);

  // Copies the pattern in: with bKeepFirstPad only pad 1's panels, else with bTakeSecondPad pad
  // 2's panels as pad 1's; holds and rolls only with m_bFreezes; every arrow turned by m_Turn
  // (SHUFFLE draws a new permutation of each pad's four arrow panels from RandomValue). Mines,
  // lifts and fakes are taken the same way. Call once.
  void Load(const Steps& steps, bool bKeepFirstPad, bool bTakeSecondPad);

  // A press of column bit iColumnBit at fSongBeat with a window of fMaxBeatDiff beats either
  // side (a quarter of a real second): bumps the column, judges the nearest row it completes
  // (the earlier one at equal distance) and starts every idle hold of the column whose head is
  // in the window. It also explodes the column's mines within MINE_WINDOW_SECONDS of it and
  // gives every running roll of the column its full life again. Lifts take no press.
  void Step(float fSongBeat, int iColumnBit, float fMaxBeatDiff);
  // A release of column bit iColumnBit at fSongBeat: judges the column's nearest lift not yet
  // judged in the window, with a tap's grades.
  void Lift(float fSongBeat, int iColumnBit, float fMaxBeatDiff);
  // Once a frame: stores the song beat, marks every row and lift not yet examined that has left
  // the window unfinished as missed, then checks the holds, the rolls (whose lives run down by
  // fSeconds, the real time since the last update) and the mines reaching the targets.
  void Update(float fSongBeat, float fMaxBeatDiff, float fSeconds = 0.0f);
  // Counts the rows and lifts of each grade, the holds and rolls OK and NG and the mines hit of
  // all, with the max combo, the score and whether the life ever reached 0.
  void GetResults(PlayerResults& results) const;

  // 4, 6 or 8 by game mode.
  int GetNumColumns() const { return m_iNumColumns; }
  // The column bit of a column below GetNumColumns.
  int GetColumnBit(int iColumn) const { return m_iBitOfColumn[iColumn]; }
  // The column of a bit; 0 for a bit that is no column of the game mode.
  int GetColumnOfBit(int iColumnBit) const;

  // The beat of the latest Update (0 before the first).
  float GetSongBeat() const { return m_fSongBeat; }
  // Rows in a row graded PERFECT or GREAT since the last break.
  int GetCombo() const { return m_iCombo; }
  // The best combo of the play.
  int GetMaxCombo() const { return m_iMaxCombo; }
  // 1 is full; never above 1, no lower limit.
  float GetLife() const { return m_fLife; }
  // Points so far; grows with the square of the combo.
  float GetScore() const { return m_fScore; }
  // The turned pattern, the arrows not stepped yet and the grade of row iRow (any row; one
  // without arrows gives 0 and GRADE_NONE).
  uint32_t GetTapNotes(int iRow) const;
  uint32_t GetRemaining(int iRow) const;
  StepGrade GetRowGrade(int iRow) const;
  // The rows with arrows in row order, and the index in it of the first row at or after iRow
  // (the list's size when there is none).
  const std::vector<PlayRow>& GetRows() const { return m_Rows; }
  size_t FindFirstRowFrom(int iRow) const;
  // The turned holds and, in the same order, where each stands.
  const std::vector<HoldNote>& GetHolds() const { return m_Holds; }
  const std::vector<HoldResult>& GetHoldStates() const { return m_HoldStates; }
  // In the same order: what is left of each roll's life, 0 to 1 (1 for holds).
  const std::vector<float>& GetRollLives() const { return m_RollLives; }
  // The turned mines, lifts and fakes in row order (fakes as rows of column bits).
  const std::vector<PlayMine>& GetMines() const { return m_Mines; }
  const std::vector<PlayLift>& GetLifts() const { return m_Lifts; }
  const std::vector<NoteRows::Row>& GetFakes() const { return m_Fakes; }

 private:
  void BuildTurnTable(uint32_t toBits[12]) const;
  static uint32_t TurnBits(uint32_t bits, const uint32_t toBits[12]);
  // fNow and fWindowRows: the press row and the window in rows, as RowOfBeat gives them.
  void HandleStep(float fSongBeat, int iColumnBit, float fMaxBeatDiff, double fNow, double fWindowRows);
  // The row iRow, or nullptr when it has no arrows.
  const PlayRow* FindRow(int iRow) const;
  // FindFirstRowFrom, searched outwards from the index iNear: a few steps when the answer is
  // close to it, as the next press's rows are to the last one's.
  size_t FindFirstRowNear(int iRow, size_t iNear) const;
  // Takes the bit out of the row's remaining arrows; true when that completed the row.
  static bool TakeArrow(PlayRow& row, int iColumnBit);
  void JudgeRow(float fSongBeat, float fMaxBeatDiff, PlayRow& row);
  void MarkMissedRows(float fSongBeat, float fMaxBeatDiff);
  void CheckHolds(float fSongBeat, float fMaxBeatDiff);
  void CheckRolls(float fSongBeat, float fMaxBeatDiff, float fSeconds);
  void CheckMines(float fSongBeat, float fMaxBeatDiff);
  void MarkMissedLifts(float fSongBeat, float fMaxBeatDiff);
  void HitMine(PlayMine& mine);
  // Pad choice and turn of a pattern's bits; 0 when none is left.
  uint32_t TakeBits(uint32_t bits, bool bKeepFirstPad, bool bTakeSecondPad, const uint32_t toBits[12]) const;
  void SetCombo(int n);
  void AddScore(StepGrade grade, int iCombo);
  void ChangeLife(StepGrade grade);

  PlayerOptions m_Options;
  Listener& m_Listener;
  int m_iCombo = 0;
  int m_iMaxCombo = 0;
  float m_fSongBeat = 0.0f;
  std::vector<PlayRow> m_Rows;  // rising rows, only those with arrows after the pad choice
  std::vector<HoldNote> m_Holds;
  std::vector<HoldResult> m_HoldStates;
  std::vector<float> m_RollLives;
  std::vector<PlayMine> m_Mines;
  std::vector<PlayLift> m_Lifts;
  std::vector<NoteRows::Row> m_Fakes;
  size_t m_iFirstOpenMine = 0;  // the mines before this index are all resolved
  size_t m_iFirstOpenLift = 0;  // the lifts before this index have been looked at by the miss check
  int m_iNumColumns = 0;
  int m_iBitOfColumn[MAX_COLUMNS] = {};
  float m_fLife = 0.5f;
  bool m_bLifeEmptied = false;
  float m_fScore = 0.0f;
  size_t m_iPressRows = 0;        // where the last press's rows after the press row began in m_Rows
  size_t m_iFirstUnexamined = 0;  // the rows before this index have been looked at by the miss check
};
