/*
 * Collects the currency changes and items of one request and turns them into a single set of
 * writes. Gain, Spend and AddItems only record, and AddRewardRow translates a table row into those
 * calls. AddTransactions then computes the new column values from the mirrors as they stand, and
 * Apply makes the same changes on the mirrors and fills the answer. AddTransactions must run
 * before Apply, since afterwards the mirrors already contain the gains and they would be counted
 * twice.
 */
#include "network/server/requests/RewardGrant.h"

#include <algorithm>

#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Reward.h"
#include "network/server/Stage.h"
#include "platform/engine/Random.h"
#include "platform/tabledb/Enum.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

// Only gold and gem have a running total. For other types None is returned, and the callers skip
// the total when its lookup gives null.
CurrencyType TotalOf(CurrencyType type) {
  if (type == CurrencyType::Gold) return CurrencyType::TotalGold;
  if (type == CurrencyType::Gem) return CurrencyType::TotalGem;
  return CurrencyType::None;
}

// The random scroll is one of the six kinds, each as likely.
constexpr RewardType RANDOM_SCROLLS[] = {
    RewardType::REWARD_SCROLL_WEAPON, RewardType::REWARD_SCROLL_ARMOR, RewardType::REWARD_SCROLL_AMULET,
    RewardType::REWARD_SCROLL_BELT,   RewardType::REWARD_SCROLL_BOOTS, RewardType::REWARD_SCROLL_GLOVE,
};

// Zero means that the type is not patrol gold, which is how AddRewardRow tells the cases apart.
int32_t PatrolHours(RewardType type) {
  switch (type) {
    case RewardType::REWARD_GOLD_1H:
      return 1;
    case RewardType::REWARD_GOLD_2H:
      return 2;
    case RewardType::REWARD_GOLD_6H:
      return 6;
    case RewardType::REWARD_GOLD_24H:
      return 24;
    default:
      return 0;
  }
}

}  // namespace

RewardGrant::Result RewardGrant::AddRewardRow(const Shop::RewardInfo& row, int64_t times,
                                              const Stage* stage) {
  // The cut happens before multiplying: a count of 2.9 taken 3 times gives 6, not 8.
  const auto count = static_cast<int64_t>(row.rewardCount);  // cut toward zero
  if (const int32_t hours = PatrolHours(row.type); hours > 0) {
    // The row's own count plays no part for patrol gold: a two-hour row taken 3 times pays three
    // times the two-hour gold. Without a stage the amount is zero and nothing is recorded.
    const int64_t gold = stage != nullptr ? stage->GetGoldByPatrol(hours) : 0;
    return Gain(CurrencyType::Gold, BigInteger(gold) * BigInteger(times));
  }
  if (auto kind = Item::ConvertRewardToItemType(row.type))
    return AddItems(*kind, row.rewardIdx, count * times);
  if (row.type == RewardType::REWARD_SCROLL_RANDOM) {
    // Each scroll is drawn on its own, but the draws are summed first so that Gain runs once per
    // kind.
    std::vector<std::pair<CurrencyType, int64_t>> tally;
    for (int64_t i = 0; i < count * times; ++i) {
      const CurrencyType kind = Reward::RewardTypeToCurrencyType(
          RANDOM_SCROLLS[_server.Random().Range(0, static_cast<int32_t>(std::size(RANDOM_SCROLLS)))]);
      auto it = std::find_if(tally.begin(), tally.end(), [kind](const auto& t) { return t.first == kind; });
      if (it == tally.end())
        tally.emplace_back(kind, 1);
      else
        ++it->second;
    }
    for (const auto& [kind, n] : tally)
      if (Result r = Gain(kind, BigInteger(n)); r != Result::Ok) return r;
    return Result::Ok;
  }
  const CurrencyType kind = Reward::RewardTypeToCurrencyType(row.type);
  // A type that maps to no currency grants nothing and still reports Ok, so the caller gets no
  // sign of it.
  if (kind == CurrencyType::None) return Result::Ok;
  return Gain(kind, BigInteger(count) * BigInteger(times));
}

