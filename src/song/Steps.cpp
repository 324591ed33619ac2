#include "song/Steps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/Utils.h"
#include "song/BmsFile.h"

int BeatToRow(float fBeat) { return RoundToInt(fBeat * static_cast<float>(ROWS_PER_BEAT)); }

std::string BoundedName(std::string_view sName) {
  if (sName.size() <= MAX_NAME_BYTES) return std::string(sName);
  size_t iCut = MAX_NAME_BYTES;
  // Back over the continuation bytes of a character the cut would split.
  for (size_t iBack = 0; iBack < 3 && iCut > 0 && (static_cast<unsigned char>(sName[iCut]) & 0xC0) == 0x80; ++iBack)
    --iCut;
  return std::string(sName.substr(0, iCut));
}

float RowToBeat(int iRow) { return static_cast<float>(iRow) / static_cast<float>(ROWS_PER_BEAT); }

uint32_t DWINoteToColumns(char c, int iPad) {
  uint32_t bits = 0;
  switch (c) {
    case '0':
    case '5': bits = 0; break;
    case '1': bits = COLUMN_LEFT | COLUMN_DOWN; break;
    case '2': bits = COLUMN_DOWN; break;
    case '3': bits = COLUMN_DOWN | COLUMN_RIGHT; break;
    case '4': bits = COLUMN_LEFT; break;
    case '6': bits = COLUMN_RIGHT; break;
    case '7': bits = COLUMN_LEFT | COLUMN_UP; break;
    case '8': bits = COLUMN_UP; break;
    case '9': bits = COLUMN_UP | COLUMN_RIGHT; break;
    case 'A': bits = COLUMN_DOWN | COLUMN_UP; break;
    case 'B': bits = COLUMN_LEFT | COLUMN_RIGHT; break;
    default: return DWI_NOT_A_NOTE;
  }
  return iPad == 2 ? bits << PAD_2_COLUMN_SHIFT : bits;
}

Steps::Steps() : m_NotesType(NOTES_TYPE_SINGLE), m_DifficultyClass(DIFFICULTY_BASIC), m_iMeter(0) {}

int Steps::GetNumTapRows() const { return static_cast<int>(m_TapRows.GetNumRows()); }

namespace {

ReadResult InvalidDWINote(int iCharacter) {
  return ReadResult::Refused(FormatString("invalid note character '%c'", static_cast<char>(iCharacter)));
}

}  // namespace

ReadResult Steps::LoadFromDWITokens(const std::vector<std::string>& tokens) {
  return LoadFromDWITokens(std::vector<std::string_view>(tokens.begin(), tokens.end()));
}

ReadResult Steps::LoadFromDWITokens(const std::vector<std::string_view>& tokens) {
  auto token = [&tokens](size_t i) { return i < tokens.size() ? tokens[i] : std::string_view(); };

  const std::string_view sTag = token(0);
  if (sTag == "#DOUBLE")
    m_NotesType = NOTES_TYPE_DOUBLE;
  else if (sTag == "#COUPLE")
    m_NotesType = NOTES_TYPE_COUPLE;
  else
    m_NotesType = NOTES_TYPE_SINGLE;

  m_sDescription = BoundedName(token(1));
  if (m_sDescription == "BASIC")
    m_DifficultyClass = DIFFICULTY_BASIC;
  else if (m_sDescription == "ANOTHER")
    m_DifficultyClass = DIFFICULTY_ANOTHER;
  else if (m_sDescription == "MANIAC")
    m_DifficultyClass = DIFFICULTY_MANIAC;
  else
    m_DifficultyClass = DIFFICULTY_OTHER;

  m_iMeter = static_cast<int32_t>(strtol(std::string(token(2)).c_str(), nullptr, 10));

  if (const int iBad = ReadDWIStepString(token(3), 1); iBad >= 0) return InvalidDWINote(iBad);
  if (m_NotesType == NOTES_TYPE_DOUBLE || m_NotesType == NOTES_TYPE_COUPLE) {
    // Pad 2's string starts over at beat 0: read on a grid of its own (it touches only pad 2's
    // bits), then merged in one pass rather than row by row into the middle of pad 1's.
    NoteRows pad1 = std::move(m_TapRows);
    m_TapRows = NoteRows();
    if (const int iBad = ReadDWIStepString(token(4), 2); iBad >= 0) return InvalidDWINote(iBad);
    pad1.Add(m_TapRows);
    m_TapRows = std::move(pad1);
  }
  return {};
}

