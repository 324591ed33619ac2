// SongWheelList: what the song wheel lists, without its looks. In the group order (the default)
// the selectable songs of the library are grouped by pack (folded group name), packs and titles
// in natural order (CompareNatural); in every other order all songs form one group sorted by that
// key (title, artist, highest tempo, the chosen difficulty's meter, plays, last play, best grade),
// ties by title. A search text narrows the list to songs whose title, subtitle, artist or pack
// contains it, case and accents folded. Left and Right step through the group, Up and Down through
// the groups (the song's index kept, or the new group's last when it has fewer); a change of
// order or search keeps the current song when it is still listed.
// Item is what the wheel keeps per song (its banner and panel); it has `Song* m_pSong`, and may
// have `std::string m_sSortTitle` (see kKeepsSortTitle). Items are made once per song and outlive
// every regrouping.
// Not for: drawing, sounds or timing (WindowSelectSong).
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/NaturalOrder.h"
#include "base/Utils.h"
#include "song/Song.h"

enum SongSortOrder {
  SORT_GROUP = 0,
  SORT_TITLE,
  SORT_ARTIST,
  SORT_BPM,
  SORT_METER,
  SORT_MOST_PLAYED,
  SORT_RECENT,
  SORT_GRADE,
  NUM_SORT_ORDERS
};

namespace songwheel {

// "Group", "Title", "Artist", "BPM", "Meter", "Most played", "Recently played", "Best grade".
const char* SortOrderName(SongSortOrder order);
// The selectable songs' distinct group names, in library order.
std::vector<std::string> GroupNamesOf(const std::vector<std::unique_ptr<Song>>& songs);
// The song's highest tempo, 0 without segments.
float HighestBPM(const Song& song);
// The text as the search compares it: ASCII letters lower-cased, the accented Latin letters of
// Latin-1 and Latin Extended-A as their base letter ("É" "e", "ß" "ss", "Æ" "ae"); every other
// byte as it is.
std::string FoldForSearch(const std::string& s);
// Whether the song's title, subtitle, artist or pack contains sFoldedNeedle (already folded);
// an empty needle matches every song.
bool SongMatches(const Song& song, const std::string& sFoldedNeedle);
// A song's path as the settings keep it: its step file, or its folder for a song without one.
std::string SongKey(const Song& song);

// What the orders other than title, artist and tempo sort by, per song.
struct SongStats {
  int iMeter = 0;            // the chosen difficulty's meter (0: the song has none of it)
  int iPlays = 0;            // plays recorded
  std::string sLastPlayed;   // "YYYY-MM-DD HH:MM:SS" of the last play, "" never
  int iBestGrade = 99;       // 0 AAA and up; 99 never graded
};

}  // namespace songwheel

template <class Item>
class SongWheelList {
  // An item with a `std::string m_sSortTitle` keeps its song's title (and subtitle) case-folded
  // over Unicode there, made once when the list is built, so sorting folds nothing.
  static constexpr bool kKeepsSortTitle = requires(Item item) { item.m_sSortTitle; };
  static std::string SortTitleOf(const Item* p) {
    if constexpr (kKeepsSortTitle)
      return p->m_sSortTitle;
    else
      return FoldCaseUtf8(p->m_pSong->GetDisplayTitle());
  }

 public:
  struct Group {
    std::string m_sName;         // the songs' folded group name (group order), or the order's name
    std::string m_sDisplayName;  // shown on the group text: the folder's name as written, or "All songs"
    std::vector<Item*> m_Items;
  };
  using StatsOf = std::function<songwheel::SongStats(const Song&)>;

