#pragma once
#include "platform/services/RewardedAds.h"
#include "platform/services/TestOutcome.h"

namespace Services {

// The ads stand-in: "shows" an ad that ends on a later frame with the test outcome: Succeed
// rewards, Fail is an ad that failed to load or show, Cancel one closed before its reward.
class LocalRewardedAds final : public RewardedAds {
 public:
  explicit LocalRewardedAds(Post post = {}) : _post(std::move(post)) {}

  void Show(std::function<void(bool rewarded)> callback) override;
  [[nodiscard]] bool IsShowing() const override { return _showing; }

  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }
  [[nodiscard]] int32_t ShownCount() const noexcept { return _shown; }

 private:
  Post _post;
  TestOutcome _outcome = TestOutcome::Succeed;
  bool _showing = false;
  int32_t _shown = 0;
};

}  // namespace Services
