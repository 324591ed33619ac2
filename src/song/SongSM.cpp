// The SM and SSC reader of Song: one text file of "#TAG:value;" statements per song folder. An
// ".sm" file gives each pattern in one #NOTES statement (steps type, description, difficulty,
// meter, radar values, notes); an ".ssc" file gives each in a #NOTEDATA block of its own tags,
// timing tags included.
#include <algorithm>
#include <charconv>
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

// Sets the named difficulty, its class and the description the steps selection shows: the
// difficulty's name, or for an edit its own description when it has one. A name that is none of
// the six (nor an older name of one) is an edit.
void SetDifficulty(Steps& steps, std::string_view sName, std::string_view sDescription) {
  sName = SmTrim(sName);
  StepsDifficulty difficulty = STEPS_DIFFICULTY_EDIT;
  for (const DifficultyName& entry : kDifficulties)
    if (SmTagIs(sName, entry.sName)) difficulty = entry.difficulty;
  for (const auto& [sOlder, older] : kOlderDifficultyNames)
    if (SmTagIs(sName, sOlder)) difficulty = older;
  const DifficultyName& found = kDifficulties[difficulty];
  steps.m_Difficulty = found.difficulty;
  steps.m_DifficultyClass = found.difficultyClass;
  sDescription = SmTrim(sDescription);
  if (difficulty == STEPS_DIFFICULTY_EDIT && !sDescription.empty())
    steps.m_sDescription = TextToWindows1252(sDescription);
  else
    steps.m_sDescription = std::string(found.sName);
}

int32_t ParseMeter(std::string_view text) {
  text = SmTrim(text);
  int32_t iMeter = 0;
  std::from_chars(text.data(), text.data() + text.size(), iMeter);
  return iMeter;
}

// Calls add(beat, value) for each "beat=value" entry of a ","-separated list; an entry that is
// not two numbers is skipped.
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
      add(fBeat, fValue);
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

  bool Any() const { return bBPMs || bStops || bDelays || bWarps || bOffset; }
  // Takes the statement when it is a timing tag.
  bool Take(const SmStatement& statement) {
    const std::string_view tag = statement.tag;
    if (SmTagIs(tag, "BPMS")) {
      bpms = statement.value, bBPMs = true;
    } else if (SmTagIs(tag, "STOPS") || SmTagIs(tag, "FREEZES")) {
      stops = statement.value, bStops = true;
    } else if (SmTagIs(tag, "DELAYS")) {
      delays = statement.value, bDelays = true;
    } else if (SmTagIs(tag, "WARPS")) {
      warps = statement.value, bWarps = true;
    } else if (SmTagIs(tag, "OFFSET")) {
      offset = statement.value, bOffset = true;
    } else {
      return false;
    }
    return true;
  }
};

// Fills the tempo map from the tags; what the tags do not name comes from pFallback (the song's
// map for a pattern). Tempos that are not usable, stops that are not finite, delays and warps of
// no length are left out, as Song's own Add functions do.
void BuildTiming(TimingData& timing, const TimingTags& tags, const TimingData* pFallback) {
  if (tags.bOffset || pFallback == nullptr) {
    float fOffset = 0.0f;
    if (SmParseFloat(tags.offset, fOffset)) timing.m_fOffsetSeconds = fOffset;
  } else {
    timing.m_fOffsetSeconds = pFallback->m_fOffsetSeconds;
  }
  if (tags.bBPMs || pFallback == nullptr) {
    ForEachTimingEntry(tags.bpms, [&](float fBeat, float fBPM) {
      if (IsUsableBPM(fBPM)) timing.m_BPMSegments.push_back({fBeat, fBPM});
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
      if (fLength > 0.0f) timing.m_WarpSegments.push_back({fBeat, fLength});
    });
    SortByBeat(timing.m_WarpSegments);
  } else {
    timing.m_WarpSegments = pFallback->m_WarpSegments;
  }
}

// Every note of a pattern reaches the grid through here.
void PlaceTap(Steps& steps, int iRow, uint32_t bits) { steps.m_TapRows.Add(iRow, bits); }