// A "<...>" group is one note: the columns of all its note characters together, placed once at
// the group's position when it closes (or where the string ends inside it), after which the
// position advances by one step length. So a column named twice in a group is one arrow, and a
// hold that the group ends has no tap on its tail. A "!" after a note character of the group
// starts its hold on the group's row once the group is placed; a "!" before the group's first
// note character marks the note placed before the group, as it would outside one.
int Steps::ReadDWIStepString(std::string_view sSteps, int iPad) {
  double fPosition = 0.0;
  double fStepLength = 0.5;
  int iLastRow = -1;  // the row of the note character placed last; -1 for none
  uint32_t openHolds = 0;
  for (const HoldNote& hold : m_HoldNotes)
    if (hold.iEndRow == -1) openHolds |= static_cast<uint32_t>(hold.iColumnBit);

  bool bInGroup = false;
  bool bGroupHasNote = false;        // a note character (even "0") has been read in the group
  uint32_t groupColumns = 0;         // the columns of the group's note characters
  std::vector<uint32_t> groupHolds;  // the columns of each "!" after a group note, in order
  auto placeGroup = [&] {
    if (!bGroupHasNote) return;
    iLastRow = PlaceDWIColumns(groupColumns, fPosition, openHolds);
    for (uint32_t holdColumns : groupHolds) StartDWIHold(holdColumns, iPad, iLastRow, openHolds);
  };

  for (size_t i = 0; i < sSteps.size(); ++i) {
    const char c = sSteps[i];
    switch (c) {
      case ' ': break;
      case '(': fStepLength = 0.25; break;
      case '[': fStepLength = 1.0 / 6.0; break;
      case '{': fStepLength = 0.0625; break;
      case ')':
      case ']':
      case '}': fStepLength = 0.5; break;
      case '<':
        if (bInGroup) break;  // groups do not nest: still the same group
        bInGroup = true;
        bGroupHasNote = false;
        groupColumns = 0;
        groupHolds.clear();
        break;
      case '>':
        if (!bInGroup) return static_cast<unsigned char>(c);  // not a note
        placeGroup();
        bInGroup = false;
        fPosition += fStepLength;
        break;
      case '!':
        if (i + 1 < sSteps.size()) {
          const uint32_t holdColumns = DWINoteToColumns(sSteps[++i], iPad);
          if (holdColumns == DWI_NOT_A_NOTE) return static_cast<unsigned char>(sSteps[i]);
          if (bInGroup && bGroupHasNote)
            groupHolds.push_back(holdColumns);
          else
            StartDWIHold(holdColumns, iPad, iLastRow, openHolds);
        }
        break;
      default: {
        const uint32_t columns = c == '0' ? 0 : DWINoteToColumns(c, iPad);  // "0", the most common, at once
        if (columns == DWI_NOT_A_NOTE) return static_cast<unsigned char>(c);
        if (bInGroup) {
          groupColumns |= columns;
          bGroupHasNote = true;
        } else {
          iLastRow = PlaceDWIColumns(columns, fPosition, openHolds);
          fPosition += fStepLength;
        }
        break;
      }
    }
  }
  if (bInGroup) placeGroup();  // a group the string leaves open is placed where it stands
  return -1;
}

