/*
 * Declares the compose screen's widgets, the record they paint from and the interfaces through
 * which they report clicks. Clickable widgets know just a manager interface, not the screen behind
 * it. ItemComposeInfoPanel sits in the middle: it manages its source, result and material slots
 * and reports to a manager of its own. Slots and panel hold ItemInfo by value, so a change to one
 * copy does not reach the others.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tables/ItemEnums.h"
#include "ui/framework/AtlasImage.h"
#include "ui/framework/ListPresenter.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/framework/UIObject.h"

namespace Ostrelvane::UI {

// The compose screen's item filter: 0 All, then the item types 1 to 6.
enum class FilterType : int32_t {
  // The numbers double as places in ItemComposeFilter::_toggles, so renumbering them means
  // reordering the toggles too.
  All = 0,
  Weapon = 1,
  Armor = 2,
  Amulet = 3,
  Belt = 4,
  Glove = 5,
  Boots = 6
};

namespace ItemComposeData {

// One entry of the compose screen's lists: an owned piece, or a held material currency.
struct ItemInfo {
  // A currency has no identifier; the slots' looks and the material matching rest on this test.
  [[nodiscard]] bool IsItem() const noexcept { return !identifier.empty(); }
  // Casts without a range check, so an unset grade passes on its -1.
  [[nodiscard]] ItemGrade Grade() const noexcept { return static_cast<ItemGrade>(grade); }
  std::string identifier;
  std::string name;
  ItemType type = ItemType::None;
  // For a currency, this is what RemoveMaterialItem matches by.
  int32_t idx = 0;
  std::string itemTypeIcon, gradeIcon, icon, slot, gradeCountSlot;
  int32_t level = 0, maxLevel = 0;
  int32_t grade = -1;
  // Above zero shows the number and its plate; zero hides both.
  int32_t gradeCount = 0;
  bool equiped = false;
  bool enableCompose = false;
  // Shows the check mark. Unlike a locked entry, a chosen one still takes clicks.
  bool select = false;
  // How many materials the source needs; the info panel picks its layout by it.
  int32_t needComposeCount = 0;
  bool isAllComposeType = false;
  std::string composeGrade;
  std::string composeItemName;
  // Kept with its fraction; the panel cuts it to a whole number for display.
  float abilityValue = 0;
  std::string abilityName;
  std::string optionDesc;
  bool locked = false;
  // A list entry shows this when it is above zero; a material position shows it for currencies
  // only.
  BigInteger count;
};

}  // namespace ItemComposeData

// Implemented by the owner of ItemComposeSlot widgets, the info panel among them. A currency
// arrives with an empty identifier, so idx has to tell it apart.
class IItemComposeSlotUIManager {
 public:
  virtual ~IItemComposeSlotUIManager() = default;
  virtual void OnClickComposeSlot(const std::string& identifier, int32_t idx) = 0;
};

// Called before the material position clears itself, so the implementer may clear that position
// during the call.
class ItemComposeMaterialSlotUIManager {
 public:
  virtual ~ItemComposeMaterialSlotUIManager() = default;
  virtual void OnClick(const std::string& identifier, int32_t idx) = 0;
};

class IItemComposeInfoPanelUIManager {
 public:
  virtual ~IItemComposeInfoPanelUIManager() = default;
  // Clicks on the source slot arrive here as well, so the implementer has to tell a source from a
  // material by the arguments.
  virtual void OnClickComposeMaterialSlot(const std::string& identifier, int32_t idx) = 0;
  virtual void OnClickComposeResultSlot(ItemType type, int32_t idx) = 0;
};

class IItemComposeFilterUIManager {
 public:
  virtual ~IItemComposeFilterUIManager() = default;
  virtual void OnCloseFilter() = 0;
  virtual void OnClickFilter(FilterType type) = 0;
};

// The seven filter toggles (in FilterType order) and the close button.
class ItemComposeFilter : public ManagedUIObject<IItemComposeFilterUIManager> {
 public:
  void Awake() override;
  void Toggle(FilterType type);

  std::vector<Engine::Ref<Gui::Toggle>> _toggles;
  Engine::Ref<Gui::Button> _close;
};

// One entry of either list, with its lock, check and badge marks.
class ItemComposeSlot : public ManagedUIObject<IItemComposeSlotUIManager>,
                        public IListElementPresenter<ItemComposeData::ItemInfo> {
 public:
  void Awake() override;
  void Set(const ItemComposeData::ItemInfo& data) override;
  void UpdateInfo();
  void OnClick();
  // Points at the slot's own copy, null until the first Set. Changes made through it show after
  // UpdateInfo, and the next Set overwrites them.
  [[nodiscard]] ItemComposeData::ItemInfo* data() noexcept { return _hasData ? &_data : nullptr; }

  Engine::Ref<AtlasImage> _gradeIcon, _itemTypeIcon, _slot, _icon, _gradeCountSlot, _materialIcon,
      _lockGradeIcon;
  Engine::Ref<Gui::Text> _level, _gradeCount, _count;
  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _equipText, _lock, _lockIcon, _lockSlot, _lockCountSlot, _checkIcon,
      _redDot;

 private:
  ItemComposeData::ItemInfo _data;
  // Turns true with the first Set and stays so; before that, clicks and mark repaints do nothing.
  bool _hasData = false;
};

// A material position of the info panel: empty (showing what it wants) or filled.
class ItemComposeMaterialSlot : public ManagedUIObject<ItemComposeMaterialSlotUIManager> {
 public:
  void Awake() override;
  void SetEmpty(ItemType type, int32_t gradeCount, bool isAllComposeType, const std::string& gradeIcon,
                const std::string& itemTypeIcon, const std::string& icon, const std::string& slot,
                const std::string& gradeSlotCount);
  void Set(const ItemComposeData::ItemInfo& data);
  void Clear();
  void OnClick();
  [[nodiscard]] static std::string CategoryIcon(ItemType type);

  Engine::Ref<Gui::Button> _button;
  Engine::Ref<Engine::GameObject> _empty, _equip, _emptyGradeCountSlotGray;
  Engine::Ref<AtlasImage> _emptyGradeIcon, _emptyItemTypeIcon, _emptySlot, _emptyIcon, _emptyGradeCountSlot;
  Engine::Ref<Gui::Text> _emptyGradeCount;
  Engine::Ref<AtlasImage> _gradeIcon, _itemTypeIcon, _slot, _icon, _gradeCountSlot;
  Engine::Ref<Gui::Text> _level, _gradeCount, _count;

 private:
  // Holds a value while the position is filled; without one, clicks are ignored.
  std::optional<ItemComposeData::ItemInfo> _data;
};

class ItemComposeStat : public Engine::Component {
 public:
  void Set(const std::string& title, int32_t curValue, int32_t nextValue);
  Engine::Ref<Gui::Text> _title, _curValue, _nextValue;
};

// Source, result, material positions and the stat preview of the chosen source.
class ItemComposeInfoPanel : public ManagedUIObject<IItemComposeInfoPanelUIManager>,
                             public IItemComposeSlotUIManager,
                             public ItemComposeMaterialSlotUIManager {
 public:
  // Run it after the slot references are filled in, as it passes over missing ones.
  void Initialize();
  void Set(const ItemComposeData::ItemInfo& sourceInfo, const ItemComposeData::ItemInfo& resultInfo,
           const std::string& materialSlot, int32_t materialGradeCount);
  void SetDesc(const std::string& name, int32_t levelValue, int32_t levelNextValue,
               const std::string& abilityName, float abilityValue, float abilityNextValue,
               const std::string& opionDesc);
  void AddMaterialItem(const ItemComposeData::ItemInfo& materialInfo);
  void RemoveMaterialItem(const std::string& identifier, int32_t idx);
  void Clear();
  // This override serves the material positions, the next one the source and result slots.
  void OnClick(const std::string& identifier, int32_t idx) override;
  void OnClickComposeSlot(const std::string& identifier, int32_t idx) override;
  void LateUpdate() override;
  // The held positions in order; an emptied one stays until it is refilled.
  [[nodiscard]] const std::vector<std::optional<ItemComposeData::ItemInfo>>& positions() const noexcept {
    return _positions;
  }

  Engine::Ref<Engine::GameObject> _emptyObject, _descObject, _needMaterialDesc, _materialSlotOne,
      _materialSlotTwo;
  Engine::Ref<Gui::Text> _name, _option, _needMaterialText;
  Engine::Ref<ItemComposeStat> _levelStat, _stat;
  Engine::Ref<ItemComposeSlot> _resultSlot, _sourceSlot;
  // Used when exactly one material is needed; the list below serves other counts, its place i
  // showing _positions[i].
  Engine::Ref<ItemComposeMaterialSlot> _materialSlot;
  std::vector<Engine::Ref<ItemComposeMaterialSlot>> _materialSlots;

 private:
  [[nodiscard]] ItemComposeMaterialSlot* SlotAt(size_t position) const;

  std::optional<ItemComposeData::ItemInfo> _source;
  // Kept to tell a click on the result from one on the source.
  std::optional<ItemComposeData::ItemInfo> _result;
  // Taken from the source in Set and left unchanged by Clear.
  int32_t _need = 0;
  // Grows as materials arrive and is emptied by Set or Clear; a removed material leaves a vacant
  // place.
  std::vector<std::optional<ItemComposeData::ItemInfo>> _positions;
  std::optional<Engine::Vector2> _templateSize;  // the size delta the template gives
};

// The dot of a piece that enough other pieces can be composed with.
class NotifyItemComposeSlot : public NotifyHandler {
 public:
  // Names the piece to watch; the dot changes at the next Notify, not here.
  void Set(const std::string& identifier);
  void Notify(NotifyType type) override;

 private:
  std::string _identifier;
};

}  // namespace Ostrelvane::UI
