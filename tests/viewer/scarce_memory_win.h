#pragma once
// Memory running short, for the tests of what a window does when a large block cannot be had:
// while the object lives, every allocation of at least a given size made by the test program or a
// library beside it fails as it would with no memory left; smaller ones still succeed.
//
// Filling the address space would do the same in a 32-bit process, but in a 64-bit one it takes
// the whole machine. So the allocating functions these modules import (the C library's and the
// system's) are replaced by ones that refuse large blocks, and put back afterwards: bounded in
// either process. One object at a time.
#include <cstddef>

class ScarceMemory {
 public:
  explicit ScarceMemory(size_t smallestRefused);
  ~ScarceMemory();
  ScarceMemory(const ScarceMemory&) = delete;
  ScarceMemory& operator=(const ScarceMemory&) = delete;
};
