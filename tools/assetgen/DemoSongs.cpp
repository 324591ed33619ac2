// The demo songs' step files: one DWI file per song of the demo music, "DWIs/<group>/<Song>.dwi"
// (the three pieces in "Kobaltrix Demo", the intro's theme in "Kobaltrix Extra"), with the
// music's timing (from DemoTempo.h) and step patterns: single BASIC, ANOTHER and MANIAC, a double
// and a couple pattern per song, and for Overdrive Run one more single pattern described
// "CHALLENGE". Six-panel play has no DWI notation; the BMS demo song covers it.
//
// The patterns are composed from each song's form as the music generator builds it (intro,
// verse, chorus with the lead phrase, break, the stop, the last bar): verses step the drum
// groove, choruses step the lead melody with its contour (higher notes further right) and hold
// its long notes, breaks hold a panel while the other foot taps the arpeggio, crashes are jumps.
// Everything is a fixed function of the form, so the files come out the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DemoTempo.h"
#include "Generator.h"

namespace {

using demotempo::DemoSong;

[[noreturn]] void FailSong(const std::string& text) { Fail("demo songs: " + text); }

// Twelve ticks to a beat hold eighths (6), sixteenths (3) and twenty-fourths (2).
constexpr int kTicksPerBeat = 12;

int Tick(double beat) {
  const double ticks = beat * kTicksPerBeat;
  const long rounded = std::lround(ticks);
  if (std::fabs(ticks - static_cast<double>(rounded)) > 1e-6) FailSong("a note off the grid");
  return static_cast<int>(rounded);
}

// Columns of a pad, in the order the feet find them; pad 2 adds 4.
enum Column { L = 0, D = 1, U = 2, R = 3 };
int Mirror(int column) { return (column & 4) | (3 - (column & 3)); }

// The DWI character of a set of a pad's columns (bit c = column c); 0 when DWI cannot write it.
char DwiCharacter(unsigned columns) {
  switch (columns) {
    case 0: return '0';
    case 1 << L: return '4';
    case 1 << D: return '2';
    case 1 << U: return '8';
    case 1 << R: return '6';
    case (1 << L) | (1 << D): return '1';
    case (1 << D) | (1 << R): return '3';
    case (1 << L) | (1 << U): return '7';
    case (1 << U) | (1 << R): return '9';
    case (1 << D) | (1 << U): return 'A';
    case (1 << L) | (1 << R): return 'B';
    default: return 0;
  }
}

// The notes of one pattern on the tick grid, columns 0-3 on pad 1 and 4-7 on pad 2. A pattern
// for one player on both pads never asks for more than two arrows at once; one for two players,
// never more than two on each pad.
class Chart {
 public:
  explicit Chart(bool bOnePlayer = true) : m_bOnePlayer(bOnePlayer) {}

  struct Note {
    int iTick;
    int iColumn;
    int iEndTick;  // -1 for a tap
  };

  // Adds a tap unless the column is busy there (held, or tapped at that very tick), or both feet
  // are already busy (two arrows or holds at the tick). Returns whether the tap was added.
  bool Tap(double beat, int column) { return Add({Tick(beat), column, -1}); }
  // Adds a hold from beat to endBeat unless the column is busy anywhere over that span.
  bool Hold(double beat, double endBeat, int column) { return Add({Tick(beat), column, Tick(endBeat)}); }
  // True when nothing of the column lies on the ticks from first to last.
  bool Free(int column, int first, int last) const {
    for (const Note& n : m_Notes)
      if (n.iColumn == column && n.iTick <= last && (n.iEndTick < 0 ? n.iTick : n.iEndTick) >= first) return false;
    return true;
  }
  // True when no note of the pad begins, lasts or ends on the ticks from first to last.
  bool Quiet(int pad, int first, int last) const {
    for (const Note& n : m_Notes)
      if (n.iColumn / 4 == pad && n.iTick <= last && (n.iEndTick < 0 ? n.iTick : n.iEndTick) >= first) return false;
    return true;
  }
  // The columns with a note beginning or ending on the ticks from first to last.
  unsigned Columns(int first, int last) const {
    unsigned columns = 0;
    for (const Note& n : m_Notes)
      if ((n.iTick >= first && n.iTick <= last) || (n.iEndTick >= first && n.iEndTick <= last))
        columns |= 1u << n.iColumn;
    return columns;
  }
  // Takes back the taps of the pad at the tick.
  void RemoveTaps(int tick, int pad) {
    std::erase_if(m_Notes, [&](const Note& n) { return n.iColumn / 4 == pad && n.iTick == tick && n.iEndTick < 0; });
  }
  const std::vector<Note>& Notes() const { return m_Notes; }
  bool Add(const Note& note) {
    if (!Free(note.iColumn, note.iTick, note.iEndTick < 0 ? note.iTick : note.iEndTick)) return false;
    if (Arrows(note.iTick, note.iColumn / 4) >= 2) return false;
    if (m_bOnePlayer && Arrows(note.iTick, -1) >= 2) return false;
    for (int tick = note.iTick + 1; tick <= note.iEndTick; ++tick)  // a hold keeps a foot down
      if (Arrows(tick, note.iColumn / 4) >= 2 || (m_bOnePlayer && Arrows(tick, -1) >= 2)) return false;
    m_Notes.push_back(note);
    return true;
  }

