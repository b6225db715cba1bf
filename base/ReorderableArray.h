#pragma once
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Ostrelvane {

// An ordered list of items that AI action and transition lists derive from. Indexing outside
// 0..Count()-1 throws std::out_of_range: that is a fault of the caller.
template <typename T>
class ReorderableArray {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  std::vector<T> array;

  ReorderableArray() = default;
  // Room for `length` items; the list stays empty.
  explicit ReorderableArray(int32_t length) { array.reserve(length > 0 ? static_cast<size_t>(length) : 0); }
  virtual ~ReorderableArray() = default;
  ReorderableArray(const ReorderableArray&) = default;
  ReorderableArray& operator=(const ReorderableArray&) = default;
  ReorderableArray(ReorderableArray&&) noexcept = default;
  ReorderableArray& operator=(ReorderableArray&&) noexcept = default;

  [[nodiscard]] T& operator[](int32_t index) { return array[Checked(index)]; }
  [[nodiscard]] const T& operator[](int32_t index) const { return array[Checked(index)]; }

  [[nodiscard]] int32_t Length() const noexcept { return static_cast<int32_t>(array.size()); }
  [[nodiscard]] int32_t Count() const noexcept { return Length(); }
  [[nodiscard]] bool IsReadOnly() const noexcept { return false; }

  void Add(T item) { array.push_back(std::move(item)); }
  // 0 <= index <= Count().
  void Insert(int32_t index, T item) {
    if (index < 0 || index > Count())
      throw std::out_of_range("ReorderableArray: insert index outside the list");
    array.insert(array.begin() + index, std::move(item));
  }
  // Removes the first equal item; false when there is none.
  bool Remove(const T& item) {
    const int32_t i = IndexOf(item);
    if (i < 0) return false;
    array.erase(array.begin() + i);
    return true;
  }
  void RemoveAt(int32_t index) { array.erase(array.begin() + Checked(index)); }
  void Clear() noexcept { array.clear(); }
  [[nodiscard]] bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  // -1 when absent.
  [[nodiscard]] int32_t IndexOf(const T& item) const {
    for (size_t i = 0; i < array.size(); ++i)
      if (array[i] == item) return static_cast<int32_t>(i);
    return -1;
  }
  // Copies every item into target from arrayIndex on; throws when they do not all fit.
  void CopyTo(std::vector<T>& target, int32_t arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) + array.size() > target.size())
      throw std::out_of_range("ReorderableArray: copy target too small");
    std::copy(array.begin(), array.end(), target.begin() + arrayIndex);
  }
  [[nodiscard]] std::vector<T> ToArray() const { return array; }

  // Empties the list, then appends every item of the range in order (the range may be this list).
  template <typename Range>
  void CopyFrom(const Range& items) {
    std::vector<T> copied(std::begin(items), std::end(items));
    array = std::move(copied);
  }

  // A plain list of the same items in the same order (pointer items are shared, not copied).
  [[nodiscard]] virtual std::vector<T> Clone() const { return array; }

  [[nodiscard]] iterator begin() noexcept { return array.begin(); }
  [[nodiscard]] iterator end() noexcept { return array.end(); }
  [[nodiscard]] const_iterator begin() const noexcept { return array.begin(); }
  [[nodiscard]] const_iterator end() const noexcept { return array.end(); }

 private:
  [[nodiscard]] size_t Checked(int32_t index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("ReorderableArray: index outside the list");
    return static_cast<size_t>(index);
  }
};

}  // namespace Ostrelvane
