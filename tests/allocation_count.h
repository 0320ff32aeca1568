#pragma once

namespace dravik::test {

// Every allocation through operator new of the test program that links allocation_count.cpp
// is counted, so that a loop that allocates shows.
long AllocationCount();

}  // namespace dravik::test
