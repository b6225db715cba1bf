/*
 * Offers a revival paid by ad, coin or gem and turns the player's choice into a backend request.
 * ShowData copies the offered row, draws the prices through UpdateInfo and starts the countdown. A
 * click handler checks the price and hands over to RequestRevival, or, when gems are short, leads
 * through an alert to OpenShop. _busy is the shared lock: while an ad or a request is out, the
 * click handlers and Close return early. Initialize has to come before the first showing, since
 * prices and shop read the pointers it stores.
 */
#include "ui/battle/RevivalPopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/Advertisement.h"
#include "core/Localization.h"
#include "core/SceneManager.h"
#include "data/Currency.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Manager.h"

namespace Ostrelvane::UI {

namespace {
constexpr int COUNTDOWN = 10;
constexpr int32_t SHOP_CANVAS = 3;
constexpr int32_t BAR_CANVAS = 4;

void ShowButton(Engine::Ref<Gui::Button>& button, bool show) {
  if (auto* b = button.Get()) b->GetGameObject().SetActive(show);
}

// The currency bar's view of the player's amounts; the battle's bar shows no energy countdown.
class DataCurrencySource final : public ICurrencyBarSource {
 public:
  // Both pointers are borrowed and may be null; the objects behind them must outlive this source.
  DataCurrencySource(const Data::Currency* currency, const Data::User* user)
      : _currency(currency), _user(user) {}
  // No wallet or no entry for the type gives nullopt, which differs from an owned amount of zero.
  [[nodiscard]] std::optional<BigInteger> GetCurrencyValue(CurrencyType type) const override {
    const auto* info = _currency != nullptr ? _currency->GetCurrencyInfo(type) : nullptr;
    if (info == nullptr) return std::nullopt;
    return info->value;
  }
  [[nodiscard]] Clock::time_point EnergyRechargeStartTime() const override {
    return _user != nullptr ? Clock::time_point(_user->energyRechargeStartTime()) : Clock::time_point{};
  }
  // Without a verified network manager this returns the clock's epoch rather than the local time.
  [[nodiscard]] Clock::time_point GetCurrentTime() const override {
    auto* network = Network::NetworkManager::Verify() ? Network::NetworkManager::Instance() : nullptr;
    return network != nullptr ? Clock::time_point(network->GetCurrentTime()) : Clock::time_point{};
  }
  void RequestFreeEnergyRecharge(std::function<void(bool)> callback) override {
    Network::NetworkManager::RequestRechargeEnergy(Data::EnergyRechargeType::Free, std::move(callback));
  }

 private:
  const Data::Currency* _currency;
  const Data::User* _user;
};
}  // namespace

void RevivalPopup::Awake() {
  UIPanel::Awake();
  if (auto* b = _adButtton.Get()) b->OnClick().Subscribe([this] { OnClickAdButton(); });
  if (auto* b = _revivalCoinButton.Get()) b->OnClick().Subscribe([this] { OnClickRevivalCoinButton(); });
  if (auto* b = _gemButton.Get()) b->OnClick().Subscribe([this] { OnClickGemButton(); });
}

void RevivalPopup::Initialize(Data::Shop* shop, Data::Stage* stage, Data::Currency* currency,
                              Data::Item* item, Data::ContentUnlock* contentUnlock, Data::Revival* revival,
                              Data::User* user, Data::Profile* profile, IAdvertisementManager* advertisement,
                              IPurchaseHandler* purchaseHandler) {
  // These are borrowed pointers, not owned. The shop receives its share of them only when OpenShop
  // first builds it, so a later Initialize does not reach a shop already made.
  _shop = shop;
  _stage = stage;
  _currency = currency;
  _item = item;
  _contentUnlock = contentUnlock;
  _revival = revival;
  _user = user;
  _profile = profile;
  _advertisement = advertisement;
  _purchaseHandler = purchaseHandler;
}

void RevivalPopup::ShowData(const std::any& data, Callback callback) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. _revivalInfo
  // is then empty, and the click handlers and UpdateInfo return at once.
  const auto* row = std::any_cast<Data::Revival::RevivalInfo>(&data);
  _revivalInfo = row != nullptr ? std::optional(*row) : std::nullopt;
  _busy = false;
  UIPanel::ShowData(data, std::move(callback));
  UpdateInfo();
  // Stopped before the restart, so that a second showing does not leave two routines writing the
  // same text.
  StopCoroutine(_countdown);
  // Written here as well as in the routine, so the full count is there even when the object is
  // inactive and no routine starts.
  if (auto* count = _count.Get()) count->SetText(std::to_string(COUNTDOWN));
  if (GetGameObject().ActiveInHierarchy())
    _countdown = StartCoroutine(Countdown(), Engine::RoutineSegment::RealtimeUpdate);
}

