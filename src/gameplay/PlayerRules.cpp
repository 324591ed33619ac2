/*
 * Turns presses, releases and the passing of time into grades, combo, life and score, and reports
 * each change to the listener. Load fills row-ordered lists of taps, mines, lifts and fakes, plus
 * holds with parallel lists of states and roll lives. After that, Step and Lift settle notes near
 * the moment of input, while Update, once a frame, settles what has been left behind. Both sides
 * write the same lists, so a note's grade or state is what stops it being judged twice. Indices of
 * the first open row, mine and lift only move forward, which relies on the lists staying in row
 * order.
 */
#include "gameplay/PlayerRules.h"

#include <algorithm>
#include <cmath>

#include "base/DiagnosticTrace.h"
#include "base/Utils.h"

namespace {

// Six bits per pad, pad 1 in the low six; the turn tables and the shuffle rely on the same split
// at position 6.
constexpr uint32_t FIRST_PAD_BITS = 0x3F;
constexpr uint32_t SECOND_PAD_BITS = 0xFC0;
constexpr int NUM_PANEL_BITS = 12;

// Entries of iBits past iNumColumns are zero and stand for no column, so loops must stop at the
// column count.
struct ColumnLayout {
  int iNumColumns;
  int iBits[MAX_COLUMNS];
};

// Column 0 first, by game mode.
constexpr ColumnLayout COLUMN_LAYOUTS[] = {
    {4, {1, 4, 8, 32}},                      // GAME_MODE_SINGLE
    {6, {1, 2, 4, 8, 16, 32}},               // GAME_MODE_6PANELS
    {4, {1, 4, 8, 32}},                      // GAME_MODE_VERSUS
    {8, {1, 4, 8, 32, 64, 256, 512, 2048}},  // GAME_MODE_DOUBLE
};

// Where each panel bit goes for a fixed turn, by panel position (bit 1 << position).
constexpr uint32_t TURN_MIRROR_TO[NUM_PANEL_BITS] = {32, 2, 8, 4, 16, 1, 2048, 128, 512, 256, 1024, 64};
// Each turn table must be a permutation within a pad, or two arrows of one row would merge into
// one. Here 1 goes to 4, 4 to 32, 32 to 8 and 8 back to 1, a quarter turn; the diagonals 2 and 16
// map to themselves.
constexpr uint32_t TURN_LEFT_TO[NUM_PANEL_BITS] = {4, 2, 32, 1, 16, 8, 256, 128, 2048, 64, 1024, 512};
// The inverse of TURN_LEFT_TO: that one sends 1 to 4, this one sends 4 back to 1.
constexpr uint32_t TURN_RIGHT_TO[NUM_PANEL_BITS] = {8, 2, 1, 32, 16, 4, 512, 128, 64, 2048, 1024, 256};

// Life change per grade, indexed by StepGrade.
constexpr float LIFE_CHANGE[] = {0.0f, 0.015f, 0.008f, 0.0f, -0.015f, -0.03f};

// BeatToRow without the int's limits: the row of a beat of any size (NaN: row 0) as a double.
// Rows and windows from floats are exact in it, and so is a window's end wherever it reaches the
// grid, so that a song's huge tempo (a window of millions of beats) or a beat far off the grid
// judges what it reaches and overflows nothing.
double RowOfBeat(float fBeat) {
  // Adding a half and then truncating rounds to the nearest row for beats from 0 up: 10.4 rows
  // becomes 10.9 and gives 10, 10.6 becomes 11.1 and gives 11.
  const float fRowAndAHalf = fBeat * static_cast<float>(ROWS_PER_BEAT) + 0.5f;
  // NaN is the one value that differs from itself, so this test catches it before it can reach the
  // window arithmetic.
  return fRowAndAHalf != fRowAndAHalf ? 0.0 : std::trunc(static_cast<double>(fRowAndAHalf));
}

}  // namespace

PlayerRules::PlayerRules(const PlayerOptions& options, GameMode mode, Listener& listener)
    : m_Options(options), m_Listener(listener) {
  // The mode is used directly as an index, so COLUMN_LAYOUTS must keep the order of the GameMode
  // values.
  const ColumnLayout& layout = COLUMN_LAYOUTS[mode];
  m_iNumColumns = layout.iNumColumns;
  std::copy(std::begin(layout.iBits), std::end(layout.iBits), m_iBitOfColumn);
}

