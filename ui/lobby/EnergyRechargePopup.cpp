/*
 * Sells energy for gems or for a watched ad. Show builds one info per way of paying and UpdateInfo
 * copies the user's remaining counts into the rows. A row's button calls the popup's OnClick,
 * which plays an ad first where one is due and then goes to RequestRechargeEnergy. On success the
 * rows are refreshed, the manager is told and the popup hides. The _requesting flag covers both
 * the ad and the request, so a second touch during either is dropped.
 */
#include "ui/lobby/EnergyRechargePopup.h"

#include <utility>

#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "ui/framework/Loading.h"
#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

using Data::EnergyRechargeType;

void EnergyRechargeItem::Awake() {
  if (auto* b = _gemRechargeButton.Get())
    b->OnClick().Subscribe([this] { OnRecharge(EnergyRechargeType::Gem); });
  if (auto* b = _adRechargeButtons.Get())
    b->OnClick().Subscribe([this] { OnRecharge(EnergyRechargeType::Ad); });
}

void EnergyRechargeItem::Set(const EnergyRechargeInfo& info) {
  _data = info;
  if (auto* text = _rechargeCount.Get()) text->SetText(FormatText("x{0}", info.rechargeCount));
  if (info.type == EnergyRechargeType::Gem)
    if (auto* text = _currencyCount.Get()) text->SetText(FormatText("x{0}", info.consumedGemAmount));
  if (auto* icon = _icon.Get()) icon->SetSprite(info.icon);
  // Both rows share this class, so the type decides which of the two buttons is visible.
  if (auto* b = _gemRechargeButton.Get()) b->GetGameObject().SetActive(info.type == EnergyRechargeType::Gem);
  if (auto* b = _adRechargeButtons.Get()) b->GetGameObject().SetActive(info.type == EnergyRechargeType::Ad);
  UpdateInfo();
}

void EnergyRechargeItem::UpdateInfo() {
  // Before the first Set there is no info to draw from.
  if (!_data) return;
  if (auto* text = _remainRechargeCount.Get())
    text->SetText(FormatText(Localization::Get("info_005"), _data->remainRechargeCount));
  auto* button = (_data->type == EnergyRechargeType::Ad ? _adRechargeButtons : _gemRechargeButton).Get();
  if (button != nullptr) button->SetInteractable(_data->remainRechargeCount > 0);
}

void EnergyRechargeItem::OnRecharge(EnergyRechargeType type) {
  if (_manager == nullptr) return;
  // The answer may come after the row is gone, so the callback looks it up again before redrawing.
  Engine::Ref<EnergyRechargeItem> self(this);
  _manager->OnClick(type, [self] {
    if (auto* item = self.Get()) item->UpdateInfo();
  });
}

void EnergyRechargePopup::Initialize(const Data::User* user, const Data::Currency* currency,
                                     IAdvertisementManager* advertisementManager) {
  _user = user;
  _currency = currency;
  _advertisementManager = advertisementManager;
}

void EnergyRechargePopup::SetTitle(const std::string& name) {
  if (auto* title = _title.Get()) title->SetText(name);
}

int32_t EnergyRechargePopup::GetGemAmount() const {
  // The price rises by 100 with each recharge used: 3 left costs 300 below the base, 2 left 200
  // below, and none left the full base.
  return GEM_PRICE_BASE - 100 * (_user != nullptr ? _user->gemEnergeRechargeRemainCount() : 0);
}

void EnergyRechargePopup::Show() {
  // Builds both infos once, when a user is known; until then the rows have no manager and their
  // buttons do nothing.
  if (_user != nullptr && !_gemRechargeInfo) {
    _gemRechargeInfo =
        EnergyRechargeInfo{EnergyRechargeType::Gem, ENERGE_RECHARGE_AMOUNT_BY_GEM, "icon_energy_3",
                           GetGemAmount(), _user->gemEnergeRechargeRemainCount()};
    _adRechargeInfo = EnergyRechargeInfo{EnergyRechargeType::Ad, ENERGE_RECHARGE_AMOUNT_BY_AD,
                                         "icon_energy_2", 0, _user->adEnergeRechargeRemainCount()};
    for (auto* item : {_gemRechargeItem.Get(), _adRechargeItem.Get()})
      if (item != nullptr) item->SetManager(this);
  }
  // Refreshed before the panel appears, so that it opens with the current counts and price.
  UpdateInfo();
  ManagedUIPanel::Show();
}

void EnergyRechargePopup::UpdateInfo() {
  if (_user == nullptr) return;
  if (_gemRechargeInfo) {
    const int32_t left = _user->gemEnergeRechargeRemainCount();
    _gemRechargeInfo->SetRemainRechargeCount(left);
    _gemRechargeInfo->SetConsumedGemAmount(GetGemAmount());
    if (auto* item = _gemRechargeItem.Get()) {
      item->Set(*_gemRechargeInfo);
      // With none left the gem row disappears, while the ad row stays visible with its button
      // disabled.
      item->GetGameObject().SetActive(left > 0);
    }
  }
  if (_adRechargeInfo) {
    _adRechargeInfo->SetRemainRechargeCount(_user->adEnergeRechargeRemainCount());
    if (auto* item = _adRechargeItem.Get()) item->Set(*_adRechargeInfo);
  }
}

void EnergyRechargePopup::OnClick(EnergyRechargeType type, std::function<void()> callback) {
  if (_requesting) return;
  // An ad plays first unless the user has ad skip active or no ad manager is set; in those cases
  // the request goes out directly.
  if (type == EnergyRechargeType::Ad && _user != nullptr && !_user->activateAdSkip() &&
      _advertisementManager != nullptr) {
    _requesting = true;
    Engine::Ref<EnergyRechargePopup> self(this);
    _advertisementManager->Show(AdEventType::rv_energy_charge, [self, type, callback](bool watched) {
      auto* popup = self.Get();
      if (popup == nullptr) return;
      // Must be cleared before the request, which returns at once while the flag is set. An ad
      // that was not watched to its reward ends here, and the buttons work again.
      popup->_requesting = false;
      if (watched) popup->RequestRechargeEnergy(type, callback);
    });
    return;
  }
  RequestRechargeEnergy(type, std::move(callback));
}

void EnergyRechargePopup::RequestRechargeEnergy(EnergyRechargeType type, std::function<void()> callback) {
  if (_requesting) return;
  if (type == EnergyRechargeType::Gem) {
    const auto* gem = _currency != nullptr ? _currency->GetCurrencyInfo(CurrencyType::Gem) : nullptr;
    // A missing gem entry counts as too few gems. The price is taken afresh here, and a balance
    // equal to it is enough.
    if (gem == nullptr || gem->value < BigInteger(GetGemAmount())) {
      Hide();
      if (_manager != nullptr) _manager->NotEnoughCurrency(CurrencyType::Gem);
      return;
    }
  }
  _requesting = true;
  Loading::Show();  // also again after an ad: the ads front took it down as it answered
  Engine::Ref<EnergyRechargePopup> self(this);
  Network::NetworkManager::RequestRechargeEnergy(
      type, [self, type, callback = std::move(callback)](bool success) {
        auto* popup = self.Get();
        if (popup != nullptr) {
          // Cleared on failure too; the popup then stays open for another try, as Hide belongs to
          // the success path.
          popup->_requesting = false;
          if (success) {
            popup->UpdateInfo();  // the rows take the new counts before they redraw
            if (callback) callback();
            if (popup->_manager != nullptr) popup->_manager->CompleteRecharge(type);
            popup->Hide();
          }
        }
        Loading::Hide();
      });
}

}  // namespace Ostrelvane::UI