// Only ShowData starts a countdown, so enabling the object again does not resume this one.
void RevivalPopup::OnDisable() {
  StopCoroutine(_countdown);
}

// Only shows the time: reaching 0 decides nothing, the player still has to choose.
Engine::Routine RevivalPopup::Countdown() {
  // Unscaled time keeps the count moving whatever the game's time scale is.
  for (float elapsed = 0;;) {
    // The cast drops the fraction: 0.9 s elapsed still shows 10, 1.0 s shows 9 and 9.5 s shows 1.
    // After a long frame, 12.3 s would give -2, which max lifts to 0, and the routine ends.
    const int shown = std::max(0, COUNTDOWN - static_cast<int>(elapsed));
    if (auto* count = _count.Get()) count->SetText(std::to_string(shown));
    if (shown == 0) co_return;
    co_await Engine::Wait::NextFrame();
    elapsed += Engine::Time::unscaledDeltaTime();
  }
}

// An unknown currency counts as zero, so the click handlers can compare without a null check.
BigInteger RevivalPopup::Owned(RevivalCostType type) const {
  const auto* entry = _currency != nullptr
                          ? _currency->GetCurrencyInfo(Data::Revival::CostTypeToCurrencyType(type))
                          : nullptr;
  return entry != nullptr ? entry->value : BigInteger::Zero;
}

void RevivalPopup::UpdateInfo() {
  if (!_revivalInfo) return;
  const auto& info = *_revivalInfo;
  bool ownsCoins = false;
  for (const auto& cost : info.costInfos) {
    // An ad has no currency behind it and so no owned/cost text.
    if (cost.type == RevivalCostType::Ad) continue;
    const auto currency = Data::Revival::CostTypeToCurrencyType(cost.type);
    const auto* entry = _currency != nullptr ? _currency->GetCurrencyInfo(currency) : nullptr;
    if (entry == nullptr) continue;
    std::string owned = entry->value.ToDisplay(false);
    // Only the owned part turns red: 3 owned against a cost of 5 gives a red 3 before "/5", while
    // 5 against 5 stays plain.
    if (entry->value < BigInteger(cost.value)) owned = fmt::format("<color=red>{}</color>", owned);
    const std::string text = fmt::format("{}/{}", owned, cost.value);
    if (cost.type == RevivalCostType::Gem) {
      if (auto* t = _gemText.Get()) t->SetText(text);
    } else if (cost.type == RevivalCostType::RevivalCoin) {
      if (auto* t = _revivalCoinText.Get()) t->SetText(text);
      ownsCoins = entry->value > BigInteger::Zero;
    }
  }
  // A daily count of -1 means no limit. With a limit of 3, the button shows at 2 ads used and goes
  // at 3.
  ShowButton(_adButtton, info.adRevival &&
                             (info.adRevivalDailyCount == -1 || info.curAdCount < info.adRevivalDailyCount));
  // Coins must be both priced in this offer and owned. Exactly one of the coin and gem buttons is
  // asked to show. A balance above zero is enough here; the full cost is checked on the click.
  const bool coins = info.GetCostInfo(RevivalCostType::RevivalCoin) != nullptr && ownsCoins;
  ShowButton(_revivalCoinButton, coins);
  ShowButton(_gemButton, !coins);
}