int PlayerRules::GetColumnOfBit(int iColumnBit) const {
  for (int i = 0; i < m_iNumColumns; ++i)
    if (m_iBitOfColumn[i] == iColumnBit) return i;
  // Callers index per-column arrays with the result, so the fallback has to be a valid column.
  return 0;
}

void PlayerRules::BuildTurnTable(uint32_t toBits[NUM_PANEL_BITS]) const {
  // Starts from the identity, so TURN_OFF needs no table and the shuffle has to write only the
  // arrow panels.
  for (int i = 0; i < NUM_PANEL_BITS; ++i) toBits[i] = 1u << i;
  switch (m_Options.m_Turn) {
    case TURN_MIRROR: std::copy(TURN_MIRROR_TO, TURN_MIRROR_TO + NUM_PANEL_BITS, toBits); break;
    case TURN_LEFT: std::copy(TURN_LEFT_TO, TURN_LEFT_TO + NUM_PANEL_BITS, toBits); break;
    case TURN_RIGHT: std::copy(TURN_RIGHT_TO, TURN_RIGHT_TO + NUM_PANEL_BITS, toBits); break;
    case TURN_SHUFFLE: {
      bool bUsed[NUM_PANEL_BITS] = {};
      // Marking the diagonals as used also stops an arrow from being sent to one of them.
      bUsed[1] = bUsed[4] = bUsed[7] = bUsed[10] = true;  // the diagonals keep their place
      for (int iPosition : {0, 2, 3, 5, 6, 8, 9, 11}) {
        const int iPadStart = iPosition < 6 ? 0 : 6;
        int r;
        // Draws again until a free panel of the same pad comes up. Each pad has four arrow panels
        // to place and four free places, so one is still free at every draw and the loop can end.
        do r = iPadStart + RandomValue() % 6;
        while (bUsed[r]);
        bUsed[r] = true;
        toBits[iPosition] = 1u << r;
      }
      break;
    }
    case TURN_OFF: break;
  }
}

uint32_t PlayerRules::TurnBits(uint32_t bits, const uint32_t toBits[NUM_PANEL_BITS]) {
  uint32_t turned = 0;
  for (int i = 0; i < NUM_PANEL_BITS; ++i)
    if (bits & (1u << i)) turned |= toBits[i];
  return turned;
}

uint32_t PlayerRules::TakeBits(uint32_t bits, bool bKeepFirstPad, bool bTakeSecondPad,
                               const uint32_t toBits[NUM_PANEL_BITS]) const {
  // Keeping the first pad wins when both flags are set. Pad 2's bits are moved down before the
  // turn, so they go through pad 1's half of the table.
  if (bKeepFirstPad)
    bits &= ~SECOND_PAD_BITS;
  else if (bTakeSecondPad)
    bits = (bits >> PAD_2_COLUMN_SHIFT) & FIRST_PAD_BITS;
  return bits == 0 ? 0 : TurnBits(bits, toBits);
}

