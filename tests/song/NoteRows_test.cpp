#include "song/NoteRows.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

using Model = std::map<int, uint32_t>;

Model Contents(const NoteRows& rows) {
  Model model;
  int iPrevious = -1;
  for (const auto [row, bits] : rows) {
    EXPECT_GT(row, iPrevious) << "rows rise";
    EXPECT_NE(bits, 0u) << "no empty row is kept";
    iPrevious = row;
    model[row] = bits;
  }
  EXPECT_EQ(rows.GetNumRows(), model.size());
  return model;
}

// Writes in every order, against a plain map of the same rows: appends, inserts before and
// between rows, rows emptied by Remove and by Set, rows and bits outside the grid.
TEST(NoteRows, EveryWriteAgreesWithAPlainMapOfTheRows) {
  std::mt19937 random(5);
  NoteRows rows;
  Model model;
  for (int i = 0; i < 20000; ++i) {
    const int kind = static_cast<int>(random() % 4);
    // Mostly a small range (many writes hit the same rows), sometimes off the grid.
    int iRow = static_cast<int>(random() % 400);
    if (random() % 50 == 0) iRow = MAX_NOTE_ROWS - 2 + static_cast<int>(random() % 4);
    if (random() % 50 == 0) iRow = -1 - static_cast<int>(random() % 3);
    if (kind == 0 && random() % 2) iRow = rows.empty() ? 0 : (*(rows.end() - 1)).row + 1;  // an append
    const uint32_t bits = static_cast<uint32_t>(random()) & 0x3FFF;  // two bits beyond the columns
    const bool bOnGrid = iRow >= 0 && iRow < MAX_NOTE_ROWS;
    const uint32_t columns = bits & NoteRows::kColumnMask;
    switch (kind) {
      case 0:
      case 1:
        rows.Add(iRow, bits);
        if (bOnGrid && columns) model[iRow] |= columns;
        break;
      case 2:
        rows.Remove(iRow, bits);
        if (model.count(iRow) && (model[iRow] &= ~columns) == 0) model.erase(iRow);
        break;
      case 3:
        rows.Set(iRow, bits);
        if (bOnGrid && columns)
          model[iRow] = columns;
        else
          model.erase(iRow);
        break;
    }
  }
  ASSERT_EQ(Contents(rows), model);

  // Whole grids added and removed, overlapping this one's rows and not.
  for (int i = 0; i < 50; ++i) {
    NoteRows other;
    Model otherModel;
    for (int k = 0; k < 40; ++k) {
      const int iRow = static_cast<int>(random() % 420);
      const uint32_t bits = static_cast<uint32_t>(random()) & NoteRows::kColumnMask;
      other.Add(iRow, bits);
      if (bits) otherModel[iRow] |= bits;
    }
    if (i % 2) {
      rows.Add(other);
      for (const auto& [iRow, bits] : otherModel) model[iRow] |= bits;
    } else {
      rows.Remove(other);
      for (const auto& [iRow, bits] : otherModel)
        if (model.count(iRow) && (model[iRow] &= ~bits) == 0) model.erase(iRow);
    }
    ASSERT_EQ(Contents(rows), model) << i;
  }
  NoteRows later;  // from this grid's last row on, with higher bits there
  const int iLast = (*(rows.end() - 1)).row;
  rows.Set(iLast, 1);
  model[iLast] = 1;
  later.Add(iLast, 0x800);
  rows.Add(later);
  model[iLast] |= 0x800;
  ASSERT_EQ(Contents(rows), model);

  for (int iRow = -3; iRow < 410; ++iRow) {
    const auto it = model.find(iRow);
    EXPECT_EQ(rows[iRow], it == model.end() ? 0u : it->second) << iRow;
    const auto after = model.lower_bound(iRow);
    const NoteRows::Iterator found = rows.LowerBound(iRow);
    if (after == model.end())
      EXPECT_EQ(found, rows.end()) << iRow;
    else
      EXPECT_EQ((*found).row, after->first) << iRow;
  }
  EXPECT_EQ(rows[MAX_NOTE_ROWS], 0u);
  EXPECT_EQ(rows.LowerBound(MAX_NOTE_ROWS), rows.end());
}

TEST(NoteRows, CopiesAreIndependentAndTheMemoryIsFourBytesARowOnceShrunk) {
  NoteRows rows;
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(rows.MemoryBytes(), 0u);
  for (int iRow = 0; iRow < 1000; iRow += 12) rows.Add(iRow, 1);
  rows.Add(MAX_NOTE_ROWS - 1, 0xFFF);
  NoteRows copy(rows);
  copy.Set(0, 0);
  copy.Add(12, 4);
  EXPECT_EQ(rows[0], 1u);
  EXPECT_EQ(rows[12], 1u);
  EXPECT_EQ(copy[12], 5u);
  EXPECT_EQ(rows[MAX_NOTE_ROWS - 1], 0xFFFu);

  NoteRows assigned;
  assigned = rows;
  const NoteRows& self = assigned;  // through a reference: a self-assignment on purpose
  assigned = self;
  EXPECT_EQ(Contents(assigned), Contents(rows));
  NoteRows moved(std::move(copy));
  EXPECT_EQ(moved[12], 5u);

  rows.ShrinkToFit();
  EXPECT_EQ(rows.MemoryBytes(), rows.GetNumRows() * sizeof(uint32_t));
  EXPECT_EQ(rows.GetNumRows(), 85u);
}

}  // namespace
