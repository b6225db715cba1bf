#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "base/BigInteger.h"
#include "data/Revival.h"
#include "platform/engine/Routine.h"

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/BattleEnums.h"
#include "tables/StageEnums.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/CurrencyGroup.h"
#include "ui/framework/UIPanel.h"
#include "ui/lobby/Profile.h"
#include "ui/screens/ShopPopup.h"

namespace Ostrelvane {
class IAdvertisementManager;
class IPurchaseHandler;
}  // namespace Ostrelvane
namespace Ostrelvane::Data {
class Shop;
class Stage;
class Currency;
class Item;
class ContentUnlock;
class Revival;
class User;
class Profile;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// The revival offer, shown with Show<Data::Revival::RevivalInfo>(row): a countdown
// ("Panel/Count", display only), the ad ("Panel/Ad") and either revival coins
// ("Panel/RevivalCoin") or, for a player without coins, gems ("Panel/Gem"), each with its
// "owned/cost" text ("Cost"). A granted request hides the popup and reports
// CompleteRevival(cost, true); a refused one leaves the offer open. Every other way out
// reports CompleteRevival(None, false), once per showing. Too few gems lead, after a question,
// into the shop with the profile and currency bars over the offer; the shop's close takes the
// bars down and refreshes the costs.
class RevivalPopup : public UIPanel, public IShopPopupUIManager {
 public:
  using UIPanel::Show;
  void Initialize(Data::Shop* shop, Data::Stage* stage, Data::Currency* currency, Data::Item* item,
                  Data::ContentUnlock* contentUnlock, Data::Revival* revival, Data::User* user,
                  Data::Profile* profile, IAdvertisementManager* advertisement,
                  IPurchaseHandler* purchaseHandler);
  void SetManager(IRevivalPopupUIManager* manager) noexcept { _manager = manager; }
  void UpdateInfo();
  void OnClickAdButton();
  void OnClickRevivalCoinButton();
  void OnClickGemButton();
  void OnCloseShopPopup();
  // A purchase made in the shop over the offer: the bars show what it paid.
  void OnPurchased();
  void OnClose() override;
  void Close() override;
  void NotEnoughCurrency(CurrencyType type, const BigInteger& needValue) override;
  void OnCloseSupplyResultPopup() override {}
  [[nodiscard]] bool Busy() const noexcept { return _busy; }
  // The shop's leg: the two bars and the shop, null until first opened.
  [[nodiscard]] Profile* ProfileBar() const noexcept { return _profileBar.Get(); }
  [[nodiscard]] CurrencyGroup* CurrencyBar() const noexcept { return _currencyBar.Get(); }
  [[nodiscard]] ShopPopup* ShopPanel() const noexcept { return _shopPopup.Get(); }

  void Awake() override;
  void OnDisable() override;

  Engine::Ref<Gui::Text> _count;
  Engine::Ref<Gui::Button> _adButtton;
  Engine::Ref<Gui::Button> _revivalCoinButton;
  Engine::Ref<Gui::Button> _gemButton;
  Engine::Ref<Gui::Text> _revivalCoinText;
  Engine::Ref<Gui::Text> _gemText;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  void RequestRevival(RevivalCostType costType);
  [[nodiscard]] BigInteger Owned(RevivalCostType type) const;
  void OpenShop();
  void ShowBars(bool show);
  Engine::Routine Countdown();

  Data::Shop* _shop = nullptr;
  Data::Stage* _stage = nullptr;
  Data::Currency* _currency = nullptr;
  Data::Item* _item = nullptr;
  Data::ContentUnlock* _contentUnlock = nullptr;
  Data::Revival* _revival = nullptr;
  Data::User* _user = nullptr;
  Data::Profile* _profile = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  IPurchaseHandler* _purchaseHandler = nullptr;
  IRevivalPopupUIManager* _manager = nullptr;
  std::optional<Data::Revival::RevivalInfo> _revivalInfo;
  Engine::Ref<ButtonActionPopup> _messagePopup;
  Engine::Ref<ShopPopup> _shopPopup;
  Engine::Ref<Profile> _profileBar;
  Engine::Ref<CurrencyGroup> _currencyBar;
  std::unique_ptr<ICurrencyBarSource> _currencySource;
  bool _shopMissingLogged = false;
  Engine::RoutineHandle _countdown;
  bool _busy = false;  // a request or an ad is out
};

}  // namespace Ostrelvane::UI