// The caller supplies the two item codes because request types answer them with different numbers;
// Ok becomes 0.
int32_t RewardGrant::ErrorCode(Result result, int32_t itemRowMissing, int32_t itemsFull) noexcept {
  switch (result) {
    case Result::NoCurrencyRow:
      return RequestError::CURRENCY_ROW_MISSING;
    case Result::NoItemRow:
      return itemRowMissing;
    case Result::ItemsFull:
      return itemsFull;
    case Result::Ok:
      break;
  }
  return 0;
}

RewardGrant::RewardGrant(BackendServer& server)
    : _server(server), _currency(server.GetData<Currency>(BackendServer::CurrencyTableName)) {}

RewardGrant::CurrencyChange* RewardGrant::Change(CurrencyType type) {
  // An entry is made only for a currency that has a row. AddTransactions and Apply rely on this
  // when they use the row without testing it.
  if (_currency == nullptr || _currency->GetCurrencyInfo(type) == nullptr) return nullptr;
  auto it =
      std::find_if(_currencies.begin(), _currencies.end(), [type](const auto& c) { return c.type == type; });
  // One entry per type, so that several gains and spends end in a single column value. Gain and
  // Spend use the returned pointer at once and do not keep it.
  if (it != _currencies.end()) return &*it;
  _currencies.push_back({type, BigInteger::Zero, BigInteger::Zero});
  return &_currencies.back();
}

RewardGrant::Result RewardGrant::Gain(CurrencyType type, const BigInteger& amount) {
  // The row is tested before the amount, so a missing currency is reported even for a gain of
  // zero.
  if (_currency == nullptr || _currency->GetCurrencyInfo(type) == nullptr) return Result::NoCurrencyRow;
  if (!(amount > BigInteger::Zero)) return Result::Ok;
  Change(type)->gain += amount;
  return Result::Ok;
}

RewardGrant::Result RewardGrant::Spend(CurrencyType type, const BigInteger& amount) {
  CurrencyChange* change = Change(type);
  if (change == nullptr) return Result::NoCurrencyRow;
  // The balance is not tested here; the caller has to do that first, for example with HeldAtLeast.
  // Spending is kept apart from gains because the totals grow by the gains alone.
  change->spend += amount;
  return Result::Ok;
}

bool RewardGrant::HeldAtLeast(CurrencyType type, const BigInteger& amount) const {
  const auto* info = _currency != nullptr ? _currency->GetCurrencyInfo(type) : nullptr;
  if (info == nullptr) return false;
  BigInteger held = info->value;
  for (const auto& c : _currencies)
    if (c.type == type) held = held + c.gain - c.spend;
  return held >= amount;
}

RewardGrant::KindState& RewardGrant::Kind(Item& mirror) {
  auto it =
      std::find_if(_kinds.begin(), _kinds.end(), [&](const auto& k) { return k.type == mirror.type(); });
  if (it != _kinds.end()) return *it;
  // Taken from the mirror once per kind and then updated by AddItems, so later calls see the slots
  // and identifiers this grant has already used.
  KindState state{mirror.type(), mirror.GetOwnedItemIdnetifiers(), {}, mirror.ownedItems().size()};
  for (const auto* slot : mirror.GetEmptyOwnedItems()) state.freeSlots.push_back(slot->identifier);
  std::reverse(state.freeSlots.begin(), state.freeSlots.end());  // taken from the back, first slot first
  _kinds.push_back(std::move(state));
  return _kinds.back();
}

RewardGrant::Result RewardGrant::AddItems(ItemType type, int32_t idx, int64_t count) {
  Item* mirror = _server.GetItemData(type);
  if (mirror == nullptr || mirror->GetItemInfo(type, idx) == nullptr) return Result::NoItemRow;
  KindState& kind = Kind(*mirror);
  // With 3 free slots, 5 pieces need 2 fresh entries. The limit is tested for the whole count
  // before anything is recorded, so the pieces are added together or not at all.
  const size_t fresh = count > static_cast<int64_t>(kind.freeSlots.size())
                           ? static_cast<size_t>(count) - kind.freeSlots.size()
                           : 0;
  if (fresh > 0 && kind.entries + fresh > ITEM_LIMIT_COUNT) return Result::ItemsFull;
  for (int64_t i = 0; i < count; ++i) {
    if (!kind.freeSlots.empty()) {
      _items.push_back({type, kind.freeSlots.back(), idx, true});
      kind.freeSlots.pop_back();
      continue;
    }
    std::string id = Item::CreateItemId(_server, *mirror, kind.taken);
    // Recorded at once, so that the next new piece of this grant cannot be given the same
    // identifier.
    kind.taken.insert(id);
    ++kind.entries;
    _items.push_back({type, std::move(id), idx, false});
  }
  return Result::Ok;
}

