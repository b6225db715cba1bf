/*
 * Handles what a player does with equipment: wearing it, levelling it up and down, downgrading and
 * composing it, along with evolution nodes and a grant for development. Check plans a request
 * without touching the mirrors; level and compose plans gather item states in ItemChanges and
 * balance changes in CurrencyChanges. The plan goes out as one write, and Apply then sets the same
 * values on the mirrors and answers with them. Balance changes must be added before Resolve turns
 * them into amounts, since Param and Apply work from those amounts. A Check that fails leaves its
 * half-made plan unused.
 */
#include "network/server/requests/ItemRequests.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Reward.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/CheckedRequest.h"
#include "network/server/requests/ContentGate.h"
#include "platform/engine/Log.h"
#include "tables/ConstraintsUnlock.h"
#include "tables/ItemLevel.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* LOG = "backend";
// The most item columns one compose-all request changes.
constexpr int32_t COMPOSE_ALL_COLUMN_LIMIT = 150;
// A kind holding more entries than this takes no grant.
constexpr size_t GRANT_FULL_KIND = 289;
// The entry count at which a grant stops adding, one above GRANT_FULL_KIND: a kind with 289
// entries can still gain one, a kind with 290 is refused.
constexpr size_t GRANT_KIND_LIMIT = 290;

using Owned = Item::OwnedItem;
using Info = Item::ItemInfo;

// A snapshot of the entry as an answer carries it. Callers take it after applying their changes,
// or the client would get the old state.
Network::Item Line(const Owned& owned) {
  return {owned.type, owned.identifier, owned.idx, owned.level, owned.equiped};
}

std::string ItemColumn(const Item& mirror, const std::string& identifier) {
  return BackendHelper::Column(mirror.GetColumnPrefix(), identifier);
}

// The row of a level holds the price of reaching it from the one below: an item at level 4 pays
// row 5 to level up. Null when the group has no such row.
const BGData::ItemLevel* LevelRow(int32_t group, int32_t level) {
  return BGData::ItemLevel::FindEntity(
      [&](BGData::ItemLevel& row) { return row.group_idx() == group && row.level() == level; });
}

// The prices once paid for levels 2 to `level`: what a level-down or a consumed item gives back.
struct LevelRefund {
  BigInteger gold;
  BigInteger count;
  CurrencyType currency = CurrencyType::None;  // of the last row summed
  RewardType reward = RewardType::NONE;
};

// False when a row between 2 and `level` is missing.
bool SumRefund(int32_t group, int32_t level, LevelRefund& refund) {
  // An item at level 4 sums rows 2, 3 and 4. At level 1 the loop does not run and the result is
  // true with the currency still None, which Resolve refuses, so callers test for level 2 or more
  // first.
  for (int32_t l = 2; l <= level; ++l) {
    const BGData::ItemLevel* row = LevelRow(group, l);
    if (row == nullptr) return false;
    refund.gold += row->gold();
    refund.count += row->item_count();
    // The kind is that of the last row while the count adds up all of them, so the sum is
    // meaningful for a group whose rows share one item_type.
    refund.reward = row->item_type();
    refund.currency = Reward::RewardTypeToCurrencyType(row->item_type());
  }
  return true;
}

// The currency side of one request: changes by kind, merged so that each column is written once,
// then the new amounts, which are written and, once confirmed, set on the mirror as they stand.
// Setting leaves TotalGold and TotalGem alone: spending and refunds never move them.
class CurrencyChanges {
 public:
  // A refund of 30 and a spend of 10 in the same currency end as one change of +20. Without the
  // merge, Resolve would compute two amounts from the same old balance and the later one would
  // overwrite the first.
  void Add(CurrencyType type, const BigInteger& delta) {
    for (auto& [kind, value] : _changes) {
      if (kind == type) {
        value += delta;
        return;
      }
    }
    _changes.emplace_back(type, delta);
  }
  // False when a kind has no entry.
  [[nodiscard]] bool Resolve(const Currency& mirror) {
    // Clearing first lets Resolve run again from scratch. After a false, the values may be half
    // filled and must not be written.
    _values.clear();
    for (const auto& [kind, delta] : _changes) {
      const Currency::CurrencyInfo* info = mirror.GetCurrencyInfo(kind);
      if (info == nullptr || kind == CurrencyType::None) return false;
      // The amount is absolute: a balance of 1000 with a change of -300 is stored as 700. There is
      // no floor here, so the caller has to test the balance before it adds a spend.
      _values.emplace_back(kind, info->value + delta);
    }
    return true;
  }
  // The running totals a grant raises with Gold and Gem.
  void AddTotals(const Currency& mirror) {
    const std::vector<std::pair<CurrencyType, BigInteger>> changes = _changes;
    for (const auto& [kind, delta] : changes) {
      // A change of +500 Gold also raises TotalGold by 500, and Gem does the same for TotalGem.
      // Other kinds, and totals the mirror has no entry for, are passed over.
      const CurrencyType total = kind == CurrencyType::Gold  ? CurrencyType::TotalGold
                                 : kind == CurrencyType::Gem ? CurrencyType::TotalGem
                                                             : CurrencyType::None;
      if (total == CurrencyType::None || mirror.GetCurrencyInfo(total) == nullptr) continue;
      _totals.emplace_back(total, mirror.GetCurrencyInfo(total)->value + delta);
    }
  }
  // Column names are the enum names of the kinds. Totals are written after the changes, so a total
  // must not also be added as a change, or its column would be set twice.
  [[nodiscard]] Backend::Param Param() const {
    Backend::Param param;
    for (const auto& [kind, value] : _values)
      param.Set(std::string(TableDb::EnumName(kind)), BackendHelper::ConvertCurrencyParam(value));
    for (const auto& [kind, value] : _totals)
      param.Set(std::string(TableDb::EnumName(kind)), BackendHelper::ConvertCurrencyParam(value));
    return param;
  }
  // Sets the written amounts and answers a line per changed kind.
  Currencies Apply(Currency& mirror) const {
    // Relies on Resolve and AddTotals having found their entries in this same mirror, since the
    // pointers are used untested. Totals are set without an answer line.
    Currencies lines;
    for (const auto& [kind, value] : _totals) mirror.GetCurrencyInfo(kind)->SetValue(value);
    for (const auto& [kind, value] : _values) {
      Currency::CurrencyInfo* info = mirror.GetCurrencyInfo(kind);
      info->SetValue(value);
      lines.emplace_back(*info);
    }
    return lines;
  }
  [[nodiscard]] bool Empty() const noexcept { return _changes.empty(); }

