#pragma once
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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
    V& placed = Place(key, cost);
    placed = std::move(value);
    return placed;
  }
  // Insert for a value the caller fills in place: a dropped entry's value comes back with what
  // it last held (and its buffers), to be overwritten whole.
  V& Place(std::string_view key, size_t cost) {
    if (auto it = _index.find(key); it != _index.end()) Erase(it);
    // Made room for first, so that no more entries are held at once than the budget holds.
    while (!_order.empty() && _total + cost > _budget) Erase(_index.find(_order.back().key));
    if (_spare.empty())
      _order.emplace_front();
    else
      _order.splice(_order.begin(), _spare, _spare.begin());
    Entry& e = _order.front();
    e.key.assign(key);
    e.cost = cost;
    if (_spareNodes.empty()) {
      _index.emplace(e.key, _order.begin());
    } else {
      typename Index::node_type node = std::move(_spareNodes.back());
      _spareNodes.pop_back();
      node.key() = e.key;
      node.mapped() = _order.begin();
      _index.insert(std::move(node));
    }
    _total += cost;
    return e.value;
  }
  // Room for count entries made now: later inserts up to that many (and every insert once the
  // budget is reached) reuse it instead of allocating. make readies each spare value. From then
  // on a dropped value is kept for reuse, not destroyed: for values that hold no scarce resource.
  template <typename Make>
  void Reserve(size_t count, Make make) {
    _recycle = true;
    _index.reserve(count);
    _spareNodes.reserve(count);
    for (size_t i = _order.size() + _spare.size(); i < count; ++i) make(_spare.emplace_back().value);
    while (_order.size() + _spareNodes.size() < count) {
      // A node is made by an insert; the empty key no caller uses.
      auto [it, made] = _index.emplace(std::string_view{}, _order.end());
      if (!made) break;
      _spareNodes.push_back(_index.extract(it));
    }
  }

  void Clear() {
    if (_recycle) {
      while (!_index.empty()) _spareNodes.push_back(_index.extract(_index.begin()));
      _spare.splice(_spare.begin(), _order);
    } else {
      _index.clear();
      _order.clear();
    }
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
    if (!_recycle) {
      _index.erase(it);
      _order.erase(entry);
      return;
    }
    _spareNodes.push_back(_index.extract(it));
    _spare.splice(_spare.begin(), _order, entry);
  }

  size_t _budget;
  size_t _total = 0;
  std::list<Entry> _order;  // most recent first; keys live here, the index views them
  Index _index;
  // Dropped entries and index nodes, kept for the next inserts.
  std::list<Entry> _spare;
  std::vector<typename Index::node_type> _spareNodes;
  bool _recycle = false;
};

}  // namespace Render
