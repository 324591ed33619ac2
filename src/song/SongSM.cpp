// The SM and SSC reader of Song: one text file of "#TAG:value;" statements per song folder. An
// ".sm" file gives each pattern in one #NOTES statement (steps type, description, difficulty,
// meter, radar values, notes); an ".ssc" file gives each in a #NOTEDATA block of its own tags,
// timing tags included.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "base/Utils.h"
#include "platform/FileSystem.h"
#include "song/SmFile.h"
#include "song/Song.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

struct StepsTypeInfo {
  std::string_view sName;
  NotesType type;
  int iColumns;
  uint32_t columnBits[8];  // the game's bit of each of the file's columns, left to right
};

constexpr uint32_t kPad2 = PAD_2_COLUMN_SHIFT;
const StepsTypeInfo kStepsTypes[] = {
    {"dance-single", NOTES_TYPE_SINGLE, 4, {COLUMN_LEFT, COLUMN_DOWN, COLUMN_UP, COLUMN_RIGHT}},
    {"dance-solo",
     NOTES_TYPE_6PANELS,
     6,
     {COLUMN_LEFT, COLUMN_UPLEFT, COLUMN_DOWN, COLUMN_UP, COLUMN_UPRIGHT, COLUMN_RIGHT}},
    {"dance-double",
     NOTES_TYPE_DOUBLE,
     8,
     {COLUMN_LEFT, COLUMN_DOWN, COLUMN_UP, COLUMN_RIGHT, COLUMN_LEFT << kPad2, COLUMN_DOWN << kPad2, COLUMN_UP << kPad2,
      COLUMN_RIGHT << kPad2}},
    {"dance-couple",
     NOTES_TYPE_COUPLE,
     8,
     {COLUMN_LEFT, COLUMN_DOWN, COLUMN_UP, COLUMN_RIGHT, COLUMN_LEFT << kPad2, COLUMN_DOWN << kPad2, COLUMN_UP << kPad2,
      COLUMN_RIGHT << kPad2}},
};

const StepsTypeInfo* FindStepsType(std::string_view sName) {
  sName = SmTrim(sName);
  for (const StepsTypeInfo& info : kStepsTypes)
    if (SmTagIs(sName, info.sName)) return &info;
  return nullptr;
}

struct DifficultyName {
  std::string_view sName;  // as the steps selection shows it
  StepsDifficulty difficulty;
  DifficultyClass difficultyClass;
};
// In StepsDifficulty order, so that a difficulty is its own index.
const DifficultyName kDifficulties[] = {
    {"Beginner", STEPS_DIFFICULTY_BEGINNER, DIFFICULTY_BASIC},   {"Easy", STEPS_DIFFICULTY_EASY, DIFFICULTY_BASIC},
    {"Medium", STEPS_DIFFICULTY_MEDIUM, DIFFICULTY_ANOTHER},     {"Hard", STEPS_DIFFICULTY_HARD, DIFFICULTY_MANIAC},
    {"Challenge", STEPS_DIFFICULTY_CHALLENGE, DIFFICULTY_OTHER}, {"Edit", STEPS_DIFFICULTY_EDIT, DIFFICULTY_OTHER},
};
// The older names some files still carry, and the difficulty each stands for.
const std::pair<std::string_view, StepsDifficulty> kOlderDifficultyNames[] = {
    {"basic", STEPS_DIFFICULTY_EASY},       {"light", STEPS_DIFFICULTY_EASY},
    {"another", STEPS_DIFFICULTY_MEDIUM},   {"trick", STEPS_DIFFICULTY_MEDIUM},
    {"standard", STEPS_DIFFICULTY_MEDIUM},  {"maniac", STEPS_DIFFICULTY_HARD},
    {"heavy", STEPS_DIFFICULTY_HARD},       {"smaniac", STEPS_DIFFICULTY_CHALLENGE},
    {"expert", STEPS_DIFFICULTY_CHALLENGE}, {"oni", STEPS_DIFFICULTY_CHALLENGE},
};

