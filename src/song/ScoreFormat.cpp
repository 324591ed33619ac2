/*
 * Turns play records into lines of text and such lines back into records. Writing goes through the
 * fields in the order of the enum; reading splits a line at its tabs, looks up each key and hands
 * the value to the parser of that field. Both directions share the tables of keys and names, so a
 * change there alters what is written and what can still be read. Reading is strict about content
 * but not about order: each field must be there exactly once with a valid value, or the whole line
 * is refused.
 */
#include "song/ScoreFormat.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "base/Utils.h"

namespace {

// Indexed by FailType when writing, and the index is cast back when reading, so the order has to
// follow that enum.
const char* const kFailNames[] = {"ARCADE", "END OF SONG", "OFF"};

const char kFileHeader[] =
    "# Kobaltrix scores: one play a line, oldest first; fields are key=value, separated by tabs.\n"
    "# The pattern is known by its fingerprint; title, artist and steps are there to read.\n";

// No line the game writes is longer: three texts, each at most doubled by its escapes, and the
// rest of the fields.
constexpr size_t kLongestLine = 65536;
// With 8192 bytes a text this is 49,152 + 1024 = 50,176, under the limit; raising
// kLongestScoreText too far stops the build instead of making lines that do not read back.
static_assert(3 * 2 * kLongestScoreText + 1024 < kLongestLine);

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
// In the order of Field, whose values index it. A renamed key makes the lines already saved
// unreadable, as every key is required.
const std::string_view kFieldKeys[NUM_FIELDS] = {"date", "player",   "pattern", "title",   "artist", "steps", "result",
                                                 "fail", "grade",    "score",   "perfect", "great",  "good",  "bad",
                                                 "miss", "maxcombo", "holdok",  "holdng",  "rate",   "pitch"};

// Tabs, line ends and backslashes inside a text value are written as \t, \n, \r and \\.
void AppendEscaped(std::string& out, const std::string& text) {
  // A raw tab would end the field and a raw line feed the record. The backslash is doubled so that
  // a text holding a backslash and a "t" does not come back as a tab.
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
    // A backslash with nothing after it is refused, as is an unknown escape below; neither is ever
    // written.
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
  // The longest 64-bit value takes 20 characters with its sign. to_chars writes no terminator, so
  // the end comes from result.ptr.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// A whole value as a number from 0 to iMax.
template <class T>
bool ParseCount(std::string_view value, T iMax, T& out) {
  // from_chars takes a minus for signed types, so "-0" would otherwise pass as 0.
  if (value.empty() || value[0] == '-' || value[0] == '+') return false;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), out);
  // The end is compared too, so "12x" is refused rather than read as 12; a number too large for T
  // fails through ec.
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
  // sizeof counts the terminator, hence the 1 taken off: 19 characters.
  if (value.size() != sizeof kShape - 1) return false;
  for (size_t i = 0; i < value.size(); ++i)
    if (kShape[i] == 'd' ? !IsDigit(value[i]) : value[i] != kShape[i]) return false;
  return true;
}

bool ParseFingerprint(std::string_view value, uint64_t& out) {
  if (value.size() != 16) return false;
  for (char c : value)
    if (!IsDigit(c) && !(c >= 'a' && c <= 'f')) return false;
  // Sixteen checked hex digits always fit 64 bits, so the result needs no test.
  std::from_chars(value.data(), value.data() + value.size(), out, 16);
  return true;
}

// "+0", "-1.5": a sign, then the semitones.
bool ParsePitch(std::string_view value, float& out) {
  // The digit after the sign keeps out "+-1" and also "+nan", which from_chars would read and the
  // range test below would not catch.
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
  // ParseCount lets 0 through, so "0%" is refused here; "150%" gives 150.
  return ParseCount<int32_t>(value.substr(0, value.size() - 1), 10000, out) && out > 0;
}

// A refused value may leave its member of r changed, so r is of use only when every field was
// accepted.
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
    case FIELD_GRADE:
      // Counts down to -1 when no name matches, which the return below reports as a failure.
      for (r.m_iGrade = NUM_LETTER_GRADES - 1; r.m_iGrade >= 0; --r.m_iGrade)
        if (value == LetterGradeName(r.m_iGrade)) break;
      return r.m_iGrade >= 0;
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
    // Wraps round, so a key out of order is still found: after "pitch" (19) the search starts at
    // 20 % 20 = 0, the date.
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
  // Highest four bits first and leading zeros kept, because ParseFingerprint accepts exactly 16
  // digits.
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
  // Belongs to the rate just written, so it must come before the next key adds its tab.
  out += '%';
  key(FIELD_PITCH);
  // The "+" flag writes the sign even for 0 ("+0"), which ParsePitch requires.
  out += FormatString("%+g", static_cast<double>(r.m_fPitch));
  out += '\n';
}

}  // namespace

std::string SerializeScoreRecords(const std::vector<ScoreRecord>& records) {
  std::string text = kFileHeader;
  // An estimate to spare regrowing; longer texts still fit, as the string grows.
  text.reserve(text.size() + records.size() * 280);
  for (const ScoreRecord& record : records) AppendRecord(text, record);
  return text;
}
bool ParseScoreLine(const char* pBegin, const char* pEnd, ScoreRecord& out) {
  // Clears what an earlier line left in the caller's record; after a false return it may be partly
  // filled.
  out = ScoreRecord();
  if (static_cast<size_t>(pEnd - pBegin) > kLongestLine) return false;
  // One bit a field, which the 20 fields leave room for; a bit already set means a repeated key.
  uint32_t uSeen = 0;
  int iExpected = 0;
  const char* p = pBegin;
  while (true) {
    const char* pTab = static_cast<const char*>(std::memchr(p, '\t', static_cast<size_t>(pEnd - p)));
    const char* pFieldEnd = pTab ? pTab : pEnd;
    const std::string_view field(p, static_cast<size_t>(pFieldEnd - p));
    // Splits at the first "=" only, so "title=A=B" gives the title "A=B".
    const size_t equals = field.find('=');
    if (equals == std::string_view::npos) return false;
    const Field which = FindField(field.substr(0, equals), iExpected);
    if (which == NUM_FIELDS || (uSeen & (1u << which))) return false;
    if (!ParseField(which, field.substr(equals + 1), out)) return false;
    uSeen |= 1u << which;
    iExpected = which + 1;
    // A tab at the very end leads to one more, empty field, which has no "=" and so refuses the
    // line.
    if (!pTab) break;
    p = pTab + 1;
  }
  // All 20 bits must be set, 1,048,575; one missing field is enough to refuse the line.
  return uSeen == (1u << NUM_FIELDS) - 1;
}