 private:
  std::vector<std::pair<CurrencyType, BigInteger>> _changes;
  std::vector<std::pair<CurrencyType, BigInteger>> _values;
  std::vector<std::pair<CurrencyType, BigInteger>> _totals;
};

// The item columns one request writes, with the entry states to set once they are confirmed.
class ItemChanges {
 public:
  // Records the change in two forms: a column for the backend and a state that Apply later sets on
  // the mirror. Both must carry the same idx and level, or the mirror would drift from the stored
  // row.
  void Set(Item& mirror, const Owned& owned, int32_t idx, int32_t level) {
    Kind(mirror).param.Set(ItemColumn(mirror, owned.identifier), BackendHelper::ConvertItemParam(idx, level));
    Kind(mirror).states.push_back({owned.identifier, idx, level});
  }
  // An idx of 0 marks a free slot. The entry and its identifier stay, so a later grant can fill
  // the slot again.
  void Free(Item& mirror, const Owned& owned) {
    Kind(mirror).param.Set(ItemColumn(mirror, owned.identifier), "");
    Kind(mirror).states.push_back({owned.identifier, 0, 0});
  }
  void AddTo(std::vector<Backend::TransactionValue>& list) const {
    // Gives one update per kind, holding all the columns planned for that kind.
    for (const auto& kind : _kinds) AddTransactionList(list, *kind.mirror, kind.param);
  }
  void Apply() const {
    for (const auto& kind : _kinds) {
      for (const auto& state : kind.states) {
        // Entries are looked up again by identifier instead of being held by pointer, so a slot
        // that is gone by now is passed over.
        Owned* owned = kind.mirror->GetOwnedItem(state.identifier);
        if (owned == nullptr) continue;
        owned->Set(state.idx, state.level);
        // A freed slot loses its equip flag. A levelled or composed item has an idx above 0 and
        // stays equipped, which fits the stored equip column: it names the identifier, and that
        // does not change.
        if (state.idx == 0) owned->SetEquip(false);
      }
    }
  }
  [[nodiscard]] size_t Columns() const {
    size_t count = 0;
    for (const auto& kind : _kinds) count += kind.param.Size();
    return count;
  }

 private:
  struct State {
    std::string identifier;
    int32_t idx = 0;
    int32_t level = 0;
  };
  struct PerKind {
    Item* mirror = nullptr;
    Backend::Param param;
    std::vector<State> states;
  };
  // Finds the plan of a kind by the address of its mirror, or starts one. The reference is good
  // until the next new kind is added, as emplace_back may move the vector's elements, so Set and
  // Free fetch it anew for each use.
  PerKind& Kind(Item& mirror) {
    for (auto& kind : _kinds)
      if (kind.mirror == &mirror) return kind;
    return _kinds.emplace_back(PerKind{&mirror, {}, {}});
  }
  std::vector<PerKind> _kinds;
};

// The item requests' frame: a record of another type answers `NO_ENTRY`.
template <typename TRequest, typename TResponse, int32_t NO_ENTRY>
class ItemRequest : public CheckedRequest<TRequest, TResponse, NO_ENTRY, BackendMessage> {
 protected:
  // The mirrors a request needs; a missing one reads as a missing entry.
  [[nodiscard]] Item* ItemMirror(ItemType type) const { return this->server().GetItemData(type); }
  [[nodiscard]] Currency* CurrencyMirror() const {
    return this->server().template GetData<Currency>(BackendServer::CurrencyTableName);
  }
  [[nodiscard]] User* UserMirror() const {
    return this->server().template GetData<User>(BackendServer::UserTableName);
  }

  // One transaction of the item columns and the currency changes (each only when not empty).
  void Write(const ItemChanges& items, const CurrencyChanges* currencies) {
    // Items and balances go out together, so an item cannot change without its price being paid,
    // nor a price be taken without the item changing.
    std::vector<Backend::TransactionValue> list;
    items.AddTo(list);
    if (currencies != nullptr && !currencies->Empty() && CurrencyMirror() != nullptr)
      AddTransactionList(list, *CurrencyMirror(), currencies->Param());
    this->WriteTransaction(list);
  }

  // A single update of the kind's row.
  void WriteItemRow(const Item& mirror, const Backend::Param& param) {
    // An empty inDate is taken to mean there is no stored row to update, so the request ends with
    // a code before any write.
    if (mirror.inDate().empty()) return this->Fail(ERROR_NOTHING_TO_WRITE);
    this->WriteRow(mirror, param);
  }
};

// ----- equip and unequip -----------------------------------------------------------------------

