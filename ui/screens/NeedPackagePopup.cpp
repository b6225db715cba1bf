/*
 * Shows a package offer with its price and a countdown, and passes a press of the button on to the
 * purchase handler. Initialize looks the package up and must come before Show, which starts no
 * countdown without one. Each showing runs one routine that rewrites the remaining time every
 * second until the offer ends or the popup hides.
 */
#include "ui/screens/NeedPackagePopup.h"

#include <chrono>
#include <utility>

#include "core/Constants.h"
#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/LocalizedText.h"
#include "ui/screens/ShopModels.h"

namespace Ostrelvane::UI {

namespace {
Data::DateTime Now() {
  auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
  return network != nullptr ? network->GetCurrentTime() : Data::NEVER;
}
}  // namespace

std::optional<std::string> NeedPackageRemainText(const std::string& format, Data::DateTime now,
                                                 Data::DateTime end) {
  if (now >= end) return std::nullopt;
  // Seconds are dropped and whole days are left out: 2 days 5 h 30 min 40 s left gives hours 53 %
  // 24 = 5 and minutes 3210 % 60 = 30.
  const auto left = std::chrono::floor<std::chrono::minutes>(end - now);
  const auto hours = std::chrono::floor<std::chrono::hours>(left).count() % 24;
  const auto minutes = left.count() % 60;
  return FormatText(format, hours, minutes);
}

void NeedPackagePopup::Awake() {
  UIPanel::Awake();
  if (auto* b = _purchaseButton.Get()) b->OnClick().Subscribe([this] { Purchase(); });
}

void NeedPackagePopup::Initialize(const Data::Shop* shop, IPurchaseHandler* purchaseHandler) {
  _shop = shop;
  _purchaseHandler = purchaseHandler;
  // The cast gives null when the entry is absent or of another kind; the price and the countdown
  // are then skipped.
  _needPackageInfo = shop != nullptr ? dynamic_cast<const Data::Shop::PackageItemInfo*>(shop->GetItemInfo(
                                           ShopCategoryType::NeedPackage, Constants::NEED_PACKAGE_IDX))
                                     : nullptr;
  if (auto* text = _priceText.Get(); text != nullptr && _needPackageInfo != nullptr)
    text->SetText(ShopModel::PriceLabel(*_needPackageInfo));
}

void NeedPackagePopup::Show() {
  UIPanel::Show();
  // Stopped before the check below, so no earlier countdown keeps writing to the label, even when
  // there is no package now.
  StopCoroutine(_countdown);
  if (_needPackageInfo == nullptr) return;
  _countdown = StartCoroutine(Countdown(_needPackageInfo->startLimitTime + OFFER_SPAN),
                              Engine::RoutineSegment::RealtimeUpdate);
}

void NeedPackagePopup::Hide() {
  UIPanel::Hide();
  StopCoroutine(_countdown);
}

Engine::Routine NeedPackagePopup::Countdown(Data::DateTime end) {
  const std::string format = Localization::Get("info_022");
  // Counted while the routine's frame lives, which a stop ends at its next suspension.
  struct Alive {
    explicit Alive(std::shared_ptr<int32_t> n) : count(std::move(n)) { ++*count; }
    ~Alive() { --*count; }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;
    std::shared_ptr<int32_t> count;
  } alive(_countdowns);
  while (true) {
    // The clock is read afresh on each pass, so a late wake-up does not make the shown time drift.
    const auto text = NeedPackageRemainText(format, Now(), end);
    if (!text) {
      if (auto* label = _remainTime.Get()) label->GetGameObject().SetActive(false);
      co_return;
    }
    if (auto* label = _remainTime.Get()) {
      // An earlier countdown that ran out has hidden this label, so it is switched on again.
      label->GetGameObject().SetActive(true);
      label->SetText(*text);
    }
    co_await Engine::Wait::Seconds(1);
  }
}

void NeedPackagePopup::Purchase() {
  // The handler is checked first, so the guard is never begun when there is nothing to call.
  if (_purchaseHandler == nullptr || !_guard.Begin()) return;
  // The popup may be destroyed before the purchase completes; the reference then yields null and
  // the callback does nothing.
  Engine::Ref<NeedPackagePopup> self(this);
  _purchaseHandler->Purchase(ShopCategoryType::NeedPackage, Constants::NEED_PACKAGE_IDX, [self] {
    if (auto* popup = self.Get()) popup->Hide();
  });
}

}  // namespace Ostrelvane::UI
