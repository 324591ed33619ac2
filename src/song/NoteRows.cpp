#include "song/NoteRows.h"

#include <cstring>
#include <utility>

#include "platform/ZeroPages.h"

namespace {

uint32_t* NewZeroRows() { return static_cast<uint32_t*>(AllocateZeroPages(NoteRows::kBytes)); }

}  // namespace

NoteRows::NoteRows() : m_pRows(NewZeroRows()) {}

NoteRows::~NoteRows() { FreeZeroPages(m_pRows, kBytes); }

NoteRows::NoteRows(const NoteRows& other) : m_pRows(NewZeroRows()) {
  if (other.m_pRows != nullptr) std::memcpy(m_pRows, other.m_pRows, kBytes);
}

NoteRows& NoteRows::operator=(const NoteRows& other) {
  if (this != &other) {
    NoteRows copy(other);
    std::swap(m_pRows, copy.m_pRows);
  }
  return *this;
}

NoteRows::NoteRows(NoteRows&& other) noexcept : m_pRows(std::exchange(other.m_pRows, nullptr)) {}

NoteRows& NoteRows::operator=(NoteRows&& other) noexcept {
  std::swap(m_pRows, other.m_pRows);
  return *this;
}
