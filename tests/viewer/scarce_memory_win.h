#pragma once
// Memory running short, for the tests of what a window does when a large block cannot be had:
// while the object lives, the process's free address space is reserved in stretches of at least a
// given size, so that no allocation that large succeeds; smaller ones still do.
#include <cstddef>
#include <vector>

class ScarceMemory {
 public:
  explicit ScarceMemory(size_t largestRefused);
  ~ScarceMemory();
  ScarceMemory(const ScarceMemory&) = delete;
  ScarceMemory& operator=(const ScarceMemory&) = delete;

 private:
  // Reserves stretches of the size until none is left.
  void ReserveAll(size_t size);

  std::vector<void*> reserved_;
};