void RevivalPopup::OnClickAdButton() {
  if (_busy || !IsShow() || !_revivalInfo) return;
  const auto& info = *_revivalInfo;
  if (info.adRevivalDailyCount >= 1 && info.curAdCount >= info.adRevivalDailyCount) return;
  // A player with the ad skip active gets the ad's revival without watching, still requested as
  // type Ad.
  if (_user != nullptr && _user->activateAdSkip()) {
    RequestRevival(RevivalCostType::Ad);
    return;
  }
  if (_advertisement == nullptr) return;
  // Set before Show, so that a callback running at once can clear it; set afterwards, it would
  // stay true and lock the popup.
  _busy = true;
  Engine::Ref<RevivalPopup> self(this);
  _advertisement->Show(AdEventType::rv_revival, [self](bool watched) {
    auto* popup = self.Get();
    if (popup == nullptr) return;
    // Cleared even when the ad was not watched, so the offer can be used again. RequestRevival
    // sets it anew for its own wait.
    popup->_busy = false;
    if (watched) popup->RequestRevival(RevivalCostType::Ad);
  });
}

void RevivalPopup::OnClickRevivalCoinButton() {
  if (_busy || !IsShow() || !_revivalInfo) return;
  const auto* cost = _revivalInfo->GetCostInfo(RevivalCostType::RevivalCoin);
  // Owning exactly the cost is enough: 1 coin pays a cost of 1.
  if (cost != nullptr && Owned(RevivalCostType::RevivalCoin) >= BigInteger(cost->value))
    RequestRevival(RevivalCostType::RevivalCoin);
}

void RevivalPopup::OnClickGemButton() {
  if (_busy || !IsShow() || !_revivalInfo) return;
  const auto* cost = _revivalInfo->GetCostInfo(RevivalCostType::Gem);
  if (cost == nullptr) return;
  if (Owned(RevivalCostType::Gem) >= BigInteger(cost->value)) {
    RequestRevival(RevivalCostType::Gem);
    return;
  }
  // On the offer's own canvas, made after it so it stacks above: a lower canvas would sit
  // under the offer, out of reach.
  if (!_messagePopup)
    _messagePopup = Manager::Instance()->LoadUI<ButtonActionPopup>(ButtonActionPopup::ERROR_POPUP_PATH_NAME,
                                                                   ButtonActionPopup::ALERT_CANVAS);
  // The alert may be answered after this popup is gone, so the callback holds a reference it can
  // test, not a bare this.
  Engine::Ref<RevivalPopup> self(this);
  if (auto* alert = _messagePopup.Get())
    alert->Show(Localization::Get("info_011"), Localization::Get("info_095"), "OK",
                Localization::Get("info_009"), [self](bool ok) {
                  if (auto* popup = self.Get(); popup != nullptr && ok) popup->OpenShop();
                });
}

