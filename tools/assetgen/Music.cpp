// The demo songs' music and the intro music, synthesised: drums, bass, chords and a lead, in
// time with a tempo map, each written as MP3 and OGG. The step patterns of the demo songs are
// written against these timings, so they must not drift:
//
//   DWIs/Kobaltrix Demo/Cobalt Sunrise/Cobalt Sunrise.{mp3,ogg}
//       96 BPM throughout, first downbeat (beat 0) at 0.500 s, 152 beats (38 bars of 4),
//       97.5 s long. A minor, laid back.
//   DWIs/Kobaltrix Demo/Neon Circuit/Neon Circuit.{mp3,ogg}
//       128 BPM throughout, beat 0 at 0.250 s, 208 beats (52 bars), 99.75 s long. E minor,
//       four-to-the-floor dance.
//   DWIs/Kobaltrix Demo/Overdrive Run/Overdrive Run.{mp3,ogg}
//       150 BPM from beat 0, 180 BPM from beat 160; beat 0 at 0.300 s; a stop of 1.600 s at beat 96
//       (the stab on beat 96 sounds, the music holds, beat 97 follows 1.6 s late); 240 beats
//       (60 bars), about 94.6 s long. D minor, driving.
//   Sounds/CD Cover music.mp3
//       the intro's music: 128 BPM, beat 0 at 0.000 s, 12 bars, about 24.5 s.
//   Songs/Kobaltrix Packs/<song>/<song>.ogg, the demo pack (lower-case names):
//       Prism Cascade, 120 BPM, beat 0 at 1.000 s, 24 bars: a shuffle in triplets (hats in
//       twelfths, a twelfth arpeggio in bars 12-19, twenty-fourth snare runs closing phrases).
//       Harbor Lights, 100 BPM, beat 0 at 0.600 s, 20 bars; Lantern Drift, 110 BPM, beat 0 at
//       0.400 s, 16 bars: straight eighths, the lead from bar 8.
//
// Every piece ends with two seconds of ringing tail after its last beat.
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "DemoTempo.h"
#include "Generator.h"
#include "Synth.h"

namespace {

const int kRate = 44100;

// Beat to seconds with tempo changes and stops.
struct TempoMap {
  double fOffset = 0;                            // seconds of beat 0
  std::vector<std::pair<double, double>> bpms;   // (first beat, beats per minute), from beat 0
  std::vector<std::pair<double, double>> stops;  // (beat, seconds held after that beat)

  double Seconds(double beat) const {
    double seconds = fOffset;
    for (size_t i = 0; i < bpms.size(); ++i) {
      const double start = bpms[i].first;
      const double end = i + 1 < bpms.size() ? bpms[i + 1].first : 1e9;
      if (beat <= start) break;
      seconds += (std::min(beat, end) - start) * 60.0 / bpms[i].second;
    }
    for (const auto& [stopBeat, length] : stops)
      if (stopBeat < beat) seconds += length;
    return seconds;
  }
};

// The tempo map of a demo song, from the table the step files are written from too.
TempoMap MapOf(const demotempo::DemoSong& song) {
  TempoMap tempo;
  tempo.fOffset = song.fFirstBeatSeconds;
  for (const demotempo::TempoChange& change : song.tempo) tempo.bpms.emplace_back(change.fBeat, change.fBPM);
  for (const demotempo::Stop& stop : song.stops) tempo.stops.emplace_back(stop.fBeat, stop.fSeconds);
  return tempo;
}

int64_t FrameAt(double seconds) { return static_cast<int64_t>(std::lround(seconds * kRate)); }

class Track {
 public:
  Track(const TempoMap& tempo, double lastBeat)
      : m_Tempo(tempo), m_Buffer(kRate, 2, tempo.Seconds(lastBeat) + 2.0), m_Noise(12345) {}

  AudioBuffer& Buffer() { return m_Buffer; }
  double Seconds(double beat) const { return m_Tempo.Seconds(beat); }