  // Makes an item per selectable song (makeItem(Song*)) and groups them in the group order. The
  // current song is the first of the first group.
  template <class MakeItem>
  void Build(const std::vector<std::unique_ptr<Song>>& songs, MakeItem makeItem) {
    m_Owned.clear();
    for (const auto& pOwned : songs)
      if (pOwned->m_bSelectable) {
        m_Owned.push_back(makeItem(pOwned.get()));
        if constexpr (kKeepsSortTitle) m_Owned.back()->m_sSortTitle = FoldCaseUtf8(pOwned->GetDisplayTitle());
      }
    m_SortOrder = SORT_GROUP;
    m_sSearch.clear();
    Regroup(nullptr);
  }
  // An entry after the last song of every group of two songs or more, whose m_pSong is nullptr:
  // the "random song" entry (see IsOnRandom). Given before Build or followed by a regrouping.
  void SetRandomItem(std::unique_ptr<Item> pItem) { m_pRandom = std::move(pItem); }
  // The current entry is the random one: GetCurrentSong() is nullptr there.
  bool IsOnRandom() const { return !m_Groups.empty() && &CurrentItemConst() == m_pRandom.get(); }
  // One of the current group's songs (iRandom 0 to 32767 chooses which); nullptr when empty.
  Song* PickRandomSong(int iRandom) const {
    if (m_Groups.empty()) return nullptr;
    const std::vector<Item*>& items = CurrentGroup().m_Items;
    const int iSongs = static_cast<int>(items.size()) - (items.back() == m_pRandom.get() ? 1 : 0);
    return iSongs > 0 ? items[iRandom % iSongs]->m_pSong : nullptr;
  }
  // Where the plays, last plays, best grades and meters come from (read at each regrouping by
  // one of those orders); unset, every song has SongStats().
  void SetStatsOf(StatsOf statsOf) { m_StatsOf = std::move(statsOf); }

  bool IsEmpty() const { return m_Groups.empty(); }
  int GetNumGroups() const { return static_cast<int>(m_Groups.size()); }
  const Group& GetGroup(int i) const { return m_Groups[i]; }
  int GetCurrentGroup() const { return m_iCurrentGroup; }
  int GetCurrentItem() const { return m_iCurrentItem; }
  SongSortOrder GetSortOrder() const { return m_SortOrder; }
  const std::string& GetSearch() const { return m_sSearch; }
  // Every song's item, listed or not.
  const std::vector<std::unique_ptr<Item>>& AllItems() const { return m_Owned; }
  // Not to be called on an empty list.
  Group& CurrentGroup() { return m_Groups[m_iCurrentGroup]; }
  const Group& CurrentGroup() const { return m_Groups[m_iCurrentGroup]; }
  Item& CurrentItem() { return *CurrentGroup().m_Items[m_iCurrentItem]; }
  const Item& CurrentItemConst() const { return *CurrentGroup().m_Items[m_iCurrentItem]; }
  Song* GetCurrentSong() const {
    return m_Groups.empty() ? nullptr : m_Groups[m_iCurrentGroup].m_Items[m_iCurrentItem]->m_pSong;
  }
  // The item iSteps after the current one (before it when negative), wrapping round the group.
  Item& ItemFromCurrent(int iSteps) {
    const int iSize = static_cast<int>(CurrentGroup().m_Items.size());
    return *CurrentGroup().m_Items[((m_iCurrentItem + iSteps) % iSize + iSize) % iSize];
  }

  void StepSong(int iDelta) {
    const int iSize = static_cast<int>(CurrentGroup().m_Items.size());
    m_iCurrentItem = ((m_iCurrentItem + iDelta) % iSize + iSize) % iSize;
  }
  void StepGroup(int iDelta) {
    const int iGroups = GetNumGroups();
    m_iCurrentGroup = ((m_iCurrentGroup + iDelta) % iGroups + iGroups) % iGroups;
    const int iLast = std::max(0, static_cast<int>(CurrentGroup().m_Items.size()) - 1);
    m_iCurrentItem = std::min(m_iCurrentItem, iLast);
  }
  // The next or previous order, wrapping; the current song stays current.
  void StepSortOrder(int iDelta) {
    SetSortOrder(static_cast<SongSortOrder>(((m_SortOrder + iDelta) % NUM_SORT_ORDERS + NUM_SORT_ORDERS) %
                                            NUM_SORT_ORDERS));
  }
  void SetSortOrder(SongSortOrder order) {
    Song* pKeep = GetCurrentSong();
    m_SortOrder = order;
    Regroup(pKeep);
  }
  // Lists only the songs matching the text (folded here); "" lists all. The current song stays
  // current while it matches, else the first listed.
  void SetSearch(const std::string& sText) {
    Song* pKeep = GetCurrentSong();
    m_sSearch = sText;
    Regroup(pKeep);
  }
  // Makes the song current (in its group); false, nothing changed, when it is not listed.
  bool SelectSong(const Song* pSong) {
    if (pSong == nullptr) return false;
    for (int g = 0; g < GetNumGroups(); ++g)
      for (int i = 0; i < static_cast<int>(m_Groups[g].m_Items.size()); ++i)
        if (m_Groups[g].m_Items[i]->m_pSong == pSong) {
          m_iCurrentGroup = g;
          m_iCurrentItem = i;
          return true;
        }
    return false;
  }
  // Makes the group of that folded name current at its first song; false when there is none.
  bool SelectGroup(const std::string& sName) {
    for (int g = 0; g < GetNumGroups(); ++g)
      if (m_Groups[g].m_sName == sName) {
        m_iCurrentGroup = g;
        m_iCurrentItem = 0;
        return true;
      }
    return false;
  }

