#include "menus/SongWheelList.h"

#include <cstdint>

namespace songwheel {

std::vector<std::string> OrderGroupNames(const std::vector<std::string>& sNames) {
  const int kBuckets = 17;
  std::vector<std::string> buckets[kBuckets];
  for (const std::string& sName : sNames) {
    uint32_t uHash = 0;
    for (char c : sName) uHash = uHash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
    buckets[uHash % kBuckets].push_back(sName);
  }
  std::vector<std::string> ordered;
  for (const std::vector<std::string>& bucket : buckets) ordered.insert(ordered.end(), bucket.rbegin(), bucket.rend());
  return ordered;
}

// Songs that are not selectable are left off the wheel (a group of only such songs too).
std::vector<std::string> GroupNamesOf(const std::vector<std::unique_ptr<Song>>& songs) {
  std::vector<std::string> sNames;
  for (const auto& pSong : songs)
    if (pSong->m_bSelectable && std::find(sNames.begin(), sNames.end(), pSong->m_sGroupName) == sNames.end())
      sNames.push_back(pSong->m_sGroupName);
  return sNames;
}

float HighestBPM(const Song& song) {
  float fHighest = 0;
  for (const BPMSegment& segment : song.m_BPMSegments) fHighest = std::max(fHighest, segment.m_fBPM);
  return fHighest;
}

}  // namespace songwheel
