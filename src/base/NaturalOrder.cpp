#include "base/NaturalOrder.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares the two names by rank alone: folded letters and digit runs by value. Sets
// leadingZeros to the first difference in leading zeros of equal digit runs (fewer first), for
// the tie-break.
int CompareRank(std::string_view a, std::string_view b, int& leadingZeros) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      size_t zi = i, zj = j;
      while (zi < a.size() && a[zi] == '0') ++zi;
      while (zj < b.size() && b[zj] == '0') ++zj;
      size_t ei = zi, ej = zj;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      // More significant digits is the larger number; equal lengths compare digit by digit.
      if (ei - zi != ej - zj) return ei - zi < ej - zj ? -1 : 1;
      for (size_t k = 0; k < ei - zi; ++k)
        if (a[zi + k] != b[zj + k]) return a[zi + k] < b[zj + k] ? -1 : 1;
      if (leadingZeros == 0 && zi - i != zj - j) leadingZeros = zi - i < zj - j ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    const unsigned char x = static_cast<unsigned char>(Fold(a[i]));
    const unsigned char y = static_cast<unsigned char>(Fold(b[j]));
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace

int CompareNatural(std::string_view a, std::string_view b) {
  int leadingZeros = 0;
  if (const int rank = CompareRank(a, b, leadingZeros)) return rank;
  if (leadingZeros) return leadingZeros;
  // Same rank: the bytes decide ("abc" before "aBc" is as good as any, as long as it is fixed).
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}