// A name shown on the wheel (title, artist ...) from the file: its escapes taken out, cut to MAX_NAME_BYTES: a huge value costs no more than a short one.
// Kept as UTF-8: text that is not valid UTF-8 is read as Windows-1252.
std::string NameText(std::string_view sValue) {
  return SongTextToUtf8(BoundedName(SmUnescape(SmTrim(sValue).substr(0, 2 * MAX_NAME_BYTES))));
}

// Sets the named difficulty, its class and the description the steps selection shows: the
// difficulty's name, or for an edit its own description when it has one. A name that is none of
// the six (nor an older name of one) is an edit.
const DifficultyName& FindDifficulty(std::string_view sName) {
  sName = SmTrim(sName);
  StepsDifficulty difficulty = STEPS_DIFFICULTY_EDIT;
  for (const DifficultyName& entry : kDifficulties)
    if (SmTagIs(sName, entry.sName)) difficulty = entry.difficulty;
  for (const auto& [sOlder, older] : kOlderDifficultyNames)
    if (SmTagIs(sName, sOlder)) difficulty = older;
  return kDifficulties[difficulty];
}

void SetDifficulty(Steps& steps, std::string_view sName, std::string_view sDescription) {
  const DifficultyName& found = FindDifficulty(sName);
  const StepsDifficulty difficulty = found.difficulty;
  steps.m_Difficulty = found.difficulty;
  steps.m_DifficultyClass = found.difficultyClass;
  sDescription = SmTrim(sDescription);
  if (difficulty == STEPS_DIFFICULTY_EDIT && !sDescription.empty())
    steps.m_sDescription = NameText(sDescription);
  else
    steps.m_sDescription = std::string(found.sName);
}

int32_t ParseMeter(std::string_view text) {
  text = SmTrim(text);
  int32_t iMeter = 0;
  std::from_chars(text.data(), text.data() + text.size(), iMeter);
  return iMeter;
}

// The beat on the nearest 48th of a beat, the grid the notes are on, so that an event and a note
// written at the same beat always meet.
float OnGrid(float fBeat) { return RowToBeat(BeatToRow(fBeat)); }

// Calls add(beat, value) for each "beat=value" entry of a ","-separated list, the beat on the
// grid; an entry that is not two numbers is skipped.
template <typename Add>
void ForEachTimingEntry(std::string_view sList, Add add) {
  while (!sList.empty()) {
    const size_t comma = sList.find(',');
    const std::string_view sEntry = sList.substr(0, comma);
    sList = comma == std::string_view::npos ? std::string_view() : sList.substr(comma + 1);
    const size_t equals = sEntry.find('=');
    if (equals == std::string_view::npos) continue;
    float fBeat, fValue;
    if (SmParseFloat(sEntry.substr(0, equals), fBeat) && SmParseFloat(sEntry.substr(equals + 1), fValue))
      add(OnGrid(fBeat), fValue);
  }
}

template <typename Segment>
void SortByBeat(std::vector<Segment>& list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const Segment& a, const Segment& b) { return a.m_fStartBeat < b.m_fStartBeat; });
}

// The timing tags of the song or of one SSC pattern, as written.
struct TimingTags {
  std::string_view bpms, stops, delays, warps, offset;
  bool bBPMs = false, bStops = false, bDelays = false, bWarps = false, bOffset = false;
  // The spans of fake notes: read with the timing tags, though they time nothing.
  std::string_view fakes;
  bool bFakes = false;

  bool Any() const { return bBPMs || bStops || bDelays || bWarps || bOffset; }
  // Takes the statement when it is a timing tag.
  bool Take(const SmStatement& statement);
};

// Each timing tag, the value it fills and the flag that says it was given.
struct TimingTag {
  std::string_view sName;
  std::string_view TimingTags::*pValue;
  bool TimingTags::*pGiven;
};
const TimingTag kTimingTags[] = {
    {"BPMS", &TimingTags::bpms, &TimingTags::bBPMs},        {"STOPS", &TimingTags::stops, &TimingTags::bStops},
    {"FREEZES", &TimingTags::stops, &TimingTags::bStops},   {"DELAYS", &TimingTags::delays, &TimingTags::bDelays},
    {"WARPS", &TimingTags::warps, &TimingTags::bWarps},     {"OFFSET", &TimingTags::offset, &TimingTags::bOffset},
    {"FAKES", &TimingTags::fakes, &TimingTags::bFakes},
};

