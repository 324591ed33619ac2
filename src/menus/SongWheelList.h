// SongWheelList: what the song wheel lists, without its looks. The selectable songs of the
// library, each in its group (by folded group name, groups in the game's own order); the
// current group, the current song of it and the order the group is sorted in (title, case-folded
// over Unicode, or highest tempo). Left and Right step through the group, Up and Down through the
// groups (the song's index kept, or the new group's last when it has fewer), the sort order
// steps the same way.
// Item is what the wheel keeps per song (its banner and panel); it has `Song* m_pSong`, and
// may have `std::string m_sSortTitle` (see kKeepsSortTitle).
// Not for: drawing, sounds or timing (WindowSelectSong).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Utils.h"
#include "song/Song.h"

enum SongSortOrder { SORT_TITLE = 0, SORT_BPM = 1, NUM_SORT_ORDERS = 2 };

namespace songwheel {

// Orders group names as the game's 17-bucket string hash set lists them: buckets ascending,
// the most recently inserted name first inside a bucket. sNames are distinct, in insertion
// order.
std::vector<std::string> OrderGroupNames(const std::vector<std::string>& sNames);
// The selectable songs' distinct group names, in library order.
std::vector<std::string> GroupNamesOf(const std::vector<std::unique_ptr<Song>>& songs);
// The song's highest tempo, 0 without segments.
float HighestBPM(const Song& song);

}  // namespace songwheel

template <class Item>
class SongWheelList {
  // An item with a `std::string m_sSortTitle` keeps its song's case-folded title there, made once
  // when the list is built, so sorting folds nothing.
  static constexpr bool kKeepsSortTitle = requires(Item item) { item.m_sSortTitle; };

 public:
  struct Group {
    std::string m_sName;         // the songs' folded group name, which the grouping matches
    std::string m_sDisplayName;  // the group folder's name as written, shown on the group text
    std::vector<std::unique_ptr<Item>> m_Items;
  };

  // Groups the library's selectable songs (a group of only unselectable ones is none), each
  // group's songs in library order; makeItem(Song*) gives a song's item. The current song is
  // the first of the first group, in title order.
  template <class MakeItem>
  void Build(const std::vector<std::unique_ptr<Song>>& songs, MakeItem makeItem) {
    m_Groups.clear();
    m_iCurrentGroup = m_iCurrentItem = 0;
    m_SortOrder = SORT_TITLE;
    for (const std::string& sName : songwheel::OrderGroupNames(songwheel::GroupNamesOf(songs))) {
      Group& group = m_Groups.emplace_back();
      group.m_sName = sName;
      for (const auto& pOwned : songs) {
        Song* pSong = pOwned.get();
        if (pSong->m_sGroupName != sName || !pSong->m_bSelectable) continue;
        if (group.m_Items.empty()) group.m_sDisplayName = pSong->GetGroupDisplayName();
        group.m_Items.push_back(makeItem(pSong));
        if constexpr (kKeepsSortTitle) group.m_Items.back()->m_sSortTitle = FoldCaseUtf8(pSong->m_sTitle);
      }
    }
    if (!m_Groups.empty()) SortCurrentGroup();
  }

  bool IsEmpty() const { return m_Groups.empty(); }
  // The groups in wheel order; group i is 0 to GetNumGroups() - 1.
  int GetNumGroups() const { return static_cast<int>(m_Groups.size()); }
  const Group& GetGroup(int i) const { return m_Groups[i]; }
  // Indices of the group shown and of its current song, in the group's present order.
  int GetCurrentGroup() const { return m_iCurrentGroup; }
  int GetCurrentItem() const { return m_iCurrentItem; }
  SongSortOrder GetSortOrder() const { return m_SortOrder; }
  // Not to be called on an empty list.
  Group& CurrentGroup() { return m_Groups[m_iCurrentGroup]; }
  const Group& CurrentGroup() const { return m_Groups[m_iCurrentGroup]; }
  Item& CurrentItem() { return *CurrentGroup().m_Items[m_iCurrentItem]; }
  // The current song, or nullptr when there are no groups.
  Song* GetCurrentSong() const {
    return m_Groups.empty() ? nullptr : m_Groups[m_iCurrentGroup].m_Items[m_iCurrentItem]->m_pSong;
  }
  // The item iSteps after the current one (before it when negative), wrapping round the group.
  Item& ItemFromCurrent(int iSteps) {
    const int iSize = static_cast<int>(CurrentGroup().m_Items.size());
    return *CurrentGroup().m_Items[((m_iCurrentItem + iSteps) % iSize + iSize) % iSize];
  }

  // The next (+1) or previous (-1) song of the group, wrapping.
  void StepSong(int iDelta) {
    const int iSize = static_cast<int>(CurrentGroup().m_Items.size());
    m_iCurrentItem = ((m_iCurrentItem + iDelta) % iSize + iSize) % iSize;
    SortCurrentGroup();
  }
  // The next or previous group, wrapping; the song's index is kept, clamped to the group's last.
  void StepGroup(int iDelta) {
    const int iGroups = GetNumGroups();
    m_iCurrentGroup = ((m_iCurrentGroup + iDelta) % iGroups + iGroups) % iGroups;
    const int iLast = std::max(0, static_cast<int>(CurrentGroup().m_Items.size()) - 1);
    m_iCurrentItem = std::min(m_iCurrentItem, iLast);
    SortCurrentGroup();
  }
  // The next or previous sort order, wrapping; the song's index is kept, not the song.
  void StepSortOrder(int iDelta) {
    m_SortOrder = static_cast<SongSortOrder>(((m_SortOrder + iDelta) % NUM_SORT_ORDERS + NUM_SORT_ORDERS) %
                                             NUM_SORT_ORDERS);
    SortCurrentGroup();
  }

 private:
  // Every move sorts the group again; a group in order already (every move but the first after
  // a change of order or group) is left as it is, so a move through thousands of songs stays
  // cheap.
  void SortCurrentGroup() {
    std::vector<std::unique_ptr<Item>>& items = CurrentGroup().m_Items;
    const auto sortBy = [&items](auto before) {
      if (!std::is_sorted(items.begin(), items.end(), before)) std::sort(items.begin(), items.end(), before);
    };
    if (m_SortOrder == SORT_TITLE) {
      if constexpr (kKeepsSortTitle)
        sortBy([](const auto& a, const auto& b) { return a->m_sSortTitle < b->m_sSortTitle; });
      else
        sortBy([](const auto& a, const auto& b) {
          return FoldCaseUtf8(a->m_pSong->m_sTitle) < FoldCaseUtf8(b->m_pSong->m_sTitle);
        });
    } else {
      sortBy([](const auto& a, const auto& b) {
        return songwheel::HighestBPM(*a->m_pSong) < songwheel::HighestBPM(*b->m_pSong);
      });
    }
  }

  std::vector<Group> m_Groups;
  int m_iCurrentGroup = 0;
  int m_iCurrentItem = 0;
  SongSortOrder m_SortOrder = SORT_TITLE;
};
