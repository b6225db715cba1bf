#pragma once
#include <functional>

namespace Services {

// The rewarded-ads provider. Show answers exactly once per call, on the main thread: true when
// the ad was watched to its reward, false when it failed to load, failed to show or was closed
// before the reward. A Show while another ad is on screen answers false and leaves that one be.
class RewardedAds {
 public:
  virtual ~RewardedAds() = default;
  virtual void Show(std::function<void(bool rewarded)> callback) = 0;
  [[nodiscard]] virtual bool IsShowing() const = 0;
};

}  // namespace Services
