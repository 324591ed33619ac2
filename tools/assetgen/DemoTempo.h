// DemoTempo: the timing of the demo songs' music (where beat 0 sounds, the tempo changes, the
// stops, how many bars), shared by the generators that write the music and the step files so
// that the arrows cannot drift from the beats. Also where each demo song and its music live.
// Not for: the game (it reads the timing from the songs' DWI files), or the notes of the music.
#pragma once

#include <span>

namespace demotempo {

struct TempoChange {
  double fBeat;  // the first beat at this tempo
  double fBPM;
};

struct Stop {
  double fBeat;     // the beat that sounds before the music holds
  double fSeconds;  // how long it holds
};

struct DemoSong {
  const char* sTitle;                  // also the name of its DWI file, banner and background
  const char* sGroup;                  // its group folder under "DWIs/"
  const char* sMusicFile;              // relative to the program folder, with "/"
  double fFirstBeatSeconds;            // where beat 0 sounds in the music file
  std::span<const TempoChange> tempo;  // from beat 0, ascending
  std::span<const Stop> stops;         // ascending
  int iBars;                           // bars of four beats; the last bar's downbeat ends the piece
};

inline constexpr TempoChange kCobaltSunriseTempo[] = {{0, 96}};
inline constexpr TempoChange kNeonCircuitTempo[] = {{0, 128}};
inline constexpr TempoChange kOverdriveRunTempo[] = {{0, 150}, {160, 180}};
inline constexpr Stop kOverdriveRunStops[] = {{96, 1.6}};

inline constexpr DemoSong kCobaltSunrise{"Cobalt Sunrise",
                                         "Kobaltrix Demo",
                                         "DWIs/Kobaltrix Demo/Cobalt Sunrise/Cobalt Sunrise.ogg",
                                         0.5,
                                         kCobaltSunriseTempo,
                                         {},
                                         38};
inline constexpr DemoSong kNeonCircuit{"Neon Circuit",
                                       "Kobaltrix Demo",
                                       "DWIs/Kobaltrix Demo/Neon Circuit/Neon Circuit.ogg",
                                       0.25,
                                       kNeonCircuitTempo,
                                       {},
                                       52};
inline constexpr DemoSong kOverdriveRun{"Overdrive Run",
                                        "Kobaltrix Demo",
                                        "DWIs/Kobaltrix Demo/Overdrive Run/Overdrive Run.ogg",
                                        0.3,
                                        kOverdriveRunTempo,
                                        kOverdriveRunStops,
                                        60};
// The intro's music, the game's theme: a short song of its own in a second group.
inline constexpr DemoSong kKobaltrixTheme{
    "Kobaltrix Theme", "Kobaltrix Extra", "Sounds/CD Cover music.mp3", 0.0, kNeonCircuitTempo, {}, 12};

inline constexpr const DemoSong* kDemoSongs[] = {&kCobaltSunrise, &kNeonCircuit, &kOverdriveRun, &kKobaltrixTheme};

}  // namespace demotempo
