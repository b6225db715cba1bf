#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/Item.h"
#include "data/Reward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/NotifyManager.h"
#include "ui/framework/UIObject.h"
#include "ui/screens/ItemLevelDownPopup.h"
#include "ui/screens/ItemLevelUpPopup.h"
#include "ui/screens/ItemSlot.h"

namespace Ostrelvane::Data {
class Character;
class Currency;
class Dna;
}  // namespace Ostrelvane::Data

namespace Ostrelvane::UI {

// What the equipment screen tells the lobby.
class IItemPopupUIManager {
 public:
  virtual ~IItemPopupUIManager() = default;
  virtual void EquipItem(ItemType type, WeaponType weaponType, const std::string& costumeName) = 0;
  virtual void UnequipItem(ItemType type) = 0;
  virtual void LevelDownItem(const std::vector<Data::Reward>& rewards) = 0;
  virtual void LevelUpItem() = 0;
  virtual void CompleteCompose(const std::vector<Data::Reward>& rewards) = 0;
};

// What the compose screen tells the equipment screen (after its result popup closes).
class IItemComposePopupUIManager {
 public:
  virtual ~IItemComposePopupUIManager() = default;
  virtual void CompleteCompose(const std::string& identifier, const std::vector<Data::Reward>& rewards) = 0;
  virtual void CompleteCompose(const std::vector<Data::Reward>& rewards) = 0;
};

// A list slot's dot: a better piece of its type than the worn one (or none worn).
class NotifyItemSlot : public NotifyHandler {
 public:
  void Set(const std::string& identifier);
  void Notify(NotifyType type) override;