bool TimingTags::Take(const SmStatement& statement) {
  for (const TimingTag& tag : kTimingTags) {
    if (!SmTagIs(statement.tag, tag.sName)) continue;
    this->*tag.pValue = statement.value;
    this->*tag.pGiven = true;
    return true;
  }
  return false;
}

// The beat from which the song time is back where it was at fFrom (inside tempo segment iFrom)
// after running fBehind seconds backwards there, negative tempos on the way adding to it; the
// song's end beat when it never is.
float BeatTimeIsBack(const std::vector<BPMSegment>& tempos, size_t iFrom, float fFrom, double fBehind) {
  for (size_t j = iFrom; j < tempos.size(); ++j) {
    const double fStart = std::max<double>(fFrom, tempos[j].m_fStartBeat);
    const double fEnd = j + 1 < tempos.size() ? tempos[j + 1].m_fStartBeat : SONG_END_BEAT;
    if (!(fEnd > fStart)) continue;
    const double fBPM = tempos[j].m_fBPM;
    const double fSeconds = (fEnd - fStart) * 60.0 / std::fabs(fBPM);
    if (fBPM < 0) {
      fBehind += fSeconds;
    } else if (fSeconds >= fBehind) {
      return static_cast<float>(fStart + fBehind * fBPM / 60.0);
    } else {
      fBehind -= fSeconds;
    }
  }
  return SONG_END_BEAT;
}

// Negative tempos and negative stops make the song time run backwards; they are read as warps:
// from where a negative tempo starts (or a negative stop stands) up to the beat where the song
// time is back where it was, the beats take no time and their notes are left out. The warp ends
// on the grid. A negative tempo then stands for the next usable one (the previous one at the end),
// so that the tempo list still starts where it did; negative stops go.
void WarpNegativeTime(TimingData& timing) {
  std::vector<BPMSegment>& tempos = timing.m_BPMSegments;
  std::vector<WarpSegment> warps;
  for (size_t i = 0; i < tempos.size(); ++i) {
    if (tempos[i].m_fBPM >= 0) continue;
    const float fStart = tempos[i].m_fStartBeat;
    const float fEnd = OnGrid(BeatTimeIsBack(tempos, i, fStart, 0.0));
    warps.push_back({fStart, fEnd - fStart});
    while (i + 1 < tempos.size() && tempos[i + 1].m_fStartBeat < fEnd) ++i;  // counted already
  }
  for (const FreezeSegment& stop : timing.m_FreezeSegments) {
    if (stop.m_fFreezeSeconds >= 0 || tempos.empty()) continue;
    size_t iAt = 0;
    while (iAt + 1 < tempos.size() && tempos[iAt + 1].m_fStartBeat <= stop.m_fStartBeat) ++iAt;
    const float fEnd = OnGrid(BeatTimeIsBack(tempos, iAt, stop.m_fStartBeat, -stop.m_fFreezeSeconds));
    warps.push_back({stop.m_fStartBeat, fEnd - stop.m_fStartBeat});
  }
  std::erase_if(timing.m_FreezeSegments, [](const FreezeSegment& stop) { return stop.m_fFreezeSeconds < 0; });
  for (size_t i = 0; i < tempos.size(); ++i) {
    if (tempos[i].m_fBPM >= 0) continue;
    size_t iOther = i;
    while (iOther < tempos.size() && tempos[iOther].m_fBPM < 0) ++iOther;
    if (iOther == tempos.size()) {
      iOther = i;
      while (iOther > 0 && tempos[iOther].m_fBPM < 0) --iOther;
    }
    tempos[i].m_fBPM = tempos[iOther].m_fBPM;  // still negative when none is usable
  }
  std::erase_if(tempos, [](const BPMSegment& tempo) { return !IsUsableBPM(tempo.m_fBPM); });
  for (const WarpSegment& warp : warps)
    if (warp.m_fLengthBeats > 0.0f) timing.m_WarpSegments.push_back(warp);
  SortByBeat(timing.m_WarpSegments);
}