  // The DWI step string of one pad (0 or 1): eighths by default, sixteenths in "( )",
  // twenty-fourths in "[ ]", chosen beat by beat; "!" after a hold's head; a bar per group of
  // characters and four bars to a line.
  std::string StepString(int pad) const {
    std::map<int, unsigned> arrows, heads;
    for (const Note& n : m_Notes) {
      if (n.iColumn / 4 != pad) continue;
      const unsigned bit = 1u << (n.iColumn & 3);
      arrows[n.iTick] |= bit;
      if (n.iEndTick >= 0) {
        heads[n.iTick] |= bit;
        arrows[n.iEndTick] |= bit;  // the tail: the next arrow of the column ends the hold
      }
    }
    std::string text;
    if (arrows.empty()) return "0";
    const int lastBeat = arrows.rbegin()->first / kTicksPerBeat;
    int step = 6;
    for (int beat = 0; beat <= lastBeat; ++beat) {
      int beatStep = 6;
      for (auto it = arrows.lower_bound(beat * kTicksPerBeat);
           it != arrows.end() && it->first < (beat + 1) * kTicksPerBeat; ++it) {
        const int k = it->first % kTicksPerBeat;
        while (k % beatStep != 0) beatStep = beatStep == 6 ? 3 : 2;
        if (k % beatStep != 0) FailSong("a note between twenty-fourths");
      }
      if (beatStep == 3 && step == 2) beatStep = 2;  // keep no 16ths inside a 24ths group
      if (beatStep != step) {
        if (step != 6) text += step == 3 ? ")" : "]";
        if (beatStep != 6) text += beatStep == 3 ? "(" : "[";
        step = beatStep;
      }
      for (int k = 0; k < kTicksPerBeat; k += step) {
        const int tick = beat * kTicksPerBeat + k;
        const auto arrow = arrows.find(tick);
        const char c = DwiCharacter(arrow == arrows.end() ? 0 : arrow->second);
        if (c == 0) FailSong("more than two arrows on a pad at once");
        text += c;
        const auto head = heads.find(tick);
        if (head != heads.end()) text += std::string("!") + DwiCharacter(head->second);
      }
      if (beat % 4 == 3) text += beat % 16 == 15 ? "\n" : " ";
    }
    if (step != 6) text += step == 3 ? ")" : "]";
    return text;
  }

 private:
  // The feet busy at the tick on the pad, or on both for pad -1: taps there and holds over it.
  int Arrows(int tick, int pad) const {
    int count = 0;
    for (const Note& n : m_Notes)
      if ((pad < 0 || n.iColumn / 4 == pad) && n.iTick <= tick && std::max(n.iTick, n.iEndTick) >= tick) ++count;
    return count;
  }
  bool m_bOnePlayer;
  std::vector<Note> m_Notes;
};

// The parts of a song, bar by bar, as the music plays them.
enum Section { INTRO, VERSE, CHORUS, BREAK, STOP, END };

// One note of the lead phrase: beats from the phrase's start, length in beats, MIDI pitch.
struct LeadNote {
  double fBeat;
  double fBeats;
  int iPitch;
};

// How the music is built, as far as the steps follow it.
struct SongForm {
  const DemoSong* pSong;
  std::vector<std::pair<int, Section>> sections;  // (first bar, section) ascending
  std::vector<LeadNote> phrase;                   // the lead phrase, 16 beats
  std::vector<double> groove;                     // the stepped beats of a verse bar's drums and bass
  std::set<int> crashBars;                        // bars whose downbeat has a crash
  std::set<int> rollBars;                         // break bars ending in a sixteenth snare roll
  bool bTripletFills;                             // phrase-end fills as twenty-fourths (else sixteenths)
  bool bHoldPhraseEnds;  // the lead has no long notes: hold the first of each phrase's last bar