  void Kick(double beat, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    double phase = 0;
    for (int64_t i = 0; i < kRate * 4 / 10; ++i) {
      const double t = static_cast<double>(i) / kRate;
      phase += (48.0 + 110.0 * std::exp(-t * 30.0)) / kRate;
      const float v = static_cast<float>(std::sin(2 * M_PI * phase) * std::exp(-t * 7.0) * level * 0.9);
      const float click = i < 60 ? 0.3f * level * (1.0f - i / 60.0f) : 0.0f;
      m_Buffer.Add(start + i, 0, v + click);
      m_Buffer.Add(start + i, 1, v + click);
    }
  }

  void Snare(double beat, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    LowPass body(5000, kRate);
    for (int64_t i = 0; i < kRate / 4; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float noise = body.Process(m_Noise.Next()) * static_cast<float>(std::exp(-t * 16.0));
      const float tone = static_cast<float>(std::sin(2 * M_PI * 185.0 * t) * std::exp(-t * 30.0));
      const float v = (0.55f * noise + 0.35f * tone) * level;
      m_Buffer.Add(start + i, 0, v);
      m_Buffer.Add(start + i, 1, v);
    }
  }

  void Clap(double beat, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    LowPass low(1200, kRate);
    for (int64_t i = 0; i < kRate / 5; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double bursts = t < 0.03 ? 0.6 + 0.4 * std::cos(2 * M_PI * t / 0.01) : 1.0;
      const float n = m_Noise.Next();
      const float v = (n - low.Process(n)) * static_cast<float>(bursts * std::exp(-t * 18.0) * 0.5 * level);
      m_Buffer.Add(start + i, 0, v * 0.9f);
      m_Buffer.Add(start + i, 1, v);
    }
  }

  // A closed (short) or open (long) hi-hat, a little to the right.
  void Hat(double beat, bool bOpen, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    const double decay = bOpen ? 9.0 : 45.0;
    LowPass low(7000, kRate);
    for (int64_t i = 0; i < kRate * (bOpen ? 3 : 1) / 10; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float n = m_Noise.Next();
      const float v = (n - low.Process(n)) * static_cast<float>(std::exp(-t * decay) * 0.35 * level);
      m_Buffer.Add(start + i, 0, v * 0.7f);
      m_Buffer.Add(start + i, 1, v);
    }
  }

  void Crash(double beat) {
    const int64_t start = FrameAt(Seconds(beat));
    LowPass low(4000, kRate);
    for (int64_t i = 0; i < kRate * 2; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const float n = m_Noise.Next();
      const float v = (n - low.Process(n)) * static_cast<float>(std::exp(-t * 2.2) * 0.3);
      m_Buffer.Add(start + i, 0, v);
      m_Buffer.Add(start + i, 1, v * 0.9f);
    }
  }

  // A filtered sawtooth bass note, centred.
  void Bass(double beat, double beats, double note, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    const int64_t count = FrameAt(Seconds(beat + beats)) - start;
    const double step = NoteFrequency(note) / kRate;
    LowPass filter(900, kRate), smooth(2500, kRate);
    double phase = 0;
    for (int64_t i = 0; i < count + kRate / 20; ++i) {
      const double t = static_cast<double>(i) / kRate;
      filter.SetCutoff(250.0 + 1400.0 * std::exp(-t * 12.0), kRate);
      phase += step;
      if (phase >= 1) phase -= 1;
      const double release = i < count ? 1.0 : 1.0 - static_cast<double>(i - count) / (kRate / 20);
      const float v = smooth.Process(filter.Process(Saw(phase, step))) *
                      static_cast<float>(0.55 * level * std::min(1.0, t / 0.003) * release);
      m_Buffer.Add(start + i, 0, v);
      m_Buffer.Add(start + i, 1, v);
    }
  }