class EquipItem final : public ItemRequest<RequestEquipItem, ResponseEquipItem, 1900> {
  void Check(const RequestEquipItem& request) override {
    _mirror = ItemMirror(request.itemType);
    Owned* owned = _mirror != nullptr ? _mirror->GetOwnedItem(request.identifier) : nullptr;
    if (owned == nullptr) return Fail(1900);
    if (owned->idx == 0) return Fail(ERROR_EQUIP_FREE_SLOT);
    _identifier = request.identifier;
    Backend::Param param;
    param.Set(BackendHelper::ItemEquiped, _identifier);
    WriteItemRow(*_mirror, param);
  }
  void Apply(ResponseEquipItem& response) override {
    if (Owned* before = _mirror->GetEquipedOwnedItem()) {
      before->SetEquip(false);
      response.syncItems.push_back(Line(*before));
    }
    Owned* owned = _mirror->GetOwnedItem(_identifier);
    owned->SetEquip(true);
    response.syncItems.push_back(Line(*owned));
  }
  Item* _mirror = nullptr;
  std::string _identifier;
};

// Refuses a piece that is not worn: the kind has a single equip column, so writing it for such a
// piece would take off whatever else is worn.
class UnequipItem final : public ItemRequest<RequestUnequipItem, ResponseUnequipItem, 2000> {
  void Check(const RequestUnequipItem& request) override {
    _mirror = ItemMirror(request.itemType);
    Owned* owned = _mirror != nullptr ? _mirror->GetOwnedItem(request.identifier) : nullptr;
    if (owned == nullptr) return Fail(2000);
    if (!owned->equiped) return Fail(2001);
    _identifier = request.identifier;
    Backend::Param param;
    param.Set(BackendHelper::ItemEquiped, "");
    WriteItemRow(*_mirror, param);
  }
  void Apply(ResponseUnequipItem& response) override {
    Owned* owned = _mirror->GetOwnedItem(_identifier);
    owned->SetEquip(false);
    response.syncItem = std::make_shared<Network::Item>(Line(*owned));
  }
  Item* _mirror = nullptr;
  std::string _identifier;
};

// ----- levels ----------------------------------------------------------------------------------

// The shared frame of the four level requests: the planned item state and currency changes.
template <typename TRequest, typename TResponse, int32_t NO_ENTRY>
class LevelRequest : public ItemRequest<TRequest, TResponse, NO_ENTRY> {
 protected:
  // The entry and its definition, or a code (NO_ENTRY, then `noDefinition`).
  bool Find(const RequestItemHeader& request, int32_t noDefinition) {
    // Fills the three pointers that Send and the later steps rely on. On false a code has already
    // been answered and Check must return at once.
    _mirror = this->ItemMirror(request.itemType);
    _owned = _mirror != nullptr ? _mirror->GetOwnedItem(request.identifier) : nullptr;
    if (_owned == nullptr) {
      this->Fail(NO_ENTRY);
      return false;
    }
    _info = _mirror->GetItemInfo(request.itemType, _owned->idx);
    if (_info == nullptr) {
      this->Fail(noDefinition);
      return false;
    }
    return true;
  }
  // Writes the item's new state with the currency changes; 1001 when a kind has no entry.
  void Send(int32_t idx, int32_t level) {
    // Last step of a Check: a balance change added after this point would be missing from the
    // write.
    Currency* currency = this->CurrencyMirror();
    if (currency == nullptr || !_currencies.Resolve(*currency)) return this->Fail(ERROR_CURRENCY_ROW_MISSING);
    _items.Set(*_mirror, *_owned, idx, level);
    this->Write(_items, &_currencies);
  }
  // This changes the entry _owned points to. Callers can read the new idx and level from it right
  // afterwards, but must read the old ones before.
  Currencies ApplyAll() {
    _items.Apply();
    return _currencies.Apply(*this->CurrencyMirror());
  }

  Item* _mirror = nullptr;
  Owned* _owned = nullptr;
  const Info* _info = nullptr;
  CurrencyChanges _currencies;
  ItemChanges _items;
};

// Whether a balance pays a price: above zero and not below it.
bool Pays(const Currency::CurrencyInfo& info, const BigInteger& price) {
  // With a price of 300, a balance of 300 is enough. An empty balance is refused even for a price
  // of 0.
  return info.value > BigInteger::Zero && info.value >= price;
}

// Raises the item by one level. Both prices come from the row of the level being reached, and both
// are tested before either is taken.
class LevelUpItem final : public LevelRequest<RequestLevelUpItem, ResponseLevelUpItem, 2100> {
  void Check(const RequestLevelUpItem& request) override {
    if (!Find(request, 2101)) return;
    if (_owned->level >= _info->maxLevel) return Fail(ERROR_LEVEL_UP_AT_MAX);
    const BGData::ItemLevel* row = LevelRow(_info->levelGroup, _owned->level + 1);
    if (row == nullptr) return Fail(2102);
    Currency* currency = CurrencyMirror();
    const Currency::CurrencyInfo* gold = currency ? currency->GetCurrencyInfo(CurrencyType::Gold) : nullptr;
    if (gold == nullptr) return Fail(ERROR_CURRENCY_ROW_MISSING);
    if (!Pays(*gold, row->gold())) return Fail(2103);
    const CurrencyType second = Reward::RewardTypeToCurrencyType(row->item_type());
    const Currency::CurrencyInfo* scroll = currency->GetCurrencyInfo(second);
    if (scroll == nullptr || second == CurrencyType::None) return Fail(ERROR_CURRENCY_ROW_MISSING);
    if (!Pays(*scroll, row->item_count())) return Fail(2103);
    _currencies.Add(CurrencyType::Gold, -BigInteger(row->gold()));
    _currencies.Add(second, -BigInteger(row->item_count()));
    Send(_owned->idx, _owned->level + 1);
  }
  void Apply(ResponseLevelUpItem& response) override {
    response.syncCurrencies = ApplyAll();
    response.syncItem = std::make_shared<Network::Item>(Line(*_owned));
  }
};