// The shop opens over the offer, which stays up underneath, with the profile and currency bars
// over it as the lobby shows them; its close takes the bars down and refreshes the costs.
void RevivalPopup::OpenShop() {
  // The template is looked up only while no shop exists. The flag limits the warning to one per
  // popup, however often the player tries.
  if (!_shopPopup && !Engine::Assets::Resolve(ShopPopup::PATH_NAME, {".json"}, "templates")) {
    if (!_shopMissingLogged)
      Engine::Log::Warning("UI", "RevivalPopup: no {} template: the shop does not open",
                           ShopPopup::PATH_NAME);
    _shopMissingLogged = true;
    ShowBars(false);
    return;
  }
  auto* ui = Manager::Instance();
  // Each bar is loaded on first use and kept for later openings. If one fails to load, the shop
  // still opens without it and the next opening tries again.
  if (!_profileBar) {
    if ((_profileBar = ui->LoadUI<Profile>(Profile::PATH_NAME, BAR_CANVAS)))
      _profileBar->Initialize(_user, _profile);
  }
  if (!_currencyBar) {
    // The bar gets only a raw pointer, so the popup owns the source and has to keep it alive as
    // long as the bar uses it.
    _currencySource = std::make_unique<DataCurrencySource>(_currency, _user);
    if ((_currencyBar = ui->LoadUI<CurrencyGroup>(CurrencyGroup::PATH_NAME, BAR_CANVAS))) {
      _currencyBar->Initialize(_currencySource.get(), false);
      // As over the lobby's shop: DNA is the evolution tree's, and a fourth slot runs into the profile.
      _currencyBar->ShowCurrencyItem(CurrencyType::Dna, false);
    }
  }
  if (!_shopPopup) {
    auto* shop = ui->LoadUI<ShopPopup>(ShopPopup::PATH_NAME, SHOP_CANVAS);
    if (shop == nullptr) {
      Engine::Log::Warning("UI", "RevivalPopup: the {} template makes no shop", ShopPopup::PATH_NAME);
      ShowBars(false);
      return;
    }
    shop->Initialize(_shop, _stage, _currency, _item, _contentUnlock, _purchaseHandler, _advertisement,
                     nullptr);
    shop->SetManager(this);
    // Stored only once set up, so a failed load leaves the reference empty and the next call tries
    // again.
    _shopPopup = shop;
  }
  ShowBars(true);
  Engine::Ref<RevivalPopup> self(this);
  _shopPopup->Show(std::pair(ShopCategoryType::None, Scene::Game), [self](bool) {
    if (auto* popup = self.Get()) popup->OnCloseShopPopup();
  });
}

void RevivalPopup::ShowBars(bool show) {
  if (auto* profile = _profileBar.Get()) {
    profile->GetGameObject().SetActive(show);
    // Amounts are refreshed on showing only; a hidden bar may hold old values until then.
    if (show) profile->UpdateInfo();
  }
  if (auto* bar = _currencyBar.Get()) {
    bar->GetGameObject().SetActive(show);
    if (show)
      for (const auto& slot : bar->_group)
        if (const auto* item = slot.Get()) bar->UpdateCurrency(item->_type);
  }
}

void RevivalPopup::OnPurchased() {
  // The check keeps a purchase reported while the shop is closed from raising the bars over the
  // battle.
  if (auto* shop = _shopPopup.Get(); shop != nullptr && shop->IsShow()) ShowBars(true);
}

void RevivalPopup::OnCloseShopPopup() {
  ShowBars(false);
  // Purchases may have changed the balances: a player who had 0 coins and now owns some sees the
  // coin button in place of the gem one.
  UpdateInfo();
}

void RevivalPopup::NotEnoughCurrency(CurrencyType type, const BigInteger& needValue) {
  (void)type, (void)needValue;
}

// The backend takes the cost; a refusal is shown by the network client and the offer stays open.
void RevivalPopup::RequestRevival(RevivalCostType costType) {
  if (!_revivalInfo) return;
  _busy = true;
  Loading::Show();
  Engine::Ref<RevivalPopup> self(this);
  Network::NetworkManager::RequestRevival(_revivalInfo->gameMode, costType, [self, costType](bool success) {
    // Runs before the popup is tested, so the loading screen goes away even if the popup was
    // destroyed during the request.
    Loading::Hide();
    auto* popup = self.Get();
    if (popup == nullptr) return;
    popup->_busy = false;
    // A refusal, or a popup hidden in the meantime, ends here with nothing reported.
    if (!success || !popup->IsShow()) return;
    popup->Hide();
    popup->Report(true);
    if (popup->_manager != nullptr) popup->_manager->CompleteRevival(costType, true);
  });
}

void RevivalPopup::OnClose() {
  Close();
}

// The close button and a tap on the background both decline.
void RevivalPopup::Close() {
  // Declining is ignored while an ad or a request is out; otherwise a decline could be reported
  // for a revival the backend then grants.
  if (!IsShow() || _busy) return;
  Hide();
  Report(false);
  if (_manager != nullptr) _manager->CompleteRevival(RevivalCostType::None, false);
}

}  // namespace Ostrelvane::UI