  // A soft chord of detuned sawtooths, spread across the stereo picture.
  void Pad(double beat, double beats, const std::vector<double>& notes, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    const int64_t count = FrameAt(Seconds(beat + beats)) - start;
    const int64_t tail = kRate / 3;
    for (size_t n = 0; n < notes.size(); ++n) {
      const double pan = notes.size() > 1 ? static_cast<double>(n) / (notes.size() - 1) : 0.5;
      for (double detune : {-0.08, 0.08}) {
        const double step = NoteFrequency(notes[n] + detune) / kRate;
        LowPass filter(1400, kRate), smooth(1400, kRate);
        double phase = 0.37 * static_cast<double>(n);
        for (int64_t i = 0; i < count + tail; ++i) {
          const double t = static_cast<double>(i) / kRate;
          phase += step;
          if (phase >= 1) phase -= 1;
          const double attack = std::min(1.0, t / 0.12);
          const double release = i < count ? 1.0 : 1.0 - static_cast<double>(i - count) / tail;
          const float v =
              smooth.Process(filter.Process(Saw(phase, step))) * static_cast<float>(0.07 * level * attack * release);
          m_Buffer.Add(start + i, 0, v * static_cast<float>(1.1 - 0.6 * pan));
          m_Buffer.Add(start + i, 1, v * static_cast<float>(0.5 + 0.6 * pan));
        }
      }
    }
  }

  // A bright lead: a pulse-like pair of sawtooths with vibrato and a stereo echo.
  void Lead(double beat, double beats, double note, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    const int64_t count = FrameAt(Seconds(beat + beats)) - start;
    const int64_t tail = kRate / 12;
    const int64_t echo = FrameAt(Seconds(beat + 0.75)) - start;
    LowPass filter(3200, kRate);
    double phaseA = 0, phaseB = 0.5;
    for (int64_t i = 0; i < count + tail; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double vibrato = 1.0 + 0.004 * std::sin(2 * M_PI * 5.5 * t) * std::min(1.0, t / 0.25);
      const double step = NoteFrequency(note) * vibrato / kRate;
      phaseA += step;
      if (phaseA >= 1) phaseA -= 1;
      phaseB += step * 1.003;
      if (phaseB >= 1) phaseB -= 1;
      const double attack = std::min(1.0, t / 0.01);
      const double release = i < count ? 1.0 : 1.0 - static_cast<double>(i - count) / tail;
      const float v =
          filter.Process(Saw(phaseA, step) - Saw(phaseB, step)) * static_cast<float>(0.16 * level * attack * release);
      m_Buffer.Add(start + i, 0, v);
      m_Buffer.Add(start + i, 1, v);
      m_Buffer.Add(start + i + echo, 0, v * 0.3f);
      m_Buffer.Add(start + i + 2 * echo, 1, v * 0.18f);
    }
  }

  // A short plucked note for arpeggios.
  void Pluck(double beat, double note, float level = 1.0f) {
    const int64_t start = FrameAt(Seconds(beat));
    const double step = NoteFrequency(note) / kRate;
    LowPass filter(5000, kRate);
    double phase = 0;
    for (int64_t i = 0; i < kRate * 3 / 10; ++i) {
      const double t = static_cast<double>(i) / kRate;
      filter.SetCutoff(600.0 + 5000.0 * std::exp(-t * 20.0), kRate);
      phase += step;
      if (phase >= 1) phase -= 1;
      const float v = filter.Process(Saw(phase, step)) * static_cast<float>(0.12 * level * std::exp(-t * 9.0));
      m_Buffer.Add(start + i, 0, v * 0.8f);
      m_Buffer.Add(start + i, 1, v);
    }
  }

