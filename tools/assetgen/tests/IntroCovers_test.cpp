// The intro's covers are albums of the game's own label: each title is invented, not a
// numbered mix or an edition of another release.
#include "IntroCovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

namespace {

// Works on its own copy; the cast to unsigned char matters because std::toupper is undefined for
// negative char values.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TEST(IntroCoversTest, EveryTitleIsAnAlbumOfItsOwnWithoutNumbersOrEditionWords) {
  // Entries must be upper case, since they are matched against whole words of the upper-cased
  // title.
  const std::set<std::string> kEditionWords = {"MIX",       "MAX",   "SOLO",   "EXTREME", "NON-STOP", "NONSTOP",
                                               "EDITION",   "PLUS",  "FINAL",  "VOL",     "REMIX",    "REMIXES",
                                               "KOBALTRIX", "ULTRA", "DELUXE", "SPECIAL", "BEST",     "COLLECTION"};
  std::set<std::string> titles, files;
  for (const intro::Album& album : intro::kCovers) {
    SCOPED_TRACE(album.title);
    const std::string title = Upper(album.title);
    std::istringstream words(title);
    // Trailing punctuation is stripped before the lookup, so "Vol." is caught as "VOL", while the
    // inner hyphen of "NON-STOP" survives.
    for (std::string word; words >> word;) {
      while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.pop_back();
      EXPECT_EQ(kEditionWords.count(word), 0u) << word;
    }
    EXPECT_TRUE(std::none_of(title.begin(), title.end(), [](unsigned char c) { return std::isdigit(c); }));
    EXPECT_NE(title, Upper(album.file));
    EXPECT_LE(std::count(title.begin(), title.end(), ' '), 1) << "set in two lines at the most";
    titles.insert(title);
    files.insert(album.file);
  }
  // Sets drop duplicates, so a repeat leaves the size short of kNumCovers; titles differing only
  // in case count as repeats, file names do not.
  EXPECT_EQ(titles.size(), static_cast<size_t>(intro::kNumCovers));
  EXPECT_EQ(files.size(), static_cast<size_t>(intro::kNumCovers));
  // Searching backwards from position 0 can match only at the start, making this a prefix test.
  EXPECT_EQ(Upper(intro::kLabel).rfind(intro::kLabelMark, 0), 0u) << "the mark is the label's name";
}

}  // namespace
