#pragma once

#include <cstddef>

namespace dravik::test {

// The bytes that operator new of the test program that links allocation_peak.cpp holds now,
// and the most it held since the last ResetAllocationPeak.
std::size_t AllocatedBytes();
std::size_t AllocationPeak();
void ResetAllocationPeak();

}  // namespace dravik::test