  Section At(int bar) const {
    Section section = INTRO;
    for (const auto& [first, s] : sections)
      if (bar >= first) section = s;
    return section;
  }
  // The beat (from the song's start) where the lead phrase playing in the bar began, or -1.
  int PhraseStart(int bar) const {
    int first = bar;
    while (first > 0 && At(first - 1) == CHORUS) --first;
    if (At(bar) != CHORUS) return -1;
    return (first + (bar - first) / 4 * 4) * 4;
  }
};

// The forms of the pieces, as the music generator writes them.
SongForm CobaltSunriseForm() {
  return {&demotempo::kCobaltSunrise,
          {{0, INTRO}, {4, VERSE}, {12, CHORUS}, {20, BREAK}, {24, CHORUS}, {32, VERSE}, {37, END}},
          {{0, 1.5, 76},
           {1.5, 0.5, 74},
           {2, 1, 72},
           {3, 1, 74},
           {4, 2, 72},
           {6, 1, 69},
           {7, 1, 72},
           {8, 1.5, 72},
           {9.5, 0.5, 71},
           {10, 1, 67},
           {11, 1, 72},
           {12, 3, 74},
           {15, 1, 71}},
          {0, 1, 1.5, 2.5, 3},
          {12, 24, 37},
          {},
          true,
          false};
}

SongForm NeonCircuitForm() {
  return {&demotempo::kNeonCircuit,
          {{0, INTRO}, {4, VERSE}, {12, CHORUS}, {24, BREAK}, {28, VERSE}, {32, CHORUS}, {48, VERSE}, {51, END}},
          {{0, 0.5, 79},
           {0.5, 0.5, 78},
           {1, 1, 76},
           {2.5, 0.5, 71},
           {3, 1, 76},
           {4, 0.5, 76},
           {4.5, 0.5, 79},
           {5, 1, 79},
           {6, 0.5, 81},
           {6.5, 1.5, 79},
           {8, 0.5, 79},
           {8.5, 0.5, 78},
           {9, 1, 74},
           {10.5, 0.5, 71},
           {11, 1, 74},
           {12, 1, 78},
           {13, 1, 76},
           {14, 2, 74}},
          {0, 1, 1.5, 2, 3, 3.5},
          {8, 16, 32, 40, 48, 51},
          {27},
          false,
          false};
}

SongForm OverdriveRunForm() {
  return {&demotempo::kOverdriveRun,
          {{0, INTRO},
           {4, VERSE},
           {8, CHORUS},
           {24, STOP},
           {25, VERSE},
           {28, CHORUS},
           {40, VERSE},
           {44, CHORUS},
           {59, END}},
          {{0, 0.5, 74}, {0.5, 0.5, 77}, {1, 0.5, 81}, {1.5, 1, 79}, {2.5, 0.5, 77},  {3, 1, 74},
           {4, 0.5, 74}, {4.5, 0.5, 77}, {5, 0.5, 82}, {5.5, 1, 81}, {6.5, 0.5, 77},  {7, 1, 74},
           {8, 0.5, 72}, {8.5, 0.5, 76}, {9, 0.5, 79}, {9.5, 1, 84}, {10.5, 0.5, 79}, {11, 1, 76},
           {12, 1, 73},  {13, 1, 76},    {14, 1, 79},  {15, 1, 81}},
          {0, 1, 1.5, 2, 3},
          {8, 16, 25, 32, 40, 48, 56, 59},
          {},
          false,
          true};
}

// The intro's piece: the Neon Circuit groove from its first bar, the lead from bar 4; the steps
// begin after two bars to find the feet.
SongForm KobaltrixThemeForm() {
  SongForm form = NeonCircuitForm();
  form.pSong = &demotempo::kKobaltrixTheme;
  form.sections = {{0, INTRO}, {2, VERSE}, {4, CHORUS}, {11, END}};
  form.crashBars = {8, 11};
  form.rollBars = {};
  return form;
}

// Walks that keep the feet alternating without crossing over: even steps are the left foot
// (Left, Down or Up), odd steps the right foot (Right, Down or Up).
const int kWalks[][8] = {{L, D, U, R, L, U, D, R}, {L, R, D, R, L, R, U, R}, {L, U, L, D, L, U, D, R}};

enum Level { LEVEL_BASIC, LEVEL_ANOTHER, LEVEL_MANIAC, LEVEL_CHALLENGE };

// Writes one pattern of a level onto four columns (single) or eight (double).
class Composer {
 public:
  Composer(const SongForm& form, Level level, bool bDouble) : m_Form(form), m_Level(level), m_bDouble(bDouble) {
    std::set<int> pitches;
    for (const LeadNote& n : form.phrase) pitches.insert(n.iPitch);
    m_Pitches.assign(pitches.begin(), pitches.end());
  }

