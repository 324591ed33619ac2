#include "song/ScoreRecord.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <tuple>
#include <utility>

#include "base/Utils.h"
#include "song/Song.h"
#include "song/Steps.h"

namespace {

const char* const kGradeNames[NUM_LETTER_GRADES] = {"AAA", "AA", "A", "B", "C", "D", "E"};
const char* const kNotesTypeNames[] = {"SINGLE", "6PANELS", "COUPLE", "BATTLE", "DOUBLE"};

// The text cut to at most kLongestScoreText bytes, not inside a UTF-8 character.
std::string Bounded(const std::string& text) {
  if (text.size() <= kLongestScoreText) return text;
  size_t size = kLongestScoreText;
  while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
  return text.substr(0, size);
}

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
    if (hold.bRoll) hash.Add(0x4C4C4F52u);  // only rolls add to it: a pattern of holds keeps its print
  }
  hash.Add(0xFFFFFFFFu);
  // Mines, lifts and fakes, each grid only when it has notes, under a mark of its own.
  const std::pair<uint32_t, const NoteRows*> kinds[] = {
      {0x454E494Du, &steps.m_MineRows}, {0x5446494Cu, &steps.m_LiftRows}, {0x454B4146u, &steps.m_FakeRows}};
  for (const auto& [uMark, pRows] : kinds) {
    if (pRows->empty()) continue;
    hash.Add(uMark);
    for (const NoteRows::Row row : *pRows) {
      hash.Add(PlaceOfRow(row.row));
      hash.Add(row.bits);
    }
  }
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
  m_sTitle = Bounded(song.m_sTitle);
  m_sArtist = Bounded(song.m_sArtist);
  const int iType = steps.m_NotesType;
  const char* sType = iType >= 0 && iType < 5 ? kNotesTypeNames[iType] : "?";
  m_sSteps = Bounded(FormatString("%s %s %d", sType, steps.m_sDescription.c_str(), steps.m_iMeter));
}

std::string CurrentLocalTime(const char* sFormat) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[64];
  std::strftime(buffer, sizeof buffer, sFormat, &local);
  return buffer;
}

std::string CurrentLocalDate() { return CurrentLocalTime("%Y-%m-%d %H:%M:%S"); }
