/*
 * Keeps listener slots in place during a raise: Detach only nulls its slot, and Compact removes
 * the nulls once the outermost Raise has finished.
 */
#include "platform/tabledb/UnloadNotice.h"

#include <algorithm>

namespace TableDb {

void UnloadNotice::Attach(UnloadListener& listener) {
  _listeners.push_back(&listener);
}

void UnloadNotice::Detach(UnloadListener& listener) {
  std::replace(_listeners.begin(), _listeners.end(), &listener, static_cast<UnloadListener*>(nullptr));
  Compact();
}

size_t UnloadNotice::Count() const noexcept {
  return static_cast<size_t>(
      std::count_if(_listeners.begin(), _listeners.end(), [](auto* l) { return l != nullptr; }));
}

void UnloadNotice::Raise() {
  ++_raising;
  const size_t count = _listeners.size();
  // Indexed rather than iterated, because a listener attached during a call may reallocate the
  // vector.
  for (size_t i = 0; i < count; ++i) {
    if (UnloadListener* listener = _listeners[i]) listener->OnUnload(*this);
  }
  --_raising;
  Compact();
}

void UnloadNotice::Compact() {
  if (_raising > 0) return;
  std::erase(_listeners, nullptr);
}

}  // namespace TableDb