// Fills the tempo map from the tags; what the tags do not name comes from pFallback (the song's
// map for a pattern). Every beat is on the grid. Tempos of 0 or not finite, stops that are not
// finite, delays and warps of no length are left out, as Song's own Add functions do; negative
// tempos and stops become warps (WarpNegativeTime).
void BuildTiming(TimingData& timing, const TimingTags& tags, const TimingData* pFallback) {
  if (tags.bOffset || pFallback == nullptr) {
    float fOffset = 0.0f;
    if (SmParseFloat(tags.offset, fOffset)) timing.m_fOffsetSeconds = fOffset;
  } else {
    timing.m_fOffsetSeconds = pFallback->m_fOffsetSeconds;
  }
  if (tags.bBPMs || pFallback == nullptr) {
    ForEachTimingEntry(tags.bpms, [&](float fBeat, float fBPM) {
      if (IsUsableBPM(fBPM) || IsUsableBPM(-fBPM)) timing.m_BPMSegments.push_back({fBeat, fBPM});
    });
    SortByBeat(timing.m_BPMSegments);
  } else {
    timing.m_BPMSegments = pFallback->m_BPMSegments;
  }
  if (tags.bStops || pFallback == nullptr) {
    ForEachTimingEntry(tags.stops, [&](float fBeat, float fSeconds) {
      timing.m_FreezeSegments.push_back({fBeat, fSeconds});
    });
    SortByBeat(timing.m_FreezeSegments);
  } else {
    timing.m_FreezeSegments = pFallback->m_FreezeSegments;
  }
  if (tags.bDelays || pFallback == nullptr) {
    ForEachTimingEntry(tags.delays, [&](float fBeat, float fSeconds) {
      if (fSeconds > 0.0f) timing.m_DelaySegments.push_back({fBeat, fSeconds});
    });
    SortByBeat(timing.m_DelaySegments);
  } else {
    timing.m_DelaySegments = pFallback->m_DelaySegments;
  }
  if (tags.bWarps || pFallback == nullptr) {
    ForEachTimingEntry(tags.warps, [&](float fBeat, float fLength) {
      fLength = OnGrid(fBeat + fLength) - fBeat;  // its end on the grid too
      if (fLength > 0.0f) timing.m_WarpSegments.push_back({fBeat, fLength});
    });
    SortByBeat(timing.m_WarpSegments);
  } else {
    timing.m_WarpSegments = pFallback->m_WarpSegments;
  }
  WarpNegativeTime(timing);
}

// A line of no notes, as long as the widest steps type's.
constexpr char kEmptyLine[] = "00000000";

// The rows of a #FAKES list ("beat=length beats", ","-separated): every note from the beat up to
// (not on) its end is a fake. Entries of no length, or not two numbers, are skipped.
std::vector<std::pair<int, int>> FakeSpans(std::string_view sList) {
  std::vector<std::pair<int, int>> spans;
  ForEachTimingEntry(sList, [&](float fBeat, float fLength) {
    const int iFirst = BeatToRow(fBeat), iEnd = BeatToRow(fBeat + fLength);
    if (iEnd > iFirst) spans.emplace_back(iFirst, iEnd);
  });
  return spans;
}

