#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Render {

// Lets maps keyed by std::string be searched with a std::string_view, without a copy.
struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Least-recently-used map from text keys to values that each cost something (bytes); inserting
// past the budget drops the least recently used values, never the one just inserted. Pointers
// returned stay valid until the value is dropped. Main thread only.
template <typename V>
class LruCache {
 public:
  explicit LruCache(size_t budget) : _budget(budget) {}

  // The value under key, now the most recently used; null when absent.
  V* Find(std::string_view key) {
    auto it = _index.find(key);
    if (it == _index.end()) return nullptr;
    _order.splice(_order.begin(), _order, it->second);
    return &it->second->value;
  }

  V& Insert(std::string_view key, V value, size_t cost) {
    if (auto it = _index.find(key); it != _index.end()) Erase(it);
    _order.push_front(Entry{std::string(key), std::move(value), cost});
    _index.emplace(_order.front().key, _order.begin());
    _total += cost;
    while (_total > _budget && _order.size() > 1) Erase(_index.find(_order.back().key));
    return _order.front().value;
  }

  void Clear() {
    _index.clear();
    _order.clear();
    _total = 0;
  }
  [[nodiscard]] size_t Size() const noexcept { return _order.size(); }
  [[nodiscard]] size_t Cost() const noexcept { return _total; }

 private:
  struct Entry {
    std::string key;
    V value;
    size_t cost;
  };
  using Index =
      std::unordered_map<std::string_view, typename std::list<Entry>::iterator, StringHash, std::equal_to<>>;

  void Erase(typename Index::iterator it) {
    _total -= it->second->cost;
    auto entry = it->second;
    _index.erase(it);
    _order.erase(entry);
  }

  size_t _budget;
  size_t _total = 0;
  std::list<Entry> _order;  // most recent first; keys live here, the index views them
  Index _index;
};

}  // namespace Render
