#pragma once
#include <memory>

#include "platform/services/RewardedAds.h"
#include "platform/services/TestOutcome.h"

namespace Services {

// The ads stand-in: "shows" an ad that ends on a later frame with the test outcome: Succeed
// rewards, Fail is an ad that failed to load or show, Cancel one closed before its reward.
// An answer still queued when the stand-in is destroyed is dropped.
class LocalRewardedAds final : public RewardedAds {
 public:
  explicit LocalRewardedAds(Post post = {}) : _post(std::move(post)) {}

  void Show(std::function<void(bool rewarded)> callback) override;
  [[nodiscard]] bool IsShowing() const override { return _state->showing; }

  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }
  [[nodiscard]] int32_t ShownCount() const noexcept { return _shown; }

 private:
  // Shared with the queued answers, which hold it weakly: they see whether the stand-in is gone.
  struct State {
    bool showing = false;
  };

  Post _post;
  TestOutcome _outcome = TestOutcome::Succeed;
  std::shared_ptr<State> _state = std::make_shared<State>();
  int32_t _shown = 0;
};

}  // namespace Services