void PlayerRules::Load(const Steps& steps, bool bKeepFirstPad, bool bTakeSecondPad) {
  // One table serves the whole load. With SHUFFLE a second table would be a different permutation,
  // and holds, mines and lifts would no longer line up with the taps.
  uint32_t toBits[NUM_PANEL_BITS];
  BuildTurnTable(toBits);

  m_Rows.clear();
  m_Rows.reserve(steps.m_TapRows.GetNumRows());
  for (const NoteRows::Row row : steps.m_TapRows) {
    const uint32_t turned = TakeBits(row.bits, bKeepFirstPad, bTakeSecondPad, toBits);
    if (turned == 0) continue;  // only the other pad's arrows
    // All arrows start as remaining; taps keeps the full set for drawing and for the flashes after
    // remaining has been emptied.
    m_Rows.push_back({row.row, turned, turned, GRADE_NONE});
  }
  // Mines and lifts one note each, in row order and column order within a row.
  for (const NoteRows::Row row : steps.m_MineRows) {
    const uint32_t turned = TakeBits(row.bits, bKeepFirstPad, bTakeSecondPad, toBits);
    // Splits a row into one entry per column, because mines and lifts are settled singly and not
    // as a row. Bits that are no column of the mode are dropped here.
    for (int i = 0; i < m_iNumColumns; ++i)
      if (turned & static_cast<uint32_t>(m_iBitOfColumn[i])) m_Mines.push_back({row.row, m_iBitOfColumn[i], MINE_WAITING, false});
  }
  for (const NoteRows::Row row : steps.m_LiftRows) {
    const uint32_t turned = TakeBits(row.bits, bKeepFirstPad, bTakeSecondPad, toBits);
    for (int i = 0; i < m_iNumColumns; ++i)
      if (turned & static_cast<uint32_t>(m_iBitOfColumn[i])) m_Lifts.push_back({row.row, m_iBitOfColumn[i], GRADE_NONE});
  }
  for (const NoteRows::Row row : steps.m_FakeRows)
    if (const uint32_t turned = TakeBits(row.bits, bKeepFirstPad, bTakeSecondPad, toBits); turned != 0)
      m_Fakes.push_back({row.row, turned});

  // Must stay after the other lists are filled, since it leaves Load altogether; with holds
  // switched off the three hold lists stay empty.
  if (!m_Options.m_bFreezes) return;
  for (HoldNote hold : steps.m_HoldNotes) {
    const uint32_t bit = static_cast<uint32_t>(hold.iColumnBit);
    if (bKeepFirstPad) {
      if (!(bit & FIRST_PAD_BITS)) continue;
    } else if (bTakeSecondPad) {
      if (!(bit & SECOND_PAD_BITS)) continue;
      hold.iColumnBit = static_cast<int32_t>(bit >> PAD_2_COLUMN_SHIFT);
    }
    hold.iColumnBit = static_cast<int32_t>(TurnBits(static_cast<uint32_t>(hold.iColumnBit), toBits));
    m_Holds.push_back(hold);
    // States and roll lives are found by the hold's index, so the three lists must grow together.
    m_HoldStates.push_back(HOLD_IDLE);
    m_RollLives.push_back(1.0f);
  }
}

// One press can do several things: it takes tap arrows, then starts holds or refills rolls in its
// column, then sets off mines. None of these stops the others.
void PlayerRules::Step(float fSongBeat, int iColumnBit, float fMaxBeatDiff) {
  m_Listener.OnColumnStepped(GetColumnOfBit(iColumnBit));
  const double fNow = RowOfBeat(fSongBeat);
  const double fWindowRows = RowOfBeat(fMaxBeatDiff);
  HandleStep(fSongBeat, iColumnBit, fMaxBeatDiff, fNow, fWindowRows);

  for (size_t k = 0; k < m_Holds.size(); ++k) {
    const HoldNote& hold = m_Holds[k];
    if (hold.iColumnBit != iColumnBit) continue;
    // Starting a hold depends on its head being within the full window, not on whether the press
    // completed a row. A late start has less room on a hold longer than the window: once half a
    // window has passed, CheckHolds or CheckRolls can already have ended it as NG.
    if (m_HoldStates[k] == HOLD_IDLE && fNow - fWindowRows <= hold.iStartRow && hold.iStartRow <= fNow + fWindowRows) {
      m_HoldStates[k] = HOLD_ACTIVE;
      m_RollLives[k] = 1.0f;
    } else if (hold.bRoll && m_HoldStates[k] == HOLD_ACTIVE) {
      m_RollLives[k] = 1.0f;  // a tap on a running roll
    }
  }

  // The window in beats stands for 0.25 s, so scaling it by 0.09 / 0.25 = 0.36 gives the mine
  // window at the same tempo. With a window of 0.5 beats, mines react within 0.18 beats.
  const float fMineBeats = fMaxBeatDiff * (MINE_WINDOW_SECONDS / 0.25f);
  for (size_t k = m_iFirstOpenMine; k < m_Mines.size() && RowToBeat(m_Mines[k].iRow) <= fSongBeat + fMineBeats; ++k) {
    PlayMine& mine = m_Mines[k];
    if (mine.result == MINE_WAITING && mine.iColumnBit == iColumnBit &&
        std::fabs(RowToBeat(mine.iRow) - fSongBeat) <= fMineBeats)
      HitMine(mine);
  }
}

void PlayerRules::HitMine(PlayMine& mine) {
  mine.result = MINE_HIT;
  const int iColumn = GetColumnOfBit(mine.iColumnBit);
  DiagnosticTrace::Write("mine %d hit", iColumn);
  // As much life as a missed row costs; the combo and the score stay.
  ChangeLife(GRADE_MISS);
  // Two changes of -0.03 make 0.06, the same total that MarkMissedRows takes for one row.
  ChangeLife(GRADE_MISS);
  m_Listener.OnMineHit(iColumn);
}

