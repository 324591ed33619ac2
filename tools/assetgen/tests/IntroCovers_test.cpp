// The intro's covers are albums of the game's own label: each title is invented, not a
// numbered mix or an edition of another release, and each file is named after its album.
#include "IntroCovers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Works on its own copy; the cast to unsigned char matters because std::toupper is undefined for
// negative char values.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The words of a name, upper case, with trailing punctuation taken off.
std::vector<std::string> Words(const std::string& name) {
  std::vector<std::string> result;
  std::istringstream words(Upper(name));
  for (std::string word; words >> word;) {
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) word.pop_back();
    result.push_back(word);
  }
  return result;
}

TEST(IntroCoversTest, EveryTitleAndFileNameIsTheAlbumsOwnWithoutNumbersOrEditionWords) {
  const std::set<std::string> kEditionWords = {"MIX",       "MAX",   "SOLO",   "EXTREME", "NON-STOP", "NONSTOP",
                                               "EDITION",   "PLUS",  "FINAL",  "VOL",     "REMIX",    "REMIXES",
                                               "KOBALTRIX", "ULTRA", "DELUXE", "SPECIAL", "BEST",     "COLLECTION"};
  std::set<std::string> titles, files;
  for (const intro::Album& album : intro::kCovers) {
    const std::string file = intro::CoverFile(album);
    for (const std::string& name : {std::string(album.title), file}) {
      SCOPED_TRACE(name);
      for (const std::string& word : Words(name)) EXPECT_EQ(kEditionWords.count(word), 0u) << word;
      EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); }));
    }
    EXPECT_NE(file.find(album.title), std::string::npos) << file << ": named after the album its cover shows";
    EXPECT_LE(std::count(album.title, album.title + std::char_traits<char>::length(album.title), ' '), 1)
        << album.title << ": set in two lines at the most";
    titles.insert(Upper(album.title));
    files.insert(file);
  }
  EXPECT_EQ(titles.size(), static_cast<size_t>(intro::kNumCovers));
  EXPECT_EQ(files.size(), static_cast<size_t>(intro::kNumCovers));
  EXPECT_EQ(Upper(intro::kLabel).rfind(intro::kLabelMark, 0), 0u) << "the mark is the label's name";
}

}  // namespace
