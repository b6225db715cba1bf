#pragma once
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/BattleEnums.h"
#include "tables/StageEnums.h"
#include "ui/battle/BattleUIManagers.h"
#include "ui/framework/UIPanel.h"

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

// The revival offer, shown with Show<Data::Revival::RevivalInfo>(row). One button per way to
// pay ("Panel/RevivalCoin", "Panel/Gem", "Panel/Ad"; those the row does not offer are hidden)
// and a close button ("Panel/Close"). A pay button sends the revival request (an ad first for
// Ad); a granted one hides the popup and reports CompleteRevival(cost, true), a refused one
// leaves the offer open; closing reports CompleteRevival(None, false).
class RevivalPopup : public UIPanel {
 public:
  using UIPanel::Show;
  void Initialize(Data::Shop* shop, Data::Stage* stage, Data::Currency* currency, Data::Item* item,
                  Data::ContentUnlock* contentUnlock, Data::Revival* revival, Data::User* user,
                  Data::Profile* profile, IAdvertisementManager* advertisement,
                  IPurchaseHandler* purchaseHandler);
  void SetManager(IRevivalPopupUIManager* manager) noexcept { _manager = manager; }
  void Revive(RevivalCostType type);
  void OnClose() override;
  void Close() override;

  void Awake() override;

  Engine::Ref<Gui::Text> _title;
  Engine::Ref<Gui::Text> _message;
  Engine::Ref<Gui::Button> _revivalCoinButton;
  Engine::Ref<Gui::Button> _gemButton;
  Engine::Ref<Gui::Button> _adButton;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  void Request(RevivalCostType type);

  Data::Revival* _revival = nullptr;
  Data::Currency* _currency = nullptr;
  IAdvertisementManager* _advertisement = nullptr;
  IRevivalPopupUIManager* _manager = nullptr;
  GameModeType _gameMode = GameModeType::None;
  bool _busy = false;  // a request or an ad is out
};

}  // namespace Ostrelvane::UI
