#include "song/ScoreBook.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string_view>
#include <tuple>
#include <utility>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/Song.h"
#include "song/Steps.h"

namespace {

const char* const kGradeNames[NUM_LETTER_GRADES] = {"AAA", "AA", "A", "B", "C", "D", "E"};
const char* const kNotesTypeNames[] = {"SINGLE", "6PANELS", "COUPLE", "BATTLE", "DOUBLE"};
const char* const kFailNames[] = {"ARCADE", "END OF SONG", "OFF"};

const char kFileHeader[] =
    "# Kobaltrix scores: one play a line, oldest first; fields are key=value, separated by tabs.\n"
    "# The pattern is known by its fingerprint; title, artist and steps are there to read.\n";

// Places in the beat are counted in 48ths, so the fingerprint stays the same on a finer grid.
constexpr int kPlacesPerBeat = 48;
static_assert(kPlacesPerBeat % ROWS_PER_BEAT == 0);
constexpr int32_t kPlacesPerRow = kPlacesPerBeat / ROWS_PER_BEAT;

// FNV-1a, 64 bits.
class Fingerprint {
 public:
  void Add(const void* pData, size_t size) {
    const auto* p = static_cast<const unsigned char*>(pData);
    for (size_t i = 0; i < size; ++i) m_uHash = (m_uHash ^ p[i]) * 0x100000001b3ull;
  }
  void Add(uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    Add(bytes, 4);
  }
  void Add(const std::string& text) {
    Add(static_cast<uint32_t>(text.size()));
    Add(text.data(), text.size());
  }
  uint64_t Value() const { return m_uHash; }

 private:
  uint64_t m_uHash = 0xcbf29ce484222325ull;
};

uint32_t PlaceOfRow(int iRow) { return static_cast<uint32_t>(iRow < 0 ? -1 : iRow * kPlacesPerRow); }

// The fields of a line, in the order they are written.
enum Field {
  FIELD_DATE,
  FIELD_PLAYER,
  FIELD_PATTERN,
  FIELD_TITLE,
  FIELD_ARTIST,
  FIELD_STEPS,
  FIELD_RESULT,
  FIELD_FAIL,
  FIELD_GRADE,
  FIELD_SCORE,
  FIELD_PERFECT,
  FIELD_GREAT,
  FIELD_GOOD,
  FIELD_BAD,
  FIELD_MISS,
  FIELD_MAX_COMBO,
  FIELD_HOLD_OK,
  FIELD_HOLD_NG,
  FIELD_RATE,
  FIELD_PITCH,
  NUM_FIELDS
};
const std::string_view kFieldKeys[NUM_FIELDS] = {"date", "player",   "pattern", "title",   "artist", "steps", "result",
                                                 "fail", "grade",    "score",   "perfect", "great",  "good",  "bad",
                                                 "miss", "maxcombo", "holdok",  "holdng",  "rate",   "pitch"};

// Tabs, line ends and backslashes inside a text value are written as \t, \n, \r and \\.
void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
}

bool Unescape(std::string_view value, std::string& out) {
  if (value.find('\\') == std::string_view::npos) {
    out.assign(value);
    return true;
  }
  out.clear();
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    if (++i == value.size()) return false;
    switch (value[i]) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default: return false;
    }
  }
  return true;
}

template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A whole value as a number from 0 to iMax.
template <class T>
bool ParseCount(std::string_view value, T iMax, T& out) {
  if (value.empty() || value[0] == '-' || value[0] == '+') return false;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), out);
  return result.ec == std::errc() && result.ptr == value.data() + value.size() && out <= iMax;
}