// Scans the lifts in row order, starting from those the miss check has not passed, and keeps the
// nearest open one in this column. Only a strictly smaller distance replaces the candidate, so the
// earlier of two equally near lifts wins. With none in reach, the release has no effect.
void PlayerRules::Lift(float fSongBeat, int iColumnBit, float fMaxBeatDiff) {
  PlayLift* pNearest = nullptr;
  float fNearest = 0.0f;
  for (size_t k = m_iFirstOpenLift; k < m_Lifts.size(); ++k) {
    PlayLift& lift = m_Lifts[k];
    const float fDistance = RowToBeat(lift.iRow) - fSongBeat;
    // Lifts are in row order, so all later ones are out of reach too.
    if (fDistance > fMaxBeatDiff) break;
    if (lift.grade != GRADE_NONE || lift.iColumnBit != iColumnBit || -fDistance > fMaxBeatDiff) continue;
    if (pNearest == nullptr || std::fabs(fDistance) < fNearest) {
      pNearest = &lift;
      fNearest = std::fabs(fDistance);
    }
  }
  if (pNearest == nullptr) return;
  // The distance as a share of the window: released 0.2 beats off with a window of 0.5 gives 0.4,
  // a GREAT.
  const float x = fNearest / fMaxBeatDiff;
  const StepGrade grade = x < 0.25f ? GRADE_PERFECT : x < 0.5f ? GRADE_GREAT : x < 0.75f ? GRADE_GOOD : GRADE_BAD;
  pNearest->grade = grade;
  DiagnosticTrace::Write("lift %.4f %.4f %d", static_cast<double>(RowToBeat(pNearest->iRow)),
                         static_cast<double>(fSongBeat), grade);
  m_Listener.OnJudgement(grade);
  AddScore(grade, m_iCombo);
  ChangeLife(grade);
  m_Listener.OnColumnFlash(GetColumnOfBit(iColumnBit), grade);
  SetCombo(grade == GRADE_GOOD || grade == GRADE_BAD ? 0 : m_iCombo + 1);
}

size_t PlayerRules::FindFirstRowFrom(int iRow) const {
  const auto it =
      std::lower_bound(m_Rows.begin(), m_Rows.end(), iRow, [](const PlayRow& row, int i) { return row.iRow < i; });
  return static_cast<size_t>(it - m_Rows.begin());
}

// Gives the same answer as FindFirstRowFrom whatever iNear is; the hint affects only the cost. It
// walks up to eight rows towards the answer, then runs a binary search on the side that still
// holds it.
size_t PlayerRules::FindFirstRowNear(int iRow, size_t iNear) const {
  // A few steps each way, then a binary search of the rest.
  constexpr int kSteps = 8;
  const size_t n = m_Rows.size();
  size_t i = std::min(iNear, n);
  auto lo = m_Rows.begin(), hi = m_Rows.end();
  if (i < n && m_Rows[i].iRow < iRow) {
    for (int k = 0; k < kSteps; ++k)
      if (++i == n || m_Rows[i].iRow >= iRow) return i;
    // The row at i is still before iRow, so the answer lies after it and the rows in front can be
    // left out.
    lo += static_cast<std::ptrdiff_t>(i);
  } else {
    for (int k = 0; k < kSteps; ++k)
      if (i == 0 || m_Rows[i - 1].iRow < iRow)
        return i;
      else
        --i;
    // The row at i, if there is one, is at or after iRow, so the answer is i at the latest; the
    // search returns hi when all the rows before it are too early.
    hi = lo + static_cast<std::ptrdiff_t>(i);
  }
  const auto it = std::lower_bound(lo, hi, iRow, [](const PlayRow& row, int r) { return row.iRow < r; });
  return static_cast<size_t>(it - m_Rows.begin());
}

const PlayRow* PlayerRules::FindRow(int iRow) const {
  const size_t i = FindFirstRowFrom(iRow);
  return i < m_Rows.size() && m_Rows[i].iRow == iRow ? &m_Rows[i] : nullptr;
}

uint32_t PlayerRules::GetTapNotes(int iRow) const {
  const PlayRow* pRow = FindRow(iRow);
  return pRow ? pRow->taps : 0;
}

