// NaturalOrder: the order players expect of pack and song names: letters compared with their
// case folded, runs of digits compared by their value ("Pack 2" before "Pack 10", "007" equal in
// rank to "7" and then placed first by its leading zeros), everything else byte by byte. A leading
// "The " is part of the name. Bytes of UTF-8 letters beyond ASCII compare as they are.
// Not for: searching (see the wheel's search), the order of files on disk.
#pragma once

#include <string_view>

// Below zero when a comes first, zero only when the two are the same bytes, above zero otherwise:
// a total order, so a sort by it is the same on every run.
int CompareNatural(std::string_view a, std::string_view b);

inline bool NaturalLess(std::string_view a, std::string_view b) { return CompareNatural(a, b) < 0; }
