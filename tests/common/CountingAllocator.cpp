// Replaces the global allocation functions with counting ones. Kept apart from the tests, whose
// compiler would otherwise see both halves of the replacement at once and warn about it.
#include "tests/common/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace TestCommon {
std::atomic<int64_t> allocations{0};
}  // namespace TestCommon

void* operator new(std::size_t size) {
  TestCommon::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The non-throwing form too (the standard library's temporary buffers use it): left to the
// runtime, its blocks would come back through the delete below from another allocator.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  TestCommon::allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
