/*
 * Runs one pretend ad at a time: Show raises a shared flag, and the delivered answer lowers it
 * before calling back.
 */
#include "platform/services/LocalRewardedAds.h"

namespace Services {

void LocalRewardedAds::Show(std::function<void(bool rewarded)> callback) {
  std::weak_ptr<State> state = _state;
  if (_state->showing) {
    Deliver(_post, [state, callback = std::move(callback)] {
      if (callback && !state.expired()) callback(false);
    });
    return;
  }
  _state->showing = true;
  ++_shown;
  const bool rewarded = _outcome == TestOutcome::Succeed;
  Deliver(_post, [state, callback = std::move(callback), rewarded] {
    auto alive = state.lock();
    if (!alive) return;
    // Cleared first, so the callback can itself call Show and start another ad.
    alive->showing = false;
    if (callback) callback(rewarded);
  });
}

}  // namespace Services
