/*
 * Looks up, edits and merges the rows of a sparse grid held in one sorted vector. The row sits
 * above the bits in each word, so comparing words compares rows first, and a binary search for a
 * row with no bits stops at that row's word or at the next one. The writers keep the order rising,
 * one word a row and no word without bits; the searches and the two-grid passes rely on this.
 */
#include "song/NoteRows.h"

#include <algorithm>

namespace {

// The last row, 119999, shifted by 12 is 491515904, which fits in 32 bits. Negative rows must be
// sorted out before this call.
uint32_t Key(int iRow, int iShift) { return static_cast<uint32_t>(iRow) << iShift; }

}  // namespace

std::vector<uint32_t>::iterator NoteRows::Find(int iRow) {
  // Row 5 has the key 20480; with bits 3 it is stored as 20483, the first word not below the key.
  return std::lower_bound(m_Packed.begin(), m_Packed.end(), Key(iRow, kRowShift));
}

NoteRows::Iterator NoteRows::LowerBound(int iRow) const {
  // Clamped before the shift, since a negative row would become a huge unsigned key.
  if (iRow <= 0) return begin();
  if (iRow >= MAX_NOTE_ROWS) return end();
  return begin() + (std::lower_bound(m_Packed.begin(), m_Packed.end(), Key(iRow, kRowShift)) - m_Packed.begin());
}

uint32_t NoteRows::operator[](int iRow) const {
  if (!OnGrid(iRow)) return 0;
  const auto it = std::lower_bound(m_Packed.begin(), m_Packed.end(), Key(iRow, kRowShift));
  return it != m_Packed.end() && (*it >> kRowShift) == static_cast<uint32_t>(iRow) ? *it & kColumnMask : 0;
}

void NoteRows::AddInside(uint32_t key, uint32_t bits) {
  // Add also sends the last row here: its stored word is above its bare key, so it is merged and
  // not appended twice.
  const auto it = std::lower_bound(m_Packed.begin(), m_Packed.end(), key);
  if (it != m_Packed.end() && (*it >> kRowShift) == (key >> kRowShift))
    *it |= bits;
  else
    m_Packed.insert(it, key | bits);
}

void NoteRows::Remove(int iRow, uint32_t bits) {
  if (!OnGrid(iRow)) return;
  const auto it = Find(iRow);
  if (it == m_Packed.end() || (*it >> kRowShift) != static_cast<uint32_t>(iRow)) return;
  *it &= ~(bits & kColumnMask);
  // A word without bits would still be counted and iterated as a note row.
  if ((*it & kColumnMask) == 0) m_Packed.erase(it);
}

void NoteRows::Set(int iRow, uint32_t bits) {
  if (!OnGrid(iRow)) return;
  bits &= kColumnMask;
  const auto it = Find(iRow);
  const bool bThere = it != m_Packed.end() && (*it >> kRowShift) == static_cast<uint32_t>(iRow);
  if (bits == 0) {
    if (bThere) m_Packed.erase(it);
  } else if (bThere) {
    *it = Key(iRow, kRowShift) | bits;
  } else {
    m_Packed.insert(it, Key(iRow, kRowShift) | bits);
  }
}

void NoteRows::Add(const NoteRows& other) {
  if (other.m_Packed.empty()) return;
  // Strictly before: if the two rows were equal, appending would leave two words for one row.
  if (m_Packed.empty() || (m_Packed.back() >> kRowShift) < (other.m_Packed.front() >> kRowShift)) {
    m_Packed.insert(m_Packed.end(), other.m_Packed.begin(), other.m_Packed.end());
    return;
  }
  std::vector<uint32_t> merged;
  merged.reserve(m_Packed.size() + other.m_Packed.size());
  auto a = m_Packed.cbegin();
  auto b = other.m_Packed.cbegin();
  while (a != m_Packed.cend() || b != other.m_Packed.cend()) {
    if (b == other.m_Packed.cend() || (a != m_Packed.cend() && (*a >> kRowShift) < (*b >> kRowShift))) {
      merged.push_back(*a++);
    } else if (a == m_Packed.cend() || (*b >> kRowShift) < (*a >> kRowShift)) {
      merged.push_back(*b++);
    } else {
      // Both words carry the same row number, so ORing them joins the column bits and leaves the
      // row as it is.
      merged.push_back(*a++ | *b++);
    }
  }
  m_Packed = std::move(merged);
}

void NoteRows::Remove(const NoteRows& other) {
  auto b = other.m_Packed.begin();
  auto kept = m_Packed.begin();
  // Survivors are written back in place; kept moves at most once for each word read, so it cannot
  // overtake the reading. b only moves forward because both grids rise.
  for (const uint32_t packed : m_Packed) {
    while (b != other.m_Packed.end() && (*b >> kRowShift) < (packed >> kRowShift)) ++b;
    uint32_t row = packed;
    if (b != other.m_Packed.end() && (*b >> kRowShift) == (packed >> kRowShift)) row &= ~(*b & kColumnMask);
    if (row & kColumnMask) *kept++ = row;
  }
  m_Packed.erase(kept, m_Packed.end());
}