 private:
  TempoMap m_Tempo;
  AudioBuffer m_Buffer;
  Noise m_Noise;
};

// A chord: root (MIDI note) and the notes of the pad voicing.
struct Chord {
  double root;
  std::vector<double> voicing;
};

// One note of a melody phrase, in beats from the phrase's start.
struct MelodyNote {
  double beat;
  double beats;
  double note;
};

void AddMelody(Track& track, double phraseStart, const std::vector<MelodyNote>& phrase, float level) {
  for (const MelodyNote& n : phrase) track.Lead(phraseStart + n.beat, n.beats, n.note, level);
}

void Arpeggio(Track& track, double bar, const Chord& chord, float level) {
  const double pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
  for (int i = 0; i < 8; ++i)
    track.Pluck(bar * 4 + i * 0.5, chord.voicing[static_cast<size_t>(pattern[i])] + 12, level);
}

void WriteSong(const std::filesystem::path& gameDir, const std::string& song, Track& track) {
  AudioBuffer& buffer = track.Buffer();
  buffer.Normalise(0.75f);
  const std::string stem = "DWIs/Kobaltrix Demo/" + song + "/" + song;
  WriteAudioFile(PrepareOutput(gameDir, stem + ".mp3"), buffer, AUDIO_FILE_MP3);
  WriteAudioFile(PrepareOutput(gameDir, stem + ".ogg"), buffer, AUDIO_FILE_OGG);
}

// 96 BPM, A minor: Am F C G. Intro, verse, chorus, break, chorus, outro.
void CobaltSunrise(const std::filesystem::path& gameDir) {
  const TempoMap tempo = MapOf(demotempo::kCobaltSunrise);
  const int kBars = demotempo::kCobaltSunrise.iBars;
  Track track(tempo, kBars * 4);
  const std::vector<Chord> chords = {
      {45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}}, {48, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}}};
  const std::vector<MelodyNote> phrase = {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 1, 72},   {3, 1, 74},     {4, 2, 72},
                                          {6, 1, 69},   {7, 1, 72},     {8, 1.5, 72}, {9.5, 0.5, 71}, {10, 1, 67},
                                          {11, 1, 72},  {12, 3, 74},    {15, 1, 71}};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[bar % 4];
    const double b = bar * 4.0;
    const bool bIntro = bar < 4, bBreak = bar >= 20 && bar < 24, bOutro = bar >= 32;
    const bool bChorus = (bar >= 12 && bar < 20) || (bar >= 24 && bar < 32);
    track.Pad(b, 4, chord.voicing, bBreak ? 1.3f : 1.0f);
    for (int e = 0; e < 8; ++e) track.Hat(b + e * 0.5, false, e % 2 ? 0.5f : 0.8f);
    if (bIntro || bBreak) {
      Arpeggio(track, bar, chord, 0.8f);
      continue;
    }
    if (bOutro && bar == kBars - 1) {
      track.Kick(b);
      track.Crash(b);
      track.Bass(b, 4, chord.root);
      continue;
    }
    track.Kick(b);
    track.Kick(b + 2.5, 0.8f);
    track.Snare(b + 1);
    track.Snare(b + 3);
    track.Bass(b, 1.5, chord.root);
    track.Bass(b + 1.5, 1, chord.root + 12);
    track.Bass(b + 2.5, 1.5, chord.root);
    if (bChorus && bar % 4 == 0) AddMelody(track, b, phrase, 1.0f);
    if (bar == 12 || bar == 24) track.Crash(b);
    if (bOutro) Arpeggio(track, bar, chord, 0.5f);
  }
  WriteSong(gameDir, "Cobalt Sunrise", track);
}

