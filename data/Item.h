#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/BigInteger.h"
#include "data/Ability.h"
#include "data/Skill.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Data {

class Currency;

// The equipment: the catalogue of the six equipment tables with the level-up cost steps, the
// mappings between item types, grades, reward kinds and material currencies, and the player's
// owned pieces as the backend last reported them. Only the network client's response handlers
// change the owned pieces; screens read them and ask again after their own request's callback.
class Item {
 public:
  // The most pieces of one type that the inventory may hold: one more refuses rewards and
  // purchases (the backend applies the same limit).
  static constexpr int32_t MAX_OWNED_PER_TYPE = 289;

  // One equipment definition (a row of one of the six equipment tables).
  class ItemInfo {
   public:
    // The main ability, copied from its Abilities row, with its gain per level.
    class AbilityInfo : public Ability::AbilityInfo {
     public:
      // value + gain × (level − 1), the product taken in integers.
      [[nodiscard]] float GetValue(int32_t level) const noexcept {
        return value + static_cast<float>(gain * (level - 1));
      }
      int32_t gain = 0;
    };

    class ComposeInfo {
     public:
      bool enableCompose = false;
      std::string desc;
      ItemComposeCategory cateory = ItemComposeCategory::weapon_all;
      ItemGrade grade = ItemGrade::normal;  // of the materials
      int32_t needCount = 0;
      int32_t materialIdx = 0;
      int32_t composeIdx = 0;  // the definition compose produces
    };

    class OptionInfo {
     public:
      ItemOptionType type = ItemOptionType::Ability;
      int32_t idx = 0;
      const Ability::AbilityInfo* ability = nullptr;  // type Ability, when the id names one
      const Skill::EquipSkillInfo* skill = nullptr;   // type Skill, when the id names one
      bool open = false;                              // acts on this definition
      ItemGrade grade = ItemGrade::normal;            // the grade the slot belongs to
    };

    // The first option of that grade, or null.
    [[nodiscard]] const OptionInfo* GetOptionInfo(ItemGrade grade) const noexcept;
    // The option's display text in the current language, with colour markup for an ability with
    // a value text ("{name} <color=green>{value}</color>" open, all grey closed) and grey for a
    // closed skill; empty without such an option.
    [[nodiscard]] std::string GetOptionDesc(ItemGrade grade) const;

    ItemType type = ItemType::None;
    WeaponType weaponType = WeaponType::None;
    SkillType skillType = SkillType::NONE;
    int32_t idx = 0;
    bool isSpecial = false;
    ItemGrade grade = ItemGrade::normal;
    std::string gradeIcon;
    std::string icon;
    std::string slot;
    std::string costumeName;  // weapons only
    std::string name;
    std::string desc;
    int32_t maxLevel = 0;
    int32_t levelGroup = 0;
    AbilityInfo ability;  // all zero when `aidx` names no ability (logged at build)
    ComposeInfo compose;
    std::vector<OptionInfo> options;
  };

  // One level-up cost step: reaching `level` costs `gold` and `itemCount` of the currency that
  // the reward kind `itemType` pays into.
  class LevelUpInfo {
   public:
    int32_t groupIdx = 0;
    int32_t level = 0;
    int32_t gold = 0;
    RewardType itemType = RewardType::NONE;
    int32_t itemCount = 0;
  };

  // One owned piece.
  class OwnedItem {
   public:
    void Set(ItemType t, int32_t i, int32_t l) noexcept { type = t, idx = i, level = l; }
    void Set(int32_t i, int32_t l) noexcept { idx = i, level = l; }
    void SetEquip(bool equip) noexcept { equiped = equip; }
    void SetLevel(int32_t l) noexcept { level = l; }

    std::string identifier;  // the backend's key; never changes
    ItemType type = ItemType::None;
    int32_t idx = 0;
    int32_t level = 1;
    bool isSpecial = false;
    bool equiped = false;  // worn; at most one piece per type
  };

  // Builds the catalogue from the six equipment tables and ItemLevel. Called once.
  void Initialize(const Ability& ability, const Skill& skill);

  // --- Catalogue ---
  // The type's definitions in table order, or null.
  [[nodiscard]] const std::vector<ItemInfo>* GetItemInfos(ItemType type) const noexcept;
  // The first definition of the type with that idx (or grade), or null.
  [[nodiscard]] const ItemInfo* GetItemInfo(ItemType type, int32_t idx) const noexcept;
  [[nodiscard]] const ItemInfo* GetItemInfoByGrade(ItemType type, ItemGrade grade) const noexcept;
  // The first weapon with that attack and grade, or null.
  [[nodiscard]] const ItemInfo* GetWeaponInfo(SkillType skillType, ItemGrade grade) const noexcept;
  // The group's first step to that level, or null.
  [[nodiscard]] const LevelUpInfo* GetLevelUpInfo(int32_t groupIdx, int32_t level) const noexcept;

