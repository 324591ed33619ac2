// The demo pack's step files, one song folder each under "Songs/Kobaltrix Packs/", beside the
// music (Music.cpp) and pictures (DemoSongArt.cpp) of the song:
//   Prism Cascade/prism cascade.ssc: five single patterns, Beginner to Challenge, with twelfths,
//       twenty-fourths and rolls; the Hard one written at half the tempo with a timing of its
//       own (#BPMS and #OFFSET in its #NOTEDATA); the Medium one with mines, lifts and fakes as
//       well; a sample, a display tempo and a subtitle; a background change to the chorus movie
//       (Movies.cpp) for the chorus and back after it.
//   Harbor Lights/harbor lights.sm: three single patterns in #NOTES, its pictures left to the
//       folder search.
//   Lantern Drift/lantern drift.dwi: a DWI file in a song folder of its own.
// The steps follow the pieces' forms as Music.cpp builds them, on DemoTempo.h's timing, so the
// arrows land on the beats; everything is a fixed function of the forms.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "DemoTempo.h"
#include "Generator.h"

namespace {

using demotempo::DemoSong;

[[noreturn]] void FailPack(const std::string& text) { Fail("demo pack: " + text); }

// 48 ticks a beat: a measure of 192 lines holds every position written here.
constexpr int kTicksPerBeat = 48;
constexpr int kTicksPerMeasure = 4 * kTicksPerBeat;

int Tick(double beat) {
  const double ticks = beat * kTicksPerBeat;
  const long rounded = std::lround(ticks);
  if (std::fabs(ticks - static_cast<double>(rounded)) > 1e-6) FailPack("a note off the grid");
  return static_cast<int>(rounded);
}

enum Column { L = 0, D = 1, U = 2, R = 3 };
enum NoteKind { TAP, HOLD, ROLL, MINE, LIFT, FAKE };

// The notes of one single pattern on the tick grid. Never more than two feet busy at once, and
// a column is never stepped again within a sixteenth of its last note.
class PackChart {
 public:
  struct Note {
    int iTick;
    int iColumn;
    NoteKind kind;
    int iEndTick;  // the tail; iTick for a tap
  };

  bool Tap(double beat, int column, NoteKind kind = TAP) { return Add({Tick(beat), column, kind, Tick(beat)}); }
  // A note of the kind on the first column from `first` on (round the four) that takes it.
  void Single(double beat, NoteKind kind, int first) {
    for (int k = 0; k < 4; ++k)
      if (Tap(beat, (first + k) % 4, kind)) return;
  }
  bool Hold(double beat, double endBeat, int column, NoteKind kind = HOLD) {
    return Add({Tick(beat), column, kind, Tick(endBeat)});
  }
  // A tap on the walk's next column that takes it (one busy or stepped within a sixteenth is
  // passed over); nothing when none does.
  void Step(double beat) {
    static const int kWalk[8] = {L, D, U, R, L, U, D, R};
    for (int tries = 0; tries < 8; ++tries)
      if (Tap(beat, kWalk[m_iWalk++ % 8])) return;
  }
  void Jump(double beat) {
    Tap(beat, L);
    Tap(beat, R);
  }

  const std::vector<Note>& Notes() const { return m_Notes; }

  // The same steps written at half the tempo: song beat b is the pattern's beat b / 2 + 1.
  PackChart HalfTime() const {
    PackChart half;
    for (const Note& n : m_Notes) {
      if (n.iTick % 2 != 0 || n.iEndTick % 2 != 0) FailPack("a note that half time cannot hold");
      half.m_Notes.push_back({n.iTick / 2 + kTicksPerBeat, n.iColumn, n.kind, n.iEndTick / 2 + kTicksPerBeat});
    }
    return half;
  }

  // The SM/SSC note block: measures of four-character lines separated by ",", each measure with
  // the fewest lines (of 4, 8, 12, 16, 24, 32, 48, 64, 96, 192) that hold all its notes.
  std::string Measures() const {
    std::map<int, std::string> lines;  // tick -> the line's characters
    auto mark = [&](int tick, int column, char c) {
      std::string& line = lines.try_emplace(tick, "0000").first->second;
      line[static_cast<size_t>(column)] = c;
    };
    for (const Note& n : m_Notes) {
      static const char kCharacters[] = {'1', '2', '4', 'M', 'L', 'F'};
      mark(n.iTick, n.iColumn, kCharacters[n.kind]);
      if (n.kind == HOLD || n.kind == ROLL) mark(n.iEndTick, n.iColumn, '3');
    }
    const int measures = lines.empty() ? 1 : lines.rbegin()->first / kTicksPerMeasure + 1;
    std::string text;
    for (int m = 0; m < measures; ++m) {
      int count = 0;
      for (int candidate : {4, 8, 12, 16, 24, 32, 48, 64, 96, 192}) {
        const int step = kTicksPerMeasure / candidate;
        bool bFits = true;
        for (auto it = lines.lower_bound(m * kTicksPerMeasure);
             it != lines.end() && it->first < (m + 1) * kTicksPerMeasure; ++it)
          bFits = bFits && it->first % step == 0;
        if (bFits) {
          count = candidate;
          break;
        }
      }
      if (m > 0) text += ",\n";
      for (int i = 0; i < count; ++i) {
        const auto line = lines.find(m * kTicksPerMeasure + i * (kTicksPerMeasure / count));
        text += (line == lines.end() ? std::string("0000") : line->second) + "\n";
      }
    }
    return text;
  }