uint32_t PlayerRules::GetRemaining(int iRow) const {
  const PlayRow* pRow = FindRow(iRow);
  return pRow ? pRow->remaining : 0;
}

StepGrade PlayerRules::GetRowGrade(int iRow) const {
  const PlayRow* pRow = FindRow(iRow);
  return pRow ? pRow->grade : GRADE_NONE;
}

// False has two meanings: the row does not have this arrow open, or it had it and others are still
// open. In the second case the arrow has been taken all the same.
bool PlayerRules::TakeArrow(PlayRow& row, int iColumnBit) {
  if (!(row.remaining & static_cast<uint32_t>(iColumnBit))) return false;
  row.remaining &= ~static_cast<uint32_t>(iColumnBit);
  return row.remaining == 0;
}

// Outwards from the press row, the earlier row first at equal distance, over the rows with
// arrows in the part of the window that lies on the grid only: a window of any size costs at
// most the pattern's rows.
void PlayerRules::HandleStep(float fSongBeat, int iColumnBit, float fMaxBeatDiff, double fNow, double fWindowRows) {
  const double fFirst = std::max(fNow - fWindowRows, 0.0);
  const double fLast = std::min(fNow + fWindowRows, static_cast<double>(MAX_NOTE_ROWS - 1));
  // Written as a negation so that a NaN bound, as from an infinite beat less an infinite window,
  // also leaves here before the casts to int.
  if (!(fFirst <= fLast)) return;
  const int iFirst = static_cast<int>(fFirst), iLast = static_cast<int>(fLast);
  // The first row after the press row in reach; when both sides have rows, the press row is on
  // the grid and the one before it.
  const int iSplit = fNow < iFirst ? iFirst : fNow > iLast ? iLast + 1 : static_cast<int>(fNow) + 1;
  const int iNow = iSplit - 1;
  m_iPressRows = FindFirstRowNear(iSplit, m_iPressRows);
  const size_t n = m_Rows.size();
  size_t iEarlier = m_iPressRows, iLater = m_iPressRows;  // the next ones: iEarlier - 1 and iLater
  for (;;) {
    const bool bHasEarlier = iEarlier > 0 && m_Rows[iEarlier - 1].iRow >= iFirst;
    const bool bHasLater = iLater < n && m_Rows[iLater].iRow <= iLast;
    if (!bHasEarlier && !bHasLater) return;
    const bool bEarlier = !bHasLater || (bHasEarlier && iNow - m_Rows[iEarlier - 1].iRow <= m_Rows[iLater].iRow - iNow);
    PlayRow& row = bEarlier ? m_Rows[--iEarlier] : m_Rows[iLater++];
    // The search ends only at a row this press completes. If it takes one arrow of a two-arrow
    // row, it goes on outwards and can take the same column from further rows as well.
    if (TakeArrow(row, iColumnBit)) {
      JudgeRow(fSongBeat, fMaxBeatDiff, row);
      return;
    }
  }
}

// Called with the press that emptied the row, so that press alone sets the grade and offset of a
// row with several arrows.
void PlayerRules::JudgeRow(float fSongBeat, float fMaxBeatDiff, PlayRow& row) {
  const float fRowBeat = RowToBeat(row.iRow);
  const float x = std::fabs(fRowBeat - fSongBeat) / fMaxBeatDiff;
  const StepGrade grade = x < 0.25f ? GRADE_PERFECT : x < 0.5f ? GRADE_GREAT : x < 0.75f ? GRADE_GOOD : GRADE_BAD;
  row.grade = grade;
  // Dividing by the window in beats cancels the tempo. A press 0.1 beats late with a window of 0.5
  // gives 0.2 of 0.25 s, or 0.05 s.
  row.fOffsetSeconds = (fSongBeat - fRowBeat) / fMaxBeatDiff * JUDGEMENT_WINDOW_SECONDS;
  DiagnosticTrace::Write("judge %.4f %.4f %d", static_cast<double>(fRowBeat), static_cast<double>(fSongBeat), grade);
  m_Listener.OnJudgement(grade);
  m_Listener.OnPressOffset(grade, row.fOffsetSeconds);
  // Scored with the combo as it stood before this row, so AddScore has to come before SetCombo.
  AddScore(grade, m_iCombo);
  ChangeLife(grade);
  for (int i = 0; i < m_iNumColumns; ++i)
    if (row.taps & static_cast<uint32_t>(m_iBitOfColumn[i])) m_Listener.OnColumnFlash(i, grade);
  if (grade == GRADE_GOOD || grade == GRADE_BAD)
    SetCombo(0);
  else
    SetCombo(m_iCombo + 1);
}

