// IntroCovers: the albums on the attract intro's nine covers, all releases of the game's own
// music label. The file names are the ones the intro loads; the titles are what the covers say.
#pragma once

namespace intro {

inline constexpr const char* kLabel = "Zaffre Records";
inline constexpr const char* kLabelMark = "ZAFFRE";  // as the covers print it

struct Album {
  const char* file;   // after "Textures\CD Cover - "
  const char* title;  // one or two words; two are set in two lines
};

inline constexpr int kNumCovers = 9;
inline constexpr Album kCovers[kNumCovers] = {
    {"Kobaltrix", "Cobalt Hours"},     {"Kobaltrix 2nd Mix", "Compass Bloom"}, {"Kobaltrix 3rd Mix", "Velvet Voltage"},
    {"Kobaltrix Max", "Ember Parade"}, {"Cobalt Club", "Tidal Lights"},        {"Kobaltrix Solo", "Orbit Garden"},
    {"Blue Shift", "Paper Comets"},    {"Kobaltrix Extreme", "Night Signal"},  {"Midnight Steps", "Glass Harbour"},
};

}  // namespace intro