// One pattern's notes: measures of four beats separated by ",", each of any number of non-empty
// lines, line i of n in measure m on row (m + i / n) x the measure's rows, rounded. The first
// characters of a line are its columns (more are ignored), a keysound index in brackets after a
// note ("1[12]") skipped: "1" tap, "L" lift, "M" mine, "F" fake, "2" hold head, "4" roll head,
// "3" a tail; "0" and "K" place nothing. A head without a tail becomes a tap, as does one
// followed in its column by another note before a tail. A note in a span of fakes becomes a fake
// tap (a hold or roll there its head alone, a mine nothing). Rows beyond the grid are dropped, and
// notes (and hold heads) on warped beats are left out. Taps reach the grid as they are read.
// Returns the reason when the notes cannot be read, else "".
std::string ReadNotes(Steps& steps, std::string_view sNotes, const StepsTypeInfo& type, const TimingData& timing,
                      const std::vector<std::pair<int, int>>& fakes) {
  constexpr int64_t kMeasureRows = 4 * ROWS_PER_BEAT;
  const auto warped = [&](int iRow) { return !timing.m_WarpSegments.empty() && timing.IsWarped(RowToBeat(iRow)); };
  const auto faked = [&](int iRow) {
    for (const auto& [iFirst, iEnd] : fakes)
      if (iFirst <= iRow && iRow < iEnd) return true;
    return false;
  };
  const auto place = [&](NoteRows& grid, int iRow, uint32_t bit) {
    if (warped(iRow)) return;
    (faked(iRow) ? steps.m_FakeRows : grid).Add(iRow, bit);
  };
  std::vector<HoldNote> holds;
  int heads[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  bool rolls[8] = {};
  const auto endHead = [&](int iColumn) {
    if (heads[iColumn] >= 0) place(steps.m_TapRows, heads[iColumn], type.columnBits[iColumn]);
    heads[iColumn] = -1;
  };

  std::vector<std::string_view> lines;  // the current measure's non-empty lines
  const char* p = sNotes.data();
  const char* const pEnd = p + sNotes.size();
  for (int64_t iMeasureRow = 0; p < pEnd && iMeasureRow < MAX_NOTE_ROWS; iMeasureRow += kMeasureRows) {
    lines.clear();
    while (p < pEnd && *p != ',') {
      while (p < pEnd && IsBlank(*p)) ++p;  // blank lines and leading blanks
      const char* pLine = p;
      while (p < pEnd && *p != '\n' && *p != ',') ++p;
      const char* pLineEnd = p;
      while (pLineEnd > pLine && IsBlank(pLineEnd[-1])) --pLineEnd;
      if (pLineEnd > pLine) lines.emplace_back(pLine, static_cast<size_t>(pLineEnd - pLine));
    }
    ++p;  // past the ","
    const int64_t nLines = static_cast<int64_t>(lines.size());
    for (int64_t iLine = 0; iLine < nLines; ++iLine) {
      const int64_t iRow64 = iMeasureRow + (2 * iLine * kMeasureRows + nLines) / (2 * nLines);
      if (iRow64 >= MAX_NOTE_ROWS) break;
      const int iRow = static_cast<int>(iRow64);
      const std::string_view sLine = lines[static_cast<size_t>(iLine)];
      const size_t nColumns = static_cast<size_t>(type.iColumns);
      // The most common line, all "0", places nothing: passed over in one comparison.
      if (memcmp(sLine.data(), kEmptyLine, std::min(sLine.size(), nColumns)) == 0) continue;
      for (size_t c = 0, i = 0; c < nColumns && i < sLine.size(); ++i) {
        const int iColumn = static_cast<int>(c);
        const uint32_t bit = type.columnBits[c];
        switch (sLine[i]) {
          case '[': {  // a keysound index after the note before: skipped
            const size_t close = sLine.find(']', i);
            i = close == std::string_view::npos ? sLine.size() : close;
            continue;
          }
          case '0':
          case 'K': break;
          case '1':
            endHead(iColumn);
            place(steps.m_TapRows, iRow, bit);
            break;
          case 'L':
            endHead(iColumn);
            place(steps.m_LiftRows, iRow, bit);
            break;
          case 'F':
            endHead(iColumn);
            place(steps.m_FakeRows, iRow, bit);
            break;
          case 'M':
            endHead(iColumn);
            if (!faked(iRow) && !warped(iRow)) steps.m_MineRows.Add(iRow, bit);
            break;
          case '2':
          case '4':
            endHead(iColumn);
            heads[c] = iRow;
            rolls[c] = sLine[i] == '4';
            break;
          case '3':
            if (heads[c] >= 0) {
              if (faked(heads[c]))
                place(steps.m_FakeRows, heads[c], bit);
              else
                holds.push_back({static_cast<int32_t>(bit), heads[c], iRow, rolls[c]});
            }
            heads[c] = -1;
            break;
          default: return FormatString("invalid note character '%c'", sLine[i]);
        }
        ++c;
      }
    }
  }
  for (int c = 0; c < type.iColumns; ++c) endHead(c);

  std::erase_if(holds, [&](const HoldNote& hold) { return warped(hold.iStartRow); });
  std::sort(holds.begin(), holds.end(), [](const HoldNote& a, const HoldNote& b) {
    return a.iStartRow != b.iStartRow ? a.iStartRow < b.iStartRow : a.iColumnBit < b.iColumnBit;
  });
  steps.m_HoldNotes = std::move(holds);
  return std::string();
}

// A pattern as its statements give it.
struct PatternTags {
  std::string_view stepsType, description, difficulty, meter, notes;
  bool bStepsType = false, bNotes = false;
  TimingTags timing;
};

// The tags of an SSC #NOTEDATA block; any other is taken as a timing tag of the pattern.
struct PatternTag {
  std::string_view sName;
  std::string_view PatternTags::*pValue;
  bool PatternTags::*pGiven;  // nullptr: not asked for
};
const PatternTag kPatternTags[] = {
    {"STEPSTYPE", &PatternTags::stepsType, &PatternTags::bStepsType},
    {"DESCRIPTION", &PatternTags::description, nullptr},
    {"DIFFICULTY", &PatternTags::difficulty, nullptr},
    {"METER", &PatternTags::meter, nullptr},
    {"NOTES", &PatternTags::notes, &PatternTags::bNotes},
    {"NOTES2", &PatternTags::notes, &PatternTags::bNotes},  // a keysounded chart's notes
};

void TakePatternTag(PatternTags& pattern, const SmStatement& statement) {
  for (const PatternTag& tag : kPatternTags) {
    if (!SmTagIs(statement.tag, tag.sName)) continue;
    pattern.*tag.pValue = statement.value;
    if (tag.pGiven != nullptr) pattern.*tag.pGiven = true;
    return;
  }
  pattern.timing.Take(statement);
}

// The six ":"-separated fields of an SM #NOTES value; false with fewer.
bool SplitSMNotes(std::string_view value, PatternTags& pattern) {
  std::string_view fields[5];
  for (std::string_view& field : fields) {
    const size_t colon = SmFind(value, ':');
    if (colon == std::string_view::npos) return false;
    field = value.substr(0, colon);
    value.remove_prefix(colon + 1);
  }
  pattern.stepsType = fields[0];
  pattern.description = fields[1];
  pattern.difficulty = fields[2];
  pattern.meter = fields[3];
  pattern.notes = value;
  pattern.bStepsType = pattern.bNotes = true;
  return true;
}

// A song path from the file: relative to the song folder, with backslashes; empty stays empty.
std::string SongFolderPath(const std::string& sSongDir, std::string_view sValue) {
  sValue = SmTrim(sValue);
  if (sValue.empty() || sValue.size() > MAX_PATH_BYTES) return std::string();
  std::string sPath = sSongDir + "\\";
  for (char c : SmUnescape(sValue)) sPath += c == '/' ? '\\' : c;
  return sPath;
}

void ReadDisplayBPM(Song& song, std::string_view value) {
  const std::string_view sRange = SmTrim(value);
  const size_t colon = sRange.find(':');
  float fLow = 0.0f, fHigh = 0.0f;
  const bool bLow = SmParseFloat(sRange.substr(0, colon), fLow);
  if (colon == std::string_view::npos) fHigh = fLow;
  const bool bHigh = colon == std::string_view::npos || SmParseFloat(sRange.substr(colon + 1), fHigh);
  song.m_bDisplayBPMHidden = sRange == "*";
  if (bLow && bHigh && IsUsableBPM(fLow) && IsUsableBPM(fHigh)) {  // "*" and the like: no number
    song.m_fDisplayBPMMin = std::min(fLow, fHigh);
    song.m_fDisplayBPMMax = std::max(fLow, fHigh);
  }
}

// A #BGCHANGES list: ","-separated entries of "="-separated fields, the beat and the file first
// (the rate, fades and the rest after them are not used). An entry without a number for its
// beat or without a file is skipped; "-nosongbg-" (any case) is a change to nothing. The beat
// goes on the grid, the file is a path of the song folder (FillInDefaults finds it).
void ReadBackgroundChanges(Song& song, int iLayer, std::string_view value) {
  std::vector<BackgroundChange>& changes = song.m_BackgroundChanges[iLayer];
  changes.clear();
  while (!value.empty()) {
    const size_t comma = SmFind(value, ',');
    std::string_view sEntry = value.substr(0, comma);
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    const size_t equals = SmFind(sEntry, '=');
    if (equals == std::string_view::npos) continue;
    float fBeat;
    if (!SmParseFloat(sEntry.substr(0, equals), fBeat)) continue;
    sEntry.remove_prefix(equals + 1);
    const std::string_view sFile = SmTrim(sEntry.substr(0, SmFind(sEntry, '=')));
    if (sFile.empty()) continue;
    const bool bNoSongBackground = SmTagIs(sFile, "-NOSONGBG-");
    const std::string sPath = bNoSongBackground ? std::string() : SongFolderPath(song.m_sSongDir, sFile);
    if (!bNoSongBackground && sPath.empty()) continue;
    changes.push_back({OnGrid(fBeat), sPath});
  }
  std::stable_sort(changes.begin(), changes.end(), [](const BackgroundChange& a, const BackgroundChange& b) {
    return a.fStartBeat < b.fStartBeat;
  });
}

// The song's own tags (timing tags and #NOTES aside) and what each does to the song; any other
// tag is ignored.
struct SongTag {
  std::string_view sName;
  void (*read)(Song& song, std::string_view value);
};
const SongTag kSongTags[] = {
    {"TITLE", [](Song& song, std::string_view value) { song.m_sTitle = NameText(value); }},
    {"SUBTITLE", [](Song& song, std::string_view value) { song.m_sSubtitle = NameText(value); }},
    {"ARTIST", [](Song& song, std::string_view value) { song.m_sArtist = NameText(value); }},
    {"TITLETRANSLIT", [](Song& song, std::string_view value) { song.m_sTitleTranslit = NameText(value); }},
    {"SUBTITLETRANSLIT", [](Song& song, std::string_view value) { song.m_sSubtitleTranslit = NameText(value); }},
    {"ARTISTTRANSLIT", [](Song& song, std::string_view value) { song.m_sArtistTranslit = NameText(value); }},
    {"CREDIT", [](Song& song, std::string_view value) { song.m_sCreator = NameText(value); }},
    {"MUSIC", [](Song& song, std::string_view value) { song.m_sMusicPath = SongFolderPath(song.m_sSongDir, value); }},
    {"BANNER",
     [](Song& song, std::string_view value) { song.m_sBannerPath = SongFolderPath(song.m_sSongDir, value); }},
    {"BACKGROUND",
     [](Song& song, std::string_view value) { song.m_sBackgroundPath = SongFolderPath(song.m_sSongDir, value); }},
    {"SAMPLESTART", [](Song& song, std::string_view value) { SmParseFloat(value, song.m_fSampleStartSeconds); }},
    {"SAMPLELENGTH", [](Song& song, std::string_view value) { SmParseFloat(value, song.m_fSampleLengthSeconds); }},
    {"DISPLAYBPM", ReadDisplayBPM},
    {"BGCHANGES", [](Song& song, std::string_view value) { ReadBackgroundChanges(song, 0, value); }},
    {"BGCHANGES1", [](Song& song, std::string_view value) { ReadBackgroundChanges(song, 0, value); }},
    {"BGCHANGES2", [](Song& song, std::string_view value) { ReadBackgroundChanges(song, 1, value); }},
    {"SELECTABLE", [](Song& song, std::string_view value) { song.m_bSelectable = !SmTagIs(SmTrim(value), "NO"); }},
};

void TakeSongTag(Song& song, const SmStatement& statement) {
  for (const SongTag& tag : kSongTags)
    if (SmTagIs(statement.tag, tag.sName)) return tag.read(song, statement.value);
}

}  // namespace