  Chart Compose() {
    for (int bar = 0; bar < m_Form.pSong->iBars; ++bar) {
      switch (m_Form.At(bar)) {
        case INTRO: Intro(bar); break;
        case VERSE: Verse(bar); break;
        case CHORUS: Chorus(bar); break;
        case BREAK: Break(bar); break;
        case STOP: Stop(bar); break;
        case END: Jump(bar * 4.0, bar); break;
      }
    }
    return m_Chart;
  }

 private:
  // The pad a groove bar is stepped on: doubles travel across both pads two bars at a time.
  int Pad(int bar) const { return m_bDouble ? (bar / 2) % 2 : 0; }

  // The next column of the bar's walk. A column that was stepped within the last half beat or
  // is held is passed over for the walk's next one, so that quick steps never hit one panel twice.
  void Step(double beat, int bar) {
    const int* walk = kWalks[(bar / 2) % 3];
    const int tick = Tick(beat);
    const unsigned recent = m_Chart.Columns(tick - kTicksPerBeat / 2, tick - 1);
    for (int tries = 0; tries < 8; ++tries) {
      const int column = walk[m_iWalk++ % 8] + 4 * Pad(bar);
      if (!(recent >> column & 1) && m_Chart.Tap(beat, column)) return;
    }
  }

  // Both outer panels, or on a double the two middle ones.
  void Jump(double beat, int bar) {
    if (m_bDouble && Pad(bar) == 0 && m_Form.At(bar) != END) {
      m_Chart.Tap(beat, R);
      m_Chart.Tap(beat, 4 + L);
    } else {
      m_Chart.Tap(beat, L + 4 * Pad(bar));
      m_Chart.Tap(beat, R + 4 * Pad(bar));
    }
    m_iWalk = 0;
  }

  // The first two bars are for finding the feet; then the intro's pulse.
  void Intro(int bar) {
    if (bar < 2) return;
    const double b = bar * 4.0;
    const double step = m_Level >= LEVEL_MANIAC ? 0.5 : m_Level == LEVEL_ANOTHER ? 1.0 : 2.0;
    for (double beat = 0; beat < 4; beat += step) Step(b + beat, bar);
  }

  void Verse(int bar) {
    const double b = bar * 4.0;
    if (m_Form.crashBars.count(bar)) Jump(b, bar);
    if (m_Level == LEVEL_BASIC) {
      for (int beat = m_Form.crashBars.count(bar) ? 1 : 0; beat < 4; ++beat) Step(b + beat, bar);
      return;
    }
    const bool bFill = PhraseFill(bar);
    if (m_Level == LEVEL_ANOTHER) {
      for (double hit : m_Form.groove)
        if (hit > 0 || !m_Form.crashBars.count(bar)) Step(b + hit, bar);
    } else {
      for (double beat = 0; beat < (bFill ? 3 : 4); beat += 0.5) {
        if (beat > 0 || !m_Form.crashBars.count(bar)) Step(b + beat, bar);
        if (m_Level == LEVEL_CHALLENGE && beat == 1.5) Step(b + 1.75, bar);  // a gallop into beat 3
      }
    }
    if (bFill) Fill(b + 3, bar);
  }

