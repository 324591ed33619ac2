// DemoTempo: the timing of the demo songs' music (where beat 0 sounds, the tempo changes, the
// stops, how many bars), shared by the generators that write the music and the step files so
// that the arrows cannot drift from the beats. Also the folders the demo songs live in.
// Not for: the game (it reads the timing from the songs' DWI files), or the notes of the music.
#pragma once

#include <span>

namespace demotempo {

// The DWI group folder of the demo songs, under "DWIs/".
inline constexpr const char* kGroup = "Kobaltrix Demo";

struct TempoChange {
  double fBeat;  // the first beat at this tempo
  double fBPM;
};

struct Stop {
  double fBeat;     // the beat that sounds before the music holds
  double fSeconds;  // how long it holds
};

struct DemoMusic {
  const char* sName;          // title, music folder and file stem: "DWIs/<group>/<name>/<name>.ogg"
  double fFirstBeatSeconds;   // where beat 0 sounds in the file
  std::span<const TempoChange> tempo;  // from beat 0, ascending
  std::span<const Stop> stops;         // ascending
  int iBars;                  // bars of four beats; the last bar's downbeat ends the piece
};

inline constexpr TempoChange kCobaltSunriseTempo[] = {{0, 96}};
inline constexpr TempoChange kNeonCircuitTempo[] = {{0, 128}};
inline constexpr TempoChange kOverdriveRunTempo[] = {{0, 150}, {160, 180}};
inline constexpr Stop kOverdriveRunStops[] = {{96, 1.6}};

inline constexpr DemoMusic kCobaltSunrise{"Cobalt Sunrise", 0.5, kCobaltSunriseTempo, {}, 38};
inline constexpr DemoMusic kNeonCircuit{"Neon Circuit", 0.25, kNeonCircuitTempo, {}, 52};
inline constexpr DemoMusic kOverdriveRun{"Overdrive Run", 0.3, kOverdriveRunTempo, kOverdriveRunStops,
                                         60};

inline constexpr const DemoMusic* kDemoSongs[] = {&kCobaltSunrise, &kNeonCircuit, &kOverdriveRun};

}  // namespace demotempo
