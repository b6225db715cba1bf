#pragma once
#include <atomic>
#include <cstdint>

namespace BenchCommon {
// Allocations through the global operator new since the program started (link the
// ostr_bench_alloc object library to count them).
extern std::atomic<int64_t> allocations;
}  // namespace BenchCommon