// Raises the item as far as maxLevel and both balances allow, in one request. The loop spends from
// local copies, and the difference to the starting balances becomes the change, so the mirror
// keeps its amounts until Apply.
class LevelUpItemAll final : public LevelRequest<RequestLevelUpItemAll, ResponseLevelUpItemAll, 2200> {
  void Check(const RequestLevelUpItemAll& request) override {
    if (!Find(request, 2201)) return;
    Currency* currency = CurrencyMirror();
    const Currency::CurrencyInfo* gold = currency ? currency->GetCurrencyInfo(CurrencyType::Gold) : nullptr;
    if (gold == nullptr) return Fail(ERROR_CURRENCY_ROW_MISSING);
    if (gold->value <= BigInteger::Zero) return Fail(ERROR_NOT_ENOUGH_CURRENCY);
    if (_owned->level >= _info->maxLevel) return Fail(ERROR_LEVEL_UP_ALL_AT_MAX);
    // The row of the next level names the second currency for the whole run.
    const BGData::ItemLevel* first = LevelRow(_info->levelGroup, _owned->level + 1);
    if (first == nullptr) return Fail(2202);
    const CurrencyType second = Reward::RewardTypeToCurrencyType(first->item_type());
    const Currency::CurrencyInfo* scroll = currency->GetCurrencyInfo(second);
    if (scroll == nullptr || second == CurrencyType::None) return Fail(ERROR_CURRENCY_ROW_MISSING);
    if (scroll->value <= BigInteger::Zero) return Fail(ERROR_NOT_ENOUGH_CURRENCY);

    BigInteger goldLeft = gold->value;
    BigInteger scrollLeft = scroll->value;
    int32_t levels = 0;
    for (int32_t l = _owned->level + 1; l <= _info->maxLevel; ++l) {
      const BGData::ItemLevel* row = LevelRow(_info->levelGroup, l);
      if (row == nullptr) {
        Engine::Log::Warning(LOG, "level group {} has no row for level {}; the level-up stops at {}",
                             _info->levelGroup, l, l - 1);
        break;
      }
      // Both prices must fit. With 1000 gold, 30 scrolls and rows of 300 gold and 10 scrolls,
      // three levels are bought and the fourth stops the loop at 100 gold; the changes are then
      // -900 and -30.
      if (goldLeft < row->gold() || scrollLeft < row->item_count()) break;
      goldLeft -= row->gold();
      scrollLeft -= row->item_count();
      ++levels;
    }
    // The first row is known to exist, so zero levels means the balances do not cover it.
    if (levels == 0) return Fail(2203);
    _currencies.Add(CurrencyType::Gold, goldLeft - gold->value);
    _currencies.Add(second, scrollLeft - scroll->value);
    Send(_owned->idx, _owned->level + levels);
  }
  void Apply(ResponseLevelUpItemAll& response) override {
    response.syncCurrencies = ApplyAll();
    response.syncItem = std::make_shared<Network::Item>(Line(*_owned));
  }
};

// Takes the item back to level 1 and pays back the level prices. The lookups are spelled out here
// instead of calling Find because the level test, with its own code, comes between the entry and
// the definition.
class LevelDownItem final : public LevelRequest<RequestLevelDownItem, ResponseLevelDownItem, 3500> {
  void Check(const RequestLevelDownItem& request) override {
    _mirror = ItemMirror(request.itemType);
    _owned = _mirror != nullptr ? _mirror->GetOwnedItem(request.identifier) : nullptr;
    if (_owned == nullptr) return Fail(3500);
    if (_owned->level <= 1) return Fail(3501);
    _info = _mirror->GetItemInfo(request.itemType, _owned->idx);
    if (_info == nullptr) return Fail(3502);
    if (!SumRefund(_info->levelGroup, _owned->level, _refund)) return Fail(3503);
    _currencies.Add(CurrencyType::Gold, _refund.gold);
    _currencies.Add(_refund.currency, _refund.count);
    Send(_owned->idx, 1);
  }
  void Apply(ResponseLevelDownItem& response) override {
    const int32_t idx = _owned->idx;
    response.syncCurrencies = ApplyAll();
    response.syncItem = std::make_shared<Network::Item>(Line(*_owned));
    response.rewards = {{idx, Item::ConvertItemToRewardType(_owned->type), BigInteger::One},
                        {RewardType::REWARD_GOLD, _refund.gold},
                        {_refund.reward, _refund.count}};
  }
  LevelRefund _refund;
};

// Turns the item into its lower form at level 1. The player gets back the level prices, if any
// were paid, and _step units of a material that depends on the kind and the grade.
class DowngradeItem final : public LevelRequest<RequestDowngradeItem, ResponseDowngradeItem, 3600> {
  void Check(const RequestDowngradeItem& request) override {
    if (!Find(request, 3601)) return;
    _step = Item::GetGradeCount(_info->grade);
    if (_step == 0) return Fail(3602);
    _material = Item::GetDowngradeRefundMaterialType(request.itemType, _info->grade);
    if (_material == CurrencyType::None) return Fail(ERROR_CURRENCY_ROW_MISSING);
    // At level 1 there is no level price to return, and adding the empty refund would put currency
    // None among the changes, which Resolve refuses.
    if (_owned->level > 1) {
      if (!SumRefund(_info->levelGroup, _owned->level, _refund)) return Fail(3603);
      _currencies.Add(CurrencyType::Gold, _refund.gold);
      _currencies.Add(_refund.currency, _refund.count);
    }
    _currencies.Add(_material, _step);
    _lower = _mirror->GetRefundItem(_owned->idx);
    if (_lower == nullptr) return Fail(3605);
    Send(_lower->idx, 1);
  }
  void Apply(ResponseDowngradeItem& response) override {
    // Read before ApplyAll, which sets the entry to level 1. Read afterwards it would be false
    // each time, and the refund lines would be missing from the answer.
    const bool refunded = _owned->level > 1;
    response.syncCurrencies = ApplyAll();
    response.syncItem = std::make_shared<Network::Item>(Line(*_owned));
    if (refunded) {
      response.rewards.emplace_back(RewardType::REWARD_GOLD, _refund.gold);
      response.rewards.emplace_back(_refund.reward, _refund.count);
    }
    response.rewards.emplace_back(_lower->idx, Item::ConvertItemToRewardType(_owned->type), BigInteger::One);
    response.rewards.emplace_back(Reward::CurrencyTypeToRewardType(_material), _step);
  }
  int32_t _step = 0;
  CurrencyType _material = CurrencyType::None;
  const Info* _lower = nullptr;
  LevelRefund _refund;
};

