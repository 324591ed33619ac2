// ZeroPages: large zero-filled blocks straight from the system. The pages are zero without being
// written, and only the pages a program writes become resident.
#pragma once

#include <cstddef>

// A block of at least iBytes zero bytes, page-aligned; nullptr when the system has none to give
// (the caller decides what that means; nothing is thrown).
void* AllocateZeroPages(size_t iBytes);
// Gives back a block from AllocateZeroPages with the same size; nullptr is ignored.
void FreeZeroPages(void* pBlock, size_t iBytes);