// The position is rounded to the nearest eighth of a beat, as DWI files are read everywhere.
int Steps::PlaceDWIColumns(uint32_t bits, double fPosition, uint32_t& openHolds) {
  const int iEighth = RoundToInt(static_cast<float>(fPosition * 8));
  if (iEighth < 0 || iEighth >= MAX_NOTE_ROWS / ROWS_PER_EIGHTH) return -1;
  const int iRow = iEighth * ROWS_PER_EIGHTH;
  if (bits == 0) return iRow;  // an empty step: only its row counts
  m_TapRows.Add(iRow, bits);
  if ((bits & openHolds) == 0) return iRow;
  openHolds &= ~bits;
  for (HoldNote& hold : m_HoldNotes) {
    if (hold.iEndRow == -1 && (bits & static_cast<uint32_t>(hold.iColumnBit)) != 0) {
      hold.iEndRow = iRow;
      m_TapRows.Remove(iRow, static_cast<uint32_t>(hold.iColumnBit));
    }
  }
  return iRow;
}

void Steps::StartDWIHold(uint32_t bits, int iPad, int iRow, uint32_t& openHolds) {
  if (iRow < 0) return;  // no note placed yet, or the last one fell beyond the grid
  m_TapRows.Remove(iRow, bits);
  const int iShift = iPad == 2 ? PAD_2_COLUMN_SHIFT : 0;
  for (int iColumn : {COLUMN_LEFT, COLUMN_RIGHT, COLUMN_UP, COLUMN_DOWN}) {
    const int iBit = iColumn << iShift;
    if ((bits & static_cast<uint32_t>(iBit)) == 0) continue;
    HoldNote* pEndedHere = nullptr;
    for (HoldNote& hold : m_HoldNotes)
      if (hold.iColumnBit == iBit && hold.iEndRow == iRow) pEndedHere = &hold;
    if (pEndedHere != nullptr)
      pEndedHere->iEndRow = -1;
    else
      m_HoldNotes.push_back({iBit, iRow, -1});
    openHolds |= static_cast<uint32_t>(iBit);
  }
}

bool Steps::LoadFromBMSFile(const std::string& sPath) {
  BmsFile file(sPath);
  file.ReadFile();
  LoadFromBMS(file);
  return true;
}

void Steps::LoadFromBMS(const BmsFile& file) {
  for (const auto& [sKey, sValue] : file.m_mapValues) {
    std::string sFirst;
    if (!BmsFirstPiece(sValue, sFirst)) continue;  // a key without a value
    if (sKey == "#PLAYER") continue;
    if (sKey == "#TITLE") {
      SetBMSDescription(sFirst);
    } else if (sKey == "#PLAYLEVEL") {
      m_iMeter = static_cast<int32_t>(strtol(sFirst.c_str(), nullptr, 10));
    } else if (IsBmsChannelKey(sKey)) {
      const int iChannel = BmsChannelNumber(sKey);
      uint32_t bit = 0;
      if (iChannel >= 11 && iChannel <= 16) bit = 1u << (iChannel - 11);
      if (iChannel >= 21 && iChannel <= 26) bit = 1u << (iChannel - 21 + PAD_2_COLUMN_SHIFT);
      if (bit == 0) continue;  // not a note channel
      const int iMeasure = BmsChannelMeasure(sKey);
      const size_t n = sFirst.size() / 2;
      for (size_t k = 0; k < n; ++k) {
        if (sFirst[2 * k] == '0' && sFirst[2 * k + 1] == '0') continue;
        const int iRow = BmsPairRow(iMeasure, k, n);
        if (iRow >= MAX_NOTE_ROWS) continue;  // beyond the grid: dropped
        m_TapRows.Add(iRow, bit);
      }
    }
  }
  if (m_NotesType != NOTES_TYPE_6PANELS) FoldBMSDiagonals();
  FindBMSHolds();
}

