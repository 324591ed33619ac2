// NoteRows: the note grid of one step pattern, MAX_NOTE_ROWS rows of column bits, stored sparse:
// only the rows that have notes, in row order, one packed 32-bit word each (the row above the
// twelve column bits). Appending in row order costs O(1), any other write a binary search and a
// shift of the rows after it, a lookup a binary search; a two-minute pattern takes a few
// kilobytes.
// A row outside the grid holds nothing: reads give 0 and writes to it are dropped, as are bits
// above the twelve panel bits of the two pads.
// Not for: the meaning of the bits (Steps) or the rules of play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// Rows of every pattern: 48 a beat, beats 0 to 2499 47/48.
constexpr int MAX_NOTE_ROWS = 120000;

class NoteRows {
 public:
  // The twelve column bits a row can hold (six panels on each of two pads).
  static constexpr uint32_t kColumnMask = 0xFFF;

  // A non-empty row as the range-for gives it.
  struct Row {
    int row;
    uint32_t bits;
  };

  class Iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Row;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Row;

    Iterator() = default;
    explicit Iterator(const uint32_t* p) : m_p(p) {}
    Row operator*() const { return {static_cast<int>(*m_p >> kRowShift), *m_p & kColumnMask}; }
    Row operator[](difference_type n) const { return *(*this + n); }
    Iterator& operator++() { return ++m_p, *this; }
    Iterator operator++(int) { return Iterator(m_p++); }
    Iterator& operator--() { return --m_p, *this; }
    Iterator operator--(int) { return Iterator(m_p--); }
    Iterator& operator+=(difference_type n) { return m_p += n, *this; }
    Iterator& operator-=(difference_type n) { return m_p -= n, *this; }
    friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
    friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
    friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(Iterator a, Iterator b) { return a.m_p - b.m_p; }
    friend auto operator<=>(Iterator a, Iterator b) = default;

   private:
    const uint32_t* m_p = nullptr;
  };

  // The row's column bits; 0 for an empty row or one outside the grid.
  uint32_t operator[](int iRow) const;
  // ORs bits into the row. Appending after the last row (the readers go forwards) is inline.
  void Add(int iRow, uint32_t bits) {
    bits &= kColumnMask;
    if (bits == 0 || !OnGrid(iRow)) return;
    const uint32_t key = static_cast<uint32_t>(iRow) << kRowShift;
    if (m_Packed.empty() || m_Packed.back() < key)
      m_Packed.push_back(key | bits);
    else
      AddInside(key, bits);
  }
  // Clears bits of the row; a row left without bits goes away.
  void Remove(int iRow, uint32_t bits);
  // Replaces the row's bits; 0 removes the row.
  void Set(int iRow, uint32_t bits);
  // Add and Remove of every row of another grid, in one pass over both.
  void Add(const NoteRows& other);
  void Remove(const NoteRows& other);

  // The non-empty rows in row order.
  Iterator begin() const { return Iterator(m_Packed.data()); }
  Iterator end() const { return Iterator(m_Packed.data() + m_Packed.size()); }
  // The first non-empty row at or after iRow (end() when there is none).
  Iterator LowerBound(int iRow) const;
  bool empty() const { return m_Packed.empty(); }

  // The number of non-empty rows.
  size_t GetNumRows() const { return m_Packed.size(); }
  // Heap bytes the grid owns.
  size_t MemoryBytes() const { return m_Packed.capacity() * sizeof(uint32_t); }
  // Gives back the room reserved for rows to come (once a pattern is read whole).
  void ShrinkToFit() { m_Packed.shrink_to_fit(); }

 private:
  static constexpr int kRowShift = 12;
  static bool OnGrid(int iRow) { return iRow >= 0 && iRow < MAX_NOTE_ROWS; }
  // Add of bits (on the grid, not 0) to a row at or before the last one.
  void AddInside(uint32_t key, uint32_t bits);
  // Where the row is, or would go.
  std::vector<uint32_t>::iterator Find(int iRow);

  std::vector<uint32_t> m_Packed;  // row << kRowShift | bits, rising
};
