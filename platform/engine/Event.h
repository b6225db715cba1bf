#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast event. Subscribe returns a token that Unsubscribe takes. Raising is re-entrant and
// safe against changes made by the handlers it calls: a handler added while raising is first
// called by the next Raise, a handler removed while raising is not called again. Main thread only.
template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = uint64_t;

  Event() = default;
  Event(const Event&) = delete;  // handlers capture their owners; copying would duplicate calls
  Event& operator=(const Event&) = delete;

  Token Subscribe(Handler handler) {
    Token t = ++_nextToken;
    _handlers.push_back({t, std::move(handler)});
    return t;
  }

  // Room for that many handlers, so that subscribing up to them grows nothing.
  void Reserve(size_t count) { _handlers.reserve(count); }

  void Unsubscribe(Token token) {
    for (auto& entry : _handlers) {
      if (entry.token == token) {
        entry.token = 0;
        _dirty = true;
      }
    }
    Compact();
  }

  void Clear() {
    for (auto& entry : _handlers) entry.token = 0;
    _dirty = true;
    Compact();
  }

  void Raise(Args... args) {
    ++_raising;
    const size_t count = _handlers.size();
    for (size_t i = 0; i < count; ++i) {
      if (_handlers[i].token == 0) continue;
      // Copy: the handler may unsubscribe itself and the vector may grow while it runs.
      Handler h = _handlers[i].handler;
      h(args...);
    }
    --_raising;
    Compact();
  }

  [[nodiscard]] size_t Count() const noexcept {
    size_t n = 0;
    for (const auto& entry : _handlers) n += entry.token != 0;
    return n;
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };

  void Compact() {
    if (_raising > 0 || !_dirty) return;
    std::erase_if(_handlers, [](const Entry& e) { return e.token == 0; });
    _dirty = false;
  }

  std::vector<Entry> _handlers;
  Token _nextToken = 0;
  int32_t _raising = 0;
  bool _dirty = false;
};

}  // namespace Engine