int IndexOfName(std::string_view value, const char* const* pNames, int iCount) {
  for (int i = 0; i < iCount; ++i)
    if (value == pNames[i]) return i;
  return -1;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD HH:MM:SS".
bool IsDate(std::string_view value) {
  static const char kShape[] = "dddd-dd-dd dd:dd:dd";
  if (value.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < value.size(); ++i)
    if (kShape[i] == 'd' ? !IsDigit(value[i]) : value[i] != kShape[i]) return false;
  return true;
}

bool ParseFingerprint(std::string_view value, uint64_t& out) {
  if (value.size() != 16) return false;
  for (char c : value)
    if (!IsDigit(c) && !(c >= 'a' && c <= 'f')) return false;
  std::from_chars(value.data(), value.data() + value.size(), out, 16);
  return true;
}

// "+0", "-1.5": a sign, then the semitones.
bool ParsePitch(std::string_view value, float& out) {
  if (value.size() < 2 || (value[0] != '+' && value[0] != '-') || !IsDigit(value[1])) return false;
  double fValue = 0;
  const auto result = std::from_chars(value.data() + 1, value.data() + value.size(), fValue);
  if (result.ec != std::errc() || result.ptr != value.data() + value.size() || fValue > 48) return false;
  out = static_cast<float>(value[0] == '-' ? -fValue : fValue);
  return true;
}

// "100%".
bool ParseRate(std::string_view value, int32_t& out) {
  if (value.size() < 2 || value.back() != '%') return false;
  return ParseCount<int32_t>(value.substr(0, value.size() - 1), 10000, out) && out > 0;
}

bool ParseField(Field field, std::string_view value, ScoreRecord& r) {
  constexpr int32_t kMaxCount = 1 << 30;
  int iIndex;
  switch (field) {
    case FIELD_DATE:
      if (!IsDate(value)) return false;
      r.m_sDate.assign(value);
      return true;
    case FIELD_PLAYER: return ParseCount<int>(value, 2, r.m_iPlayer) && r.m_iPlayer >= 1;
    case FIELD_PATTERN: return ParseFingerprint(value, r.m_uPattern);
    case FIELD_TITLE: return Unescape(value, r.m_sTitle);
    case FIELD_ARTIST: return Unescape(value, r.m_sArtist);
    case FIELD_STEPS: return Unescape(value, r.m_sSteps);
    case FIELD_RESULT:
      if (value != "CLEARED" && value != "FAILED") return false;
      r.m_bCleared = value == "CLEARED";
      return true;
    case FIELD_FAIL:
      iIndex = IndexOfName(value, kFailNames, 3);
      r.m_FailType = static_cast<FailType>(iIndex);
      return iIndex >= 0;
    case FIELD_GRADE: r.m_iGrade = IndexOfName(value, kGradeNames, NUM_LETTER_GRADES); return r.m_iGrade >= 0;
    case FIELD_SCORE: return ParseCount<int64_t>(value, INT64_MAX, r.m_iScore);
    case FIELD_PERFECT: return ParseCount(value, kMaxCount, r.m_iPerfect);
    case FIELD_GREAT: return ParseCount(value, kMaxCount, r.m_iGreat);
    case FIELD_GOOD: return ParseCount(value, kMaxCount, r.m_iGood);
    case FIELD_BAD: return ParseCount(value, kMaxCount, r.m_iBad);
    case FIELD_MISS: return ParseCount(value, kMaxCount, r.m_iMiss);
    case FIELD_MAX_COMBO: return ParseCount(value, kMaxCount, r.m_iMaxCombo);
    case FIELD_HOLD_OK: return ParseCount(value, kMaxCount, r.m_iHoldOK);
    case FIELD_HOLD_NG: return ParseCount(value, kMaxCount, r.m_iHoldNG);
    case FIELD_RATE: return ParseRate(value, r.m_iRatePercent);
    case FIELD_PITCH: return ParsePitch(value, r.m_fPitch);
    case NUM_FIELDS: break;
  }
  return false;
}

// The field named by the key, looked for from the one expected next (lines are written in
// field order, so the first guess is nearly always right); NUM_FIELDS for an unknown key.
Field FindField(std::string_view key, int iExpected) {
  for (int k = 0; k < NUM_FIELDS; ++k) {
    const int i = (iExpected + k) % NUM_FIELDS;
    if (kFieldKeys[i] == key) return static_cast<Field>(i);
  }
  return NUM_FIELDS;
}

void AppendRecord(std::string& out, const ScoreRecord& r) {
  const auto key = [&out](Field field) {
    if (field != FIELD_DATE) out += '\t';
    out.append(kFieldKeys[field]);
    out += '=';
  };
  const auto count = [&](Field field, int64_t value) {
    key(field);
    AppendNumber(out, value);
  };
  key(FIELD_DATE);
  out += r.m_sDate;
  count(FIELD_PLAYER, r.m_iPlayer);
  key(FIELD_PATTERN);
  static const char kHex[] = "0123456789abcdef";
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(r.m_uPattern >> shift) & 15];
  key(FIELD_TITLE);
  AppendEscaped(out, r.m_sTitle);
  key(FIELD_ARTIST);
  AppendEscaped(out, r.m_sArtist);
  key(FIELD_STEPS);
  AppendEscaped(out, r.m_sSteps);
  key(FIELD_RESULT);
  out += r.m_bCleared ? "CLEARED" : "FAILED";
  key(FIELD_FAIL);
  out += kFailNames[r.m_FailType];
  key(FIELD_GRADE);
  out += LetterGradeName(r.m_iGrade);
  count(FIELD_SCORE, r.m_iScore);
  count(FIELD_PERFECT, r.m_iPerfect);
  count(FIELD_GREAT, r.m_iGreat);
  count(FIELD_GOOD, r.m_iGood);
  count(FIELD_BAD, r.m_iBad);
  count(FIELD_MISS, r.m_iMiss);
  count(FIELD_MAX_COMBO, r.m_iMaxCombo);
  count(FIELD_HOLD_OK, r.m_iHoldOK);
  count(FIELD_HOLD_NG, r.m_iHoldNG);
  count(FIELD_RATE, r.m_iRatePercent);
  out += '%';
  key(FIELD_PITCH);
  out += FormatString("%+g", static_cast<double>(r.m_fPitch));
  out += '\n';
}

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// The file name alone, for the player to look for.
std::string FileNameOf(const std::string& sPath) {
  const size_t slash = sPath.find_last_of("\\/");
  return slash == std::string::npos ? sPath : sPath.substr(slash + 1);
}