  // Whether the bar's last beat is a fill: at the end of every four bars from MANIAC on, of
  // every two in CHALLENGE.
  bool PhraseFill(int bar) const {
    return (m_Level == LEVEL_MANIAC && bar % 4 == 3) || (m_Level == LEVEL_CHALLENGE && bar % 2 == 1);
  }

  // The last beat of a phrase: a run over the panels into the next downbeat, in sixteenths
  // or as a note and a twenty-fourth triplet; left out when anything else goes on in that beat.
  void Fill(double beat, int bar) {
    const int pad = 4 * Pad(bar);
    const int first = Tick(beat);
    if (!m_Chart.Quiet(pad / 4, first + 1, first + kTicksPerBeat - 1)) return;
    m_Chart.RemoveTaps(first, pad / 4);
    const int sweep[2][4] = {{L, R, D, U}, {D, R, L, U}};  // feet alternating, ending mid-pad
    const double triplet[4] = {0, 0.5, 4 / 6.0, 5 / 6.0};
    const unsigned recent = m_Chart.Columns(first - kTicksPerBeat / 2, first - 1) >> pad;
    const int* run = sweep[(recent & 1u << L) ? 1 : 0];
    for (int k = 0; k < 4; ++k) m_Chart.Tap(beat + (m_Form.bTripletFills ? triplet[k] : k * 0.25), run[k] + pad);
    m_iWalk = 0;
  }

  // The lead's note as a column. A phrase opens on its pitch's place among the phrase's
  // pitches (lowest left); then the steps follow the line: up moves right, down moves left, a
  // leap of a fourth or more by two panels, a repeated note goes to the other foot.
  int Contour(int pitch) {
    const int width = m_bDouble ? 8 : 4;
    int column;
    if (m_iLastPitch < 0) {
      const auto it = std::find(m_Pitches.begin(), m_Pitches.end(), pitch);
      const size_t rank = static_cast<size_t>(it - m_Pitches.begin());
      column = static_cast<int>(rank * static_cast<size_t>(width) / m_Pitches.size());
    } else if (pitch == m_iLastPitch) {
      column = Mirror(m_iLastColumn);
    } else {
      const int move = std::abs(pitch - m_iLastPitch) >= 5 ? 2 : 1;
      column = m_iLastColumn + (pitch > m_iLastPitch ? move : -move);
      if (column >= width) column = width - 1 - move;  // bounce off the edge
      if (column < 0) column = move;
    }
    m_iLastPitch = pitch;
    m_iLastColumn = column;
    return column;
  }

  void Chorus(int bar) {
    const double phraseStart = m_Form.PhraseStart(bar);
    const double b = bar * 4.0;
    if (b == phraseStart) m_iLastPitch = -1;
    if (m_Form.crashBars.count(bar) || b == phraseStart) Jump(b, bar);
    const bool bPhraseEnd = b == phraseStart + 12;
    for (const LeadNote& n : m_Form.phrase) {
      const double beat = phraseStart + n.fBeat;
      if (beat < b || beat >= b + 4) continue;
      const bool bWhole = std::fabs(beat - std::round(beat)) < 1e-9;
      if (m_Level == LEVEL_BASIC && !bWhole) continue;
      const int column = Contour(n.iPitch);
      const double holdFrom = m_Level == LEVEL_BASIC ? 2.0 : 1.5;
      double holdBeats = n.fBeats >= holdFrom ? n.fBeats - 0.5 : 0;
      if (m_Form.bHoldPhraseEnds && bPhraseEnd && beat == b) holdBeats = m_Level == LEVEL_BASIC ? 2 : 1.5;
      const int held = holdBeats > 0 ? Place(beat, beat + holdBeats, column) : -1;
      if (held >= 0) {
        if (m_Level >= LEVEL_MANIAC) HoldTaps(beat, beat + holdBeats, held, bar);
        continue;
      }
      Place(beat, -1, column);
    }
    if (PhraseFill(bar)) Fill(b + 3, bar);
  }