// One pattern's notes: measures of four beats separated by ",", each of any number of non-empty
// lines, line i of n in measure m on row (m + i / n) x the measure's rows, rounded. The first
// characters of a line are its columns (more are ignored): "1" tap, "L" lift (a tap), "2" and
// "4" hold heads, "3" a tail; "0", "M", "F" and "K" place nothing. A head without a tail becomes a tap, as does one
// followed in its column by another note before a tail. Rows beyond the grid are dropped, and
// notes (and hold heads) on warped beats are left out. Taps reach the grid as they are read.
void ReadNotes(Steps& steps, std::string_view sNotes, const StepsTypeInfo& type, const TimingData& timing,
               const std::string& sPath) {
  constexpr int64_t kMeasureRows = 4 * ROWS_PER_BEAT;
  const auto warped = [&](int iRow) { return !timing.m_WarpSegments.empty() && timing.IsWarped(RowToBeat(iRow)); };
  std::vector<HoldNote> holds;
  int heads[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  const auto endHead = [&](int iColumn) {
    if (heads[iColumn] >= 0 && !warped(heads[iColumn])) PlaceTap(steps, heads[iColumn], type.columnBits[iColumn]);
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
      const size_t nColumns = std::min(sLine.size(), static_cast<size_t>(type.iColumns));
      for (size_t c = 0; c < nColumns; ++c) {
        const int iColumn = static_cast<int>(c);
        switch (sLine[c]) {
          case '0':
          case 'M':
          case 'F':
          case 'K': break;
          case '1':
          case 'L':
            endHead(iColumn);
            if (!warped(iRow)) PlaceTap(steps, iRow, type.columnBits[c]);
            break;
          case '2':
          case '4':
            endHead(iColumn);
            heads[c] = iRow;
            break;
          case '3':
            if (heads[c] >= 0) holds.push_back({static_cast<int32_t>(type.columnBits[c]), heads[c], iRow});
            heads[c] = -1;
            break;
          default:
            FATAL_ERROR(FormatString("Encountered invalid note character '%c' in '%s'", sLine[c], sPath.c_str()));
        }
      }
    }
  }
  for (int c = 0; c < type.iColumns; ++c) endHead(c);

  std::erase_if(holds, [&](const HoldNote& hold) { return warped(hold.iStartRow); });
  std::sort(holds.begin(), holds.end(), [](const HoldNote& a, const HoldNote& b) {
    return a.iStartRow != b.iStartRow ? a.iStartRow < b.iStartRow : a.iColumnBit < b.iColumnBit;
  });
  steps.m_HoldNotes = std::move(holds);
}

// A pattern as its statements give it.
struct PatternTags {
  std::string_view stepsType, description, difficulty, meter, notes;
  bool bStepsType = false, bNotes = false;
  TimingTags timing;
};

// The six ":"-separated fields of an SM #NOTES value; false with fewer.
bool SplitSMNotes(std::string_view value, PatternTags& pattern) {
  std::string_view fields[5];
  for (std::string_view& field : fields) {
    const size_t colon = value.find(':');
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
  if (sValue.empty()) return std::string();
  std::string sPath = sSongDir + "\\";
  for (char c : sValue) sPath += c == '/' ? '\\' : c;
  return sPath;
}

}  // namespace