// 128 BPM dance in E minor: Em C G D, four on the floor, offbeat bass and open hats.
void AddNeonCircuitBar(Track& track, int bar, int bars, bool bIntroPiece) {
  const std::vector<Chord> chords = {
      {40, {55, 59, 64, 67}}, {36, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}}, {38, {54, 57, 62, 66}}};
  const std::vector<MelodyNote> phrase = {{0, 0.5, 79}, {0.5, 0.5, 78}, {1, 1, 76}, {2.5, 0.5, 71},  {3, 1, 76},
                                          {4, 0.5, 76}, {4.5, 0.5, 79}, {5, 1, 79}, {6, 0.5, 81},    {6.5, 1.5, 79},
                                          {8, 0.5, 79}, {8.5, 0.5, 78}, {9, 1, 74}, {10.5, 0.5, 71}, {11, 1, 74},
                                          {12, 1, 78},  {13, 1, 76},    {14, 2, 74}};
  const Chord& chord = chords[bar % 4];
  const double b = bar * 4.0;
  const bool bLast = bar == bars - 1;
  const bool bBuild = !bIntroPiece && bar < 4;
  const bool bBreak = !bIntroPiece && bar >= 24 && bar < 28;
  const bool bLead = bIntroPiece ? bar >= 4 : ((bar >= 12 && bar < 24) || (bar >= 32 && bar < 48));
  track.Pad(b, 4, chord.voicing, bBreak ? 1.4f : 0.8f);
  if (bLast) {
    track.Kick(b);
    track.Crash(b);
    track.Bass(b, 3, chord.root);
    return;
  }
  if (bBreak) {
    Arpeggio(track, bar, chord, 1.0f);
    if (bar == 27)
      for (int s = 0; s < 8; ++s) track.Snare(b + 2 + s * 0.25, 0.3f + 0.08f * s);
    return;
  }
  for (int q = 0; q < 4; ++q) track.Kick(b + q);
  if (bBuild) {
    for (int q = 0; q < 4; ++q) track.Hat(b + q + 0.5, false, 0.7f);
    return;
  }
  track.Clap(b + 1);
  track.Clap(b + 3);
  for (int q = 0; q < 4; ++q) {
    track.Hat(b + q + 0.5, true, 0.6f);
    track.Hat(b + q + 0.25, false, 0.35f);
    track.Hat(b + q + 0.75, false, 0.35f);
    track.Bass(b + q + 0.5, 0.45, chord.root + (q == 3 ? 12 : 0));
  }
  if (bLead && bar % 4 == 0) AddMelody(track, b, phrase, 0.9f);
  if (bar % 8 == 0) track.Crash(b);
}

void NeonCircuit(const std::filesystem::path& gameDir) {
  const TempoMap tempo = MapOf(demotempo::kNeonCircuit);
  const int kBars = demotempo::kNeonCircuit.iBars;
  Track track(tempo, kBars * 4);
  for (int bar = 0; bar < kBars; ++bar) AddNeonCircuitBar(track, bar, kBars, false);
  WriteSong(gameDir, "Neon Circuit", track);
}

void IntroMusic(const std::filesystem::path& gameDir) {
  const TempoMap tempo = MapOf(demotempo::kKobaltrixTheme);
  const int kBars = demotempo::kKobaltrixTheme.iBars;
  Track track(tempo, kBars * 4);
  for (int bar = 0; bar < kBars; ++bar) AddNeonCircuitBar(track, bar, kBars, true);
  track.Buffer().Normalise(0.75f);
  WriteAudioFile(PrepareOutput(gameDir, "Sounds/CD Cover music.mp3"), track.Buffer(), AUDIO_FILE_MP3);
}