void RewardGrant::AddTransactions(std::vector<Backend::TransactionValue>& list) const {
  for (const auto& kind : _kinds) {
    const Item* mirror = _server.GetItemData(kind.type);
    Backend::Param columns;
    for (const auto& item : _items)
      if (item.type == kind.type)
        columns.Set(BackendHelper::Column(mirror->GetColumnPrefix(), item.identifier),
                    BackendHelper::ConvertItemParam(item.idx, 1));
    AddTransactionList(list, *mirror, columns);
  }
  if (_currency == nullptr) return;
  Backend::Param columns;
  for (const auto& c : _currencies) {
    const auto* info = _currency->GetCurrencyInfo(c.type);
    // With 50 held, 100 gained and 30 spent, the currency is written as 120 while its total grows
    // by the full 100.
    columns.Set(std::string(TableDb::EnumName(c.type)),
                BackendHelper::ConvertCurrencyParam(*info, info->value + c.gain - c.spend));
    const auto* total = _currency->GetCurrencyInfo(TotalOf(c.type));
    if (total != nullptr && c.gain != BigInteger::Zero)
      columns.Set(std::string(TableDb::EnumName(total->type)),
                  BackendHelper::ConvertCurrencyParam(*total, total->value + c.gain));
  }
  AddTransactionList(list, *_currency, columns);
}

void RewardGrant::Apply(Rewards& rewards, Currencies& syncCurrencies, Items* syncItems) const {
  for (const auto& c : _currencies) {
    // Gains go in before spends: with 10 held, 50 gained and 40 spent the mirror goes to 60 and
    // then 20, while the other order would take 40 out of 10.
    if (c.gain != BigInteger::Zero) _currency->AddCurrency(c.type, c.gain);
    if (c.spend != BigInteger::Zero) _currency->SubCurrency(c.type, c.spend);
    syncCurrencies.emplace_back(*_currency->GetCurrencyInfo(c.type));
    if (const auto* total = _currency->GetCurrencyInfo(TotalOf(c.type));
        total != nullptr && c.gain != BigInteger::Zero)
      syncCurrencies.emplace_back(*total);
  }
  // A currency that was only spent gets no reward line, though it is part of syncCurrencies.
  for (const auto& c : _currencies)
    if (c.gain != BigInteger::Zero) rewards.emplace_back(Reward::CurrencyTypeToRewardType(c.type), c.gain);
  for (const auto& item : _items) {
    Item* mirror = _server.GetItemData(item.type);
    // A reused slot already exists in the mirror and is refilled under its identifier; a new piece
    // needs an added entry.
    if (item.reused)
      mirror->SetOwnedItem(item.type, item.identifier, item.idx, 1);
    else
      mirror->AddOwnedItem(item.type, item.identifier, item.idx, 1);
    if (syncItems != nullptr) syncItems->emplace_back(item.type, item.identifier, item.idx, 1, false);
    rewards.emplace_back(item.idx, Item::ConvertItemToRewardType(item.type), BigInteger::One);
  }
}

Backend::Param PackageValue(const Shop::PackageItemInfo& info, int32_t purchaseCount, DateTime purchaseTime,
                            bool unlocked, DateTime startLimitTime) {
  Backend::Param value =
      BackendHelper::ConvertShopPackageItemPurchaseTimeParam(info, purchaseCount, purchaseTime);
  // The daily count is taken from the mirror, while the other values are parameters. A caller
  // passes the current value for whatever it does not change, as UnlockShopItem does with the
  // purchase count and time.
  value.Set("dailyRewardCount", info.dailyRewardCount);
  value.Set("unlocked", unlocked);
  value.Set("startLimitTime", BackendHelper::ToBackendTime(startLimitTime));
  return value;
}

}  // namespace Ostrelvane::Network::BackendServer