  // A tap (endBeat -1) or hold on the column, else on its mirror or neighbour, passing over a
  // column stepped within the last half beat. Returns the column taken, or -1 for none.
  int Place(double beat, double endBeat, int column) {
    const int tick = Tick(beat);
    const unsigned recent = m_Chart.Columns(tick - kTicksPerBeat / 2, tick - 1);
    for (int candidate : {column, Mirror(column), column ^ 1}) {
      if (recent >> candidate & 1) continue;
      if (endBeat < 0 ? m_Chart.Tap(beat, candidate) : m_Chart.Hold(beat, endBeat, candidate)) return candidate;
    }
    return -1;
  }

  // While a hold lasts the other foot keeps the snare: a tap on every beat inside it.
  void HoldTaps(double from, double to, int held, int bar) {
    const int other = Mirror(held);
    for (double beat = std::floor(from) + 1; beat < to; beat += m_Level == LEVEL_CHALLENGE ? 0.5 : 1)
      if (!m_Chart.Tap(beat, other)) Step(beat, bar);
  }

  // A held panel for most of the bar while the other foot taps the arpeggio; sides swap each bar.
  void Break(int bar) {
    const double b = bar * 4.0;
    const int pad = Pad(bar);
    const int held = (bar % 2 == 0 ? L : R) + 4 * pad;
    const int others[3] = {Mirror(held), U + 4 * pad, D + 4 * pad};
    const bool bRoll = m_Form.rollBars.count(bar) > 0;
    if (m_Level == LEVEL_BASIC) {
      m_Chart.Hold(b, b + 2, held);
      m_Chart.Tap(b + 3, others[0]);
      return;
    }
    const double holdEnd = bRoll ? b + 2 : m_Level == LEVEL_ANOTHER ? b + 3 : b + 3.5;
    m_Chart.Hold(b, holdEnd, held);
    const double step = m_Level == LEVEL_ANOTHER ? 1.0 : 0.5;
    int k = 0;
    for (double beat = b + step; beat < holdEnd; beat += step) m_Chart.Tap(beat, others[k++ % 3]);
    if (bRoll) {
      m_iWalk = 0;
      const double rollStep = m_Level == LEVEL_ANOTHER ? 0.5 : 0.25;
      for (double beat = b + 2.5; beat < b + 4; beat += rollStep) Step(beat, bar);
    } else if (m_Level == LEVEL_ANOTHER) {
      m_Chart.Tap(b + 3.5, others[2]);
    }
  }

  // The stab on the downbeat, the music holds, then the snares build up to the next bar.
  void Stop(int bar) {
    const double b = bar * 4.0;
    Jump(b, bar);
    const double step = m_Level == LEVEL_BASIC ? 1.0 : 0.5;
    for (double beat = 1; beat < 4; beat += step) Step(b + beat, bar);
  }