// 150 BPM, then 180 BPM from beat 160, D minor: Dm Bb C A; a stop after the stab on beat 96.
void OverdriveRun(const std::filesystem::path& gameDir) {
  const TempoMap tempo = MapOf(demotempo::kOverdriveRun);
  const int kBars = demotempo::kOverdriveRun.iBars;
  Track track(tempo, kBars * 4);
  const std::vector<Chord> chords = {
      {38, {57, 62, 65, 69}}, {34, {58, 62, 65, 70}}, {36, {55, 60, 64, 67}}, {33, {57, 61, 64, 69}}};
  const std::vector<MelodyNote> phrase = {
      {0, 0.5, 74}, {0.5, 0.5, 77}, {1, 0.5, 81}, {1.5, 1, 79}, {2.5, 0.5, 77},  {3, 1, 74},
      {4, 0.5, 74}, {4.5, 0.5, 77}, {5, 0.5, 82}, {5.5, 1, 81}, {6.5, 0.5, 77},  {7, 1, 74},
      {8, 0.5, 72}, {8.5, 0.5, 76}, {9, 0.5, 79}, {9.5, 1, 84}, {10.5, 0.5, 79}, {11, 1, 76},
      {12, 1, 73},  {13, 1, 76},    {14, 1, 79},  {15, 1, 81}};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[bar % 4];
    const double b = bar * 4.0;
    const bool bIntro = bar < 4;
    const bool bLead = (bar >= 8 && bar < 24) || (bar >= 28 && bar < 40) || (bar >= 44 && bar < 59);
    if (bar == kBars - 1) {
      track.Kick(b);
      track.Crash(b);
      track.Pad(b, 4, chord.voicing, 1.2f);
      track.Bass(b, 3, chord.root);
      continue;
    }
    if (bar == 24) {  // the stop: one stab on beat 96, the music holds 1.6 s, then goes on
      track.Kick(b);
      track.Crash(b);
      track.Pad(b, 0.5, chord.voicing, 1.5f);
      track.Bass(b, 0.5, chord.root);
      for (int e = 2; e < 8; ++e) track.Snare(b + e * 0.5, 0.25f + 0.1f * e);
      continue;
    }
    track.Pad(b, 4, chord.voicing, 0.9f);
    if (bIntro) {
      for (int e = 0; e < 8; ++e) track.Hat(b + e * 0.5, e % 2 == 1, 0.6f);
      track.Kick(b);
      track.Kick(b + 2);
      continue;
    }
    track.Kick(b);
    track.Kick(b + 1.5, 0.7f);
    track.Kick(b + 2);
    track.Snare(b + 1);
    track.Snare(b + 3);
    if (bar % 4 == 3) track.Snare(b + 3.5, 0.6f);
    for (int e = 0; e < 8; ++e) {
      track.Hat(b + e * 0.5, false, e % 2 ? 0.8f : 0.5f);
      track.Bass(b + e * 0.5, 0.4, chord.root + (e % 4 == 3 ? 12 : 0), 0.9f);
    }
    if (bLead && (bar - 8) % 4 == 0) AddMelody(track, b, phrase, 0.9f);
    if (bar % 8 == 0 || bar == 25 || bar == 40) track.Crash(b);
  }
  WriteSong(gameDir, "Overdrive Run", track);
}

void WritePackSong(const std::filesystem::path& gameDir, const demotempo::DemoSong& song, Track& track) {
  track.Buffer().Normalise(0.75f);
  WriteAudioFile(PrepareOutput(gameDir, song.sMusicFile), track.Buffer(), AUDIO_FILE_OGG);
}