void PlayerRules::Update(float fSongBeat, float fMaxBeatDiff, float fSeconds) {
  m_fSongBeat = fSongBeat;
  MarkMissedRows(fSongBeat, fMaxBeatDiff);
  MarkMissedLifts(fSongBeat, fMaxBeatDiff);
  CheckHolds(fSongBeat, fMaxBeatDiff);
  CheckRolls(fSongBeat, fMaxBeatDiff, fSeconds);
  CheckMines(fSongBeat, fMaxBeatDiff);
}

// A lift left unjudged behind the window is missed, as a row is.
void PlayerRules::MarkMissedLifts(float fSongBeat, float fMaxBeatDiff) {
  int iNumMarked = 0;
  // The index moves past judged lifts as well, so each lift is examined once. However many are
  // missed in a frame, the judgement is reported once, but each costs its own 0.06 of life.
  for (; m_iFirstOpenLift < m_Lifts.size() && RowToBeat(m_Lifts[m_iFirstOpenLift].iRow) < fSongBeat - fMaxBeatDiff;
       ++m_iFirstOpenLift) {
    PlayLift& lift = m_Lifts[m_iFirstOpenLift];
    if (lift.grade != GRADE_NONE) continue;
    lift.grade = GRADE_MISS;
    ++iNumMarked;
    ChangeLife(GRADE_MISS);
    ChangeLife(GRADE_MISS);
  }
  if (iNumMarked == 0) return;
  DiagnosticTrace::Write("lift miss %d", iNumMarked);
  m_Listener.OnJudgement(GRADE_MISS);
  SetCombo(0);
}

// A running roll loses life by the real time while the song is past its head, and all of it
// back on every tap (Step); one whose life runs out before its tail ends NG, as does one never
// started once its check span begins. Holding the column down does nothing for it.
void PlayerRules::CheckRolls(float fSongBeat, float fMaxBeatDiff, float fSeconds) {
  const float fHalfWindow = fMaxBeatDiff / 2;
  for (size_t k = 0; k < m_Holds.size(); ++k) {
    const HoldNote& hold = m_Holds[k];
    if (!hold.bRoll) continue;
    HoldResult& state = m_HoldStates[k];
    const float s = RowToBeat(hold.iStartRow);
    const float e = RowToBeat(hold.iEndRow);
    const int iColumn = GetColumnOfBit(hold.iColumnBit);
    // Half a window is left out at both ends, so this can be true only for a roll longer than
    // fMaxBeatDiff. A shorter one that is never tapped stays idle.
    const bool bNotTaken = state == HOLD_IDLE && s + fHalfWindow < fSongBeat && fSongBeat < e - fHalfWindow;
    if (state == HOLD_ACTIVE && s < fSongBeat && fSongBeat < e) {
      // A full life lasts 0.35 s: a frame of 0.07 s takes 0.2 of it, so five such frames without a
      // tap use it up.
      m_RollLives[k] -= fSeconds / ROLL_LIFE_SECONDS;
      if (m_RollLives[k] > 0.0f) {
        m_Listener.OnHoldHeld(iColumn);
        continue;
      }
      m_RollLives[k] = 0.0f;
    } else if (!bNotTaken) {
      continue;
    }
    state = HOLD_NG;
    DiagnosticTrace::Write("hold %d NG", iColumn);
    m_Listener.OnHoldJudgement(iColumn, HOLD_NG);
  }
}

// A mine whose column is held down as it reaches the targets explodes; one left behind the
// mine window untouched is avoided.
void PlayerRules::CheckMines(float fSongBeat, float fMaxBeatDiff) {
  const float fMineBeats = fMaxBeatDiff * (MINE_WINDOW_SECONDS / 0.25f);
  for (size_t k = m_iFirstOpenMine; k < m_Mines.size() && RowToBeat(m_Mines[k].iRow) <= fSongBeat; ++k) {
    PlayMine& mine = m_Mines[k];
    // The held check is made once per mine, in the first update at or past its row. A column
    // pressed after that is left to Step, for as long as the mine window lasts.
    if (mine.bReached) continue;
    mine.bReached = true;
    if (mine.result == MINE_WAITING && m_Listener.IsColumnPressed(mine.iColumnBit)) HitMine(mine);
  }
  for (; m_iFirstOpenMine < m_Mines.size(); ++m_iFirstOpenMine) {
    PlayMine& mine = m_Mines[m_iFirstOpenMine];
    // Stops at the first mine a press could still set off. Exploded mines further on stay behind
    // the index until that one is settled, which is why Step tests the result again.
    if (mine.result == MINE_WAITING && !(mine.bReached && RowToBeat(mine.iRow) < fSongBeat - fMineBeats)) break;
    if (mine.result == MINE_WAITING) mine.result = MINE_AVOIDED;
  }
}

