// What the song wheel lists, on its own without a screen: the groups built from the library
// and the steps through songs, groups and sort orders, with an item that draws nothing.
#include "menus/SongWheelList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct PlainItem {
  Song* m_pSong = nullptr;
};

class SongWheelListTest : public ::testing::Test {
 protected:
  void Add(const std::string& sGroup, const std::string& sTitle, float fBPM, bool bSelectable = true) {
    auto pSong = std::make_unique<Song>();
    pSong->m_sGroupName = sGroup;
    pSong->m_sGroupDisplayName = "[" + sGroup + "]";
    pSong->m_sTitle = sTitle;
    pSong->m_BPMSegments.push_back({0, fBPM});
    pSong->m_bSelectable = bSelectable;
    m_Songs.push_back(std::move(pSong));
  }
  void Build() {
    m_List.Build(m_Songs, [](Song* pSong) {
      auto pItem = std::make_unique<PlainItem>();
      pItem->m_pSong = pSong;
      return pItem;
    });
  }
  std::string Titles() const {
    std::string s;
    for (const auto& pItem : m_List.GetGroup(m_List.GetCurrentGroup()).m_Items) s += pItem->m_pSong->m_sTitle;
    return s;
  }
  std::string Current() const { return m_List.GetCurrentSong()->m_sTitle; }

  std::vector<std::unique_ptr<Song>> m_Songs;
  SongWheelList<PlainItem> m_List;
};

TEST_F(SongWheelListTest, AnEmptyLibraryListsNothing) {
  Add("hidden", "X", 100, false);
  Build();
  EXPECT_TRUE(m_List.IsEmpty());
  EXPECT_EQ(m_List.GetCurrentSong(), nullptr);
}

// Packs in natural order (Dance Classics before Techno), songs by title; the hidden song stays off.
TEST_F(SongWheelListTest, StepsWrapAndTheWheelsNeighboursWrapBothWays) {
  Add("Techno", "T", 140);
  Add("Dance Classics", "C", 180);
  Add("Dance Classics", "A", 90);
  Add("Dance Classics", "hidden", 100, false);
  Add("Dance Classics", "B", 120);
  Build();
  ASSERT_EQ(m_List.GetNumGroups(), 2);
  EXPECT_EQ(m_List.GetGroup(0).m_sDisplayName, "[Dance Classics]");
  EXPECT_EQ(m_List.GetGroup(1).m_sName, "Techno");
  EXPECT_EQ(m_List.GetCurrentGroup(), 0);
  EXPECT_EQ(Titles(), "ABC");
  const struct {
    int iSteps;
    const char* title;
  } neighbours[] = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "A"}, {-1, "C"}, {-5, "B"}, {11, "C"}};
  for (const auto& n : neighbours) EXPECT_EQ(m_List.ItemFromCurrent(n.iSteps).m_pSong->m_sTitle, n.title) << n.iSteps;
  m_List.StepSong(-1);
  EXPECT_EQ(Current(), "C");
  m_List.StepGroup(1);  // the one-song group: clamped to its last
  EXPECT_EQ(m_List.GetCurrentGroup(), 1);
  EXPECT_EQ(m_List.GetCurrentItem(), 0);
  EXPECT_EQ(Current(), "T");
  m_List.StepGroup(1);  // wraps
  EXPECT_EQ(m_List.GetCurrentGroup(), 0);
}

// Each order over the same five songs; ties fall back to the title. Plays, last plays, grades
// and meters come from the stats given to the list.
TEST_F(SongWheelListTest, EveryOrderListsAllSongsInOneGroupByItsKey) {
  struct Fixture {
    const char* group;
    const char* title;
    const char* artist;
    float fBPM;
    songwheel::SongStats stats;
  } songs[] = {
      {"Pack 10", "Song 10", "zed", 150, {5, 1, "2026-01-02 10:00:00", 3}},
      {"Pack 2", "song 9", "Amy", 90, {9, 4, "2025-12-31 23:00:00", 0}},
      {"Pack 2", "The End", "bob", 200, {1, 0, "", 99}},
      {"Pack 10", "Alpha", "Bobby", 120, {5, 2, "2026-03-01 08:00:00", 1}},
  };
  for (const Fixture& f : songs) {
    Add(f.group, f.title, f.fBPM);
    m_Songs.back()->m_sArtist = f.artist;
  }
  m_List.SetStatsOf([&songs](const Song& song) {
    for (const Fixture& f : songs)
      if (song.m_sTitle == f.title) return f.stats;
    return songwheel::SongStats();
  });
  Build();
  const struct {
    SongSortOrder order;
    const char* titles;  // the first group's, joined by "|"
    int iGroups;
  } orders[] = {
      {SORT_GROUP, "song 9|The End", 2},
      {SORT_TITLE, "Alpha|song 9|Song 10|The End", 1},
      {SORT_ARTIST, "song 9|The End|Alpha|Song 10", 1},
      {SORT_BPM, "song 9|Alpha|Song 10|The End", 1},
      {SORT_METER, "The End|Alpha|Song 10|song 9", 1},
      {SORT_MOST_PLAYED, "song 9|Alpha|Song 10|The End", 1},
      {SORT_RECENT, "Alpha|Song 10|song 9|The End", 1},
      {SORT_GRADE, "song 9|Alpha|Song 10|The End", 1},
  };
  for (const auto& o : orders) {
    m_List.SetSortOrder(o.order);
    std::string sTitles;
    for (const auto* pItem : m_List.GetGroup(0).m_Items) sTitles += (sTitles.empty() ? "" : "|") + pItem->m_pSong->m_sTitle;
    EXPECT_EQ(sTitles, o.titles) << songwheel::SortOrderName(o.order);
    EXPECT_EQ(m_List.GetNumGroups(), o.iGroups) << songwheel::SortOrderName(o.order);
  }
}