 private:
  const Data::Item::ItemInfo* _itemInfo = nullptr;
};

// The compose button's dot: compose-all would compose something.
class NotifyComposeButton : public NotifyHandler {
 public:
  void Notify(NotifyType type) override;
};

// The equipment screen: six equip slots, the other pieces sorted three ways, the held scrolls
// and materials, the attack and hit-point totals, and the compose button. Taps open the level-up
// popup; each action checks what it can, sends its request under the loading indicator (one at a
// time: a tap while one is out does nothing), rebuilds from the data objects in the callback and
// reports to the lobby.
class ItemPopup : public ManagedUIPanel<IItemPopupUIManager>,
                  public IItemSlotUIManager,
                  public IItemEquipSlotUIManager,
                  public IItemLevelUpPopupUIManager,
                  public IItemLevelDownPopupUIManager,
                  public IItemComposePopupUIManager {
 public:
  enum class FilterType : int32_t { Type = 0, Level = 1, Grade = 2, End = 3 };
  using ItemInfo = ItemPopupData::ItemInfo;
  using ScrollInfo = ItemPopupData::ScrollInfo;
  using MateriallInfo = ItemPopupData::MateriallInfo;
  using ItemDetailInfo = ItemPopupData::ItemDetailInfo;

  static constexpr const char* PATH_NAME = "ItemPopup";
  static constexpr int32_t CANVAS = 0;
  static constexpr const char* ITEM_LEVELUP_POPUP_PATH_NAME = "ItemLevelUpPopup";
  static constexpr const char* ITEM_COMPOSE_POPUP_PATH_NAME = "ItemComposePopup";
  static constexpr const char* LEVEL_DOWN_POPUP_PATH_NAME = "ItemLevelDownPopup";
  static constexpr int32_t EQUIP_SOUND = 22;
  static constexpr int32_t LEVEL_UP_SOUND = 20;

  ItemPopup();
  void Initialize(Data::Item* item, Data::Currency* currency, Data::Character* character, Data::Dna* dna,
                  INotifyManager* notifyManager);
  void Awake() override;
  void OnDisable() override;
  // Unregisters the badges and forgets the registry (its owner is going).
  void ReleaseNotify();
  using ManagedUIPanel::Show;
  void Show() override;

  void OnClick(const std::string& identifier) override;
  void OnClickEquipSlot(const std::string& identifier) override;
  void OnEquip(const std::string& identifier) override;
  void OnLevelDown(const ItemInfo& info) override;
  void OnLevelUp(const std::string& identifier) override;
  void OnAllLevelUp(const std::string& identifier) override;
  void CompleteLevelDown(ItemType type, const std::string& identifier,
                         const std::vector<Data::Reward>& rewards) override;
  void CompleteCompose(const std::string& identifier, const std::vector<Data::Reward>& rewards) override;
  void CompleteCompose(const std::vector<Data::Reward>& rewards) override;
  void OnClickFilter();
  void OnClickCompose();

  void UpdateItemInfos();
  void UpdateFilter(FilterType type);
  void UpdateStatInfo();
  void UpdateScrollInfos();
  void UpdateMaterialInfos();

  [[nodiscard]] FilterType filterType() const noexcept { return _filterType; }
  [[nodiscard]] const std::vector<ItemInfo>& itemInfos() const noexcept { return _itemInfos; }
  [[nodiscard]] const std::vector<ItemInfo>& equipItemInfos() const noexcept { return _equipItemInfos; }
  // The badges it registers: the pieces' rows and the compose button's.
  [[nodiscard]] size_t NotifyListenerCount() const noexcept { return _notifyListeners.size(); }
  [[nodiscard]] const ItemDetailInfo* itemDetailInfo() const noexcept { return _itemDetailInfo.get(); }
  [[nodiscard]] ItemLevelUpPopup* levelUpPopup() const noexcept { return _itemLevelUpPopup.Get(); }
  [[nodiscard]] ItemLevelDownPopup* levelDownPopup() const noexcept { return _levelDownPopup.Get(); }
  [[nodiscard]] UIPanel* composePopup() const noexcept { return _itemComposePopup.Get(); }
  [[nodiscard]] bool IsRequesting() const noexcept { return _requesting; }

  Engine::Ref<Gui::Text> _atkStat;
  Engine::Ref<Gui::Text> _hpStat;
  // One per equipment type, in ItemType order from Weapon; an empty entry is a type the
  // template does not show.
  std::vector<Engine::Ref<ItemEquipSlot>> _equipSlots;
  Engine::Ref<Gui::Button> _filter;
  Engine::Ref<Gui::Button> _compose;
  Engine::Ref<Gui::Text> _filterText;
  Engine::Ref<Gui::ScrollRect> _itemScroll;
  // Only the slots in view exist; each is named after the place it shows ("ItemSlot001").
  Engine::Ref<Gui::RecyclingList> _items;
  Engine::Ref<ListPresenter> _scrolls;
  Engine::Ref<ListPresenter> _materials;
  Engine::Ref<Engine::GameObject> _scrollTitle;
  Engine::Ref<Engine::GameObject> _materialTitle;

 private:
  [[nodiscard]] ItemInfo* FindRow(const std::string& identifier);
  [[nodiscard]] ItemEquipSlot* GetEquipSlot(ItemType type) const;
  void ShowItemInfoPopup(const std::string& identifier);
  bool UpdateItemDetailInfo(const std::string& identifier);
  void UpdateItemInfo(ItemInfo* row);
  void UpdateEquipSlots();
  void SetEquipSlots();
  void UpdateEquipSlot(bool equip, const std::string& identifier);
  void ShowItems(bool sort);
  void BindSlot(Engine::GameObject& cell, int32_t index);
  void RegisterNotify();
  void ScrollToTop();
  template <typename Row>
  void RefreshCurrencyRows(std::vector<ItemPopupData::CurrencyRowInfo>& rows,
                           const Engine::Ref<ListPresenter>& list,
                           const Engine::Ref<Engine::GameObject>& title);
  // Marks a request out; false when one already is (the tap then does nothing).
  bool BeginRequest();
  void EndRequest();
  void OnLevelUpAnswer(bool success, const std::string& identifier, bool single);

  Data::Item* _item = nullptr;
  Data::Currency* _currency = nullptr;
  Data::Character* _character = nullptr;
  Data::Dna* _dna = nullptr;
  INotifyManager* _notifyManager = nullptr;
  FilterType _filterType = FilterType::Type;
  std::vector<CurrencyType> _scrollTypes;
  std::vector<INotifyListener*> _notifyListeners;
  std::vector<ItemInfo> _equipItemInfos;
  std::vector<ItemInfo> _itemInfos;
  std::vector<ScrollInfo> _scrollInfos;
  std::vector<MateriallInfo> _materialInfos;
  std::unique_ptr<ItemDetailInfo> _itemDetailInfo;
  Engine::Ref<ItemLevelUpPopup> _itemLevelUpPopup;
  Engine::Ref<UIPanel> _itemComposePopup;
  Engine::Ref<ItemLevelDownPopup> _levelDownPopup;
  Engine::RoutineHandle _updateScrollPositionRoutine;
  bool _requesting = false;
};

}  // namespace Ostrelvane::UI
