#pragma once
// What a piece of work costs in memory at its worst, for the tests that a large picture is not
// copied whole on the way.
#include <cstdint>
#include <functional>

// How far the process's working set rose at its highest above where it stood while work ran; -1
// when the counters cannot be read. (The peak of committed memory is not kept under Wine; that of
// the working set is.) A test that measures runs first in its program, so that no earlier peak
// counts in the measure.
int64_t WorkingSetRiseDuring(const std::function<void()>& work);
