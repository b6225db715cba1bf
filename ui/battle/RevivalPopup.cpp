#include "ui/battle/RevivalPopup.h"

#include <fmt/format.h>

#include "core/Advertisement.h"
#include "data/Revival.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Ostrelvane::UI {

void RevivalPopup::Awake() {
  UIPanel::Awake();
  if (auto* b = _revivalCoinButton.Get())
    b->OnClick().Subscribe([this] { Revive(RevivalCostType::RevivalCoin); });
  if (auto* b = _gemButton.Get()) b->OnClick().Subscribe([this] { Revive(RevivalCostType::Gem); });
  if (auto* b = _adButton.Get()) b->OnClick().Subscribe([this] { Revive(RevivalCostType::Ad); });
}

void RevivalPopup::Initialize(Data::Shop* shop, Data::Stage* stage, Data::Currency* currency,
                              Data::Item* item, Data::ContentUnlock* contentUnlock, Data::Revival* revival,
                              Data::User* user, Data::Profile* profile, IAdvertisementManager* advertisement,
                              IPurchaseHandler* purchaseHandler) {
  (void)shop, (void)stage, (void)item, (void)contentUnlock, (void)user, (void)profile, (void)purchaseHandler;
  _currency = currency;
  _revival = revival;
  _advertisement = advertisement;
}

void RevivalPopup::ShowData(const std::any& data, Callback callback) {
  const auto* row = std::any_cast<Data::Revival::RevivalInfo>(&data);
  _gameMode = row != nullptr ? row->gameMode : GameModeType::None;
  std::string costs;
  auto offer = [&](Engine::Ref<Gui::Button>& button, RevivalCostType type) {
    const auto* cost = row != nullptr ? row->GetCostInfo(type) : nullptr;
    if (auto* b = button.Get()) b->GetGameObject().SetActive(cost != nullptr);
    if (cost != nullptr)
      costs += fmt::format("{}{} {}", costs.empty() ? "" : "   ", TableDb::EnumName(type), cost->value);
  };
  offer(_revivalCoinButton, RevivalCostType::RevivalCoin);
  offer(_gemButton, RevivalCostType::Gem);
  const bool ad = row != nullptr && row->adRevival &&
                  (row->adRevivalDailyCount < 0 || row->curAdCount < row->adRevivalDailyCount);
  if (auto* b = _adButton.Get()) b->GetGameObject().SetActive(ad && _advertisement != nullptr);
  if (auto* message = _message.Get()) message->SetText(costs);
  _busy = false;
  UIPanel::Show(std::move(callback));
}

void RevivalPopup::Revive(RevivalCostType type) {
  if (_busy || !IsShow()) return;
  if (type != RevivalCostType::Ad) {
    Request(type);
    return;
  }
  if (_advertisement == nullptr) return;
  _busy = true;
  Engine::Ref<RevivalPopup> self(this);
  _advertisement->Show(AdEventType::rv_revival, [self](bool watched) {
    auto* popup = self.Get();
    if (popup == nullptr) return;
    popup->_busy = false;
    if (watched) popup->Request(RevivalCostType::Ad);
  });
}

// The backend takes the cost; a refusal is shown by the network client and the offer stays open.
void RevivalPopup::Request(RevivalCostType type) {
  _busy = true;
  Engine::Ref<RevivalPopup> self(this);
  Network::NetworkManager::RequestRevival(_gameMode, type, [self, type](bool success) {
    auto* popup = self.Get();
    if (popup == nullptr) return;
    popup->_busy = false;
    if (!success || !popup->IsShow()) return;
    popup->Hide();
    if (popup->_manager != nullptr) popup->_manager->CompleteRevival(type, true);
  });
}

void RevivalPopup::OnClose() {
  Close();
}

void RevivalPopup::Close() {
  if (!IsShow() || _busy) return;
  Hide();
  Report(false);
  if (_manager != nullptr) _manager->CompleteRevival(RevivalCostType::None, false);
}

}  // namespace Ostrelvane::UI
