#include "song/NoteRows.h"

#include <cstring>
#include <utility>

#include "base/Utils.h"
#include "platform/ZeroPages.h"

namespace {

// A grid the system cannot give ends the program through the fatal error, like every other
// failure while the songs load.
uint32_t* NewZeroRows() {
  void* pRows = AllocateZeroPages(NoteRows::kBytes);
  if (pRows == nullptr)
    FATAL_ERROR(FormatString("Out of memory: no room for the %d bytes of a step pattern's note rows.",
                             static_cast<int>(NoteRows::kBytes)));
  return static_cast<uint32_t*>(pRows);
}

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
