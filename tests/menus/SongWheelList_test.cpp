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

// Group names "Dance Classics" and "Techno" sort Techno first in the game's order (see the
// wheel's own test of the order); the hidden song stays off.
TEST_F(SongWheelListTest, StepsWrapAndTheWheelsNeighboursWrapBothWays) {
  Add("Dance Classics", "C", 180);
  Add("Dance Classics", "A", 90);
  Add("Dance Classics", "hidden", 100, false);
  Add("Dance Classics", "B", 120);
  Add("Techno", "T", 140);
  Build();
  ASSERT_EQ(m_List.GetNumGroups(), 2);
  EXPECT_EQ(m_List.GetGroup(0).m_sName, "Techno");
  EXPECT_EQ(m_List.GetGroup(1).m_sDisplayName, "[Dance Classics]");
  m_List.StepGroup(-1);
  EXPECT_EQ(m_List.GetCurrentGroup(), 1);
  EXPECT_EQ(Titles(), "ABC");
  const struct {
    int iSteps;
    const char* title;
  } neighbours[] = {{0, "A"}, {1, "B"}, {2, "C"}, {3, "A"}, {-1, "C"}, {-5, "B"}, {11, "C"}};
  for (const auto& n : neighbours) EXPECT_EQ(m_List.ItemFromCurrent(n.iSteps).m_pSong->m_sTitle, n.title) << n.iSteps;
  m_List.StepSong(-1);
  EXPECT_EQ(Current(), "C");
  m_List.StepSortOrder(1);  // by highest tempo: A 90, B 120, C 180; the index (2) is kept
  EXPECT_EQ(m_List.GetSortOrder(), SORT_BPM);
  EXPECT_EQ(Current(), "C");
  m_List.StepSong(-1);
  m_List.StepSong(-1);
  EXPECT_EQ(Current(), "A");
  m_List.StepSong(-1);  // wraps
  EXPECT_EQ(Current(), "C");
  m_List.StepGroup(1);  // the one-song group: clamped to its last
  EXPECT_EQ(m_List.GetCurrentGroup(), 0);
  EXPECT_EQ(m_List.GetCurrentItem(), 0);
  EXPECT_EQ(Current(), "T");
  m_List.StepSortOrder(-1);
  EXPECT_EQ(m_List.GetSortOrder(), SORT_TITLE);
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
