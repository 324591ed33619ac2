// ScoreBook: the record of every play that reached the results screen, one play a line in the
// text file "Scores.txt" beside the settings, and the best score and grade of each pattern for
// the screens that show them. A pattern is known by its fingerprint (its notes and its song's
// title and artist), so its records follow the song when the song's folder is moved or renamed,
// and an edited pattern starts afresh.
// Never loses a record: every save replaces the whole file in one step (see
// WriteFileAtomically), a file with lines that cannot be read is kept aside under a new name
// before the readable lines are saved again, and a file that cannot be read or kept aside is
// never written over.
// Not for: judging or grading a play (gameplay) or drawing the records (the screens).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "song/ScoreRecord.h"

// The records' file, beside "Kobaltrix.ini" (see ConfigFilePath).
constexpr char SCORES_FILE[] = "Scores.txt";

class ScoreBook {
 public:
  // An empty book for the file path (a game path); nothing is read until Load. An empty path
  // keeps the records of this run in memory only: every save fails and says why.
  explicit ScoreBook(std::string sPath = SCORES_FILE);

  // Reads the file; no file is an empty book. Lines that cannot be read are left out: the file
  // is first kept aside whole as "<file>.damaged-YYYYMMDD-HHMMSS" (a new name each time), then
  // the readable records are saved. A file that cannot be opened or kept aside is left alone
  // and no save of this run writes over it. Either way GetLoadNotice tells the player. Also
  // deletes what a save that was cut short left behind. 10,000 records load in about 11 ms.
  // A fifo or a device in the file's place is never waited on, and a file larger than 128 MB
  // or one there is no memory for is not read: all three count as files that cannot be opened.
  void Load();

  // Adds the records of one play (one per player) and saves the whole book. False when the
  // save failed or saves are refused (see Load); the records are kept in memory all the same
  // and the next save writes them too. GetSaveError then says why.
  bool Add(const std::vector<ScoreRecord>& records);
  // Saves again when an earlier save failed; true when nothing is left unsaved.
  bool SaveIfUnsaved();

  // The pattern's best, or nullptr without records.
  const PatternBest* FindBest(uint64_t uPattern) const;
  // Every record in the order played (the file's order).
  const std::vector<ScoreRecord>& GetRecords() const { return m_Records; }

  // The prompt text about a damaged or unreadable file, the first time it is asked for after
  // Load; "" afterwards and when the file was read whole.
  std::string TakeLoadNotice();
  // What the last failed save ran into ("No space left on device"), "" after a good one.
  const std::string& GetSaveError() const { return m_sSaveError; }
  // The name the damaged file was kept under by the last Load; "" when none was.
  const std::string& GetKeptAsidePath() const { return m_sKeptAside; }
  // Lines the last Load could not read.
  int GetNumUnreadableLines() const { return m_iUnreadableLines; }

  // The file's text for these records, and the reading of one of its lines (false when the
  // line is not a record: a missing, repeated or unknown field or a value out of range).
  static std::string Serialize(const std::vector<ScoreRecord>& records);
  static bool ParseLine(const char* pBegin, const char* pEnd, ScoreRecord& out);

 private:
  bool Save();
  // Adds the records of the file's text, counting the lines that are none; false (errno set)
  // when there is no memory for them.
  bool ReadRecords(const std::string& text);
  void AddToBest(const ScoreRecord& record);

  std::string m_sPath;
  std::vector<ScoreRecord> m_Records;
  std::unordered_map<uint64_t, PatternBest> m_Best;
  bool m_bSavesRefused = false;  // the file on disk could not be read or kept aside
  bool m_bUnsaved = false;
  std::string m_sLoadNotice;
  std::string m_sSaveError;
  std::string m_sKeptAside;
  int m_iUnreadableLines = 0;
};
