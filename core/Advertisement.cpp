#include "core/Advertisement.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/RuntimeService.h"

namespace Ostrelvane {
namespace {
// Each world's own front; one given before any world exists starts each world's.
struct Front {
  Front() = default;
  // Copies only the pointer, so the new world shares the service and nothing here owns it.
  explicit Front(Engine::Runtime&) : Front(Engine::RuntimeService<Front>::Detached()) {}
  Services::RewardedAds* service = nullptr;
};
Services::RewardedAds*& WorldService() {
  return Engine::RuntimeService<Front>::GetOrDetached().service;
}
struct BusyReport {
  Engine::Event<bool> event;
};
}  // namespace

Engine::Event<bool>& Advertisement::Busy() {
  return Engine::RuntimeService<BusyReport>::GetOrDetached().event;
}

void PellexAds::Show(AdEventType /*type*/, std::function<void(bool)> callback) {
  if (_rewardedAd == nullptr || *_pending || _rewardedAd->IsShowing()) {
    if (callback) callback(false);
    return;
  }
  *_pending = true;
  // The answer holds the flag weakly: if the provider is gone by then, lock() gives null and only
  // the callback runs.
  std::weak_ptr<bool> pending = _pending;
  _rewardedAd->Show([pending, callback = std::move(callback)](bool rewarded) {
    if (auto flag = pending.lock()) *flag = false;
    if (callback) callback(rewarded);
  });
}

void Advertisement::SetService(Services::RewardedAds* ads) noexcept {
  WorldService() = ads;
}

Services::RewardedAds* Advertisement::Service() {
  return WorldService();
}

void Advertisement::Initialize(bool isTest) {
  // The service is read once, here, so a SetService made later does not change a front already
  // initialised.
  if (_isInitialized) return;
  _isInitialized = true;
  Services::RewardedAds* ads = WorldService();
  if (ads == nullptr) {
    _standIn = std::make_unique<Services::LocalRewardedAds>(
        [this](std::function<void()> answer) { _answers.push_back(std::move(answer)); });
    ads = _standIn.get();
  }
  _rewardedAd = std::make_unique<PellexAds>(ads);
  Engine::Log::Info("Ads", "rewarded ads ready ({} units)", isTest ? "test" : "live");
}

void Advertisement::Show(AdEventType type, std::function<void(bool)> callback) {
  // This refusal waits for the next Update, while the one for a show in progress is given inside
  // the call.
  if (!_rewardedAd) {
    Engine::Log::Error("Ads", "an ad was asked for before the front was initialised");
    _answers.push_back([callback = std::move(callback)] {
      if (callback) callback(false);
    });
    return;
  }
  if (_isShow) {
    if (callback) callback(false);
    return;
  }
  _isShow = true;
  Busy().Raise(true);
  Engine::Ref<Advertisement> self(this);
  _rewardedAd->Show(type, [self, callback = std::move(callback)](bool rewarded) {
    if (auto* front = self.Get()) {
      Busy().Raise(false);
      // Cleared before the callback runs, so that the callback may itself ask for another ad.
      front->_isShow = false;
    }
    if (callback) callback(rewarded);
  });
}

void Advertisement::Update() {
  // Answers queued while these run wait for the next frame.
  auto answers = std::move(_answers);
  // A moved-from deque has no guaranteed content; clearing it makes sure no answer runs twice.
  _answers.clear();
  for (auto& answer : answers) answer();
}

}  // namespace Ostrelvane