  // The DWI step string: eighths only, four beats to a group and sixteen to a line.
  std::string DwiSteps() const {
    static const std::map<unsigned, char> kCharacters = {{0, '0'}, {1, '4'},  {2, '2'}, {4, '8'},  {8, '6'}, {9, 'B'},
                                                         {3, '1'}, {10, '3'}, {5, '7'}, {12, '9'}, {6, 'A'}};
    std::map<int, unsigned> rows;
    for (const Note& n : m_Notes) {
      if (n.kind != TAP || n.iTick % (kTicksPerBeat / 2) != 0) FailPack("a DWI note that is not an eighth tap");
      rows[n.iTick / (kTicksPerBeat / 2)] |= 1u << n.iColumn;
    }
    const int last = rows.empty() ? 0 : rows.rbegin()->first;
    std::string text;
    for (int row = 0; row <= last; ++row) {
      const auto found = rows.find(row);
      const auto c = kCharacters.find(found == rows.end() ? 0 : found->second);
      if (c == kCharacters.end()) FailPack("a DWI row of more than two arrows");
      text += c->second;
      if (row % 8 == 7) text += row % 32 == 31 ? "\n" : " ";
    }
    return text;
  }

 private:
  // Feet busy at the tick: notes starting there and holds over it.
  int Busy(int tick) const {
    int count = 0;
    for (const Note& n : m_Notes)
      if (n.iTick <= tick && n.iEndTick >= tick) ++count;
    return count;
  }
  bool Add(const Note& note) {
    for (const Note& n : m_Notes)
      if (n.iColumn == note.iColumn && n.iTick <= note.iEndTick + kTicksPerBeat / 4 &&
          n.iEndTick >= note.iTick - kTicksPerBeat / 4)
        return false;
    for (int tick = note.iTick; tick <= note.iEndTick; tick += kTicksPerBeat / 12)
      if (Busy(tick) >= 2) return false;
    m_Notes.push_back(note);
    return true;
  }