// 120 BPM in B minor, Bm G D A, everything in threes: hats on the twelfths, a twelfth arpeggio
// through the middle, the closing beat of every fourth bar a twenty-fourth snare run.
void PrismCascade(const std::filesystem::path& gameDir) {
  const demotempo::DemoSong& song = demotempo::kPrismCascade;
  Track track(MapOf(song), song.iBars * 4);
  const std::vector<Chord> chords = {
      {47, {59, 62, 66, 71}}, {43, {59, 62, 67, 71}}, {38, {57, 62, 66, 69}}, {45, {57, 61, 64, 69}}};
  for (int bar = 0; bar < song.iBars; ++bar) {
    const Chord& chord = chords[bar % 4];
    const double b = bar * 4.0;
    const bool bArpeggio = bar >= demotempo::kPrismChorusFirstBar && bar < demotempo::kPrismChorusEndBar;
    track.Pad(b, 4, chord.voicing, bArpeggio ? 0.7f : 1.0f);
    if (bar == song.iBars - 1) {
      track.Kick(b);
      track.Crash(b);
      track.Bass(b, 4, chord.root);
      continue;
    }
    for (int k = 0; k < 12; ++k) track.Hat(b + k / 3.0, false, k % 3 == 0 ? 0.7f : 0.4f);
    if (bar < 2) continue;
    const bool bRun = bar % 4 == 3;
    for (int q = 0; q < 4; ++q) {
      track.Kick(b + q, q % 2 ? 0.8f : 1.0f);
      track.Bass(b + q, 2 / 3.0, chord.root);
      track.Bass(b + q + 2 / 3.0, 1 / 3.0, chord.root + 12, 0.7f);
    }
    track.Snare(b + 1);
    if (bRun) {
      for (int k = 0; k < 6; ++k) track.Snare(b + 3 + k / 6.0, 0.4f + 0.1f * k);
    } else {
      track.Snare(b + 3);
    }
    if (bArpeggio)
      for (int k = 0; k < 12; ++k)
        track.Pluck(b + k / 3.0, chord.voicing[static_cast<size_t>(k % 3 + (k / 6) % 2)] + 12, 0.9f);
    if (bar % 8 == 4) track.Crash(b);
  }
  WritePackSong(gameDir, song, track);
}

// A straight groove with the lead's arpeggio from kPackChorusFirstBar: the pack's SM and DWI songs.
void StraightPackSong(const std::filesystem::path& gameDir, const demotempo::DemoSong& song,
                      const std::vector<Chord>& chords) {
  Track track(MapOf(song), song.iBars * 4);
  for (int bar = 0; bar < song.iBars; ++bar) {
    const Chord& chord = chords[bar % 4];
    const double b = bar * 4.0;
    track.Pad(b, 4, chord.voicing, 0.9f);
    if (bar == song.iBars - 1) {
      track.Kick(b);
      track.Crash(b);
      track.Bass(b, 4, chord.root);
      continue;
    }
    for (int e = 0; e < 8; ++e) track.Hat(b + e * 0.5, e % 2 == 1, 0.5f);
    if (bar < 2) continue;
    track.Kick(b);
    track.Kick(b + 2);
    track.Kick(b + 2.5, 0.7f);
    track.Snare(b + 1);
    track.Snare(b + 3);
    for (int e = 0; e < 8; ++e) track.Bass(b + e * 0.5, 0.4, chord.root + (e % 4 == 3 ? 12 : 0), 0.8f);
    if (bar >= demotempo::kPackChorusFirstBar) Arpeggio(track, bar, chord, 0.9f);
    if (bar % 4 == 0) track.Crash(b);
  }
  WritePackSong(gameDir, song, track);
}

void HarborLights(const std::filesystem::path& gameDir) {
  StraightPackSong(gameDir, demotempo::kHarborLights,
                   {{41, {57, 60, 65, 69}}, {43, {55, 59, 62, 67}}, {45, {57, 60, 64, 69}}, {40, {56, 59, 64, 68}}});
}

void LanternDrift(const std::filesystem::path& gameDir) {
  StraightPackSong(gameDir, demotempo::kLanternDrift,
                   {{38, {57, 62, 65, 69}}, {46, {58, 62, 65, 70}}, {41, {57, 60, 65, 69}}, {45, {57, 61, 64, 69}}});
}

// The pieces share nothing, so each is composed and encoded on a thread of its own.
void GenerateMusic(const std::filesystem::path& gameDir) {
  std::vector<std::thread> pieces;
  for (auto piece :
       {&CobaltSunrise, &NeonCircuit, &OverdriveRun, &IntroMusic, &PrismCascade, &HarborLights, &LanternDrift})
    pieces.emplace_back(piece, gameDir);
  for (std::thread& piece : pieces) piece.join();
}

}  // namespace

REGISTER_GENERATOR("music", GenerateMusic);