 private:
  void Regroup(const Song* pKeep) {
    m_Groups.clear();
    m_iCurrentGroup = m_iCurrentItem = 0;
    const std::string sNeedle = songwheel::FoldForSearch(m_sSearch);
    std::vector<Item*> listed;
    for (const auto& pItem : m_Owned)
      if (songwheel::SongMatches(*pItem->m_pSong, sNeedle)) listed.push_back(pItem.get());
    if (listed.empty()) return;
    const auto byTitle = [](const Item* a, const Item* b) {
      const int i = CompareNatural(SortTitleOf(a), SortTitleOf(b));
      return i != 0 ? i < 0 : CompareNatural(a->m_pSong->m_sArtist, b->m_pSong->m_sArtist) < 0;
    };
    if (m_SortOrder == SORT_GROUP) {
      std::stable_sort(listed.begin(), listed.end(), [&byTitle](const Item* a, const Item* b) {
        // By the folded name the grouping matches: folders written in two letter cases are one group.
        const int i = CompareNatural(a->m_pSong->m_sGroupName, b->m_pSong->m_sGroupName);
        return i != 0 ? i < 0 : byTitle(a, b);
      });
      for (Item* pItem : listed) {
        if (m_Groups.empty() || m_Groups.back().m_sName != pItem->m_pSong->m_sGroupName) {
          Group& group = m_Groups.emplace_back();
          group.m_sName = pItem->m_pSong->m_sGroupName;
          group.m_sDisplayName = pItem->m_pSong->GetGroupDisplayName();
        }
        m_Groups.back().m_Items.push_back(pItem);
      }
    } else {
      SortBy(listed, byTitle);
      Group& group = m_Groups.emplace_back();
      group.m_sName = songwheel::SortOrderName(m_SortOrder);
      group.m_sDisplayName = "All songs";
      group.m_Items = std::move(listed);
    }
    if (m_pRandom != nullptr)
      for (Group& group : m_Groups)
        if (group.m_Items.size() >= 2) group.m_Items.push_back(m_pRandom.get());
    if (pKeep != nullptr) SelectSong(pKeep);
  }

  // Sorts by the order's key, ties (and a key equal for all) by title.
  template <class ByTitle>
  void SortBy(std::vector<Item*>& listed, ByTitle byTitle) {
    std::unordered_map<const Song*, songwheel::SongStats> stats;
    if (m_StatsOf)
      for (const Item* pItem : listed) stats[pItem->m_pSong] = m_StatsOf(*pItem->m_pSong);
    static const songwheel::SongStats kNone;
    const auto statsOf = [&stats](const Item* p) -> const songwheel::SongStats& {
      const auto found = stats.find(p->m_pSong);
      return found != stats.end() ? found->second : kNone;
    };
    const SongSortOrder order = m_SortOrder;
    std::stable_sort(listed.begin(), listed.end(), [&](const Item* a, const Item* b) {
      int i = 0;
      switch (order) {
        case SORT_ARTIST: i = CompareNatural(a->m_pSong->m_sArtist, b->m_pSong->m_sArtist); break;
        case SORT_BPM: {
          const float fA = songwheel::HighestBPM(*a->m_pSong), fB = songwheel::HighestBPM(*b->m_pSong);
          i = fA < fB ? -1 : fB < fA ? 1 : 0;
          break;
        }
        case SORT_METER: i = statsOf(a).iMeter - statsOf(b).iMeter; break;
        case SORT_MOST_PLAYED: i = statsOf(b).iPlays - statsOf(a).iPlays; break;
        case SORT_RECENT: i = statsOf(b).sLastPlayed.compare(statsOf(a).sLastPlayed); break;
        case SORT_GRADE: i = statsOf(a).iBestGrade - statsOf(b).iBestGrade; break;
        default: break;
      }
      return i != 0 ? i < 0 : byTitle(a, b);
    });
  }

  std::vector<std::unique_ptr<Item>> m_Owned;
  std::vector<Group> m_Groups;
  int m_iCurrentGroup = 0;
  int m_iCurrentItem = 0;
  SongSortOrder m_SortOrder = SORT_GROUP;
  std::string m_sSearch;
  StatsOf m_StatsOf;
  std::unique_ptr<Item> m_pRandom;
};
