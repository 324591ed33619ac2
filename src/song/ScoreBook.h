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

  // The pattern's best at the rate (100: the music's own speed), of the plays that could fail or
  // (bFailOff) of those with failing off; nullptr without such records. Failed plays are in
  // none.
  const PatternBest* FindBest(uint64_t uPattern, int iRatePercent = 100, bool bFailOff = false) const;
  // The best the record would stand beside (its pattern, rate and fail-off kind).
  const PatternBest* FindBestOf(const ScoreRecord& record) const;
  // The record, not yet added, is to be announced as a new best: its life held to the end, and
  // it is the first of its kind or above the best score. The first clear of a pattern is one.
  bool IsNewRecord(const ScoreRecord& record) const;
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
  // A best is kept per pattern, rate and fail-off kind.
  struct BestKey {
    uint64_t uPattern;
    int32_t iRatePercent;
    bool bFailOff;
    bool operator==(const BestKey&) const = default;
  };
  struct BestKeyHash {
    size_t operator()(const BestKey& key) const {
      // The fingerprint is already well spread; the rate and the kind move it by an odd step.
      return static_cast<size_t>(key.uPattern ^ (static_cast<uint64_t>(key.iRatePercent) * 0x9e3779b97f4a7c15ULL) ^
                                 (key.bFailOff ? 0xc2b2ae3d27d4eb4fULL : 0));
    }
  };
  std::unordered_map<BestKey, PatternBest, BestKeyHash> m_Best;
  bool m_bSavesRefused = false;  // the file on disk could not be read or kept aside
  bool m_bUnsaved = false;
  std::string m_sLoadNotice;
  std::string m_sSaveError;
  std::string m_sKeptAside;
  int m_iUnreadableLines = 0;
};
