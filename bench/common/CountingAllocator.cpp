// Replaces the global allocation functions with counting ones, so benchmarks can show
// that a hot path allocates nothing. Kept apart from the benchmarks, whose compiler
// would otherwise see both halves of the replacement at once and warn about it.
#include <atomic>

#include <cstdint>
#include <cstdlib>
#include <new>
#include "bench/common/CountingAllocator.h"

namespace BenchCommon {
std::atomic<int64_t> allocations{0};
}  // namespace BenchCommon

void* operator new(size_t size) {
  BenchCommon::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
