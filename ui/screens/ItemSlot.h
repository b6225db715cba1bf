#pragma once
#include <cstdint>
#include <string>

#include "base/BigInteger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

// The equipment screen's row records (ItemPopup::ItemInfo and its kin), also drawn by the item
// popups and the compose screen.
namespace ItemPopupData {

// One owned piece (or a picture of one) as the screens show it.
class ItemInfo {
 public:
  ItemInfo() = default;
  ItemInfo(std::string identifier, ItemType type, int32_t idx, bool isSpecial, std::string itemTypeIcon,
           std::string gradeIcon, std::string icon, std::string slot, std::string costumeName,
           std::string gradeCountSlot, ItemGrade grade, int32_t gradeCount, int32_t level, bool equiped,
           WeaponType weaponType);
  // Picture only; with a grade when it is given.
  ItemInfo(std::string icon, std::string slot, std::string itemTypeIcon, std::string gradeIcon,
           int32_t grade = -1);

  // A server change: the identity (identifier, type, weapon type, picture, type badge, costume)
  // stays.
  void Set(int32_t idx, bool isSpecial, std::string slot, std::string gradeIcon, std::string gradeCountSlot,
           ItemGrade grade, int32_t gradeCount, int32_t level, bool equiped, bool enableLevelUp);
  void SetEnableLevelUp(bool enable) noexcept { enableLevelUp = enable; }
  [[nodiscard]] ItemGrade Grade() const noexcept { return static_cast<ItemGrade>(grade); }

  std::string identifier;
  ItemType type = ItemType::None;
  WeaponType weaponType = WeaponType::None;
  int32_t idx = 0;
  bool isSpecial = false;
  std::string itemTypeIcon;
  std::string gradeIcon;
  std::string icon;
  std::string slot;
  std::string costumeName;
  std::string gradeCountSlot;
  int32_t grade = -1;  // an ItemGrade; -1 in a record without one
  int32_t gradeCount = 0;
  int32_t level = 0;
  bool equiped = false;
  bool enableLevelUp = false;
};

// One scroll or material currency row.
class CurrencyRowInfo {
 public:
  CurrencyRowInfo(CurrencyType type, std::string icon, std::string slot, std::string name, std::string desc,
                  BigInteger amount)
      : type(type),
        icon(std::move(icon)),
        slot(std::move(slot)),
        name(std::move(name)),
        desc(std::move(desc)),
        amount(amount) {}
  void SetAmount(const BigInteger& value) { amount = value; }

  CurrencyType type = CurrencyType::None;
  std::string icon;
  std::string slot;
  std::string name;  // text id
  std::string desc;  // text id
  BigInteger amount;
};
using ScrollInfo = CurrencyRowInfo;
using MateriallInfo = CurrencyRowInfo;

}  // namespace ItemPopupData

class IItemSlotUIManager {
 public:
  virtual ~IItemSlotUIManager() = default;
  virtual void OnClick(const std::string& identifier) = 0;
};

class IItemEquipSlotUIManager {
 public:
  virtual ~IItemEquipSlotUIManager() = default;
  virtual void OnClickEquipSlot(const std::string& identifier) = 0;
};

// The item picture in its grade frame with the type badge, the grade-step counter and, where
// the template has them, the level, the level-up mark and the special mark. A tap reports the
// record's identifier.
class ItemSlot : public ManagedUIObject<IItemSlotUIManager>,
                 public IListElementPresenter<ItemPopupData::ItemInfo> {
 public:
  void Awake() override;
  void Set(const ItemPopupData::ItemInfo& data) override;
  // The picture without a record (popups that show an item they do not own).
  void Set(const std::string& icon, const std::string& slot, const std::string& itemTypeIcon,
           const std::string& gradeIcon, const std::string& gradeCountSlot, int32_t gradeCount);
  [[nodiscard]] const ItemPopupData::ItemInfo* data() const noexcept { return _hasData ? &_data : nullptr; }

  Engine::Ref<AtlasImage> _itemTypeSlot;
  Engine::Ref<AtlasImage> _itemTypeIcon;
  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _gradeCountSlot;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _level;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Gui::Text> _gradeCount;
  Engine::Ref<Engine::GameObject> _enableLevelUp;
  Engine::Ref<Engine::GameObject> _sMark;
  Engine::Ref<Gui::Text> _debugText;

 private:
  ItemPopupData::ItemInfo _data;
  bool _hasData = false;
};

// One equipment type's place on the character: an item slot shown while a piece is worn.
class ItemEquipSlot : public ManagedUIObject<IItemEquipSlotUIManager> {
 public:
  void Awake() override;
  void Set(const ItemPopupData::ItemInfo& data);
  void Clear();
  [[nodiscard]] const ItemPopupData::ItemInfo* data() const noexcept { return _hasData ? &_data : nullptr; }

  Engine::Ref<ItemSlot> _item;
  Engine::Ref<Gui::Button> _button;

 private:
  ItemPopupData::ItemInfo _data;
  bool _hasData = false;
};

// A scroll or material row: icon and plain amount ("x1234"); a tap tells what it is.
class CurrencyRowItem : public UIObject, public IListElementPresenter<ItemPopupData::CurrencyRowInfo> {
 public:
  void Awake() override;
  void Set(const ItemPopupData::CurrencyRowInfo& data) override;

  Engine::Ref<AtlasImage> _slot;
  Engine::Ref<AtlasImage> _icon;
  Engine::Ref<Gui::Text> _amount;
  Engine::Ref<Gui::Button> _button;

 private:
  ItemPopupData::CurrencyRowInfo _data{CurrencyType::None, {}, {}, {}, {}, {}};
  bool _hasData = false;
};
class ScrollItem final : public CurrencyRowItem {};
class MaterialItem final : public CurrencyRowItem {};

}  // namespace Ostrelvane::UI