// ----- compose ---------------------------------------------------------------------------------

bool MatchesRule(const Info::ComposeInfo& rule, const Info& material) {
  // A rule for all compose types accepts any item of the right grade; a specific one wants the
  // exact definition idx. Both look at the definition, so the item's level plays no part.
  return Item::IsAllComposeType(rule.cateory) ? material.grade == rule.grade
                                              : material.idx == rule.materialIdx;
}

// The refunds of the consumed items, gathered into the currency changes and the reward lines.
struct Refunds {
  BigInteger gold;
  std::vector<std::pair<CurrencyType, BigInteger>> scrolls;  // by currency, in first-seen order

  void Add(const LevelRefund& refund) {
    gold += refund.gold;
    // An item whose levels cost no second currency adds gold alone. Leaving the zero out keeps an
    // empty line from the rewards.
    if (refund.count == BigInteger::Zero) return;
    for (auto& [kind, value] : scrolls) {
      if (kind == refund.currency) {
        value += refund.count;
        return;
      }
    }
    scrolls.emplace_back(refund.currency, refund.count);
  }
  void AddTo(CurrencyChanges& changes) const {
    // Zero gold is left out, so a request that refunds nothing keeps the changes empty;
    // ComposeItemAll tests for that.
    if (gold > BigInteger::Zero) changes.Add(CurrencyType::Gold, gold);
    for (const auto& [kind, value] : scrolls) changes.Add(kind, value);
  }
  [[nodiscard]] Rewards Lines() const {
    Rewards rewards;
    if (gold > BigInteger::Zero) rewards.emplace_back(RewardType::REWARD_GOLD, gold);
    for (const auto& [kind, value] : scrolls)
      rewards.emplace_back(Reward::CurrencyTypeToRewardType(kind), value);
    return rewards;
  }
};

// Composes one chosen item from materials the player picked. The source keeps its identifier and
// level and takes rule.composeIdx as its new idx, while the slots of the materials are freed.
class ComposeItem final : public ItemRequest<RequestComposeItem, ResponseComposeItem, 2300> {
  void Check(const RequestComposeItem& request) override {
    _mirror = ItemMirror(request.itemType);
    Owned* source = _mirror != nullptr ? _mirror->GetOwnedItem(request.sourceItemIdx) : nullptr;
    if (source == nullptr) return Fail(2300);
    const Info* info = _mirror->GetItemInfo(request.itemType, source->idx);
    if (info == nullptr) return Fail(2302);
    const Info::ComposeInfo& rule = info->compose;
    if (Item::ConvertComposeCategoryToItemType(rule.cateory) != request.itemType) return Fail(2304);
    if (!rule.enableCompose) return Fail(ERROR_COMPOSE_DISABLED);
    // Exactly the rule's count of distinct entries other than the source.
    const std::set<std::string> distinct(request.materialIdxes.begin(), request.materialIdxes.end());
    // For a needCount of 3, the ids b, c, d pass; b, b, c fail on the distinct count, and so does
    // a list holding the source. A repeated id would otherwise refund the same item twice and
    // consume one item fewer.
    if (rule.needCount < 1 || request.materialIdxes.size() != static_cast<size_t>(rule.needCount) ||
        distinct.size() != request.materialIdxes.size() || distinct.contains(request.sourceItemIdx))
      return Fail(ERROR_COMPOSE_BAD_SELECTION);

    Refunds refunds;
    std::vector<Owned*> materials;
    for (const std::string& id : request.materialIdxes) {
      Owned* material = _mirror->GetOwnedItem(id);
      if (material == nullptr) return Fail(2301);
      if (material->equiped) return Fail(ERROR_COMPOSE_EQUIPPED_MATERIAL);
      const Info* materialInfo = _mirror->GetItemInfo(request.itemType, material->idx);
      if (materialInfo == nullptr) return Fail(2302);
      if (materialInfo->type != source->type) return Fail(2305);
      // The code tells which test failed: 2306 for a wrong grade, 2303 for a wrong idx.
      if (!MatchesRule(rule, *materialInfo)) return Fail(Item::IsAllComposeType(rule.cateory) ? 2306 : 2303);
      if (material->level >= 2) {
        LevelRefund refund;
        if (!SumRefund(materialInfo->levelGroup, material->level, refund)) return Fail(2308);
        refunds.Add(refund);
      }
      materials.push_back(material);
    }
    Currency* currency = CurrencyMirror();
    for (const auto& [kind, count] : request.materialTypes) {
      if (count < 0) return Fail(ERROR_COMPOSE_BAD_SELECTION);
      const Currency::CurrencyInfo* line = currency ? currency->GetCurrencyInfo(kind) : nullptr;
      if (line == nullptr || kind == CurrencyType::None) return Fail(ERROR_CURRENCY_ROW_MISSING);
      if (line->value < count) return Fail(ERROR_NOT_ENOUGH_CURRENCY);
    }
    // The balances above were tested without the refunds, so what the consumed items give back
    // cannot help to pay for this same compose. A currency both refunded and spent ends as one
    // merged change.
    refunds.AddTo(_currencies);
    for (const auto& [kind, count] : request.materialTypes) _currencies.Add(kind, -BigInteger(count));
    if (currency == nullptr || !_currencies.Resolve(*currency)) return Fail(ERROR_CURRENCY_ROW_MISSING);

    _items.Set(*_mirror, *source, rule.composeIdx, source->level);
    for (Owned* material : materials) {
      _items.Free(*_mirror, *material);
      _consumed.push_back(material->identifier);
    }
    _source = request.sourceItemIdx;
    _rewards = refunds.Lines();
    Write(_items, &_currencies);
  }
  void Apply(ResponseComposeItem& response) override {
    // Items come first, because composeItem is read from the mirror and has to show the new idx.
    _items.Apply();
    response.syncCurrencies = _currencies.Apply(*CurrencyMirror());
    response.composeItem = std::make_shared<Network::Item>(Line(*_mirror->GetOwnedItem(_source)));
    // The consumed lines carry idx 0 and level 0, the state of a freed slot; ComposeItemAll sends
    // the old idx instead.
    for (const std::string& id : _consumed)
      response.consumeItems.emplace_back(_mirror->type(), id, 0, 0, false);
    response.rewards = _rewards;
  }
  Item* _mirror = nullptr;
  std::string _source;
  std::vector<std::string> _consumed;
  CurrencyChanges _currencies;
  ItemChanges _items;
  Rewards _rewards;
};