  std::vector<Note> m_Notes;
  int m_iWalk = 0;
};

// Prism Cascade, bar by bar as its music goes: two bars to find the feet, verses, the twelfth
// arpeggio in bars 12-19 (triplets), a twenty-fourth snare run on the last beat of every fourth
// bar, rolls after the arpeggio, a jump on the last downbeat. Levels 0 (Beginner) to 4
// (Challenge).
PackChart PrismCascade(int level) {
  const DemoSong& song = demotempo::kPrismCascade;
  PackChart chart;
  for (int bar = 2; bar < song.iBars - 1; ++bar) {
    const double b = bar * 4.0;
    const bool bChorus = bar >= demotempo::kPrismChorusFirstBar && bar < demotempo::kPrismChorusEndBar;
    const bool bRun = bar % 4 == 3;
    const bool bRolls = bar == demotempo::kPrismChorusEndBar || bar == demotempo::kPrismChorusEndBar + 1;
    switch (level) {
      case 0:
        chart.Step(b);
        chart.Step(b + 2);
        break;
      case 1:
        if (bChorus && bar % 4 == 0) {
          chart.Hold(b, b + 2, L);
          chart.Tap(b + 1, R);
          chart.Step(b + 2);
          chart.Step(b + 3);
          break;
        }
        for (int q = 0; q < 4; ++q) chart.Step(b + q);
        break;
      case 2:
        if (bRolls) {
          chart.Hold(b, b + 2, bar % 2 ? R : L, ROLL);
          chart.Tap(b + 1, bar % 2 ? L : R);
          chart.Step(b + 2);
          chart.Step(b + 3);
          break;
        }
        if (!bChorus && bar % 4 == 2) {
          // A verse bar of the other kinds: a mine on the off-beat, a lift at the bar's end
          // (stepped on the beat before and let go on it), a fake among the steps.
          chart.Step(b);
          chart.Single(b + 0.5, MINE, bar % 4);
          chart.Step(b + 1);
          chart.Single(b + 2, FAKE, 1);
          chart.Step(b + 2.5);
          chart.Single(b + 3, LIFT, 3);
          break;
        }
        for (int q = 0; q < 4; ++q) {
          chart.Step(b + q);
          if (bChorus ? q % 2 == 1 : q == 1) chart.Step(b + q + 2 / 3.0);  // the shuffle's off-beat
        }
        if (bRun) {
          chart.Step(b + 3 + 1 / 3.0);
          chart.Step(b + 3 + 2 / 3.0);
        }
        break;
      case 3:
        if (bRolls) {
          chart.Hold(b, b + 2, bar % 2 ? R : L, ROLL);
          for (double beat : {1.0, 1 + 1 / 3.0, 1 + 2 / 3.0}) chart.Step(b + beat);
          chart.Hold(b + 2, b + 3, bar % 2 ? L : R);
          chart.Step(b + 3);
          break;
        }
        for (int q = 0; q < 4; ++q) {
          if (bRun && q == 3) {
            for (int k = 0; k < 4; ++k) chart.Step(b + q + k / 6.0);  // twenty-fourths
          } else if (bChorus && q % 2 == 1) {
            for (int k = 0; k < 3; ++k) chart.Step(b + q + k / 3.0);  // twelfths
          } else {
            chart.Step(b + q);
            chart.Step(b + q + 2 / 3.0);
          }
        }
        break;
      default:
        if (bRolls) {
          chart.Hold(b, b + 2, bar % 2 ? R : L, ROLL);
          for (int k = 0; k < 6; ++k) chart.Step(b + k / 3.0);
          for (int k = 6; k < 12; ++k) chart.Step(b + k / 3.0);
          break;
        }
        for (int q = 0; q < 4; ++q) {
          if (bRun && q == 3) {
            for (int k = 0; k < 6; ++k) chart.Step(b + q + k / 6.0);
          } else if (bChorus || q % 2 == 1) {
            for (int k = 0; k < 3; ++k) chart.Step(b + q + k / 3.0);
          } else {
            for (int k = 0; k < 4; ++k) chart.Step(b + q + k / 4.0);  // sixteenths against the shuffle
          }
        }
        break;
    }
  }
  chart.Jump((song.iBars - 1) * 4.0);
  return chart;
}

// Harbor Lights and Lantern Drift: straight eighths, the lead's arpeggio from
// kPackChorusFirstBar. Levels 0 (the easiest) to 2.
PackChart StraightSong(const DemoSong& song, int level, bool bEighthsOnly) {
  PackChart chart;
  for (int bar = 2; bar < song.iBars - 1; ++bar) {
    const double b = bar * 4.0;
    const bool bChorus = bar >= demotempo::kPackChorusFirstBar;
    if (bar % 4 == 0 && level > 0) chart.Jump(b);
    if (level == 0) {
      for (int q = bar % 4 == 0 ? 1 : 0; q < 4; ++q) chart.Step(b + q);
      continue;
    }
    if (level == 1 && bChorus && bar % 4 == 2 && !bEighthsOnly) {
      chart.Hold(b, b + 2, D);
      chart.Tap(b + 1, R);
      chart.Step(b + 2);
      chart.Step(b + 3);
      continue;
    }
    for (double beat = 0; beat < 4; beat += 0.5) {
      if (level == 1 && beat != 1.5 && beat != std::floor(beat)) continue;
      if (level == 2 && !bEighthsOnly && bChorus && bar % 2 == 1 && beat >= 3) {
        for (int k = 0; k < 2; ++k) chart.Step(b + beat + k * 0.25);  // sixteenths into the bar
        continue;
      }
      chart.Step(b + beat);
    }
  }
  chart.Jump((song.iBars - 1) * 4.0);
  return chart;
}

std::string Fixed(double value, int decimals = 3) {
  char text[48];
  snprintf(text, sizeof text, "%.*f", decimals, std::fabs(value) < 1e-9 ? 0.0 : value);
  return text;
}

std::string SongTiming(const DemoSong& song) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + a string.
  std::string bpms;
  for (const demotempo::TempoChange& change : song.tempo) {
    if (!bpms.empty()) bpms += ',';
    bpms += Fixed(change.fBeat);
    bpms += '=';
    bpms += Fixed(change.fBPM);
  }
  return "#OFFSET:" + Fixed(-song.fFirstBeatSeconds) + ";\n#BPMS:" + bpms + ";\n#STOPS:;\n";
}

const char* const kDifficultyNames[] = {"Beginner", "Easy", "Medium", "Hard", "Challenge"};

// The chorus movie from the chorus' first beat, the song's picture again from its end, written
// with every field packs write.
std::string PrismBackgroundChanges() {
  const auto entry = [](int iBar, const char* sFile) {
    return Fixed(iBar * 4.0) + "=" + sFile + "=1.000=0=0=1=====";
  };
  return "#BGCHANGES:" + entry(demotempo::kPrismChorusFirstBar, "prism cascade-chorus.mp4") + ",\n" +
         entry(demotempo::kPrismChorusEndBar, "prism cascade-bg.png") + ";\n";
}

