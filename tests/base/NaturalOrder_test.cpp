// The natural order of pack and song names: folded case, digit runs by value, a total order.
#include "base/NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(NaturalOrder, PairsCompareAsPlayersExpect) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {
      {"Pack 2", "Pack 10", -1},
      {"Pack 10", "Pack 9", 1},
      {"pack 2", "Pack 2", 1},     // same rank: bytes decide, and never 0 for different names
      {"Pack 2", "Pack 2", 0},
      {"alpha", "Beta", -1},       // case folded
      {"ALPHA", "beta", -1},
      {"Song 7", "Song 007", -1},  // equal value: fewer leading zeros first
      {"Song 007", "Song 7b", -1}, // the value ties, then the rest decides
      {"Mix 99999999999999999999", "Mix 100000000000000000000", -1},  // longer than any integer
      {"The Zoo", "Alpha", 1},     // a leading "The " is kept
      {"", "a", -1},
      {"a", "", 1},
      {"track1", "track1a", -1},
      {"1.5", "1.10", -1},         // each run on its own: 5 before 10
      {"\xC3\xA9t\xC3\xA9", "zeta", 1},  // UTF-8 bytes above ASCII sort after ASCII letters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, Sign(CompareNatural(c.a, c.b))) << c.a << " vs " << c.b;
    EXPECT_EQ(-c.expected, Sign(CompareNatural(c.b, c.a))) << c.b << " vs " << c.a;
  }
}

TEST(NaturalOrder, SortsAPackListTheSameWayFromAnyStart) {
  const std::vector<std::string> expected = {"Pack 1", "pack 2", "Pack 3", "Pack 10", "Pack 10 Extra",
                                             "Pack 20", "Pack 100", "Zebra"};
  std::vector<std::string> shuffled = {"Pack 100", "Zebra", "Pack 10 Extra", "Pack 3",
                                       "Pack 1", "Pack 20", "pack 2", "Pack 10"};
  std::sort(shuffled.begin(), shuffled.end(), [](const auto& a, const auto& b) { return NaturalLess(a, b); });
  EXPECT_EQ(expected, shuffled);
}

}  // namespace