// One pack written in two letter cases is one group, its songs in title order.
TEST_F(SongWheelListTest, APackWrittenInTwoCasesIsOneGroupInTitleOrder) {
  Add("kobaltrix demo", "Zz Good", 120);
  m_Songs.back()->m_sGroupDisplayName = "KOBALTRIX demo";
  Add("kobaltrix demo", "Alpha", 120);
  m_Songs.back()->m_sGroupDisplayName = "Kobaltrix Demo";
  Add("kobaltrix demo", "Beta", 120);
  m_Songs.back()->m_sGroupDisplayName = "Kobaltrix Demo";
  Build();
  ASSERT_EQ(m_List.GetNumGroups(), 1);
  EXPECT_EQ(Titles(), "AlphaBetaZz Good");
}

// A change of order or search keeps the current song where it is still listed.
TEST_F(SongWheelListTest, TheCurrentSongStaysThroughOrdersAndSearches) {
  Add("G", "A", 300);
  Add("G", "B", 100);
  Add("H", "C", 200);
  Build();
  m_List.StepGroup(1);
  EXPECT_EQ(Current(), "C");
  m_List.StepSortOrder(2);  // artist
  EXPECT_EQ(Current(), "C");
  m_List.StepSortOrder(1);  // tempo: B, C, A
  EXPECT_EQ(m_List.GetCurrentItem(), 1);
  m_List.SetSearch("a");
  EXPECT_EQ(Current(), "A");  // C is not found: the first listed
  m_List.SetSearch("");
  EXPECT_EQ(m_List.GetSortOrder(), SORT_BPM);
  EXPECT_TRUE(m_List.SelectSong(m_Songs[1].get()));
  EXPECT_EQ(Current(), "B");
  m_List.StepSortOrder(-3);  // wraps back to the group order
  EXPECT_EQ(m_List.GetSortOrder(), SORT_GROUP);
  EXPECT_EQ(Current(), "B");
  EXPECT_TRUE(m_List.SelectGroup("H"));
  EXPECT_EQ(Current(), "C");
  EXPECT_FALSE(m_List.SelectGroup("nope"));
}

TEST(SongWheelSearch, FoldsCaseAndLatinAccents) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"ABC xyz 09", "abc xyz 09"},
      {"\xc3\x89t\xc3\xa9 \xc3\x80 Paris", "ete a paris"},  // É, é, À
      {"Stra\xc3\x9f" "e", "strasse"},                       // ß
      {"\xc3\x86on \xc5\x92uvre", "aeon oeuvre"},            // Æ, Œ
      {"\xc5\x81\xc3\xb3" "d\xc5\xba", "lodz"},              // Ł ó ź
      {"\xc3\x97\xc3\xb7", "\xc3\x97\xc3\xb7"},              // × ÷ are not letters: kept
      {"\xe6\x97\xa5\xe6\x9c\xac", "\xe6\x97\xa5\xe6\x9c\xac"},  // other scripts as they are
      {"\xc3", "\xc3"},                                      // a cut character kept
  };
  for (const auto& c : cases) EXPECT_EQ(songwheel::FoldForSearch(c.text), c.folded) << c.text;
}

TEST(SongWheelSearch, MatchesTitleSubtitleArtistOrPack) {
  Song song;
  song.m_sTitle = "Caf\xc3\xa9 Noir";
  song.m_sSubtitle = "(Extended)";
  song.m_sArtist = "DJ Zo\xc3\xab";
  song.m_sGroupName = "summer pack";
  song.m_sGroupDisplayName = "Summer Pack";
  const struct {
    const char* needle;
    bool bMatches;
  } cases[] = {{"", true},     {"cafe", true},  {"e no", true},  {"extend", true}, {"zoe", true},
               {"mer pa", true}, {"noire", false}, {"dj zoo", false}, {"rock", false}};
  for (const auto& c : cases)
    EXPECT_EQ(songwheel::SongMatches(song, songwheel::FoldForSearch(c.needle)), c.bMatches) << c.needle;
}

}  // namespace

namespace {

// An item that keeps its song's folded title, as the wheel's own does.
struct SortingItem {
  Song* m_pSong = nullptr;
  std::string m_sSortTitle;
};

// Titles sort with their case folded over Unicode, whether the item keeps the fold or not:
// "ärger" before "Äther" (both after "zebra": the folded texts compare by code point), Cyrillic
// and Greek capitals beside their small letters.
TEST_F(SongWheelListTest, TitlesSortWithTheirCaseFoldedOverEveryScript) {
  for (const char* sTitle : {"ЯБЛОКО", "Äther", "zebra", "яма", "ärger", "Ωμέγα", "ΑΛΦΑ", "Apple"}) Add("G", sTitle, 100);
  Build();
  const std::string sExpected = "ApplezebraärgerÄtherΑΛΦΑΩμέγαЯБЛОКОяма";
  EXPECT_EQ(Titles(), sExpected);
  SongWheelList<SortingItem> kept;
  kept.Build(m_Songs, [](Song* pSong) {
    auto pItem = std::make_unique<SortingItem>();
    pItem->m_pSong = pSong;
    return pItem;
  });
  std::string sKept;
  for (const auto& pItem : kept.GetGroup(kept.GetCurrentGroup()).m_Items) sKept += pItem->m_pSong->m_sTitle;
  EXPECT_EQ(sKept, sExpected);
}

}  // namespace