ReadResult Song::LoadFromSMFile(const std::string& sPath) {
  std::string sText;
  if (!ReadSongFile(sPath, sText)) return ReadResult::Refused(CannotOpen());
  ReadResult result = ReadSM(sText, sPath);
  if (result) FillInDefaults();
  return result;
}

ReadResult Song::ReadSM(std::string_view text, const std::string& sPath) {
  m_sSongFilePath = sPath;
  std::string sDrive, sDir, sFileName, sExtension;
  SplitPath(false, sPath, sDrive, sDir, sFileName, sExtension);
  m_sSongDir = sDir;
  const size_t lastSlash = sDir.rfind('\\');
  const std::string sPackDir = lastSlash == std::string::npos ? std::string() : sDir.substr(0, lastSlash);
  const size_t packSlash = sPackDir.rfind('\\');
  m_sGroupName = LowerCase(packSlash == std::string::npos ? sPackDir : sPackDir.substr(packSlash + 1));
  const bool bSSC = LowerCase(sExtension) == "ssc";

  if (SmTrim(text).empty()) return ReadResult::Refused("empty file");
  SmFile file;
  file.Parse(text);

  TimingTags songTiming;
  std::vector<PatternTags> patterns;
  bool bInBlock = false;  // SSC: the statements belong to the last #NOTEDATA block
  for (const SmStatement& statement : file.GetStatements()) {
    if (bSSC && SmTagIs(statement.tag, "NOTEDATA")) {
      patterns.emplace_back();
      bInBlock = true;
    } else if (bInBlock) {
      TakePatternTag(patterns.back(), statement);
    } else if (SmTagIs(statement.tag, "NOTES") || SmTagIs(statement.tag, "NOTES2")) {
      PatternTags pattern;
      if (!bSSC && SplitSMNotes(statement.value, pattern)) patterns.push_back(pattern);
    } else if (!songTiming.Take(statement)) {
      TakeSongTag(*this, statement);
    }
  }

  BuildTiming(*this, songTiming, nullptr);
  if (m_BPMSegments.empty()) return ReadResult::Refused("No #BPMS");

  // One chart that cannot be read is left out with its reason; the song only when none is left.
  ReadResult result;
  const auto leaveOut = [&](size_t i, const PatternTags& pattern, const std::string& sReason) {
    const std::string sType = NameText(pattern.stepsType);
    result.leftOut.push_back(FormatString("chart %d (%s %s): %s", static_cast<int>(i + 1),
                                          sType.empty() ? "no type" : sType.c_str(),
                                          std::string(FindDifficulty(pattern.difficulty).sName).c_str(),
                                          sReason.c_str()));
  };
  m_arraySteps.reserve(m_arraySteps.size() + patterns.size());  // the records are large: move none
  for (size_t i = 0; i < patterns.size(); ++i) {
    const PatternTags& pattern = patterns[i];
    const StepsTypeInfo* pType = FindStepsType(pattern.stepsType);
    if (!pattern.bStepsType) {
      leaveOut(i, pattern, "no #STEPSTYPE");
    } else if (!pattern.bNotes) {
      leaveOut(i, pattern, "no #NOTES");
    } else if (pType == nullptr) {
      leaveOut(i, pattern, "a steps type this game does not play");
    } else {
      m_arraySteps.emplace_back();
      Steps& steps = m_arraySteps.back();
      steps.m_NotesType = pType->type;
      SetDifficulty(steps, pattern.difficulty, pattern.description);
      steps.m_iMeter = ParseMeter(pattern.meter);
      if (pattern.timing.Any()) {
        auto pTiming = std::make_shared<TimingData>();
        BuildTiming(*pTiming, pattern.timing, this);
        steps.m_pTiming = std::move(pTiming);
      }
      std::string sBad = GetTiming(&steps).m_BPMSegments.empty()
                             ? std::string("No #BPMS")
                             : ReadNotes(steps, pattern.notes, *pType, GetTiming(&steps),
                                         FakeSpans(pattern.timing.bFakes ? pattern.timing.fakes : songTiming.fakes));
      if (sBad.empty()) continue;
      m_arraySteps.pop_back();
      leaveOut(i, pattern, sBad);
    }
  }
  if (m_arraySteps.empty() && !result.leftOut.empty()) return ReadResult::Refused(result.leftOut.front());
  return result;
}
