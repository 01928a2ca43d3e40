/*
 * Samples the process memory counters around the work and returns how far the working set peaked
 * above its size before.
 */
#include "memory_rise_win.h"

#define PSAPI_VERSION 2  // the counters from kernel32, with no psapi.dll
#include <windows.h>
#include <psapi.h>

int64_t WorkingSetRiseDuring(const std::function<void()>& work) {
  PROCESS_MEMORY_COUNTERS before = {}, after = {};
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &before, sizeof before)) return -1;
  work();
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &after, sizeof after)) return -1;
  // Both sizes are widened to signed 64 bits before the subtraction.
  return int64_t(after.PeakWorkingSetSize) - int64_t(before.WorkingSetSize);
}
