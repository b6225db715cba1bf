/*
 * Mirrors the owned items of one equipment kind, where each backend column is a slot named by
 * prefix and identifier. SetData reads the slots and the equipped marker into a list, and an index
 * from identifier to list position serves the lookups. The static helpers draw new identifiers and
 * translate between item, reward, compose and material kinds. New identifiers must keep the format
 * that ColumnIdentifier accepts, or their columns would be skipped at the next load.
 */
#include "network/server/Item.h"

#include <fmt/format.h>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/services/ErrorReporter.h"
#include "tables/EquipmentKinds.h"
#include "tables/ItemAmulet.h"
#include "tables/ItemArmor.h"
#include "tables/ItemBelt.h"
#include "tables/ItemBoots.h"
#include "tables/ItemGlove.h"
#include "tables/ItemWeapon.h"

namespace Ostrelvane::Network::BackendServer {

namespace {
constexpr const char* LOG = "backend";

// These keys belong to the row itself and not to a slot, so SetData passes over them without a
// warning.
bool IsBackendKey(const std::string& key) {
  return key == "inDate" || key == "owner_inDate" || key == "updatedAt" || key == "client_date";
}

// Lowercase only, matching the lowercase hex digits that CreateItemId produces.
bool IsIdCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
}  // namespace

// The null pointer carries no row, only its static type, which tells the base constructor which
// design table's row type belongs to this kind.
Weapon::Weapon() : Item(ItemType::Weapon, static_cast<const BGData::ItemWeapon*>(nullptr)) {}
Armor::Armor() : Item(ItemType::Armor, static_cast<const BGData::ItemArmor*>(nullptr)) {}
Amulet::Amulet() : Item(ItemType::Amulet, static_cast<const BGData::ItemAmulet*>(nullptr)) {}
Belt::Belt() : Item(ItemType::Belt, static_cast<const BGData::ItemBelt*>(nullptr)) {}
Glove::Glove() : Item(ItemType::Glove, static_cast<const BGData::ItemGlove*>(nullptr)) {}
Boots::Boots() : Item(ItemType::Boots, static_cast<const BGData::ItemBoots*>(nullptr)) {}
std::string Weapon::GetColumnPrefix() const {
  return BackendHelper::WeaponPrefix;
}
std::string Armor::GetColumnPrefix() const {
  return BackendHelper::ArmorPrefix;
}
std::string Amulet::GetColumnPrefix() const {
  return BackendHelper::AmuletPrefix;
}
std::string Belt::GetColumnPrefix() const {
  return BackendHelper::BeltPrefix;
}
std::string Glove::GetColumnPrefix() const {
  return BackendHelper::GlovePrefix;
}
std::string Boots::GetColumnPrefix() const {
  return BackendHelper::BootsPrefix;
}

std::optional<std::string> Item::ColumnIdentifier(const std::string& key) const {
  const std::string prefix = GetColumnPrefix() + "_";
  // The length check comes first and is exact, so a longer key that merely begins with the prefix
  // is refused, and the rest is known to be ITEM_ID_LENGTH characters.
  if (key.size() != prefix.size() + ITEM_ID_LENGTH || key.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  std::string id = key.substr(prefix.size());
  for (char c : id)
    if (!IsIdCharacter(c)) return std::nullopt;
  return id;
}

void Item::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  if (!row.is_object()) return;
  for (auto it = row.begin(); it != row.end(); ++it) {
    const std::string& key = it.key();
    if (IsBackendKey(key)) continue;
    if (key == BackendHelper::ItemEquiped) {
      const std::string id = ReadText(row, key, std::string());
      // An empty marker means that nothing is equipped.
      if (id.empty()) continue;
      // The marker and the slot it names may come in either order: a slot already read is flagged,
      // an unread one is created already flagged.
      if (OwnedItem* owned = GetOwnedItem(id))
        owned->SetEquip(true);
      else
        Append(OwnedItem(_type, id, true));  // a later column of that id fills it in
      continue;
    }
    auto id = ColumnIdentifier(key);
    if (!id) {
      Engine::Log::Warning(LOG, "table {}: key {} is no item column and is skipped", GetTableName(), key);
      continue;
    }
    const auto& value = it.value();
    int32_t idx = 0;
    int32_t level = 0;
    if (value.is_object()) {
      idx = ReadInt(value, "idx", 0);
      level = ReadInt(value, "level", 0);
    } else if (!(value.is_string() && value.get_ref<const std::string&>().empty())) {
      Engine::Log::Warning(LOG, "table {}: column {} is neither an item nor a free slot and is skipped",
                           GetTableName(), key);
      continue;
    }
    // Updates the entry if the identifier is already known, so neither the equipped marker nor a
    // repeated load creates a second one.
    SetOwnedItem(_type, *id, idx, level);
  }
}

Item::OwnedItem& Item::Append(OwnedItem item) {
  // The index entry is made first, while the identifier has not yet been moved away and the size
  // still equals the new item's position: with 3 items present, the fourth is indexed at 3.
  // Callers look the identifier up beforehand, because try_emplace would keep an older position
  // and leave the new item unreachable by identifier.
  _ownedIndex.try_emplace(item.identifier, _owndItems.size());
  return _owndItems.emplace_back(std::move(item));
}

Item::OwnedItem* Item::GetOwnedItem(const std::string& identifier) {
  auto it = _ownedIndex.find(identifier);
  return it != _ownedIndex.end() ? &_owndItems[it->second] : nullptr;
}

Item::OwnedItem* Item::GetEquipedOwnedItem() {
  // The first flagged item in list order wins if more than one is flagged.
  for (auto& owned : _owndItems)
    if (owned.equiped) return &owned;
  return nullptr;
}

std::vector<const Item::OwnedItem*> Item::GetEmptyOwnedItems() const {
  std::vector<const OwnedItem*> free;
  // An idx of 0 marks a slot that exists but holds no item.
  for (const auto& owned : _owndItems)
    if (owned.idx == 0) free.push_back(&owned);
  return free;
}

std::set<std::string> Item::GetOwnedItemIdnetifiers() const {
  std::set<std::string> ids;
  for (const auto& owned : _owndItems) ids.insert(owned.identifier);
  return ids;
}

// The type is ignored because a mirror's item list covers its own kind only.
const Item::ItemInfo* Item::GetItemInfo(ItemType /*type*/, int32_t idx) const {
  for (const auto& info : _itemInfos)
    if (info.idx == idx) return &info;
  return nullptr;
}

const Item::ItemInfo* Item::GetRefundItem(int32_t idx) const {
  // Searches the upgrade link backwards: the result is the item whose nextIdx leads to idx, not
  // the item idx itself. Null means that no item leads there.
  for (const auto& info : _itemInfos)
    if (info.nextIdx == idx) return &info;
  return nullptr;
}

void Item::SetOwnedItem(ItemType type, const std::string& identifier, int32_t idx, int32_t level) {
  if (OwnedItem* owned = GetOwnedItem(identifier)) {
    owned->Set(idx, level);
    return;
  }
  Append(OwnedItem(type, identifier, idx, level));
}

void Item::AddOwnedItem(ItemType type, const std::string& identifier, int32_t idx, int32_t level) {
  // Unlike SetOwnedItem, an identifier already present is left untouched, including its idx and
  // level.
  if (GetOwnedItem(identifier) == nullptr) Append(OwnedItem(type, identifier, idx, level));
}

void Item::AddOwnedItem(ItemType type, const std::string& identifier, bool equipped) {
  if (GetOwnedItem(identifier) == nullptr) Append(OwnedItem(type, identifier, equipped));
}

// The set of taken identifiers is only read, so a caller drawing several in a row must add each
// result before the next call to keep them distinct.
std::string Item::CreateItemId(BackendServer& server, const Item& /*item*/,
                               const std::set<std::string>& taken) {
  int32_t draws = 0;
  std::string id;
  do {
    ++draws;
    // Two separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in either order.
    const uint64_t high = server.Random().NextU64();
    const uint64_t low = server.Random().NextU64();
    // Zero padding keeps each half at 16 digits, so 255 becomes 00000000000000ff and the text
    // always has 32 digits before it is cut to length.
    id = fmt::format("{:016x}{:016x}", high, low).substr(0, ITEM_ID_LENGTH);
  } while (taken.contains(id));
  // The count includes the successful draw. Reporting does not affect the result: the identifier
  // is unused by now and is returned either way.
  if (draws >= ITEM_ID_REPORT_DRAWS) {
    const std::map<std::string, std::string> attributes = {{"nickname", server.GetNickName()},
                                                           {"item create count", std::to_string(draws)}};
    Services::ErrorReporter* reporter = server.GetErrorReporter();
    // The log is the fallback for both a missing reporter and a report that was not accepted.
    if (reporter == nullptr || !reporter->Report("item id create count is over", attributes))
      Engine::Log::Error(LOG, "item id create count is over ({} draws); the report was not sent", draws);
  }
  return id;
}

// Gives the step of a grade within its tier, so epic3 gives 3; grades outside elite, epic and
// legend give 0.
int32_t Item::GetGradeCount(ItemGrade grade) noexcept {
  switch (grade) {
    case ItemGrade::elite1:
    case ItemGrade::epic1:
    case ItemGrade::legend1:
      return 1;
    case ItemGrade::elite2:
    case ItemGrade::epic2:
    case ItemGrade::legend2:
      return 2;
    case ItemGrade::epic3:
    case ItemGrade::legend3:
      return 3;
    case ItemGrade::legend4:
      return 4;
    default:
      return 0;
  }
}

CurrencyType Item::GetDowngradeRefundMaterialType(ItemType type, ItemGrade grade) noexcept {
  // The offset below is valid only for the six kinds from Weapon to Boots; any other type would
  // land on an unrelated currency.
  if (type < ItemType::Weapon || type > ItemType::Boots) return CurrencyType::None;
  // The material kinds run Weapon, Armor, Amulet, Belt, Glove, Boots within each tier, as ItemType does.
  int32_t tier = 0;
  if (grade == ItemGrade::elite1 || grade == ItemGrade::elite2)
    tier = static_cast<int32_t>(CurrencyType::EliteWeaponMaterial);
  else if (grade >= ItemGrade::epic1 && grade <= ItemGrade::epic3)
    tier = static_cast<int32_t>(CurrencyType::EpicWeaponMaterial);
  else if (grade >= ItemGrade::legend1 && grade <= ItemGrade::legend4)
    tier = static_cast<int32_t>(CurrencyType::LegendWeaponMaterial);
  else
    return CurrencyType::None;
  // The tier's weapon material is the base and the item's distance from Weapon the offset: a Belt
  // of grade epic2 starts at EpicWeaponMaterial and adds 3, the fourth material of that tier.
  // Reordering either enum breaks this.
  return static_cast<CurrencyType>(tier + static_cast<int32_t>(type) -
                                   static_cast<int32_t>(ItemType::Weapon));
}

ItemType Item::ConvertComposeCategoryToItemType(ItemComposeCategory category) noexcept {
  const auto* kind = BGData::EquipmentKindOf(category);
  return kind != nullptr ? kind->item : ItemType::None;
}

bool Item::IsAllComposeType(ItemComposeCategory category) noexcept {
  const auto* kind = BGData::EquipmentKindOf(category);
  // The lookup finds a kind for its other categories as well, so the comparison is needed to
  // single out the one that composes all.
  return kind != nullptr && kind->composeAll == category;
}

std::optional<ItemType> Item::ConvertRewardToItemType(RewardType type) noexcept {
  const auto* kind = BGData::EquipmentKindOf(type);
  // A reward that is not equipment gives an empty optional here, whereas the category conversion
  // above gives ItemType::None.
  if (kind == nullptr) return std::nullopt;
  return kind->item;
}

RewardType Item::ConvertItemToRewardType(ItemType type) noexcept {
  const auto* kind = BGData::EquipmentKindOf(type);
  return kind != nullptr ? kind->reward : RewardType::NONE;
}

}  // namespace Ostrelvane::Network::BackendServer
