// NoteRows: the note grid of one step pattern, MAX_NOTE_ROWS rows of column bits, all empty at
// first. The rows live in zero pages of their own that are never cleared by hand, so a pattern
// keeps resident only the pages its notes are on (a two-minute song uses about a tenth of the
// 80,000 bytes) and a library scan never writes the rest.
// Copies copy every row; a moved-from grid may only be destroyed or assigned to. A grid the
// system has no memory for (on construction or copy) is a fatal error (FatalError), not an
// exception.
// Not for: the meaning of the bits (Steps) or the rules of play.
#pragma once

#include <cstddef>
#include <cstdint>

// Rows of every pattern: beats 0 to 2499.875.
constexpr int MAX_NOTE_ROWS = 20000;

class NoteRows {
 public:
  NoteRows();
  ~NoteRows();
  NoteRows(const NoteRows& other);
  NoteRows& operator=(const NoteRows& other);
  NoteRows(NoteRows&& other) noexcept;
  NoteRows& operator=(NoteRows&& other) noexcept;

  uint32_t& operator[](int iRow) { return m_pRows[iRow]; }
  const uint32_t& operator[](int iRow) const { return m_pRows[iRow]; }
  uint32_t* begin() { return m_pRows; }
  uint32_t* end() { return m_pRows + MAX_NOTE_ROWS; }
  const uint32_t* begin() const { return m_pRows; }
  const uint32_t* end() const { return m_pRows + MAX_NOTE_ROWS; }
  static constexpr size_t kBytes = sizeof(uint32_t) * MAX_NOTE_ROWS;

 private:
  uint32_t* m_pRows;
};