bool Song::LoadFromSMFile(const std::string& sPath) {
  Log("Song::LoadFromSMFile(%s)", sPath.c_str());
  m_sSongFilePath = sPath;
  std::string sDrive, sDir, sFileName, sExtension;
  SplitPath(false, sPath, sDrive, sDir, sFileName, sExtension);
  m_sSongDir = sDir;
  const size_t lastSlash = sDir.rfind('\\');
  const std::string sPackDir = lastSlash == std::string::npos ? std::string() : sDir.substr(0, lastSlash);
  const size_t packSlash = sPackDir.rfind('\\');
  m_sGroupName = LowerCase(packSlash == std::string::npos ? sPackDir : sPackDir.substr(packSlash + 1));
  const bool bSSC = LowerCase(sExtension) == "ssc";

  std::string sText;
  if (!ReadWholeFile(sPath, sText)) FATAL_ERROR(FormatString("Error opening song file '%s'.", sPath.c_str()));
  SmFile file;
  file.Parse(sText);

  TimingTags songTiming;
  std::vector<PatternTags> patterns;
  bool bInBlock = false;  // SSC: the statements belong to the last #NOTEDATA block
  for (const SmStatement& statement : file.GetStatements()) {
    const std::string_view tag = statement.tag, value = statement.value;
    if (bSSC && SmTagIs(tag, "NOTEDATA")) {
      patterns.emplace_back();
      bInBlock = true;
      continue;
    }
    if (bInBlock) {
      PatternTags& pattern = patterns.back();
      if (SmTagIs(tag, "STEPSTYPE")) {
        pattern.stepsType = value, pattern.bStepsType = true;
      } else if (SmTagIs(tag, "DESCRIPTION")) {
        pattern.description = value;
      } else if (SmTagIs(tag, "DIFFICULTY")) {
        pattern.difficulty = value;
      } else if (SmTagIs(tag, "METER")) {
        pattern.meter = value;
      } else if (SmTagIs(tag, "NOTES")) {
        pattern.notes = value, pattern.bNotes = true;
      } else {
        pattern.timing.Take(statement);
      }
      continue;
    }
    if (SmTagIs(tag, "NOTES")) {
      if (!bSSC) {
        PatternTags pattern;
        if (SplitSMNotes(value, pattern)) patterns.push_back(pattern);
      }
    } else if (songTiming.Take(statement)) {
    } else if (SmTagIs(tag, "TITLE")) {
      m_sTitle = TextToWindows1252(SmTrim(value));
    } else if (SmTagIs(tag, "SUBTITLE")) {
      m_sSubtitle = TextToWindows1252(SmTrim(value));
    } else if (SmTagIs(tag, "ARTIST")) {
      m_sArtist = TextToWindows1252(SmTrim(value));
    } else if (SmTagIs(tag, "CREDIT")) {
      m_sCreator = TextToWindows1252(SmTrim(value));
    } else if (SmTagIs(tag, "MUSIC")) {
      m_sMusicPath = SongFolderPath(m_sSongDir, value);
    } else if (SmTagIs(tag, "BANNER")) {
      m_sBannerPath = SongFolderPath(m_sSongDir, value);
    } else if (SmTagIs(tag, "BACKGROUND")) {
      m_sBackgroundPath = SongFolderPath(m_sSongDir, value);
    } else if (SmTagIs(tag, "SAMPLESTART")) {
      SmParseFloat(value, m_fSampleStartSeconds);
    } else if (SmTagIs(tag, "SAMPLELENGTH")) {
      SmParseFloat(value, m_fSampleLengthSeconds);
    } else if (SmTagIs(tag, "DISPLAYBPM")) {
      const std::string_view sRange = SmTrim(value);
      const size_t colon = sRange.find(':');
      float fLow = 0.0f, fHigh = 0.0f;
      const bool bLow = SmParseFloat(sRange.substr(0, colon), fLow);
      if (colon == std::string_view::npos) fHigh = fLow;
      const bool bHigh = colon == std::string_view::npos || SmParseFloat(sRange.substr(colon + 1), fHigh);
      if (bLow && bHigh && IsUsableBPM(fLow) && IsUsableBPM(fHigh)) {  // "*" and the like: none
        m_fDisplayBPMMin = std::min(fLow, fHigh);
        m_fDisplayBPMMax = std::max(fLow, fHigh);
      }
    } else if (SmTagIs(tag, "SELECTABLE")) {
      m_bSelectable = !SmTagIs(SmTrim(value), "NO");
    }
  }

  BuildTiming(*this, songTiming, nullptr);

  size_t nKept = 0;
  for (size_t i = 0; i < patterns.size(); ++i) {
    const PatternTags& pattern = patterns[i];
    const char* sMissing = !pattern.bStepsType ? "#STEPSTYPE" : !pattern.bNotes ? "#NOTES" : nullptr;
    if (sMissing != nullptr)
      FATAL_ERROR(
          FormatString("The #NOTEDATA block %d of '%s' has no %s.", static_cast<int>(i + 1), sPath.c_str(), sMissing));
    if (FindStepsType(pattern.stepsType) != nullptr) ++nKept;
  }
  m_arraySteps.reserve(m_arraySteps.size() + nKept);  // the records are large: move none
  for (const PatternTags& pattern : patterns) {
    const StepsTypeInfo* pType = FindStepsType(pattern.stepsType);
    if (pType == nullptr) continue;  // a type this game does not play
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
    ReadNotes(steps, pattern.notes, *pType, GetTiming(&steps), sPath);
  }

  FillInDefaults();
  return true;
}