// "Song <6panels maniac>" gives "6panels maniac"; a title without the bracket is taken whole.
void Steps::SetBMSDescription(const std::string& sTitle) {
  m_sDescription = sTitle;
  const size_t open = sTitle.find(" <");
  const size_t close = open == std::string::npos ? std::string::npos : sTitle.find('>', open);
  if (close != std::string::npos) m_sDescription = sTitle.substr(open + 2, close - open - 2);
  m_sDescription = LowerCase(m_sDescription);
  Log("m_sDescription = %s", m_sDescription.c_str());

  auto has = [this](const char* word) { return m_sDescription.find(word) != std::string::npos; };
  if (has("basic"))
    m_DifficultyClass = DIFFICULTY_BASIC;
  else if (has("another") || has("trick"))
    m_DifficultyClass = DIFFICULTY_ANOTHER;
  else if (has("maniac") || has("ssr"))
    m_DifficultyClass = DIFFICULTY_MANIAC;
  else
    m_DifficultyClass = DIFFICULTY_OTHER;

  if (has("couple"))
    m_NotesType = NOTES_TYPE_COUPLE;
  else if (has("battle"))
    m_NotesType = NOTES_TYPE_BATTLE;
  else if (has("double"))
    m_NotesType = NOTES_TYPE_DOUBLE;
  else if (has("6panels"))
    m_NotesType = NOTES_TYPE_6PANELS;
  else
    m_NotesType = NOTES_TYPE_SINGLE;
  m_sDescription = BoundedName(m_sDescription);
}

// Four-panel files write Up in either of their Up channels: Up+Right becomes Up on both pads.
void Steps::FoldBMSDiagonals() {
  const uint32_t pad2UpRight = COLUMN_UPRIGHT << PAD_2_COLUMN_SHIFT;
  const uint32_t pad2Up = COLUMN_UP << PAD_2_COLUMN_SHIFT;
  std::vector<NoteRows::Row> folded;
  for (NoteRows::Row row : m_TapRows) {
    uint32_t bits = row.bits;
    if (bits & COLUMN_UPRIGHT) bits = (bits & ~static_cast<uint32_t>(COLUMN_UPRIGHT)) | COLUMN_UP;
    if (bits & pad2UpRight) bits = (bits & ~pad2UpRight) | pad2Up;
    if (bits != row.bits) folded.push_back({row.row, bits});
  }
  for (const NoteRows::Row& row : folded) m_TapRows.Set(row.row, row.bits);
}

// A column filled on two or more consecutive eighths is one hold over them, no longer taps; a
// run still open at the grid's last eighth stays taps. Holds are listed column by column (bit 1
// first), each column's from the first row on.
void Steps::FindBMSHolds() {
  constexpr int kColumns = 2 * PAD_2_COLUMN_SHIFT;
  std::vector<HoldNote> runs[kColumns];
  int runStart[kColumns] = {};
  uint32_t open = 0;  // the columns whose run goes on at the current eighth
  auto look = [&](int iRow, uint32_t row) {
    if (row == open) return;
    for (int c = 0; c < kColumns; ++c) {
      const uint32_t bit = 1u << c;
      const int iRunEnd = iRow - ROWS_PER_EIGHTH;
      if ((open & bit) && !(row & bit) && iRunEnd > runStart[c])
        runs[c].push_back({static_cast<int32_t>(bit), runStart[c], iRunEnd});
      if (!(open & bit) && (row & bit)) runStart[c] = iRow;
    }
    open = row;
  };
  // Only the first of a stretch of empty eighths can end runs; the rest change nothing.
  int iNextEighth = 0;
  for (const NoteRows::Row row : m_TapRows) {
    if (row.row > iNextEighth) look(iNextEighth, 0);
    look(row.row, row.bits);
    iNextEighth = row.row + ROWS_PER_EIGHTH;
  }
  if (iNextEighth < MAX_NOTE_ROWS) look(iNextEighth, 0);

  NoteRows held;  // the holds' rows, taken out of the taps at once
  for (const std::vector<HoldNote>& column : runs) {
    for (const HoldNote& hold : column) {
      m_HoldNotes.push_back(hold);
      for (int r = hold.iStartRow; r <= hold.iEndRow; r += ROWS_PER_EIGHTH)
        held.Add(r, static_cast<uint32_t>(hold.iColumnBit));
      Log("Found a run with Step %d: start: %d, end: %d.", hold.iColumnBit, hold.iStartRow / ROWS_PER_EIGHTH,
          hold.iEndRow / ROWS_PER_EIGHTH);  // in the file's eighths
    }
  }
  m_TapRows.Remove(held);
}
