#pragma once
#include <cstddef>

namespace Engine {

// Asks for every cache line of an object, ahead of reads that would otherwise find it only
// through another fetch. Only a hint: the object may be gone, nothing is read.
template <typename T>
void PrefetchWhole(const T* object) noexcept {
  constexpr std::size_t LINE = 64;
  const char* bytes = reinterpret_cast<const char*>(object);
  for (std::size_t i = 0; i < sizeof(T); i += LINE) __builtin_prefetch(bytes + i);
  __builtin_prefetch(bytes + sizeof(T) - 1);  // the line the last bytes spill into
}

}  // namespace Engine
