/*
 * Supplies the per-song rules that SongWheelList lists, sorts and searches by. For a search, the
 * list folds the typed text once with FoldForSearch, and SongMatches folds each song's texts the
 * same way before looking for it, so both sides have to go through the same folding. The functions
 * keep no changing state between calls.
 */
#include "menus/SongWheelList.h"

#include <cstdint>

namespace songwheel {

const char* SortOrderName(SongSortOrder order) {
  // Indexed by SongSortOrder, so the names have to stay in the enum's order.
  static const char* const kNames[NUM_SORT_ORDERS] = {"Group",  "Title",       "Artist",          "BPM",
                                                      "Meter",  "Most played", "Recently played", "Best grade"};
  return order >= 0 && order < NUM_SORT_ORDERS ? kNames[order] : "";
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

namespace {

// The base letters (lower case) of U+00C0 to U+017F; "" keeps the character as it is.
const char* const kLatinBase[] = {
    // U+00C0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00D0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",
    // U+00E0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    // U+00F0
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
    // U+0110
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    // U+0120
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
    // U+0130
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    // U+0140
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
    // U+0150
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
    // U+0160
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
    // U+0170
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",
};

}  // namespace

std::string FoldForSearch(const std::string& s) {
  std::string out;
  // No base in the table is longer than the two bytes it replaces, so the result never outgrows
  // this.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
      continue;
    }
    // Two-byte characters U+00C0 to U+017F: lead bytes 0xC3 to 0xC5.
    if (c >= 0xC3 && c <= 0xC5 && i + 1 < s.size()) {
      const unsigned char c2 = static_cast<unsigned char>(s[i + 1]);
      if ((c2 & 0xC0) == 0x80) {
        // Joins the low 5 and 6 bits: "É" is 0xC3 0x89, giving 0xC9, and entry 9 of the table is
        // "e".
        const unsigned code = ((c & 0x1Fu) << 6) | (c2 & 0x3Fu);
        if (code >= 0xC0 && code <= 0x17F && kLatinBase[code - 0xC0][0] != '\0') {
          out += kLatinBase[code - 0xC0];
          // Steps over the second byte, which would otherwise be copied after the base letter.
          ++i;
          continue;
        }
      }
    }
    // Reached by longer characters, broken or cut-off pairs and those with an empty table entry;
    // their remaining bytes are copied in later turns.
    out += static_cast<char>(c);
  }
  return out;
}

bool SongMatches(const Song& song, const std::string& sFoldedNeedle) {
  if (sFoldedNeedle.empty()) return true;
  // Each text is searched by itself, so a needle running from the title into the artist finds
  // nothing. The romanised texts let a song be found by either spelling.
  for (const std::string* pText : {&song.m_sTitle, &song.m_sSubtitle, &song.m_sArtist, &song.m_sGroupDisplayName,
                                   &song.m_sGroupName, &song.m_sTitleTranslit, &song.m_sArtistTranslit})
    if (FoldForSearch(*pText).find(sFoldedNeedle) != std::string::npos) return true;
  return false;
}

std::string SongKey(const Song& song) { return song.m_sSongFilePath.empty() ? song.m_sSongDir : song.m_sSongFilePath; }

}  // namespace songwheel
