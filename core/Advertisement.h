#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "base/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/services/LocalRewardedAds.h"
#include "platform/services/RewardedAds.h"

// The placement of a rewarded ad; the value names are the ad event ids.
enum class AdEventType : int32_t {
  rv_draw_supplies = 0,
  rv_draw_supplies_elite = 1,
  rv_gold_free = 2,
  rv_gem_free = 3,
  rv_fast_patrol = 4,
  rv_energy_charge = 5,
  rv_revival = 6,
  rv_refresh_skillcard = 7,
  rv_gold_mine_key_charge = 8,
  rv_double_energy = 9,
  rv_periodic_daily_shop = 10,
  rv_all_get_skillcard = 11,
  rv_receive_growth_fund = 12
};

namespace Ostrelvane {

// What screens ask of the ads front. The callback is called exactly once per Show, on the main
// thread: true only when the ad was watched to its reward, false when it failed to load or show
// or was closed early. A Show while another is pending answers false inside the call and leaves
// the pending one be. Grant the bonus on true alone.
class IAdvertisementManager {
 public:
  virtual ~IAdvertisementManager() = default;
  virtual void Show(AdEventType type, std::function<void(bool)> callback) = 0;
  [[nodiscard]] virtual bool IsShow() const = 0;
};

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual void Show(AdEventType type, std::function<void(bool)> callback) = 0;
};

// The one provider: hands each show to the rewarded-ads service, which loads, retries and shows
// on its own. It adds no retry or polling of its own. A Show while one is pending answers false
// at once and leaves the pending one be, so every caller hears exactly once.
class PellexAds final : public IAdsProvider {
 public:
  // The service outlives the provider.
  explicit PellexAds(Services::RewardedAds* ads) noexcept : _rewardedAd(ads) {}
  void Show(AdEventType type, std::function<void(bool)> callback) override;
  [[nodiscard]] bool IsPending() const noexcept { return *_pending; }

 private:
  Services::RewardedAds* _rewardedAd;
  // Shared with the answer in flight, so a provider gone before it is not touched.
  std::shared_ptr<bool> _pending = std::make_shared<bool>(false);
};

// The ads front: reports busy while an ad is on its way and on screen (the scenes cover the
// screen meanwhile) and answers the caller. Lives across scenes. Without a service set by the app it plays
// the local stand-in, whose answers it delivers on a later frame.
class Advertisement final : public Core::PersistentSingleton<Advertisement>, public IAdvertisementManager {
 public:
  // The service every later Initialize uses; it outlives the front. Null: the stand-in.
  static void SetService(Services::RewardedAds* ads) noexcept;
  // The current world's service, null for the stand-in.
  [[nodiscard]] static Services::RewardedAds* Service();
  // true when an ad is asked for, false when it answered; of the running world.
  [[nodiscard]] static Engine::Event<bool>& Busy();

  // Once; later calls return at once. The flag does not choose the provider.
  void Initialize(bool isTest);
  [[nodiscard]] bool IsInitialized() const noexcept { return _isInitialized; }
  void Show(AdEventType type, std::function<void(bool)> callback) override;
  [[nodiscard]] bool IsShow() const override { return _isShow; }
  // The stand-in when the front plays it, else null (tests set its outcome).
  [[nodiscard]] Services::LocalRewardedAds* LocalAds() noexcept { return _standIn.get(); }

 protected:
  void Update() override;

 private:
  std::unique_ptr<Services::LocalRewardedAds> _standIn;
  std::unique_ptr<IAdsProvider> _rewardedAd;
  std::deque<std::function<void()>> _answers;  // the stand-in's, for a later frame
  bool _isShow = false;
  bool _isInitialized = false;
};

}  // namespace Ostrelvane
