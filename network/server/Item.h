#pragma once
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/server/Data.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

class BackendServer;

// The base of the six equipment mirrors: the kind's item definitions from its design table and
// the player's entries, one column "{prefix}_{identifier}" each plus "equiped". Entries are never
// removed: a consumed item stays as a free slot (idx 0) that a later grant fills.
class Item : public Data {
 public:
  static constexpr int32_t ITEM_ID_LENGTH = 6;
  // Draws past this many for one id send an error report.
  static constexpr int32_t ITEM_ID_REPORT_DRAWS = 11;

  struct ItemInfo {
    struct ComposeInfo {
      bool enableCompose = false;
      ItemComposeCategory cateory = ItemComposeCategory::weapon_all;
      ItemGrade grade = ItemGrade::normal;
      int32_t needCount = 0;
      int32_t materialIdx = 0;
      int32_t composeIdx = 0;
    };
    ItemType type = ItemType::None;
    int32_t idx = 0;
    int32_t nextIdx = 0;
    ItemGrade grade = ItemGrade::normal;
    int32_t maxLevel = 0;
    int32_t levelGroup = 0;
    ComposeInfo compose;
  };

  struct OwnedItem {
    std::string identifier;
    ItemType type = ItemType::None;
    int32_t idx = 0;  // 0: a free slot
    int32_t level = 1;
    bool equiped = false;

    OwnedItem() = default;
    OwnedItem(ItemType t, std::string id) : identifier(std::move(id)), type(t) {}
    OwnedItem(ItemType t, std::string id, bool equipped)
        : identifier(std::move(id)), type(t), equiped(equipped) {}
    OwnedItem(ItemType t, std::string id, int32_t i, int32_t l)
        : identifier(std::move(id)), type(t), idx(i), level(l) {}

    void Set(int32_t i, int32_t l) {
      idx = i;
      level = l;
    }
    void SetEquip(bool value) { equiped = value; }
    void SetLevel(int32_t value) { level = value; }
    void AddLevel(int32_t value) { level += value; }
  };

  [[nodiscard]] virtual std::string GetColumnPrefix() const = 0;
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] ItemType type() const noexcept { return _type; }
  [[nodiscard]] const std::vector<ItemInfo>& itemInfos() const noexcept { return _itemInfos; }
  [[nodiscard]] const std::vector<OwnedItem>& ownedItems() const noexcept { return _owndItems; }

  [[nodiscard]] OwnedItem* GetOwnedItem(const std::string& identifier);
  [[nodiscard]] OwnedItem* GetEquipedOwnedItem();
  // The free slots in entry order; empty when there are none.
  [[nodiscard]] std::vector<const OwnedItem*> GetEmptyOwnedItems() const;
  [[nodiscard]] std::set<std::string> GetOwnedItemIdnetifiers() const;
  [[nodiscard]] const ItemInfo* GetItemInfo(ItemType type, int32_t idx) const;
  // The item one compose step below `idx`.
  [[nodiscard]] const ItemInfo* GetRefundItem(int32_t idx) const;

  void SetOwnedItem(ItemType type, const std::string& identifier, int32_t idx, int32_t level);
  void AddOwnedItem(ItemType type, const std::string& identifier, int32_t idx, int32_t level);
  void AddOwnedItem(ItemType type, const std::string& identifier, bool equipped);

  // Six lower-case hex digits not in `taken` (which the caller then extends). Needing
  // ITEM_ID_REPORT_DRAWS draws or more sends one error report through the gateway's reporter.
  [[nodiscard]] static std::string CreateItemId(BackendServer& server, const Item& item,
                                                const std::set<std::string>& taken);

  [[nodiscard]] static int32_t GetGradeCount(ItemGrade grade) noexcept;
  [[nodiscard]] static CurrencyType GetDowngradeRefundMaterialType(ItemType type, ItemGrade grade) noexcept;
  [[nodiscard]] static ItemType ConvertComposeCategoryToItemType(ItemComposeCategory category) noexcept;
  [[nodiscard]] static bool IsAllComposeType(ItemComposeCategory category) noexcept;
  // None for a reward kind that grants no equipment.
  [[nodiscard]] static std::optional<ItemType> ConvertRewardToItemType(RewardType type) noexcept;
  [[nodiscard]] static RewardType ConvertItemToRewardType(ItemType type) noexcept;

 protected:
  template <typename Table>
  Item(ItemType type, const Table* /*table*/) : _type(type) {
    Table::ForEachEntity([&](Table& row) { AddItemInfo(row); });
  }

 private:
  template <typename Row>
  void AddItemInfo(Row& row) {
    ItemInfo info;
    info.type = _type;
    info.idx = row.idx();
    info.nextIdx = row.next_idx();
    info.grade = row.grade();
    info.maxLevel = row.max_level();
    info.levelGroup = row.level_item_group();
    info.compose = {row.mix(),          row.mix_item_category(), row.mix_item_grade(), row.mix_need_count(),
                    row.mix_item_idx(), row.next_idx()};
    _itemInfos.push_back(info);
  }
  // The identifier of a well-formed item column of this kind, else none.
  [[nodiscard]] std::optional<std::string> ColumnIdentifier(const std::string& key) const;

  // Appends an entry; the only way entries are added, so the index stays whole.
  OwnedItem& Append(OwnedItem item);

  ItemType _type;
  std::vector<ItemInfo> _itemInfos;
  std::vector<OwnedItem> _owndItems;
  // Position in _owndItems by identifier: a full kind holds 290 entries, looked up per column.
  std::unordered_map<std::string, size_t> _ownedIndex;
};

// The six kinds differ only in kind, table, column prefix and design table.
#define OSTR_ITEM_MIRROR(Name)                                                \
  class Name final : public Item {                                            \
   public:                                                                    \
    Name();                                                                   \
    [[nodiscard]] std::string GetTableName() const override { return #Name; } \
    [[nodiscard]] std::string GetColumnPrefix() const override;               \
  };

OSTR_ITEM_MIRROR(Weapon)
OSTR_ITEM_MIRROR(Armor)
OSTR_ITEM_MIRROR(Amulet)
OSTR_ITEM_MIRROR(Belt)
OSTR_ITEM_MIRROR(Glove)
OSTR_ITEM_MIRROR(Boots)
#undef OSTR_ITEM_MIRROR

}  // namespace Ostrelvane::Network::BackendServer
