#include "song/NoteRows.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool AllEmpty(const NoteRows& rows) {
  return std::all_of(rows.begin(), rows.end(), [](uint32_t row) { return row == 0; });
}

TEST(NoteRows, StartEmptyAndCopiesAreWholeAndIndependent) {
  NoteRows rows;
  EXPECT_EQ(rows.end() - rows.begin(), MAX_NOTE_ROWS);
  EXPECT_TRUE(AllEmpty(rows));
  rows[0] = 1;
  rows[MAX_NOTE_ROWS - 1] = 2048;

  NoteRows copy(rows);
  copy[0] = 4;
  EXPECT_EQ(rows[0], 1u);
  EXPECT_EQ(copy[MAX_NOTE_ROWS - 1], 2048u);

  NoteRows assigned;
  assigned[5] = 8;
  assigned = rows;
  EXPECT_EQ(assigned[5], 0u) << "assignment replaces every row";
  EXPECT_EQ(assigned[0], 1u);
  const NoteRows& self = assigned;  // through a reference: a self-assignment on purpose
  assigned = self;
  EXPECT_EQ(assigned[MAX_NOTE_ROWS - 1], 2048u);

  NoteRows moved(std::move(copy));
  EXPECT_EQ(moved[0], 4u);
  copy = rows;  // a moved-from grid takes a new value
  EXPECT_EQ(copy[0], 1u);
}

// The point of the grid: rows never written cost no memory. After writing the first and the
// last row, only the pages of those two rows are resident.
TEST(NoteRows, OnlyWrittenPagesBecomeResident) {
  NoteRows rows;
  rows[0] = 1;
  rows[MAX_NOTE_ROWS - 1] = 1;
  const size_t iPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  const size_t iPages = (NoteRows::kBytes + iPage - 1) / iPage;
  std::vector<unsigned char> resident(iPages);
  ASSERT_EQ(mincore(rows.begin(), iPages * iPage, resident.data()), 0);
  const auto count = std::count_if(resident.begin(), resident.end(), [](unsigned char c) { return c & 1; });
  EXPECT_EQ(count, 2) << "of " << iPages << " pages";
}

}  // namespace
