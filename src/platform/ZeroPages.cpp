/*
 * Maps private anonymous memory and unmaps it again, turning mmap's MAP_FAILED into the nullptr
 * that callers test for.
 */
#include "platform/ZeroPages.h"

#include <sys/mman.h>

void* AllocateZeroPages(size_t iBytes) {
  void* pBlock = mmap(nullptr, iBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pBlock == MAP_FAILED ? nullptr : pBlock;
}

void FreeZeroPages(void* pBlock, size_t iBytes) {
  if (pBlock != nullptr) munmap(pBlock, iBytes);
}
