#pragma once
#include <array>
#include <cstddef>

namespace Ostrelvane::Util {

// A list of at most N values kept in place: for results a hot path hands back each time (the drop
// slots a kill rolls), where a vector would allocate at every call.
template <class T, size_t N>
class FixedList {
 public:
  // False, and the list unchanged, when it is full.
  bool PushBack(const T& value) noexcept {
    if (_size == N) return false;
    _items[_size++] = value;
    return true;
  }
  [[nodiscard]] size_t size() const noexcept { return _size; }
  [[nodiscard]] bool Empty() const noexcept { return _size == 0; }
  [[nodiscard]] static constexpr size_t Capacity() noexcept { return N; }
  [[nodiscard]] const T& operator[](size_t i) const noexcept { return _items[i]; }
  [[nodiscard]] const T& Front() const noexcept { return _items[0]; }
  [[nodiscard]] const T* begin() const noexcept { return _items.data(); }
  [[nodiscard]] const T* end() const noexcept { return _items.data() + _size; }

 private:
  std::array<T, N> _items{};
  size_t _size = 0;
};

}  // namespace Ostrelvane::Util
