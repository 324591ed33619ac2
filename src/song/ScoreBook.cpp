/*
 * Keeps the plays in two forms: a list in file order, which is what gets written, and a table of
 * bests worked out from it as records join. Load fills both from the file and decides whether this
 * run may write to that file at all. Add puts new plays in memory first and then saves; a save
 * rewrites the whole file from the list, so whatever is not in the list is gone from the file.
 * Load therefore has to come before the first Add: a save without it would replace the earlier
 * records.
 */
#include "song/ScoreBook.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/ScoreFormat.h"

namespace {

// What a scores file may cost. A record line is about 280 bytes and never shorter than about
// 200 (every field is there), so the file's size bounds the records it can hold; a file larger
// than about 480,000 plays is not read (and so never written over).
constexpr size_t kMaxFileBytes = size_t{128} << 20;
// Kept below the shortest real line (keys, equals signs and tabs alone take 144 bytes), so the
// room worked out from it is never too small: a file of 12,800 bytes gives 101 records.
constexpr size_t kShortestRecordLine = 128;

// The file name alone, for the player to look for.
std::string FileNameOf(const std::string& sPath) {
  const size_t slash = sPath.find_last_of("\\/");
  return slash == std::string::npos ? sPath : sPath.substr(slash + 1);
}

const char* Plural(int n) { return n == 1 ? "" : "s"; }

}  // namespace

ScoreBook::ScoreBook(std::string sPath) : m_sPath(std::move(sPath)) {}

std::string ScoreBook::Serialize(const std::vector<ScoreRecord>& records) { return SerializeScoreRecords(records); }

bool ScoreBook::ParseLine(const char* pBegin, const char* pEnd, ScoreRecord& out) {
  return ParseScoreLine(pBegin, pEnd, out);
}

void ScoreBook::Load() {
  m_Records.clear();
  m_Best.clear();
  m_bSavesRefused = m_bUnsaved = false;
  m_sLoadNotice.clear();
  m_sKeptAside.clear();
  m_iUnreadableLines = 0;
  if (m_sPath.empty()) return;  // no folder to keep records in this run

  // Done before the check for the file, so leftovers go even when there is no scores file.
  RemoveUnfinishedWrites(m_sPath);
  if (!FileExists(m_sPath)) return;
  const std::string sName = FileNameOf(m_sPath);
  std::string text;
  if (!ReadWholeFile(m_sPath, text, kMaxFileBytes) || !ReadRecords(text)) {
    // Copied at once, since the calls below may change errno.
    const int error = errno;
    // Fresh containers instead of clear(), which would keep the reserved memory; the failure may
    // have been a lack of it.
    m_Records = std::vector<ScoreRecord>();
    m_Best = decltype(m_Best)();
    m_iUnreadableLines = 0;
    // The book is now empty while the file may still hold records, so a save would wipe them out.
    m_bSavesRefused = true;
    m_sLoadNotice = FormatString(
        "NOTE:\n \nThe scores file %s\ncannot be read (%s).\nIt is left as it is, and the plays\nof this run are not "
        "saved.",
        sName.c_str(), DescribeFileError(error).c_str());
    PrintWarning(FormatString("the scores file '%s' cannot be read (%s): the plays of this run are not saved",
                              m_sPath.c_str(), DescribeFileError(error).c_str()));
    return;
  }
  if (m_iUnreadableLines == 0) return;

  const std::string stamp = CurrentLocalTime("%Y%m%d-%H%M%S");
  std::string sAside = m_sPath + ".damaged-" + stamp;
  // Two loads within one second share a stamp; the later one gets "-2", then "-3".
  for (int n = 2; FileExists(sAside); ++n) sAside = FormatString("%s.damaged-%s-%d", m_sPath.c_str(), stamp.c_str(), n);
  const int n = m_iUnreadableLines;
  // Writes the text as it was read, unreadable lines included, and before Save drops those lines
  // from the scores file.
  if (!WriteFileAtomically(sAside, text)) {
    m_bSavesRefused = true;
    m_sLoadNotice = FormatString(
        "NOTE:\n \nThe scores file %s could not\nbe read whole: %d line%s left out.\nIt could not be kept aside (%s),\n"
        "so it is left as it is, and the\nplays of this run are not saved.",
        sName.c_str(), n, Plural(n), std::strerror(errno));
    return;
  }
  m_sKeptAside = sAside;
  const int iKept = static_cast<int>(m_Records.size());
  m_sLoadNotice = FormatString(
      "NOTE:\n \nThe scores file could not be read\nwhole: %d line%s left out. It is\nkept as it was under the "
      "name\n%s\n"
      "and its %d readable record%s\nstay in %s.",
      n, Plural(n), FileNameOf(sAside).c_str(), iKept, Plural(iKept), sName.c_str());
  if (!Save()) m_sLoadNotice += FormatString("\n(Not saved yet: %s.)", m_sSaveError.c_str());
}