  const SongForm& m_Form;
  Level m_Level;
  bool m_bDouble;
  std::vector<int> m_Pitches;
  Chart m_Chart;
  int m_iWalk = 0;
  int m_iLastPitch = -1, m_iLastColumn = 0;
};

// A pattern for two: both dance the verses (the second player mirrored), the lead phrase is
// shared out, the first half to player 1 and the answer to player 2, the break bars alternate.
Chart Couple(const SongForm& form, const Chart& single) {
  Chart couple(false);
  for (const Chart::Note& n : single.Notes()) {
    const double beat = static_cast<double>(n.iTick) / kTicksPerBeat;
    const int bar = static_cast<int>(beat / 4);
    bool bFirst = true, bSecond = true;
    if (form.At(bar) == CHORUS) {
      const double inPhrase = beat - form.PhraseStart(bar);
      bFirst = inPhrase < 8;
      bSecond = inPhrase >= 8 || inPhrase == 0;
    } else if (form.At(bar) == BREAK) {
      bFirst = bar % 2 == 0;
      bSecond = !bFirst;
    }
    if (bFirst) couple.Add(Chart::Note{n.iTick, n.iColumn, n.iEndTick});
    if (bSecond) couple.Add(Chart::Note{n.iTick, 4 + Mirror(n.iColumn), n.iEndTick});
  }
  return couple;
}

// The meters of a song's patterns, in the file's order: single BASIC, ANOTHER, MANIAC,
// CHALLENGE, then double and couple.
struct SongPlan {
  SongForm form;
  int iMeters[4];
  Level doubleLevel;
  int iDoubleMeter;
  Level coupleLevel;
  int iCoupleMeter;
};

const char* const kDescriptions[] = {"BASIC", "ANOTHER", "MANIAC", "CHALLENGE"};

std::string Statement(const char* tag, const char* description, int meter, const Chart& chart, bool bTwoPads) {
  std::string text = std::string(tag) + ":" + description + ":" + std::to_string(meter) + ":\n" + chart.StepString(0);
  if (bTwoPads) text += ":\n" + chart.StepString(1);
  return text + ";\n";
}

std::string Number(double value) {
  char text[32];
  snprintf(text, sizeof text, "%g", value);
  return text;
}

// A beat as the sixteenth-note position the timing tags count in.
std::string Sixteenth(double beat) {
  const double position = beat * 4;
  if (position != std::floor(position)) FailSong("a tempo change or stop off the sixteenths");
  return std::to_string(static_cast<long>(position));
}

std::string DwiFile(const SongPlan& plan) {
  const DemoSong& music = *plan.form.pSong;
  std::string file = music.sMusicFile;
  std::replace(file.begin(), file.end(), '/', '\\');
  std::string text = "#TITLE:" + std::string(music.sTitle) + ";\n#ARTIST:Kobaltrix Sound Lab;\n";
  text += "#FILE:" + file + ";\n";
  text += "#BPM:" + Number(music.tempo[0].fBPM) + ";\n";
  text += "#GAP:" + std::to_string(std::lround(music.fFirstBeatSeconds * 1000)) + ";\n";
  if (!music.stops.empty()) {
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + a string.
    std::string pairs;
    for (const demotempo::Stop& stop : music.stops) {
      if (!pairs.empty()) pairs += ',';
      pairs += Sixteenth(stop.fBeat);
      pairs += '=';
      pairs += std::to_string(std::lround(stop.fSeconds * 1000));
    }
    text += "#FREEZE:" + pairs + ";\n";
  }
  if (music.tempo.size() > 1) {
    std::string pairs;
    for (size_t i = 1; i < music.tempo.size(); ++i) {
      if (music.tempo[i].fBPM != std::floor(music.tempo[i].fBPM)) FailSong("a tempo change off the whole BPM");
      if (!pairs.empty()) pairs += ',';
      pairs += Sixteenth(music.tempo[i].fBeat);
      pairs += '=';
      pairs += Number(music.tempo[i].fBPM);
    }
    text += "#CHANGEBPM:" + pairs + ";\n";
  }
  for (int level = LEVEL_BASIC; level <= LEVEL_CHALLENGE; ++level) {
    if (plan.iMeters[level] <= 0) continue;
    const Chart chart = Composer(plan.form, static_cast<Level>(level), false).Compose();
    text += '\n';
    text += Statement("#SINGLE", kDescriptions[level], plan.iMeters[level], chart, false);
  }
  const Chart doubles = Composer(plan.form, plan.doubleLevel, true).Compose();
  text += '\n';
  text += Statement("#DOUBLE", kDescriptions[plan.doubleLevel], plan.iDoubleMeter, doubles, true);
  const Chart couple = Couple(plan.form, Composer(plan.form, plan.coupleLevel, false).Compose());
  text += '\n';
  text += Statement("#COUPLE", kDescriptions[plan.coupleLevel], plan.iCoupleMeter, couple, true);
  return text;
}

void GenerateDemoSongs(const std::filesystem::path& gameDir) {
  const SongPlan plans[] = {
      {CobaltSunriseForm(), {2, 4, 6, 0}, LEVEL_BASIC, 3, LEVEL_BASIC, 2},
      {NeonCircuitForm(), {3, 5, 7, 0}, LEVEL_ANOTHER, 6, LEVEL_ANOTHER, 5},
      {OverdriveRunForm(), {4, 6, 8, 9}, LEVEL_MANIAC, 8, LEVEL_ANOTHER, 6},
      {KobaltrixThemeForm(), {1, 3, 5, 0}, LEVEL_ANOTHER, 4, LEVEL_BASIC, 1},
  };
  for (const SongPlan& plan : plans) {
    const DemoSong& song = *plan.form.pSong;
    WriteBytes(PrepareOutput(gameDir, std::string("DWIs/") + song.sGroup + "/" + song.sTitle + ".dwi"), DwiFile(plan));
  }
}

}  // namespace

REGISTER_GENERATOR("songs", GenerateDemoSongs);
