#include "platform/services/LocalRewardedAds.h"

namespace Services {

void LocalRewardedAds::Show(std::function<void(bool rewarded)> callback) {
  if (_showing) {
    Deliver(_post, [callback = std::move(callback)] {
      if (callback) callback(false);
    });
    return;
  }
  _showing = true;
  ++_shown;
  const bool rewarded = _outcome == TestOutcome::Succeed;
  Deliver(_post, [this, callback = std::move(callback), rewarded] {
    _showing = false;
    if (callback) callback(rewarded);
  });
}

}  // namespace Services