// The first idx of each kind's definitions; a composed item below it is refused.
int32_t FirstIdx(ItemType type) {
  switch (type) {
    case ItemType::Armor:
      return 310100;
    case ItemType::Amulet:
      return 320100;
    case ItemType::Belt:
      return 330100;
    case ItemType::Glove:
      return 340100;
    case ItemType::Boots:
      return 350100;
    // Weapon falls here; with a bound of 0, no positive idx is refused.
    default:
      return 0;
  }
}

// Composes what it can across the equipment kinds and sends it as one write. Kinds are planned one
// after another against a shared column budget. An item takes part at most once, as result or as
// material, so a fresh result is not composed again within the same request.
class ComposeItemAll final : public ItemRequest<RequestComposeItemAll, ResponseComposeItemAll, 2401> {
 public:
  // Inside this class the name hides the ComposeItem handler above; here it is one candidate with
  // its definition. useCompose is set for a result and for a consumed material alike.
  struct ComposeItem {
    Owned* item = nullptr;
    const Info* info = nullptr;
    ItemGrade grade = ItemGrade::normal;
    bool useCompose = false;
    void SetUseCompose(bool value) { useCompose = value; }
  };

 private:
  void Check(const RequestComposeItemAll& /*request*/) override {
    // Columns planned so far over all kinds. A compose takes one for the result and one for each
    // material.
    int32_t planned = 0;
    // Walks the enum by number, so it depends on the equipment kinds lying next to each other from
    // Weapon to Boots. A kind added outside that range would be left out.
    for (int32_t k = static_cast<int32_t>(ItemType::Weapon);
         k <= static_cast<int32_t>(ItemType::Boots) && planned < COMPOSE_ALL_COLUMN_LIMIT; ++k) {
      const auto type = static_cast<ItemType>(k);
      Item* mirror = ItemMirror(type);
      if (mirror == nullptr) continue;
      if (!PlanKind(*mirror, planned)) return;
    }
    _refunds.AddTo(_currencies);
    // With nothing refunded the currency mirror is not needed, so a missing one is no reason to
    // refuse.
    if (!_currencies.Empty()) {
      Currency* currency = CurrencyMirror();
      if (currency == nullptr || !_currencies.Resolve(*currency)) return Fail(ERROR_CURRENCY_ROW_MISSING);
    }
    Write(_items, &_currencies);
  }

  // Plans one kind; false once a code was answered.
  bool PlanKind(Item& mirror, int32_t& planned) {
    std::vector<ComposeItem> candidates;
    for (const Owned& entry : mirror.ownedItems()) {
      if (entry.idx == 0) continue;
      const Info* info = mirror.GetItemInfo(mirror.type(), entry.idx);
      if (info == nullptr) {
        Fail(2400);
        return false;
      }
      // An item left out here cannot serve as a material either, since materials are picked from
      // the candidates. A needCount below 1 has to go, as such a rule would compose an item
      // without consuming anything.
      if (!info->compose.enableCompose || !IsComposeAllGrade(info->grade) || info->compose.needCount < 1)
        continue;
      candidates.push_back({mirror.GetOwnedItem(entry.identifier), info, info->grade, false});
    }
    // Worn pieces come first, so they get their materials before the spares use them up. The
    // partition is stable, so the owned order is kept within both groups.
    std::stable_partition(candidates.begin(), candidates.end(),
                          [](const ComposeItem& c) { return c.item->equiped; });
    std::vector<size_t> materials;
    for (size_t i = 0; i < candidates.size(); ++i) {
      ComposeItem& candidate = candidates[i];
      if (candidate.useCompose) continue;
      const Info::ComposeInfo& rule = candidate.info->compose;
      // With 147 columns planned, a rule needing 2 materials just fits at 150, while one needing 3
      // would reach 151 and ends the planning of this kind. Later kinds may still use the columns
      // left over.
      if (planned + 1 + rule.needCount > COMPOSE_ALL_COLUMN_LIMIT) break;
      materials.clear();
      // The search starts at 0 and not after i, since an earlier candidate that found too few
      // materials for itself may still serve here.
      for (size_t j = 0; j < candidates.size() && materials.size() < static_cast<size_t>(rule.needCount);
           ++j) {
        const ComposeItem& other = candidates[j];
        // The equipped entry is never consumed: "equiped" would name a free slot.
        if (j == i || other.useCompose || other.item->equiped || !MatchesRule(rule, *other.info)) continue;
        materials.push_back(j);
      }
      // Nothing has been marked yet, so giving up here leaves the found items free for other
      // candidates.
      if (materials.size() != static_cast<size_t>(rule.needCount)) continue;
      // Take four matching items, none worn, and a needCount of 2: the first uses up the second
      // and third, planned rises by 3, and the fourth finds no partner and stays as it is.
      for (size_t j : materials) {
        ComposeItem& material = candidates[j];
        material.SetUseCompose(true);
        if (material.item->level >= 2) {
          LevelRefund refund;
          if (!SumRefund(material.info->levelGroup, material.item->level, refund)) {
            Fail(2402);
            return false;
          }
          _refunds.Add(refund);
        }
        _items.Free(mirror, *material.item);
        // The old idx is kept here because Apply sets the slot's idx to 0 before the answer is
        // built.
        _materialItems[mirror.type()].push_back({material.item->identifier, material.item->idx});
      }
      candidate.SetUseCompose(true);
      // Refuses the whole request and not just this item: on false, Check returns before Write, so
      // the columns planned so far are dropped.
      if (candidate.item->idx < FirstIdx(mirror.type())) {
        Fail(2403);
        return false;
      }
      _items.Set(mirror, *candidate.item, rule.composeIdx, candidate.item->level);
      _resultItems[mirror.type()].push_back(candidate.item->identifier);
      planned += 1 + rule.needCount;
    }
    return true;
  }

