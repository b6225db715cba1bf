/*
 * Joins the six equipment tables into one catalogue and keeps the player's owned pieces, which
 * refer to it by type and idx. Initialize turns each row into a definition, resolves its ability
 * and skill references, and then indexes the definitions for GetItemInfo. The inventory methods
 * find a piece by its identifier, and the level-up and compose checks follow it to its definition
 * for costs or recipe. The mappings at the end convert between types, grades, materials and
 * display names; they rest on three grade bands and on enum values that lie in a fixed order.
 */
#include "data/Item.h"

#include <algorithm>

#include "data/Currency.h"
#include "data/Texts.h"
#include "platform/engine/Log.h"
#include "tables/ItemAmulet.h"
#include "tables/ItemArmor.h"
#include "tables/ItemBelt.h"
#include "tables/ItemBoots.h"
#include "tables/ItemColumns.h"
#include "tables/ItemGlove.h"
#include "tables/ItemLevel.h"
#include "tables/ItemWeapon.h"

namespace Ostrelvane::Data {
namespace {

constexpr std::string_view LOG = "Data";

// Packs the type into the high 32 bits and idx into the low 32. The unsigned cast keeps a negative
// idx from spreading its sign bits over the type. Type value 2 with idx 5 gives 2 * 2^32 + 5 =
// 8589934597. EnableCompose also packs a grade in place of idx, in a map of its own.
int64_t Key(ItemType type, int32_t idx) noexcept {
  return (static_cast<int64_t>(type) << 32) | static_cast<uint32_t>(idx);
}

// The base grade of the grade's band (elite, epic, legend), or −1 below the bands.
int32_t BandBase(ItemGrade grade) noexcept {
  // Values above 14 get −1 too. Grade 8 lies in 6 to 9 and gives 6.
  const auto g = static_cast<int32_t>(grade);
  if (g >= 3 && g <= 5) return 3;
  if (g >= 6 && g <= 9) return 6;
  if (g >= 10 && g <= 14) return 10;
  return -1;
}

// 0 for elite, 1 for epic, 2 for legend, −1 below.
int32_t BandIndex(ItemGrade grade) noexcept {
  switch (BandBase(grade)) {
    case 3:
      return 0;
    case 6:
      return 1;
    case 10:
      return 2;
    default:
      return -1;
  }
}

bool IsEquipment(ItemType type) noexcept {
  // Relies on the six equipment types being contiguous in the enum, with Weapon first and Boots
  // last.
  return type >= ItemType::Weapon && type <= ItemType::Boots;
}

}  // namespace

// Appends one definition per row to the list of the row's type. It is instantiated once for each
// equipment table, so a column used here outside the weapon branch must exist in all six.
template <typename Row>
void Item::AddDefinitions(const Ability& ability, const Skill& skill) {
  Row::ForEachEntity([&](Row& row) {
    ItemInfo info;
    info.type = Row::ITEM_TYPE;
    // The branch is discarded at compile time for the other tables, so their rows need no weapon
    // columns.
    if constexpr (Row::ITEM_TYPE == ItemType::Weapon) {
      info.weaponType = row.weapon_type();
      info.skillType = row.skill_type();
      info.costumeName = row.costume_name();
    }
    info.idx = row.idx();
    info.isSpecial = row.special();
    info.grade = row.grade();
    info.gradeIcon = row.grade_icon();
    info.icon = row.icon();
    info.slot = row.slot_icon();
    info.name = row.name();
    info.desc = row.desc();
    info.maxLevel = row.max_level();
    info.levelGroup = row.level_item_group();
    if (const Ability::AbilityInfo* main = ability.GetAbilityInfo(row.aidx())) {
      // Assigns only the AbilityInfo part of info.ability; the gain per level comes from the
      // item's own row and is set below.
      static_cast<Ability::AbilityInfo&>(info.ability) = *main;
    } else {
      // The item still enters the catalogue, so pieces that refer to it keep a definition.
      Engine::Log::Error(LOG, "{} {} names no ability {}; it grants none", Row::TableName, row.idx(),
                         row.aidx());
    }
    info.ability.gain = row.aidx_level_gain();
    // Filled by position: these values must stay in the order of ComposeInfo's members.
    info.compose = {row.mix(),
                    row.mix_desc(),
                    row.mix_item_category(),
                    row.mix_item_grade(),
                    row.mix_need_count(),
                    row.mix_item_idx(),
                    row.next_idx()};
    for (const BGData::ItemOptionSlot& slot : BGData::ItemOptionSlots(row)) {
      // An idx of zero or less marks an unused option slot.
      if (slot.idx <= 0) continue;
      // At most one of the two pointers gets filled, chosen by the slot's type. Both stay null for
      // another type or a failed lookup, and GetOptionDesc then returns an empty text. They point
      // at records owned by ability and skill, which must stay in place as long as this catalogue
      // is used.
      ItemInfo::OptionInfo option{slot.type, slot.idx, nullptr, nullptr, slot.open, slot.grade};
      if (slot.type == ItemOptionType::Skill) option.skill = skill.GetEquipSkillInfo(slot.idx);
      if (slot.type == ItemOptionType::Ability) option.ability = ability.GetAbilityInfo(slot.idx);
      info.options.push_back(option);
    }
    _itemInfos[info.type].push_back(std::move(info));
  });
}

// Ability and Skill must be loaded before this call, since the definitions look up their records
// while the tables are read.
void Item::Initialize(const Ability& ability, const Skill& skill) {
  AddDefinitions<BGData::ItemWeapon>(ability, skill);
  AddDefinitions<BGData::ItemArmor>(ability, skill);
  AddDefinitions<BGData::ItemAmulet>(ability, skill);
  AddDefinitions<BGData::ItemBelt>(ability, skill);
  AddDefinitions<BGData::ItemGlove>(ability, skill);
  AddDefinitions<BGData::ItemBoots>(ability, skill);
  BGData::ItemLevel::ForEachEntity([&](BGData::ItemLevel& row) {
    _levelUpInfos[row.group_idx()].push_back(
        {row.group_idx(), row.level(), row.gold(), row.item_type(), row.item_count()});
  });
  // The index holds pointers into the lists, so it is built only after the last definition is
  // appended; a growing vector would move its elements and leave the pointers dangling. When a
  // type repeats an idx, try_emplace keeps the first.
  _byIdx.clear();
  for (const auto& [type, infos] : _itemInfos) {
    for (const ItemInfo& info : infos) _byIdx.try_emplace(Key(type, info.idx), &info);
  }
}

// --- Catalogue ---

const std::vector<Item::ItemInfo>* Item::GetItemInfos(ItemType type) const noexcept {
  auto it = _itemInfos.find(type);
  return it != _itemInfos.end() ? &it->second : nullptr;
}

const Item::ItemInfo* Item::GetItemInfo(ItemType type, int32_t idx) const noexcept {
  auto it = _byIdx.find(Key(type, idx));
  return it != _byIdx.end() ? it->second : nullptr;
}

const Item::ItemInfo* Item::GetItemInfoByGrade(ItemType type, ItemGrade grade) const noexcept {
  if (const auto* infos = GetItemInfos(type)) {
    // Several items can share a grade; the first in table order is returned.
    for (const ItemInfo& info : *infos) {
      if (info.grade == grade) return &info;
    }
  }
  return nullptr;
}

const Item::ItemInfo* Item::GetWeaponInfo(SkillType skillType, ItemGrade grade) const noexcept {
  if (const auto* infos = GetItemInfos(ItemType::Weapon)) {
    for (const ItemInfo& info : *infos) {
      if (info.skillType == skillType && info.grade == grade) return &info;
    }
  }
  return nullptr;
}

// A step is stored under the level it leads to: going from level 4 to 5 uses the step with level
// 5. Null means that the group or the level has no step.
const Item::LevelUpInfo* Item::GetLevelUpInfo(int32_t groupIdx, int32_t level) const noexcept {
  auto it = _levelUpInfos.find(groupIdx);
  if (it == _levelUpInfos.end()) return nullptr;
  for (const LevelUpInfo& step : it->second) {
    if (step.level == level) return &step;
  }
  return nullptr;
}

const Item::ItemInfo::OptionInfo* Item::ItemInfo::GetOptionInfo(ItemGrade g) const noexcept {
  for (const OptionInfo& option : options) {
    if (option.grade == g) return &option;
  }
  return nullptr;
}

// Builds rich text for the option of grade g. An open ability option shows its name plain and its
// effect in green, while a closed one is grey throughout. A skill option shows only the skill's
// name. The text is empty if the grade has no option or the option resolved to no record.
std::string Item::ItemInfo::GetOptionDesc(ItemGrade g) const {
  const OptionInfo* option = GetOptionInfo(g);
  if (option == nullptr) return {};
  if (option->ability != nullptr) {
    const Ability::AbilityInfo& a = *option->ability;
    const std::string n = Texts::Get(a.name);
    const std::string v = Texts::Number(a.value);
    if (a.desc == "none") return a.name.find('{') != std::string::npos ? Texts::Format(n, v) : n;
    const std::string t = Texts::Format(Texts::Get(a.desc), v);
    return option->open ? n + " <color=green>" + t + "</color>" : "<color=grey>" + n + " " + t + "</color>";
  }
  if (option->skill != nullptr) {
    const std::string s = Texts::Get(option->skill->name);
    return option->open ? s : "<color=grey>" + s + "</color>";
  }
  return {};
}

// --- Inventory ---

void Item::SetOwnedItem(ItemType type, const std::string& identifier, int32_t idx, int32_t level,
                        bool isSpecial, bool equiped) {
  // Overwriting in place keeps identifiers unique and the piece's position in the list unchanged,
  // so setting the same piece again updates it and adds no duplicate.
  if (OwnedItem* owned = GetOwnedItem(identifier)) {
    *owned = {identifier, type, idx, level, isSpecial, equiped};
    return;
  }
  _ownedItems.push_back({identifier, type, idx, level, isSpecial, equiped});
}

void Item::RemoveOwnedItem(std::string_view identifier) {
  auto it = std::find_if(_ownedItems.begin(), _ownedItems.end(),
                         [&](const OwnedItem& o) { return o.identifier == identifier; });
  // An unknown identifier is ignored. Removing a piece shifts the others, so pointers from the
  // getters below must not be kept across an add or a removal.
  if (it != _ownedItems.end()) _ownedItems.erase(it);
}

Item::OwnedItem* Item::GetOwnedItem(std::string_view identifier) noexcept {
  for (OwnedItem& owned : _ownedItems) {
    if (owned.identifier == identifier) return &owned;
  }
  return nullptr;
}

const Item::OwnedItem* Item::GetOwnedItem(std::string_view identifier) const noexcept {
  return const_cast<Item*>(this)->GetOwnedItem(identifier);
}

bool Item::HasOwnedItem(ItemType type) const noexcept {
  return std::any_of(_ownedItems.begin(), _ownedItems.end(),
                     [&](const OwnedItem& o) { return o.type == type; });
}

std::vector<const Item::OwnedItem*> Item::GetOwnedItems(ItemType type) const {
  std::vector<const OwnedItem*> items;
  for (const OwnedItem& owned : _ownedItems) {
    if (owned.type == type) items.push_back(&owned);
  }
  return items;
}

const Item::OwnedItem* Item::GetEquipItem(ItemType type) const noexcept {
  // Returns the first worn piece of the type. Nothing here enforces one worn piece per type;
  // SetOwnedItem stores the flag as given.
  for (const OwnedItem& owned : _ownedItems) {
    if (owned.type == type && owned.equiped) return &owned;
  }
  return nullptr;
}

std::vector<const Item::OwnedItem*> Item::GetEquipedItems() const {
  std::vector<const OwnedItem*> items;
  for (const OwnedItem& owned : _ownedItems) {
    if (owned.equiped) items.push_back(&owned);
  }
  return items;
}

// Tells whether the piece can rise by one level now. It needs a definition, a level below the
// maximum, a step for the next level, and enough of both gold and the step's material. Only the
// check happens here; nothing is spent.
bool Item::EnableLevelUp(std::string_view identifier, const Currency& currency) const {
  const OwnedItem* owned = GetOwnedItem(identifier);
  if (owned == nullptr) return false;
  const ItemInfo* info = GetItemInfo(owned->type, owned->idx);
  if (info == nullptr || owned->level >= info->maxLevel) return false;
  const LevelUpInfo* step = GetLevelUpInfo(info->levelGroup, owned->level + 1);
  if (step == nullptr) return false;
  const Currency::CurrencyInfo* gold = currency.GetCurrencyInfo(CurrencyType::Gold);
  const Currency::CurrencyInfo* material = currency.GetCurrencyInfo(step->itemType);
  // Written as "not less than", so an exact amount is enough: 500 gold pays a step of 500.
  return gold != nullptr && material != nullptr && !(gold->value < BigInteger(step->gold)) &&
         !(material->value < BigInteger(step->itemCount));
}

// Tells whether at least one owned piece could be composed now. The first pass counts the possible
// materials, and the second tries each piece as the one to compose, which avoids scanning the
// inventory again for every recipe.
bool Item::EnableCompose() const {
  // Unworn pieces with a definition, counted by (type, idx) and by (type, grade).
  std::unordered_map<int64_t, int32_t> byIdx;
  std::unordered_map<int64_t, int32_t> byGrade;
  for (const OwnedItem& owned : _ownedItems) {
    // Worn pieces are left out of the counts because they may not be used up as material. The
    // second pass still considers them as the piece to compose.
    const ItemInfo* info = owned.equiped ? nullptr : GetItemInfo(owned.type, owned.idx);
    if (info == nullptr) continue;
    ++byIdx[Key(owned.type, owned.idx)];
    ++byGrade[Key(owned.type, static_cast<int32_t>(info->grade))];
  }
  for (const OwnedItem& owned : _ownedItems) {
    const ItemInfo* info = GetItemInfo(owned.type, owned.idx);
    // Pieces above rare never make this answer true, even if they have a recipe and the materials.
    if (info == nullptr || !info->compose.enableCompose || info->grade > ItemGrade::rare) continue;
    const ItemInfo::ComposeInfo& recipe = info->compose;
    if (recipe.needCount <= 0) continue;
    const bool all = IsAllComposeType(recipe.cateory);
    // A recipe for the whole type matches by grade, the others by one exact idx; the key must go
    // with the map chosen in the next line. Either way the material has the type of the composed
    // piece.
    const int64_t key =
        all ? Key(owned.type, static_cast<int32_t>(recipe.grade)) : Key(owned.type, recipe.materialIdx);
    const auto& counts = all ? byGrade : byIdx;
    auto it = counts.find(key);
    int32_t available = it != counts.end() ? it->second : 0;
    // The piece being composed is no material of itself.
    const bool selfCounted =
        !owned.equiped && (all ? info->grade == recipe.grade : owned.idx == recipe.materialIdx);
    // A worn piece was never counted, so only an unworn one is subtracted. With a need of 2 and
    // three equal unworn pieces, 3 − 1 = 2 is enough; with two pieces only 1 is left and the
    // recipe fails.
    if (selfCounted) --available;
    if (available >= recipe.needCount) return true;
  }
  return false;
}

bool Item::EnableCompose(ItemType type, ItemGrade grade, int32_t idx, int32_t needCount,
                         std::string_view excludeIdentifier, bool isAllComposeType) const {
  if (needCount <= 0) return false;
  int32_t count = 0;
  for (const OwnedItem& owned : _ownedItems) {
    // Checks one chosen piece: excludeIdentifier names it, so that it does not count as its own
    // material. Worn pieces are skipped as in the other overload, but there is no grade limit
    // here.
    if (owned.equiped || owned.type != type || owned.identifier == excludeIdentifier) continue;
    const ItemInfo* info = GetItemInfo(owned.type, owned.idx);
    if (info == nullptr) continue;
    // isAllComposeType decides which argument counts: grade if it is set, otherwise idx. The other
    // one is ignored.
    if (isAllComposeType ? info->grade == grade : owned.idx == idx) {
      if (++count == needCount) return true;
    }
  }
  return false;
}

bool Item::IsTooManyOwnedItem() const noexcept {
  // Indexed by the type's own value, so the equipment types must stay below 8. IsEquipment is
  // tested first and keeps other types from reaching the array.
  int32_t counts[8] = {};
  for (const OwnedItem& owned : _ownedItems) {
    // Worn pieces count as well. Exactly MAX_OWNED_PER_TYPE pieces are still allowed; one more of
    // the same type gives true.
    if (IsEquipment(owned.type) && ++counts[static_cast<int32_t>(owned.type)] > MAX_OWNED_PER_TYPE)
      return true;
  }
  return false;
}

void Item::GetLevelDownRefundItems(ItemType type, int32_t level, int32_t idx, BigInteger& gold,
                                   int32_t& scrollCount) const {
  // Both outputs are reset first, so an unknown item refunds zero and old values in the caller's
  // variables do not leak into the sum.
  gold = BigInteger::Zero;
  scrollCount = 0;
  const ItemInfo* info = GetItemInfo(type, idx);
  if (info == nullptr) return;
  // Starts at 2 because a step is stored under the level it leads to and level 1 is the start. For
  // level 3 the steps 2 and 3 are added: with 100 and 200 gold the refund is 300. A missing step
  // adds nothing.
  for (int32_t l = 2; l <= level; ++l) {
    if (const LevelUpInfo* step = GetLevelUpInfo(info->levelGroup, l)) {
      gold = gold + BigInteger(step->gold);
      scrollCount += step->itemCount;
    }
  }
}

// --- Mappings ---

ItemType Item::GetRewardTypeToItemType(RewardType type) noexcept {
  // A reward that is not equipment gives None, so this also tells the two kinds apart.
  // GetItemTypeToRewardType is the inverse and needs the same six pairs.
  switch (type) {
    case RewardType::REWARD_WEAPON:
      return ItemType::Weapon;
    case RewardType::REWARD_ARMOR:
      return ItemType::Armor;
    case RewardType::REWARD_BELT:
      return ItemType::Belt;
    case RewardType::REWARD_AMULET:
      return ItemType::Amulet;
    case RewardType::REWARD_BOOTS:
      return ItemType::Boots;
    case RewardType::REWARD_GLOVE:
      return ItemType::Glove;
    default:
      return ItemType::None;
  }
}

RewardType Item::GetItemTypeToRewardType(ItemType type) noexcept {
  switch (type) {
    case ItemType::Weapon:
      return RewardType::REWARD_WEAPON;
    case ItemType::Armor:
      return RewardType::REWARD_ARMOR;
    case ItemType::Amulet:
      return RewardType::REWARD_AMULET;
    case ItemType::Belt:
      return RewardType::REWARD_BELT;
    case ItemType::Glove:
      return RewardType::REWARD_GLOVE;
    case ItemType::Boots:
      return RewardType::REWARD_BOOTS;
    default:
      return RewardType::NONE;
  }
}

// The material block runs weapon, armor, amulet, belt, glove, boots within each band: the item
// type order.
CurrencyType Item::GetMaterialType(ItemType type, ItemGrade grade) noexcept {
  // All grades of a band share one material. An epic belt has band 1 and type value 4, so it lies
  // 1 * 6 + 4 − 1 = 9 places after EliteWeaponMaterial.
  const int32_t band = BandIndex(grade);
  if (band < 0 || !IsEquipment(type)) return CurrencyType::None;
  return static_cast<CurrencyType>(static_cast<int32_t>(CurrencyType::EliteWeaponMaterial) + band * 6 +
                                   static_cast<int32_t>(type) - 1);
}

ItemType Item::GetMaterialTypeToItemType(CurrencyType type) noexcept {
  const int32_t offset = static_cast<int32_t>(type) - static_cast<int32_t>(CurrencyType::EliteWeaponMaterial);
  // The block has 3 bands of 6 types, hence 18 entries; a currency outside it has no item type.
  // Offset 9 gives 9 % 6 + 1 = 4, the belt again.
  if (offset < 0 || offset >= 18) return ItemType::None;
  return static_cast<ItemType>(offset % 6 + 1);
}

int32_t Item::GetMaterialGrade(CurrencyType type) noexcept {
  const int32_t offset = static_cast<int32_t>(type) - static_cast<int32_t>(CurrencyType::EliteWeaponMaterial);
  if (offset < 0 || offset >= 18) return -1;
  constexpr int32_t BASES[] = {3, 6, 10};
  // Gives the base grade of the material's band: offset 9 / 6 = 1 selects 6.
  return BASES[offset / 6];
}

int32_t Item::GetRefundGrade(ItemGrade grade) noexcept {
  return BandBase(grade);
}

int32_t Item::GetGradeCount(ItemGrade grade) noexcept {
  const int32_t base = BandBase(grade);
  // Steps above the band's base: grade 12 gives 12 − 10 = 2. Zero means either a base grade or a
  // grade outside the bands.
  return base < 0 ? 0 : static_cast<int32_t>(grade) - base;
}

std::string Item::GetGradeCountSlot(ItemGrade grade) {
  // This test also covers grades outside the bands, whose count is 0, so BandIndex cannot be −1
  // when it indexes SLOTS.
  if (GetGradeCount(grade) == 0) return {};
  constexpr const char* SLOTS[] = {"slot_elite_grade_count", "slot_epic_grade_count",
                                   "slot_legend_grade_count"};
  return SLOTS[BandIndex(grade)];
}

std::string Item::GetItemSlot(ItemGrade grade) {
  constexpr const char* PLAIN[] = {"slot_normal", "slot_good", "slot_rare"};
  constexpr const char* BANDS[][2] = {
      {"slot_elite", "slot_elite_1"}, {"slot_epic", "slot_epic_1"}, {"slot_legend", "slot_legend_1"}};
  const auto g = static_cast<int32_t>(grade);
  if (g >= 0 && g <= 2) return PLAIN[g];
  const int32_t band = BandIndex(grade);
  if (band < 0) return {};
  // The second column is for grades above their band's base: grade 6 gives "slot_epic", grade 7
  // and up to 9 "slot_epic_1".
  return BANDS[band][GetGradeCount(grade) > 0 ? 1 : 0];
}

std::string Item::GetColor(ItemGrade grade) {
  constexpr const char* COLORS[] = {"#ffffff", "#00ff08", "#0077ff", "#ff00ce", "#fff600", "#ff0000"};
  const auto g = static_cast<int32_t>(grade);
  if (g >= 0 && g <= 2) return COLORS[g];
  const int32_t band = BandIndex(grade);
  // The first three colours belong to grades 0 to 2 and the last three to the bands, so grade 7
  // takes COLORS[3 + 1]. GetGradeName uses the same layout for its text ids.
  return band < 0 ? std::string() : COLORS[3 + band];
}

std::string Item::GetGradeName(ItemGrade grade) {
  constexpr const char* IDS[] = {"equip_007", "equip_008", "equip_009",
                                 "equip_010", "equip_011", "equip_012"};
  const auto g = static_cast<int32_t>(grade);
  if (g >= 0 && g <= 2) return Texts::Get(IDS[g]);
  const int32_t band = BandIndex(grade);
  return band < 0 ? std::string() : Texts::Get(IDS[3 + band]);
}

std::string Item::GetOptionIcon(ItemGrade grade, bool open) {
  int32_t rank = 0;
  // Only the five grades named here have a rank icon; any other grade gives an empty name. An open
  // elite option gives "Rank_open_3".
  switch (grade) {
    case ItemGrade::good:
      rank = 1;
      break;
    case ItemGrade::rare:
      rank = 2;
      break;
    case ItemGrade::elite:
      rank = 3;
      break;
    case ItemGrade::epic:
      rank = 4;
      break;
    case ItemGrade::legend:
      rank = 5;
      break;
    default:
      return {};
  }
  return fmt::format("{}{}", open ? "Rank_open_" : "Rank_off_", rank);
}

std::string Item::GetItemTypeIcon(ItemType type) {
  // Belt and glove are crossed on purpose: the sprites are numbered so.
  switch (type) {
    case ItemType::Weapon:
      return "equip_category_1";
    case ItemType::Armor:
      return "equip_category_2";
    case ItemType::Amulet:
      return "equip_category_3";
    case ItemType::Belt:
      return "equip_category_5";
    case ItemType::Glove:
      return "equip_category_4";
    case ItemType::Boots:
      return "equip_category_6";
    default:
      return {};
  }
}

bool Item::IsAllComposeType(ItemComposeCategory category) noexcept {
  const auto c = static_cast<int32_t>(category);
  // The even values 0 to 10 are the categories matched by grade, the odd ones name a single item.
  // The range is tested first, since other even numbers would pass too.
  return c >= 0 && c <= 10 && c % 2 == 0;
}

ItemType Item::GetComposeCategoryToItemType(ItemComposeCategory category) noexcept {
  const auto c = static_cast<int32_t>(category);
  if (c < 1 || c > 11 || c % 2 == 0) return ItemType::None;
  // The odd values 1 to 11 map to the types 1 to 6: 7 gives (7 + 1) / 2 = 4, the belt. The even
  // categories return None above.
  return static_cast<ItemType>((c + 1) / 2);
}

std::string Item::GetComposeAllIcon(ItemComposeCategory category) {
  // The sprite numbers do not follow the type order, since amulet is 0, so they are listed one by
  // one and not calculated.
  switch (category) {
    case ItemComposeCategory::weapon_all:
      return "<sprite=1>";
    case ItemComposeCategory::armor_all:
      return "<sprite=2>";
    case ItemComposeCategory::amulet_all:
      return "<sprite=0>";
    case ItemComposeCategory::belt_all:
      return "<sprite=3>";
    case ItemComposeCategory::glove_all:
      return "<sprite=4>";
    case ItemComposeCategory::boots_all:
      return "<sprite=5>";
    default:
      return {};
  }
}

}  // namespace Ostrelvane::Data
