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
// The over-aligned forms count too: the engine's aligned storage goes through them.
void* operator new(size_t size, std::align_val_t align) {
  BenchCommon::allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  std::free(p);
}