// Every row between the last one examined and the miss line is looked at once, so a long frame
// (a stall of the loop) still marks all the rows it skipped.
void PlayerRules::MarkMissedRows(float fSongBeat, float fMaxBeatDiff) {
  // Clamped to the grid before the cast to int. The comparison below is strict, so a row exactly
  // on the miss line is still open.
  const int iMissLine =
      static_cast<int>(std::clamp(RowOfBeat(fSongBeat - fMaxBeatDiff), 0.0, static_cast<double>(MAX_NOTE_ROWS)));
  int iNumMarked = 0;
  for (; m_iFirstUnexamined < m_Rows.size() && m_Rows[m_iFirstUnexamined].iRow < iMissLine; ++m_iFirstUnexamined) {
    PlayRow& row = m_Rows[m_iFirstUnexamined];
    // A row with some of its arrows stepped counts as missed in full; a completed one has nothing
    // remaining and keeps its grade.
    if (row.remaining != 0 && row.grade != GRADE_MISS) {
      row.grade = GRADE_MISS;
      ++iNumMarked;
      ChangeLife(GRADE_MISS);
    }
  }
  if (iNumMarked == 0) return;
  DiagnosticTrace::Write("miss %d", iNumMarked);
  m_Listener.OnJudgement(GRADE_MISS);
  m_iCombo = 0;
  SetCombo(0);
  // The second half of the cost: with the change made in the loop, each missed row takes 0.06, so
  // three rows missed together take 0.18.
  for (int i = 0; i < iNumMarked; ++i) ChangeLife(GRADE_MISS);
}

void PlayerRules::CheckHolds(float fSongBeat, float fMaxBeatDiff) {
  const float fHalfWindow = fMaxBeatDiff / 2;
  for (size_t k = 0; k < m_Holds.size(); ++k) {
    const HoldNote& hold = m_Holds[k];
    if (hold.bRoll) continue;  // CheckRolls
    HoldResult& state = m_HoldStates[k];
    const float s = RowToBeat(hold.iStartRow);
    const float e = RowToBeat(hold.iEndRow);
    const bool bInHold = s < fSongBeat && fSongBeat < e;
    // Letting go is not punished in the half window after the head or before the tail. A hold no
    // longer than fMaxBeatDiff has no such span, so once started it ends OK even if it is let go
    // early.
    const bool bInCheckSpan = s + fHalfWindow < fSongBeat && fSongBeat < e - fHalfWindow;
    const bool bRunning = state == HOLD_IDLE || state == HOLD_ACTIVE;
    if (!(state == HOLD_ACTIVE && bInHold) && !(bRunning && bInCheckSpan)) continue;
    const bool bPressed = m_Listener.IsColumnPressed(hold.iColumnBit);
    const int iColumn = GetColumnOfBit(hold.iColumnBit);
    if (state == HOLD_ACTIVE && bInHold && bPressed) m_Listener.OnHoldHeld(iColumn);
    if (bRunning && bInCheckSpan && !bPressed) {
      state = HOLD_NG;
      DiagnosticTrace::Write("hold %d NG", iColumn);
      m_Listener.OnHoldJudgement(iColumn, HOLD_NG);
    }
  }
  // Covers rolls too: whatever is still active when the song passes the tail ends OK. The state
  // change keeps it from being reported again.
  for (size_t k = 0; k < m_Holds.size(); ++k) {
    if (RowToBeat(m_Holds[k].iEndRow) < fSongBeat && m_HoldStates[k] == HOLD_ACTIVE) {
      m_HoldStates[k] = HOLD_OK;
      DiagnosticTrace::Write("hold %d OK", GetColumnOfBit(m_Holds[k].iColumnBit));
      m_Listener.OnHoldJudgement(GetColumnOfBit(m_Holds[k].iColumnBit), HOLD_OK);
    }
  }
}

