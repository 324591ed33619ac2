// IntroCovers: the albums on the attract intro's nine covers, all releases of the game's own
// music label. The file names are the ones the intro loads, each the title its cover shows.
#pragma once

#include <string>

namespace intro {

inline constexpr const char* kLabel = "Zaffre Records";
inline constexpr const char* kLabelMark = "ZAFFRE";  // as the covers print it

struct Album {
  const char* title;  // one or two words; two are set in two lines
};

inline constexpr int kNumCovers = 9;
inline constexpr Album kCovers[kNumCovers] = {
    {"Cobalt Hours"}, {"Compass Bloom"}, {"Velvet Voltage"}, {"Ember Parade"},  {"Tidal Lights"},
    {"Orbit Garden"}, {"Paper Comets"},  {"Night Signal"},   {"Glass Harbour"},
};

// The cover's picture under Textures/, named after the album it shows.
inline std::string CoverFile(const Album& album) { return std::string("CD Cover - ") + album.title + ".png"; }

}  // namespace intro