  void Apply(ResponseComposeItemAll& response) override {
    _items.Apply();
    // The maps are ordered by type, so the answer lists its lines kind by kind. The result lines
    // are read after the items are applied and show the new idx.
    for (const auto& [type, ids] : _resultItems) {
      Item* mirror = ItemMirror(type);
      for (const std::string& id : ids) response.composeItems.push_back(Line(*mirror->GetOwnedItem(id)));
    }
    for (const auto& [type, lines] : _materialItems)
      for (const auto& [id, idx] : lines) response.consumeItems.emplace_back(type, id, idx, 0, false);
    // Mirrors the test in Check: without changes Resolve was not run, and the currency mirror may
    // be missing.
    if (!_currencies.Empty()) response.syncCurrencies = _currencies.Apply(*CurrencyMirror());
    response.rewards = _refunds.Lines();
  }

  std::map<ItemType, std::vector<std::string>> _resultItems;
  std::map<ItemType, std::vector<std::pair<std::string, int32_t>>> _materialItems;  // id, old idx
  Refunds _refunds;
  CurrencyChanges _currencies;
  ItemChanges _items;
};

// ----- evolution -------------------------------------------------------------------------------

class LevelUpDna final : public ItemRequest<RequestLevelUpDna, ResponseLevelUpDna, 2600> {
  void Check(const RequestLevelUpDna& request) override {
    User* user = UserMirror();
    _node = user != nullptr ? user->GetDnaInfo(request.idx) : nullptr;
    if (_node == nullptr) return Fail(2600);
    if (!IsContentUnlocked(server(), MenuType::menu_dna) || !_node->IsUnlock(*user, user->level))
      return Fail(2601);
    // Progress is stored as one high-water idx per type: a node out of order would mark the
    // skipped ones as levelled at the next sign-in.
    for (const User::DnaInfo& other : user->dnaInfo)
      if (other.type == _node->type && other.idx < _node->idx && !other.levelUp)
        return Fail(ERROR_DNA_OUT_OF_ORDER);
    Currency* currency = CurrencyMirror();
    const Currency::CurrencyInfo* line =
        currency ? currency->GetCurrencyInfo(_node->needCurrencyType) : nullptr;
    if (line == nullptr) return Fail(ERROR_CURRENCY_ROW_MISSING);
    if (!_node->EnableLevelUp(*user, user->level, line->value)) return Fail(2602);
    _currencies.Add(_node->needCurrencyType, -BigInteger(_node->needCurrencyValue));
    if (!_currencies.Resolve(*currency)) return Fail(ERROR_CURRENCY_ROW_MISSING);
    Backend::Param progress;
    // Core nodes have a column of their own and any other type uses the second one. Levelling node
    // 5 stores 5, which stands for the nodes of that type up to 5.
    progress.Set(_node->type == DnaType::Core ? BackendHelper::DnaCoreName : BackendHelper::DnaSampleName,
                 _node->idx);
    std::vector<Backend::TransactionValue> list;
    AddTransactionList(list, *user, progress);
    AddTransactionList(list, *currency, _currencies.Param());
    WriteTransaction(list);
  }
  void Apply(ResponseLevelUpDna& response) override {
    // The node's flag and the user's high-water idx are both updated, so the mirror agrees with
    // the column just written.
    _node->LevelUp(true);
    User* user = UserMirror();
    if (_node->type == DnaType::Core)
      user->dnaCoreIdx = _node->idx;
    else
      user->dnaSampleIdx = _node->idx;
    Currencies lines = _currencies.Apply(*CurrencyMirror());
    response.dnaItem = std::make_shared<DnaItem>(_node->idx, true);
    // Check added a single kind, so the first line is the whole change.
    if (!lines.empty()) response.syncCurrency = std::make_shared<Network::Currency>(lines.front());
  }
  User::DnaInfo* _node = nullptr;
  CurrencyChanges _currencies;
};

// ----- debug grant -----------------------------------------------------------------------------

