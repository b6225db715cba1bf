#pragma once
#include <atomic>
#include <cstdint>

namespace TestCommon {
// Allocations through the global operator new since the program started, for the checks that a
// path allocates nothing (link the ostr_test_alloc object library to count them).
extern std::atomic<int64_t> allocations;
}  // namespace TestCommon
