#pragma once
#include <cstdint>
#include <memory>

namespace Ostrelvane::UI {

// One purchase at a time for a screen that buys through the purchase handler: Begin refuses while
// one is on its way, and the handler's busy report, raised at the end of every purchase whether
// answered, refused or cancelled in the store, ends it.
class PurchaseGuard {
 public:
  [[nodiscard]] bool Begin();
  [[nodiscard]] bool Running() const noexcept { return _state->running; }

 private:
  struct State {
    bool running = false;
    uint64_t token = 0;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Ostrelvane::UI