class Cheat final : public ItemRequest<RequestCheat, ResponseCheat, 1000> {
  void Check(const RequestCheat& request) override {
    if (!server().development()) return Fail(ERROR_CHEAT_NOT_DEVELOPMENT);
    if (request.itemCount < 0 || request.addLevel < 0) return Fail(ERROR_CHEAT_NEGATIVE);
    for (const Network::Currency& line : request.currencies)
      if (line.value() < BigInteger::Zero) return Fail(ERROR_CHEAT_NEGATIVE);

    std::vector<Backend::TransactionValue> list;
    if (request.itemType != ItemType::None && request.itemCount >= 1) {
      if (!PlanItems(request)) return;
      AddTransactionList(list, *_mirror, _itemParam);
    }
    Currency* currency = CurrencyMirror();
    if (!request.currencies.empty() && currency != nullptr) {
      for (const Network::Currency& line : request.currencies) {
        // AddTotals raises the totals from the Gold and Gem granted. Accepting them as lines too
        // would set the same column twice.
        if (line.type() == CurrencyType::TotalGold || line.type() == CurrencyType::TotalGem) continue;
        // Kinds without an entry are skipped, not refused. This also means the Resolve call below
        // finds an entry for each kind it is given, so its result can be ignored.
        if (line.type() == CurrencyType::None || currency->GetCurrencyInfo(line.type()) == nullptr) continue;
        _currencies.Add(line.type(), line.value());
      }
      if (!_currencies.Empty()) {
        (void)_currencies.Resolve(*currency);
        _currencies.AddTotals(*currency);
        AddTransactionList(list, *currency, _currencies.Param());
      }
    }
    if (request.addLevel >= 1) {
      User* user = UserMirror();
      if (user == nullptr) return Fail(1801);
      // The sum is made in 64 bits, as level 5 plus 2147483647 would overflow an int32_t. It is
      // then capped at maxLevel, and a user already there gets code 1801.
      const int64_t target =
          std::min<int64_t>(static_cast<int64_t>(user->level) + request.addLevel, user->maxLevel);
      if (target <= user->level) return Fail(1801);
      _level = static_cast<int32_t>(target);
      Backend::Param param;
      param.Set("level", _level);
      AddTransactionList(list, *user, param);
    }
    WriteTransaction(list);
  }

  bool PlanItems(const RequestCheat& request) {
    _mirror = ItemMirror(request.itemType);
    if (_mirror == nullptr || request.itemIdx < 0) {
      Fail(ERROR_CHEAT_NO_DEFINITION);
      return false;
    }
    std::vector<const Info*> grants;
    // An itemIdx of 0 asks for every definition of the kind, with itemCount copies of each as far
    // as there is room.
    if (request.itemIdx == 0) {
      for (const Info& info : _mirror->itemInfos()) grants.push_back(&info);
    } else if (const Info* info = _mirror->GetItemInfo(request.itemType, request.itemIdx)) {
      grants.push_back(info);
    } else {
      Fail(ERROR_CHEAT_NO_DEFINITION);
      return false;
    }
    // Free slots are entries too and count here, so filling one later leaves the number unchanged.
    size_t entries = _mirror->ownedItems().size();
    if (entries > GRANT_FULL_KIND) {
      Fail(1800);
      return false;
    }
    std::vector<const Owned*> free = _mirror->GetEmptyOwnedItems();
    size_t nextFree = 0;
    std::set<std::string> taken = _mirror->GetOwnedItemIdnetifiers();
    for (const Info* info : grants) {
      // With 288 entries, one of them free, and an itemCount of 5, the first copy fills the free
      // slot, two new ids bring the kind to 290, and the loop ends with 3 items granted.
      for (int32_t copy = 0; copy < request.itemCount && entries < GRANT_KIND_LIMIT; ++copy) {
        std::string id;
        if (nextFree < free.size()) {
          id = free[nextFree++]->identifier;
        } else {
          id = Item::CreateItemId(server(), *_mirror, taken);
          // The new id is not in the mirror until Apply, so it is added here for the next
          // CreateItemId call to take into account.
          taken.insert(id);
          ++entries;
        }
        _itemParam.Set(ItemColumn(*_mirror, id), BackendHelper::ConvertItemParam(info->idx, 1));
        _newItems.emplace_back(request.itemType, id, info->idx, 1, false);
      }
      // Stops the walk over further definitions once the kind is full; what was planned up to here
      // is still granted.
      if (entries >= GRANT_KIND_LIMIT) break;
    }
    return true;
  }

  void Apply(ResponseCheat& response) override {
    // Works for refilled and new slots alike. PlanItems recorded these lines together with the
    // columns, so the mirror ends up with what was written.
    for (const Network::Item& line : _newItems)
      _mirror->SetOwnedItem(line.type(), line.identifier(), line.idx(), line.level());
    if (!_currencies.Empty()) response.syncCurrencies = _currencies.Apply(*CurrencyMirror());
    User* user = UserMirror();
    // _level stays 0 when no level was asked for, so the user's level is left alone.
    if (_level > 0 && user != nullptr) user->SetLevel(_level);
    response.syncItems = _newItems;
    response.level = user != nullptr ? user->level : 0;
  }

  Item* _mirror = nullptr;
  Backend::Param _itemParam;
  Items _newItems;
  CurrencyChanges _currencies;
  int32_t _level = 0;
};

}  // namespace

// The handler classes sit in the unnamed namespace, so they are reached through these lines alone.
// A new item request needs its own line, pairing a service type with its class.
void RouteItemRequests(BackendServer& server) {
  Route<ServiceType::EquipItem, EquipItem>(server);
  Route<ServiceType::UnequipItem, UnequipItem>(server);
  Route<ServiceType::LevelUpItem, LevelUpItem>(server);
  Route<ServiceType::LevelUpItemAll, LevelUpItemAll>(server);
  Route<ServiceType::LevelDownItem, LevelDownItem>(server);
  Route<ServiceType::DowngradeItem, DowngradeItem>(server);
  Route<ServiceType::ComposeItem, ComposeItem>(server);
  Route<ServiceType::ComposeItemAll, ComposeItemAll>(server);
  Route<ServiceType::LevelUpDna, LevelUpDna>(server);
  Route<ServiceType::Cheat, Cheat>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