void PlayerRules::SetCombo(int n) {
  m_iMaxCombo = std::max(m_iMaxCombo, n);
  m_iCombo = n;
  m_Listener.OnCombo(n);
}

void PlayerRules::AddScore(StepGrade grade, int iCombo) {
  // A quarter of the combo, squared for the two best grades. At combo 8, q is 2: PERFECT adds 4 *
  // 300 + 500 = 1700, GREAT 700 and GOOD 300. BAD adds nothing, but the score is still reported.
  const float q = static_cast<float>(iCombo) * 0.25f;
  switch (grade) {
    case GRADE_PERFECT: m_fScore += q * q * 300 + 500; break;
    case GRADE_GREAT: m_fScore += q * q * 100 + 300; break;
    case GRADE_GOOD: m_fScore += (q + 1) * 100; break;
    default: break;
  }
  m_Listener.OnScore(m_fScore);
}

void PlayerRules::ChangeLife(StepGrade grade) {
  m_fLife += LIFE_CHANGE[grade];
  if (m_fLife >= 1.0f) m_fLife = 1.0f;
  // This stays set even if later steps bring the life back above 0, so the results can tell that
  // it once ran out.
  if (m_fLife <= 0.0f) m_bLifeEmptied = true;
  m_Listener.OnLife(m_fLife);
}

void PlayerRules::GetResults(PlayerResults& results) const {
  // Indexed by grade; the slot for GRADE_NONE collects rows and lifts not judged yet and is not
  // reported.
  int iCounts[6] = {};
  for (const PlayRow& row : m_Rows) ++iCounts[row.grade];
  for (const PlayLift& lift : m_Lifts) ++iCounts[lift.grade];
  results.m_iPerfectCount = iCounts[GRADE_PERFECT];
  results.m_iGreatCount = iCounts[GRADE_GREAT];
  results.m_iGoodCount = iCounts[GRADE_GOOD];
  results.m_iBadCount = iCounts[GRADE_BAD];
  results.m_iMissCount = iCounts[GRADE_MISS];
  results.m_iMaxCombo = m_iMaxCombo;
  results.m_fScore = m_fScore;
  results.m_iHoldOKCount = static_cast<int32_t>(std::count(m_HoldStates.begin(), m_HoldStates.end(), HOLD_OK));
  results.m_iHoldNGCount = static_cast<int32_t>(std::count(m_HoldStates.begin(), m_HoldStates.end(), HOLD_NG));
  results.m_bLifeEmptied = m_bLifeEmptied;
  // FAST and SLOW count the GREATs, GOODs and BADs; the mean and spread take every pressed row.
  results.m_iFastCount = results.m_iSlowCount = 0;
  double fSum = 0, fSquares = 0;
  int iPressed = 0;
  for (const PlayRow& row : m_Rows) {
    // Leaves out unjudged and missed rows, which have no press to measure. Lifts count in the
    // grades above but not in these offsets.
    if (row.grade < GRADE_PERFECT || row.grade > GRADE_BAD) continue;
    const double fMs = row.fOffsetSeconds * 1000.0;
    fSum += fMs;
    fSquares += fMs * fMs;
    ++iPressed;
    if (row.grade == GRADE_PERFECT) continue;
    if (row.fOffsetSeconds < 0)
      ++results.m_iFastCount;
    else if (row.fOffsetSeconds > 0)
      ++results.m_iSlowCount;
  }
  const double fMean = iPressed ? fSum / iPressed : 0.0;
  results.m_fMeanOffsetMs = static_cast<float>(fMean);
  // The standard deviation: offsets of -10 and 30 ms have mean 10 and mean square 500, so the
  // spread is the root of 400, 20 ms. Rounding can bring the difference just below 0, where the
  // root would be NaN, hence the max.
  results.m_fOffsetSpreadMs = iPressed ? static_cast<float>(std::sqrt(std::max(0.0, fSquares / iPressed - fMean * fMean))) : 0.0f;
  results.m_iMinesHit = static_cast<int32_t>(
      std::count_if(m_Mines.begin(), m_Mines.end(), [](const PlayMine& mine) { return mine.result == MINE_HIT; }));
  results.m_iMineCount = static_cast<int32_t>(m_Mines.size());
}
