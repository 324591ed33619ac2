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

// The demo pack "Songs/Kobaltrix Packs/": one folder per song with its step file, music, banner
// and background beside it. Their step files give the timing as SM and SSC files do: beat 0 at
// fFirstBeatSeconds (an #OFFSET of minus that).
inline constexpr TempoChange kPrismCascadeTempo[] = {{0, 120}};
inline constexpr TempoChange kHarborLightsTempo[] = {{0, 100}};
inline constexpr TempoChange kLanternDriftTempo[] = {{0, 110}};
inline constexpr DemoSong kPrismCascade{"Prism Cascade",
                                        "Kobaltrix Packs",
                                        "Songs/Kobaltrix Packs/Prism Cascade/prism cascade.ogg",
                                        1.0,
                                        kPrismCascadeTempo,
                                        {},
                                        24};
inline constexpr DemoSong kHarborLights{"Harbor Lights",
                                        "Kobaltrix Packs",
                                        "Songs/Kobaltrix Packs/Harbor Lights/harbor lights.ogg",
                                        0.6,
                                        kHarborLightsTempo,
                                        {},
                                        20};
inline constexpr DemoSong kLanternDrift{"Lantern Drift",
                                        "Kobaltrix Packs",
                                        "Songs/Kobaltrix Packs/Lantern Drift/lantern drift.ogg",
                                        0.4,
                                        kLanternDriftTempo,
                                        {},
                                        16};
// Where the pack's pieces change (bars), shared by their music and their steps.
inline constexpr int kPackChorusFirstBar = 8;  // Harbor Lights and Lantern Drift: the lead comes in
inline constexpr int kPrismChorusFirstBar = 12, kPrismChorusEndBar = 20;  // the triplet arpeggio

inline constexpr const DemoSong* kDemoSongs[] = {&kCobaltSunrise, &kNeonCircuit, &kOverdriveRun, &kKobaltrixTheme};

}  // namespace demotempo