const char* Plural(int n) { return n == 1 ? "" : "s"; }

}  // namespace

const char* LetterGradeName(int iGrade) {
  return iGrade >= 0 && iGrade < NUM_LETTER_GRADES ? kGradeNames[iGrade] : "?";
}

uint64_t FingerprintPattern(const Song& song, const Steps& steps) {
  Fingerprint hash;
  hash.Add(static_cast<uint32_t>(steps.m_NotesType));
  for (const NoteRows::Row row : steps.m_TapRows) {
    hash.Add(PlaceOfRow(row.row));
    hash.Add(row.bits);
  }
  hash.Add(0xFFFFFFFFu);
  // The readers create holds in different orders; the notes are the same in any order.
  std::vector<HoldNote> holds = steps.m_HoldNotes;
  std::sort(holds.begin(), holds.end(), [](const HoldNote& a, const HoldNote& b) {
    return std::tie(a.iStartRow, a.iColumnBit, a.iEndRow) < std::tie(b.iStartRow, b.iColumnBit, b.iEndRow);
  });
  for (const HoldNote& hold : holds) {
    hash.Add(static_cast<uint32_t>(hold.iColumnBit));
    hash.Add(PlaceOfRow(hold.iStartRow));
    hash.Add(PlaceOfRow(hold.iEndRow));
  }
  hash.Add(0xFFFFFFFFu);
  // In the Windows-1252 letters the song texts were kept in before they were kept as UTF-8, so
  // the records of songs with accented titles still find their songs.
  hash.Add(TextToWindows1252(song.m_sTitle));
  hash.Add(TextToWindows1252(song.m_sArtist));
  return hash.Value();
}

void ScoreRecord::TakeSongOptions(const SongOptions& options) {
  m_FailType = options.m_FailType;
  m_iRatePercent = static_cast<int>(std::lround(options.m_fRate * 100.0f));
  m_fPitch = options.m_fPitch;
}

void ScoreRecord::TakePattern(const Song& song, const Steps& steps) {
  m_uPattern = FingerprintPattern(song, steps);
  m_sTitle = song.m_sTitle;
  m_sArtist = song.m_sArtist;
  const int iType = steps.m_NotesType;
  const char* sType = iType >= 0 && iType < 5 ? kNotesTypeNames[iType] : "?";
  m_sSteps = FormatString("%s %s %d", sType, steps.m_sDescription.c_str(), steps.m_iMeter);
}

