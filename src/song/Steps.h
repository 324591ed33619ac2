// Steps: one step pattern of a song on the fixed note grid (48 rows to a beat, each row a set of
// column bits), its hold notes, and the reading of a DWI step statement into it. The grid
// constants, the column bits and the beat/row conversions are shared by the whole program.
// Not for: timing (Song), reading whole song files (Song's loaders), or play state (gameplay
// copies what it needs).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "song/NoteRows.h"  // MAX_NOTE_ROWS, the grid's size
#include "song/ReadResult.h"

class BmsFile;
class TimingData;

// One row is a 48th of a beat (a 192nd note in 4/4): room for sixteenths, triplets and 64ths.
constexpr int ROWS_PER_BEAT = 48;
// DWI and BMS files place their notes on eighths of a beat: one of their rows is this many of
// the grid's.
constexpr int ROWS_PER_EIGHTH = ROWS_PER_BEAT / 8;

// Column bits of pad 1; pad 2's bit of a column is the pad 1 bit shifted left by 6.
enum {
  COLUMN_LEFT = 1,
  COLUMN_UPLEFT = 2,
  COLUMN_DOWN = 4,
  COLUMN_UP = 8,
  COLUMN_UPRIGHT = 16,
  COLUMN_RIGHT = 32,
  PAD_2_COLUMN_SHIFT = 6,
};

enum NotesType : int32_t {
  NOTES_TYPE_SINGLE = 0,
  NOTES_TYPE_6PANELS = 1,
  NOTES_TYPE_COUPLE = 2,
  NOTES_TYPE_BATTLE = 3,
  NOTES_TYPE_DOUBLE = 4,
};

enum DifficultyClass : int32_t {
  DIFFICULTY_BASIC = 0,
  DIFFICULTY_ANOTHER = 1,
  DIFFICULTY_MANIAC = 2,
  DIFFICULTY_OTHER = 3,
};

// The named difficulty of an SM or SSC pattern; DWI and BMS patterns have none.
enum StepsDifficulty : int32_t {
  STEPS_DIFFICULTY_NONE = -1,
  STEPS_DIFFICULTY_BEGINNER = 0,
  STEPS_DIFFICULTY_EASY = 1,
  STEPS_DIFFICULTY_MEDIUM = 2,
  STEPS_DIFFICULTY_HARD = 3,
  STEPS_DIFFICULTY_CHALLENGE = 4,
  STEPS_DIFFICULTY_EDIT = 5,
};

struct HoldNote {
  int32_t iColumnBit;  // exactly one column bit
  int32_t iStartRow;   // the head arrow's row
  int32_t iEndRow;     // the tail's row; -1 while (or if never) read
  bool bRoll = false;  // a roll: kept alive by taps, not by holding (SM and SSC only)

  bool operator==(const HoldNote&) const = default;
};

// The most bytes of a name (title, subtitle, artist, credit, a pattern's description) a reader
// keeps: more than any wheel or screen shows, and so little that a huge value in a player's file
// (a title of 200 MB) costs nothing later. A longer name is cut there, never inside a UTF-8
// character.
constexpr size_t MAX_NAME_BYTES = 256;
// The most bytes of a file named by a song file (music, banner, background): a longer name can
// name no file, and is taken as none.
constexpr size_t MAX_PATH_BYTES = 4096;
// The name, cut to MAX_NAME_BYTES.
std::string BoundedName(std::string_view sName);

// RoundToInt of beat x 48 taken as a 32-bit float; may lie outside the grid. Defined for every
// float as RoundToInt is: beyond the int range INT_MAX or INT_MIN, NaN row 0.
int BeatToRow(float fBeat);
// row / 48, correctly rounded: exact for every row on an eighth of a beat.
float RowToBeat(int iRow);

// What DWINoteToColumns gives for a character that is no DWI note.
constexpr uint32_t DWI_NOT_A_NOTE = 0xFFFFFFFFu;
// Column bits of a DWI note character for pad 1 or pad 2 (iPad 1 or 2); "0" and "5" give 0,
// any other character DWI_NOT_A_NOTE.
uint32_t DWINoteToColumns(char c, int iPad);

class Steps {
 public:
  // Type single, empty description, class basic, meter 0, every row empty, no holds.
  Steps();

  // Fills the record from a DWI step statement split at ":": tag, difficulty word, meter, pad 1
  // step string and, for "#DOUBLE" and "#COUPLE", the pad 2 step string. Tokens that are not
  // there are read as empty. Refused on an invalid note character ("invalid note character
  // 'b'"), the record then being of no use.
  ReadResult LoadFromDWITokens(const std::vector<std::string_view>& tokens);
  ReadResult LoadFromDWITokens(const std::vector<std::string>& tokens);

  // Fills the record from one BMS file: description, class and type from the title's " <...>"
  // part, meter, note channels 11-16 and 21-26, diagonals folded into Up unless the pattern is
  // 6panels, holds from runs of two or more consecutive eighths. A file that cannot be opened
  // leaves the record empty. Rows beyond the grid are dropped. Returns true.
  bool LoadFromBMSFile(const std::string& sPath);
  // The same from a file already read.
  void LoadFromBMS(const BmsFile& file);

  // The number of rows with at least one tap (hold notes do not count).
  int GetNumTapRows() const;

  NotesType m_NotesType;
  std::string m_sDescription;
  DifficultyClass m_DifficultyClass;
  int32_t m_iMeter;
  StepsDifficulty m_Difficulty = STEPS_DIFFICULTY_NONE;
  NoteRows m_TapRows;
  std::vector<HoldNote> m_HoldNotes;
  // The other kinds of note SM and SSC files write (DWI and BMS have none): mines, to be kept
  // off; lifts, taken by letting go of their column; fakes, drawn as taps and never judged.
  // A row's bit is in at most one of the four grids.
  NoteRows m_MineRows;
  NoteRows m_LiftRows;
  NoteRows m_FakeRows;
  // The pattern's own tempo map (an SSC pattern with timing tags of its own); null for the
  // song's. Shared by copies of the record, never changed once read.
  std::shared_ptr<const TimingData> m_pTiming;

 private:
  // The first character that is no note (then the string is read no further), or -1.
  int ReadDWIStepString(std::string_view sSteps, int iPad);
  // Places a note (the column bits of a note character, or of a whole "<...>" group) at a
  // position in beats, ending the open holds of its columns; returns its row, or -1 when the
  // row is beyond the grid and the note was dropped.
  // openHolds: the column bits that have a hold without an end, kept up to date by both.
  int PlaceDWIColumns(uint32_t bits, double fPosition, uint32_t& openHolds);
  // Starts (or continues, where one ended on iRow) a hold on each of the columns at iRow.
  void StartDWIHold(uint32_t bits, int iPad, int iRow, uint32_t& openHolds);
  void SetBMSDescription(const std::string& sTitle);
  void FoldBMSDiagonals();
  // Looks at the notes' rows and the empty eighth after the last, when that is on the grid.
  void FindBMSHolds();
};
