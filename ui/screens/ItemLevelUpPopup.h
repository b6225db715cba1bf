#pragma once
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "data/Item.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/AbilityType.h"
#include "ui/screens/ItemInfoPopup.h"
#include "ui/screens/ItemSlot.h"

namespace Ostrelvane::Data {
class Currency;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

namespace ItemPopupData {

// The level-up popup's record: the equipment screen owns one and updates it in place.
class ItemDetailInfo {
 public:
  struct CurrencyInfo {
    void Set(std::string i, const BigInteger& cur, const BigInteger& need) {
      icon = std::move(i), curValue = cur, needValue = need;
    }
    std::string icon;
    BigInteger curValue;
    BigInteger needValue;
  };
  struct LevelUpInfo {
    CurrencyInfo gold;
    CurrencyInfo scroll;
  };
  struct OptionInfo {
    std::string icon;
    std::string desc;
  };

  // Without a level row (the piece's last level) the cost is zero against the held amounts.
  void Set(const ItemInfo& itemInfo, const Data::Item::ItemInfo& info,
           const Data::Item::LevelUpInfo* levelUpInfo, const Data::Currency& currency,
           const std::string& grade);

  ItemInfo item;
  int32_t maxLevel = 0;
  AbilityType abilityType = AbilityType::NONE;
  float abilityValue = 0;
  std::string name;
  std::string desc;
  std::string grade;
  std::vector<OptionInfo> options;
  LevelUpInfo levelUp;
  bool hasNextLevel = false;  // a level row for the next level exists
};

}  // namespace ItemPopupData

class IItemLevelUpPopupUIManager {
 public:
  virtual ~IItemLevelUpPopupUIManager() = default;
  virtual void OnEquip(const std::string& identifier) = 0;
  virtual void OnLevelDown(const ItemPopupData::ItemInfo& info) = 0;
  virtual void OnLevelUp(const std::string& identifier) = 0;
  virtual void OnAllLevelUp(const std::string& identifier) = 0;
};

// A piece's detail with the next level's cost against the wallet and its four actions, each
// reported to the equipment screen, which sends the request and refreshes the shared record.
// Show it with Show(const ItemDetailInfo*, callback); the record outlives the popup.
class ItemLevelUpPopup : public ItemInfoPopup {
 public:
  void Awake() override;
  void UpdateInfo() override;
  void SetItemOptions() override;
  void SetManager(IItemLevelUpPopupUIManager* manager) noexcept { _manager = manager; }

  Engine::Ref<Gui::Text> _levelUpGold;
  Engine::Ref<Gui::Text> _levelUpScroll;
  Engine::Ref<AtlasImage> _levelUpGoldIcon;
  Engine::Ref<AtlasImage> _levelUpScrollIcon;
  Engine::Ref<Gui::Button> _levelDownButton;
  Engine::Ref<Gui::Button> _equipButton;
  Engine::Ref<Gui::Button> _levelUpButton;
  Engine::Ref<Gui::Button> _allLevelUpButton;
  Engine::Ref<Gui::Text> _equipButtonText;
  Engine::Ref<Engine::GameObject> _needLevelUpCurrencies;
  Engine::Ref<Engine::GameObject> _maxLevelDesc;

 protected:
  void ShowData(const std::any& data, Callback callback) override;

 private:
  const ItemPopupData::ItemDetailInfo* _data = nullptr;
  IItemLevelUpPopupUIManager* _manager = nullptr;
};

}  // namespace Ostrelvane::UI
