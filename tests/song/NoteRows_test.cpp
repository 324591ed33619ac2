#include "song/NoteRows.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TestSupport.h"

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

// While alive, the process may map only a few pages more than it has mapped now: too few for a
// grid, enough for the fatal error's message and its exception.
class ScopedAddressSpaceLimit {
 public:
  ScopedAddressSpaceLimit() {
    getrlimit(RLIMIT_AS, &m_Previous);
    size_t iPages = 0;
    std::ifstream("/proc/self/statm") >> iPages;  // the first field: pages mapped now
    rlimit limit = m_Previous;
    limit.rlim_cur = iPages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + NoteRows::kBytes / 2;
    m_bSet = iPages > 0 && setrlimit(RLIMIT_AS, &limit) == 0;
  }
  ~ScopedAddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_Previous); }
  bool IsSet() const { return m_bSet; }

 private:
  rlimit m_Previous{};
  bool m_bSet = false;
};

// A grid the system has no pages for ends in the game's fatal error (here caught), not in an
// exception nobody catches (std::terminate), whether the grid is made, copied or assigned.
TEST(NoteRows, NoMemoryForAGridIsTheFatalError) {
  const NoteRows original;
  const struct {
    const char* name;
    void (*act)(NoteRows& target, const NoteRows& original);
  } cases[] = {
      {"made", [](NoteRows&, const NoteRows&) { NoteRows rows; }},
      {"copied", [](NoteRows&, const NoteRows& from) { NoteRows rows(from); }},
      {"assigned", [](NoteRows& target, const NoteRows& from) { target = from; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NoteRows target;  // made before the limit
    std::string fatal = "not raised";
    bool bOtherException = false;
    {
      ScopedFatalCatcher catcher;
      const ScopedAddressSpaceLimit limit;
      ASSERT_TRUE(limit.IsSet());
      try {
        c.act(target, original);
        fatal.clear();
      } catch (const FatalErrorThrown& error) {
        fatal = error.what();
      } catch (...) {
        bOtherException = true;
      }
    }
    EXPECT_FALSE(bOtherException);
    EXPECT_EQ(fatal.rfind("Out of memory: no room for the 80000 bytes of a step pattern's note rows."
                          "\n\nNoteRows.cpp(",
                          0),
              0u)
        << fatal;
  }
  NoteRows afterwards;  // the limit is gone again
  EXPECT_EQ(afterwards[0], 0u);
}

}  // namespace
