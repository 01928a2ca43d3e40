#include "scarce_memory_win.h"

#include <windows.h>

// Taken largest first, the way the system hands out address space (it also gives out stretches
// it does not report free), down to the size refused.
ScarceMemory::ScarceMemory(size_t largestRefused) {
  SYSTEM_INFO system = {};
  ::GetSystemInfo(&system);
  const size_t space = static_cast<char*>(system.lpMaximumApplicationAddress) -
                       static_cast<char*>(system.lpMinimumApplicationAddress);
  size_t size = 1;
  while (size <= space / 2) size *= 2;
  for (; size > largestRefused; size /= 2) ReserveAll(size);
  ReserveAll(largestRefused);
}

ScarceMemory::~ScarceMemory() {
  for (void* block : reserved_) ::VirtualFree(block, 0, MEM_RELEASE);
}

void ScarceMemory::ReserveAll(size_t size) {
  while (void* block = ::VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS)) reserved_.push_back(block);
}