std::string PrismCascadeSsc() {
  const DemoSong& song = demotempo::kPrismCascade;
  const double fBeatSeconds = 60.0 / song.tempo[0].fBPM;
  const double fSampleStart = song.fFirstBeatSeconds + demotempo::kPrismChorusFirstBar * 4 * fBeatSeconds;
  std::string text = "#VERSION:0.83;\n#TITLE:" + std::string(song.sTitle) +
                     ";\n#SUBTITLE:(Pack Mix);\n#ARTIST:Kobaltrix Sound Lab;\n#CREDIT:Kobaltrix Team;\n"
                     "#MUSIC:prism cascade.ogg;\n#BANNER:prism cascade-bn.png;\n#BACKGROUND:prism cascade-bg.png;\n" +
                     SongTiming(song) + "#SAMPLESTART:" + Fixed(fSampleStart) +
                     ";\n#SAMPLELENGTH:" + Fixed(24 * fBeatSeconds) + ";\n#DISPLAYBPM:" + Fixed(song.tempo[0].fBPM, 0) +
                     ";\n#SELECTABLE:YES;\n" + PrismBackgroundChanges();
  const int meters[5] = {1, 3, 5, 7, 9};
  for (int level = 0; level < 5; ++level) {
    text += "\n//--------------- dance-single - " + std::string(kDifficultyNames[level]) + " ---------------\n";
    text +=
        "#NOTEDATA:;\n#STEPSTYPE:dance-single;\n#DESCRIPTION:;\n#DIFFICULTY:" + std::string(kDifficultyNames[level]) +
        ";\n#METER:" + std::to_string(meters[level]) + ";\n#RADARVALUES:0,0,0,0,0;\n";
    PackChart chart = PrismCascade(level);
    if (level == 3) {
      // Half the tempo: the pattern's beat 0 is the song's beat -2.
      chart = chart.HalfTime();
      text += "#BPMS:0.000=" + Fixed(song.tempo[0].fBPM / 2) +
              ";\n#OFFSET:" + Fixed(-(song.fFirstBeatSeconds - 2 * fBeatSeconds)) + ";\n";
    }
    text += "#NOTES:\n" + chart.Measures() + ";\n";
  }
  return text;
}

std::string HarborLightsSm() {
  const DemoSong& song = demotempo::kHarborLights;
  std::string text =
      "#TITLE:" + std::string(song.sTitle) +
      ";\n#SUBTITLE:;\n#ARTIST:Kobaltrix Sound Lab;\n#CREDIT:Kobaltrix Team;\n#MUSIC:harbor lights.ogg;\n"
      "#BANNER:;\n#BACKGROUND:;\n" +
      SongTiming(song);
  const int meters[3] = {2, 4, 6};
  for (int level = 0; level < 3; ++level)
    text += "\n#NOTES:\n     dance-single:\n     :\n     " + std::string(kDifficultyNames[level + 1]) + ":\n     " +
            std::to_string(meters[level]) + ":\n     0,0,0,0,0:\n" + StraightSong(song, level, false).Measures() +
            ";\n";
  return text;
}

std::string LanternDriftDwi() {
  const DemoSong& song = demotempo::kLanternDrift;
  std::string text =
      "#TITLE:" + std::string(song.sTitle) + ";\n#ARTIST:Kobaltrix Sound Lab;\n#FILE:lantern drift.ogg;\n";
  text += "#BPM:" + Fixed(song.tempo[0].fBPM, 0) +
          ";\n#GAP:" + std::to_string(std::lround(song.fFirstBeatSeconds * 1000)) + ";\n";
  const char* const descriptions[3] = {"BASIC", "ANOTHER", "MANIAC"};
  const int meters[3] = {2, 4, 5};
  for (int level = 0; level < 3; ++level)
    text += "\n#SINGLE:" + std::string(descriptions[level]) + ":" + std::to_string(meters[level]) + ":\n" +
            StraightSong(song, level, true).DwiSteps() + ";\n";
  return text;
}

void GenerateDemoPack(const std::filesystem::path& gameDir) {
  const std::string pack = "Songs/Kobaltrix Packs/";
  WriteBytes(PrepareOutput(gameDir, pack + "Prism Cascade/prism cascade.ssc"), PrismCascadeSsc());
  WriteBytes(PrepareOutput(gameDir, pack + "Harbor Lights/harbor lights.sm"), HarborLightsSm());
  WriteBytes(PrepareOutput(gameDir, pack + "Lantern Drift/lantern drift.dwi"), LanternDriftDwi());
}

}  // namespace

REGISTER_GENERATOR("demo pack", GenerateDemoPack);