std::string CurrentLocalDate() {
  const std::tm local = LocalTimeNow();
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

ScoreBook::ScoreBook(std::string sPath) : m_sPath(std::move(sPath)) {}

std::string ScoreBook::Serialize(const std::vector<ScoreRecord>& records) {
  std::string text = kFileHeader;
  text.reserve(text.size() + records.size() * 280);
  for (const ScoreRecord& record : records) AppendRecord(text, record);
  return text;
}

bool ScoreBook::ParseLine(const char* pBegin, const char* pEnd, ScoreRecord& out) {
  out = ScoreRecord();
  uint32_t uSeen = 0;
  int iExpected = 0;
  const char* p = pBegin;
  while (true) {
    const char* pTab = static_cast<const char*>(std::memchr(p, '\t', static_cast<size_t>(pEnd - p)));
    const char* pFieldEnd = pTab ? pTab : pEnd;
    const std::string_view field(p, static_cast<size_t>(pFieldEnd - p));
    const size_t equals = field.find('=');
    if (equals == std::string_view::npos) return false;
    const Field which = FindField(field.substr(0, equals), iExpected);
    if (which == NUM_FIELDS || (uSeen & (1u << which))) return false;
    if (!ParseField(which, field.substr(equals + 1), out)) return false;
    uSeen |= 1u << which;
    iExpected = which + 1;
    if (!pTab) break;
    p = pTab + 1;
  }
  return uSeen == (1u << NUM_FIELDS) - 1;
}

void ScoreBook::Load() {
  m_Records.clear();
  m_Best.clear();
  m_bSavesRefused = m_bUnsaved = false;
  m_sLoadNotice.clear();
  m_sKeptAside.clear();
  m_iUnreadableLines = 0;
  if (m_sPath.empty()) return;  // no folder to keep records in this run

  RemoveUnfinishedWrites(m_sPath);
  if (!FileExists(m_sPath)) return;
  const std::string sName = FileNameOf(m_sPath);
  std::string text;
  if (!ReadWholeFile(m_sPath, text)) {
    m_bSavesRefused = true;
    m_sLoadNotice = FormatString(
        "NOTE:\n \nThe scores file %s\ncannot be read (%s).\nIt is left as it is, and the plays\nof this run are not "
        "saved.",
        sName.c_str(), std::strerror(errno));
    return;
  }

  const char* p = text.data();
  const char* const pEnd = p + text.size();
  const size_t numLines = static_cast<size_t>(std::count(p, pEnd, '\n')) + 1;
  m_Records.reserve(numLines);
  m_Best.reserve(numLines);
  while (p < pEnd) {
    const char* pNewline = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(pEnd - p)));
    const char* pLineEnd = pNewline ? pNewline : pEnd;
    const char* pNext = pNewline ? pNewline + 1 : pEnd;
    if (pLineEnd > p && pLineEnd[-1] == '\r') --pLineEnd;
    if (pLineEnd > p && *p != '#') {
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
  if (m_iUnreadableLines == 0) return;

  char stamp[32];
  const std::tm local = LocalTimeNow();
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string sAside = m_sPath + ".damaged-" + stamp;
  for (int n = 2; FileExists(sAside); ++n) sAside = FormatString("%s.damaged-%s-%d", m_sPath.c_str(), stamp, n);
  const int n = m_iUnreadableLines;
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

bool ScoreBook::Add(const std::vector<ScoreRecord>& records) {
  for (const ScoreRecord& record : records) {
    m_Records.push_back(record);
    AddToBest(record);
  }
  return Save();
}

bool ScoreBook::SaveIfUnsaved() { return !m_bUnsaved || Save(); }

bool ScoreBook::Save() {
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
  PatternBest& best = m_Best[record.m_uPattern];
  if (best.m_iPlays == 0 || record.m_iScore > best.m_iScore) best.m_iScore = record.m_iScore;
  best.m_iGrade = std::min(best.m_iGrade, record.m_iGrade);
  ++best.m_iPlays;
}

const PatternBest* ScoreBook::FindBest(uint64_t uPattern) const {
  const auto found = m_Best.find(uPattern);
  return found == m_Best.end() ? nullptr : &found->second;
}

std::string ScoreBook::TakeLoadNotice() { return std::exchange(m_sLoadNotice, std::string()); }
