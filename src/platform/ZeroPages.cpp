#include "platform/ZeroPages.h"

#include <sys/mman.h>

#include <new>

void* AllocateZeroPages(size_t iBytes) {
  void* pBlock = mmap(nullptr, iBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pBlock == MAP_FAILED) throw std::bad_alloc();
  return pBlock;
}

void FreeZeroPages(void* pBlock, size_t iBytes) {
  if (pBlock != nullptr) munmap(pBlock, iBytes);
}