bool ScoreBook::ReadRecords(const std::string& text) {
  const char* p = text.data();
  const char* const pEnd = p + text.size();
  try {
    // Room for as many records as the file can hold, not one a line: a file of line feeds
    // holds none.
    const size_t iMost = text.size() / kShortestRecordLine + 1;
    m_Records.reserve(iMost);
    m_Best.reserve(iMost);
    while (p < pEnd) {
      const char* pNewline = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(pEnd - p)));
      const char* pLineEnd = pNewline ? pNewline : pEnd;
      const char* pNext = pNewline ? pNewline + 1 : pEnd;
      if (pLineEnd > p && pLineEnd[-1] == '\r') --pLineEnd;
      if (pLineEnd > p && *p != '#') {
        // Parsed in place to spare a copy; a line that fails is taken off again before it can
        // reach the bests.
        ScoreRecord& record = m_Records.emplace_back();
        if (ParseLine(p, pLineEnd, record)) {
          AddToBest(record);
        } else {
          m_Records.pop_back();
          ++m_iUnreadableLines;
        }
      }
      p = pNext;
    }
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  return true;
}

bool ScoreBook::Add(const std::vector<ScoreRecord>& records) {
  for (const ScoreRecord& record : records) {
    m_Records.push_back(record);
    AddToBest(record);
  }
  return Save();
}

bool ScoreBook::SaveIfUnsaved() { return !m_bUnsaved || Save(); }

bool ScoreBook::Save() {
  // Set before the exits below, so every failed save leaves the book marked for SaveIfUnsaved.
  m_bUnsaved = true;
  if (m_bSavesRefused) return false;
  if (m_sPath.empty()) {
    m_sSaveError = "the settings folder cannot be written";
    return false;
  }
  if (!WriteFileAtomically(m_sPath, Serialize(m_Records))) {
    m_sSaveError = std::strerror(errno);
    return false;
  }
  m_bUnsaved = false;
  m_sSaveError.clear();
  return true;
}

void ScoreBook::AddToBest(const ScoreRecord& record) {
  if (record.IsFailed()) return;
  PatternBest& best = m_Best[{record.m_uPattern, record.m_iRatePercent, record.IsFailOff()}];
  // Score and grade are kept apart and may come from different plays: 900 with grade 2, then 800
  // with grade 1, gives 900 and grade 1. A lower number is the better grade.
  if (best.m_iPlays == 0 || record.m_iScore > best.m_iScore) best.m_iScore = record.m_iScore;
  best.m_iGrade = std::min(best.m_iGrade, record.m_iGrade);
  ++best.m_iPlays;
}

const PatternBest* ScoreBook::FindBest(uint64_t uPattern, int iRatePercent, bool bFailOff) const {
  // A lookup with find adds no empty entry. The pointer handed out stays good while plays are
  // added, but not after another Load.
  const auto found = m_Best.find({uPattern, iRatePercent, bFailOff});
  return found == m_Best.end() ? nullptr : &found->second;
}

const PatternBest* ScoreBook::FindBestOf(const ScoreRecord& record) const {
  return FindBest(record.m_uPattern, record.m_iRatePercent, record.IsFailOff());
}

// Only a play whose life held to the end is announced; a fail-off play whose life ran out still
// stands as its kind's best.
bool ScoreBook::IsNewRecord(const ScoreRecord& record) const {
  if (!record.m_bCleared) return false;
  const PatternBest* pBest = FindBestOf(record);
  // An equal score is no new best. Asked after Add, the record would meet its own score and the
  // answer would be no.
  return pBest == nullptr || record.m_iScore > pBest->m_iScore;
}

std::string ScoreBook::TakeLoadNotice() { return std::exchange(m_sLoadNotice, std::string()); }