  // --- Inventory ---
  // The piece of that identifier becomes the given one, keeping its place in the list; a new
  // identifier is appended. One identifier never names two pieces.
  void SetOwnedItem(ItemType type, const std::string& identifier, int32_t idx, int32_t level, bool isSpecial,
                    bool equiped);
  void RemoveOwnedItem(std::string_view identifier);
  [[nodiscard]] OwnedItem* GetOwnedItem(std::string_view identifier) noexcept;
  [[nodiscard]] const OwnedItem* GetOwnedItem(std::string_view identifier) const noexcept;
  [[nodiscard]] bool HasOwnedItem(ItemType type) const noexcept;
  // Snapshots in list order: they do not follow later changes.
  [[nodiscard]] std::vector<const OwnedItem*> GetOwnedItems(ItemType type) const;
  [[nodiscard]] const OwnedItem* GetEquipItem(ItemType type) const noexcept;
  [[nodiscard]] std::vector<const OwnedItem*> GetEquipedItems() const;
  [[nodiscard]] const std::vector<OwnedItem>& ownedItems() const noexcept { return _ownedItems; }

  // The piece is below its maximum level and the wallet holds the gold and the material of the
  // next step (an exact amount suffices).
  [[nodiscard]] bool EnableLevelUp(std::string_view identifier, const Currency& currency) const;
  // Whether the compose-all request would compose anything now: some unworn piece of grade
  // normal to rare with a compose recipe finds enough materials. Worn pieces are never
  // materials. Linear in the inventory: the materials are counted once, not per candidate.
  [[nodiscard]] bool EnableCompose() const;
  // Whether needCount unworn pieces of the type other than excludeIdentifier match the recipe:
  // by grade for an all category, by idx otherwise.
  [[nodiscard]] bool EnableCompose(ItemType type, ItemGrade grade, int32_t idx, int32_t needCount,
                                   std::string_view excludeIdentifier, bool isAllComposeType) const;
  // Some equipment type holds more than MAX_OWNED_PER_TYPE pieces.
  [[nodiscard]] bool IsTooManyOwnedItem() const noexcept;
  // What taking a piece of that definition from `level` back to level 1 returns: the gold and
  // the material of every step from level 2 to `level`. Zeros without a definition.
  void GetLevelDownRefundItems(ItemType type, int32_t level, int32_t idx, BigInteger& gold,
                               int32_t& scrollCount) const;

  // --- Mappings (the order of the reward kinds differs from that of the item types) ---
  [[nodiscard]] static ItemType GetRewardTypeToItemType(RewardType type) noexcept;
  [[nodiscard]] static RewardType GetItemTypeToRewardType(ItemType type) noexcept;
  [[nodiscard]] static CurrencyType GetMaterialType(ItemType type, ItemGrade grade) noexcept;
  [[nodiscard]] static ItemType GetMaterialTypeToItemType(CurrencyType type) noexcept;
  // The band's base grade of a material, or −1.
  [[nodiscard]] static int32_t GetMaterialGrade(CurrencyType type) noexcept;
  [[nodiscard]] static int32_t GetRefundGrade(ItemGrade grade) noexcept;
  [[nodiscard]] static int32_t GetGradeCount(ItemGrade grade) noexcept;
  [[nodiscard]] static std::string GetGradeCountSlot(ItemGrade grade);
  [[nodiscard]] static std::string GetItemSlot(ItemGrade grade);
  [[nodiscard]] static std::string GetColor(ItemGrade grade);
  [[nodiscard]] static std::string GetGradeName(ItemGrade grade);
  [[nodiscard]] static std::string GetOptionIcon(ItemGrade grade, bool open);
  [[nodiscard]] static std::string GetItemTypeIcon(ItemType type);
  [[nodiscard]] static bool IsAllComposeType(ItemComposeCategory category) noexcept;
  [[nodiscard]] static ItemType GetComposeCategoryToItemType(ItemComposeCategory category) noexcept;
  [[nodiscard]] static std::string GetComposeAllIcon(ItemComposeCategory category);

 private:
  template <typename Row>
  void AddDefinitions(const Ability& ability, const Skill& skill);

  std::map<ItemType, std::vector<ItemInfo>> _itemInfos;
  std::map<int32_t, std::vector<LevelUpInfo>> _levelUpInfos;
  // (type, idx) to the first definition, so the inventory rules need no catalogue search.
  std::unordered_map<int64_t, const ItemInfo*> _byIdx;
  std::vector<OwnedItem> _ownedItems;
};

}  // namespace Ostrelvane::Data
