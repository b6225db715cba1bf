#include "ui/screens/PurchaseGuard.h"

#include "network/client/NetworkReports.h"

namespace Ostrelvane::UI {

bool PurchaseGuard::Begin() {
  if (_state->running) return false;
  _state->running = true;
  // Holds only the shared state, so a screen gone meanwhile is no matter; lets go at the end.
  _state->token = Network::NetworkReports::Current().busy.Subscribe([state = _state](bool busy) {
    if (busy || !state->running) return;
    state->running = false;
    Network::NetworkReports::Current().busy.Unsubscribe(state->token);
  });
  return true;
}

}  // namespace Ostrelvane::UI
