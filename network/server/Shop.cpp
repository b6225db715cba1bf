/*
 * Joins the shop's design data with the player's purchase state. The constructor turns each design
 * table into records grouped by category or reward group, and SetData then writes stored counters
 * and times into those same records. Because SetData looks up columns for records that already
 * exist, the design tables must be loaded before the object is built. The lookups return pointers
 * into this state, null when nothing matches, and purchase code can change item records through
 * them.
 */
#include "network/server/Shop.h"

#include "data/Shop.h"

#include "network/server/BackendChart.h"
#include "network/server/BackendHelper.h"
#include "tables/ShopDaily.h"
#include "tables/ShopDailyReward.h"
#include "tables/ShopGem.h"
#include "tables/ShopGold.h"
#include "tables/ShopPackage.h"
#include "tables/ShopPass.h"
#include "tables/ShopPeriodic.h"
#include "tables/ShopPeriodicCumulative.h"
#include "tables/ShopReward.h"
#include "tables/ShopSupply.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

// Null when the record is of another kind, which lets ReadItem try one kind after another.
template <typename T>
T* As(Shop::ItemInfo& info) {
  return dynamic_cast<T*>(&info);
}

}  // namespace

Shop::Shop(const BackendChart* chart) {
  // Several rows may share an idx; together they form the one reward group that GetRewardInfos
  // returns.
  BGData::ShopReward::ForEachEntity([&](BGData::ShopReward& row) {
    // A whole count held in a float column: cut toward zero.
    _rewardInfos[row.idx()].push_back({row.idx(), row.reward_type(), row.reward_idx(),
                                       static_cast<float>(static_cast<int64_t>(row.reward_count())),
                                       row.receipt_type()});
  });
  BGData::ShopDailyReward::ForEachEntity([&](BGData::ShopDailyReward& row) {
    _dailyRewardInfos[row.group_idx()].push_back({row.idx(), row.group_idx(), row.rarity(), row.reward_type(),
                                                  row.reward_idx(), row.reward_count(), row.cost_type(),
                                                  row.cost_count(), row.sale_value()});
  });
  // Fills the fields common to all item kinds and takes ownership of the record. The reward
  // argument holds whatever key the table supplies: a daily item passes its daily reward group,
  // other kinds a reward or reward group.
  auto add = [&](ShopCategoryType category, int32_t idx, int32_t reward, ShopCostType costType,
                 std::unique_ptr<ItemInfo> info) {
    info->idx = idx;
    info->category = category;
    info->reward = reward;
    info->costType = costType;
    // Records are held by unique_ptr, so a pointer to one stays valid when the vector grows.
    _itemInfos[category].push_back(std::move(info));
  };
  BGData::ShopGem::ForEachEntity([&](BGData::ShopGem& row) {
    add(ShopCategoryType::Gem, row.idx(), row.reward(), row.cost_type(), std::make_unique<GemItemInfo>());
  });
  BGData::ShopGold::ForEachEntity([&](BGData::ShopGold& row) {
    // The kind's own fields are set before add, because info is empty once it has been moved.
    auto info = std::make_unique<GoldItemInfo>();
    info->cycleType = row.cycle_type();
    info->cycleCount = row.cycle_count();
    info->priceCount = row.price_count();
    add(ShopCategoryType::Gold, row.idx(), row.reward(), row.cost_type(), std::move(info));
  });
  BGData::ShopDaily::ForEachEntity([&](BGData::ShopDaily& row) {
    auto info = std::make_unique<DailyItemInfo>();
    info->freeCount = row.free_count();
    info->adCount = row.ad_count();
    add(ShopCategoryType::Daily, row.idx(), row.daily_reward_group(), row.cost_type(), std::move(info));
  });
  BGData::ShopPackage::ForEachEntity([&](BGData::ShopPackage& row) {
    auto info = std::make_unique<PackageItemInfo>();
    info->cycleType = row.cycle_type();
    // The category comes from the row, so packages spread over several categories, and one
    // category may hold more than one kind of record.
    add(row.type(), row.idx(), row.reward_group(), row.cost_type(), std::move(info));
  });
  BGData::ShopSupply::ForEachEntity([&](BGData::ShopSupply& row) {
    auto info = std::make_unique<SupplyItemInfo>();
    info->supplyCategory = row.category();
    info->hasAdTime = row.free_time();
    info->adTime = static_cast<float>(row.free_time_sec());
    info->costCount = row.cost_count();
    info->confirmTargetCount01 = row.confirm_reward_01_target_count();
    info->confirmTargetCount02 = row.confirm_reward_02_target_count();
    info->confirmTargetCount03 = row.confirm_reward_03_target_count();
    const SupplyItemInfo::GachaInfo groups[] = {
        {ShopSupplyGachaType::Normal, row.reward_group(), row.gacha_count()},
        {ShopSupplyGachaType::Confirm01, row.confirm_reward_group_01(), row.confirm_reward_count_01()},
        {ShopSupplyGachaType::Confirm02, row.confirm_reward_group_02(), row.confirm_reward_count_02()},
        {ShopSupplyGachaType::Confirm03, row.confirm_reward_group_03(), row.confirm_reward_count_03()}};
    // A group of 0 or less means the box has no such draw. A box with groups 5, 0, 7 and 0 keeps
    // Normal and Confirm02, and GetGachaInfo answers null for the other two.
    for (const auto& g : groups)
      if (g.group > 0) info->gachaInfos.push_back(g);
    // The first box of a category sets the counters its boxes share.
    _supplyGachaCountInfos.try_emplace(
        row.category(), SupplyGachaCountInfo{info->confirmTargetCount01, info->confirmTargetCount02,
                                             info->confirmTargetCount03});
    // Must stay last: the counters above still read info, which this call moves away.
    add(ShopCategoryType::Supply, row.idx(), row.reward_group(), row.cost_type(), std::move(info));
  });
  BGData::ShopPeriodic::ForEachEntity([&](BGData::ShopPeriodic& row) {
    add(ShopCategoryType::Periodic, row.idx(), row.reward(), row.cost_type(),
        std::make_unique<PeriodicItemInfo>());
  });
  // Passes live in their own list, so GetItemInfo does not find them; use GetPassItemInfo.
  BGData::ShopPass::ForEachEntity([&](BGData::ShopPass& row) {
    _passItemInfos.push_back({row.idx(), row.type(), false});
  });
  BGData::ShopPeriodicCumulative::ForEachEntity([&](BGData::ShopPeriodicCumulative& row) {
    // One reward per day: a later row for the same day replaces the earlier one.
    _periodicCumulativeRewardInfos[row.day()] = row.reward_idx();
  });
  // Without a chart the probability groups stay empty, and GetGachaRewardProbabilityInfos answers
  // null for each group.
  if (chart != nullptr) {
    for (const auto& row : chart->gachaRewardProbabilityInfos()) {
      _gachaRewardProbabilityInfos[row.reward_group].push_back(
          {row.idx, row.reward_group, row.reward_type, row.reward_idx, row.reward_count, row.rarity});
    }
  }
}

// Const because it changes the record passed in and no member of the shop itself. A field missing
// from the stored value falls back to the default given here, not to what the record held before;
// for a package's dailyRewardCount that default is 1.
void Shop::ReadItem(ItemInfo& info, const nlohmann::json& value) const {
  // By the record's kind, so that a package row filed under another category still reads safely.
  if (auto* gem = As<GemItemInfo>(info)) {
    gem->firstPurchase = ReadBool(value, BackendHelper::ShopFirstPurchaseName, false);
  } else if (auto* gold = As<GoldItemInfo>(info)) {
    gold->purchaseCount = ReadInt(value, "purchaseCount", 0);
  } else if (auto* daily = As<DailyItemInfo>(info)) {
    daily->purchaseCount = ReadInt(value, "purchaseCount", 0);
    daily->rewardIdx = ReadInt(value, "rewardIdx", 0);
    daily->purchaseTime = ReadTime(value, "purchaseTime", Ostrelvane::Data::NEVER);
  } else if (auto* package = As<PackageItemInfo>(info)) {
    // Chapter packages too: one bought stays bought after re-entry.
    package->purchaseCount = ReadInt(value, "purchaseCount", 0);
    package->dailyRewardCount = ReadInt(value, "dailyRewardCount", 1);
    package->purchaseTime = ReadTime(value, "purchaseTime", Ostrelvane::Data::NEVER);
    package->unlocked = ReadBool(value, "unlocked", false);
    package->startLimitTime = ReadTime(value, "startLimitTime", Ostrelvane::Data::NEVER);
  } else if (auto* supply = As<SupplyItemInfo>(info)) {
    supply->purchaseCount = ReadInt(value, "purchaseCount", 0);
    supply->purchaseTime = ReadTime(value, "purchaseTime", Ostrelvane::Data::NEVER);
  } else if (auto* periodic = As<PeriodicItemInfo>(info)) {
    periodic->purchaseCount = ReadInt(value, "purchaseCount", 0);
  }
}

void Shop::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  if (!row.is_object()) return;
  // The counters are stored per supply category, in a column named after the enum value. Without
  // that column they keep the targets set by the constructor; with it, a missing counter falls
  // back to 0.
  for (auto& [category, counters] : _supplyGachaCountInfos) {
    auto it = row.find(std::string(TableDb::EnumName(category)));
    if (it == row.end()) continue;
    counters.remainConfirm01 = ReadInt(*it, "remainConfirm01", 0);
    counters.remainConfirm02 = ReadInt(*it, "remainConfirm02", 0);
    counters.remainConfirm03 = ReadInt(*it, "remainConfirm03", 0);
  }
  for (auto& [category, items] : _itemInfos) {
    for (auto& info : items) {
      // The column is built from the idx alone, without the category, so an idx must be unique
      // across all shop tables, passes included, or two items would read the same column.
      auto it = row.find(BackendHelper::Column(BackendHelper::ShopPrefix, info->idx));
      if (it != row.end()) ReadItem(*info, *it);
    }
  }
  for (auto& pass : _passItemInfos) {
    const std::string key = BackendHelper::Column(BackendHelper::ShopPrefix, pass.idx);
    // A pass is stored as a bare flag in its column, unlike the items above, whose column holds an
    // object.
    pass.purchase = ReadBool(row, key, pass.purchase);
  }
  totalGachaCount = ReadInt(row, BackendHelper::TotalGachaCount, totalGachaCount);
  // When the column is missing, the record is left as it is; when present, both fields are
  // overwritten.
  if (auto it = row.find(BackendHelper::PeriodicCumulative); it != row.end()) {
    periodicCumulativeInfo.count = ReadInt(*it, "count", 0);
    periodicCumulativeInfo.purchaseTime = ReadTime(*it, "purchaseTime", Ostrelvane::Data::NEVER);
  }
  receivePeriodicCumuativeCount =
      ReadInt(row, BackendHelper::ReceivePeriodicCumuativeCount, receivePeriodicCumuativeCount);
}

const Shop::Items* Shop::GetItemInfos(ShopCategoryType category) const {
  auto it = _itemInfos.find(category);
  return it != _itemInfos.end() ? &it->second : nullptr;
}

// Const, yet the record returned can be changed, since constness does not pass through the
// unique_ptr. Callers use this to update purchase state.
Shop::ItemInfo* Shop::GetItemInfo(ShopCategoryType category, int32_t idx) const {
  if (const Items* items = GetItemInfos(category)) {
    for (const auto& info : *items)
      if (info->idx == idx) return info.get();
  }
  return nullptr;
}

// Answers for gold items alone; any other category gives null, even where its records carry a
// cycle type. The first gold row with the cycle wins.
Shop::ItemInfo* Shop::GetItemInfo(ShopCategoryType category, ShopCycleType cycle) const {
  if (category != ShopCategoryType::Gold) return nullptr;
  if (const Items* items = GetItemInfos(category)) {
    for (const auto& info : *items)
      if (auto* gold = dynamic_cast<GoldItemInfo*>(info.get()); gold != nullptr && gold->cycleType == cycle)
        return gold;
  }
  return nullptr;
}

Shop::PassItemInfo* Shop::GetPassItemInfo(int32_t idx) {
  for (auto& pass : _passItemInfos)
    if (pass.idx == idx) return &pass;
  return nullptr;
}

// An unknown group gives null and not an empty list, so check before walking the result.
const std::vector<Shop::RewardInfo>* Shop::GetRewardInfos(int32_t group) const {
  auto it = _rewardInfos.find(group);
  return it != _rewardInfos.end() ? &it->second : nullptr;
}

// Entries are stored by group but sought here by their own idx, so this walks the groups until one
// matches.
const Shop::DailyRewardInfo* Shop::GetDailyRewardInfo(int32_t idx) const {
  for (const auto& [group, infos] : _dailyRewardInfos)
    for (const auto& info : infos)
      if (info.idx == idx) return &info;
  return nullptr;
}

const std::vector<Shop::DailyRewardInfo>* Shop::GetDailyRewardInfos(int32_t group) const {
  auto it = _dailyRewardInfos.find(group);
  return it != _dailyRewardInfos.end() ? &it->second : nullptr;
}

const std::vector<Shop::GachaRewardProbabilityInfo>* Shop::GetGachaRewardProbabilityInfos(
    int32_t group) const {
  auto it = _gachaRewardProbabilityInfos.find(group);
  return it != _gachaRewardProbabilityInfos.end() ? &it->second : nullptr;
}

Shop::SupplyGachaCountInfo* Shop::GetSupplyGachaCountInfo(ShopSupplyCategoryType category) {
  auto it = _supplyGachaCountInfos.find(category);
  return it != _supplyGachaCountInfos.end() ? &it->second : nullptr;
}
const Shop::SupplyGachaCountInfo* Shop::GetSupplyGachaCountInfo(ShopSupplyCategoryType category) const {
  // The cast only reaches the other overload, which reads the map and changes nothing; the result
  // is const again on return.
  return const_cast<Shop*>(this)->GetSupplyGachaCountInfo(category);
}

// Null when the design row gave that draw no positive group, so a box without confirm draws must
// be expected.
const Shop::SupplyItemInfo::GachaInfo* Shop::SupplyItemInfo::GetGachaInfo(ShopSupplyGachaType type) const {
  for (const auto& info : gachaInfos)
    if (info.type == type) return &info;
  return nullptr;
}

CurrencyType Shop::CostTypeToCurrencyType(ShopCostType type) noexcept {
  // Spelled out in full because inside this class plain Data names the base class and plain Shop
  // names this class.
  return Ostrelvane::Data::Shop::CostTypeToCurrencyType(type);
}

// Sets the purchase count of the first gold item with a daily cycle back to 0, and does nothing
// when there is none. The static_cast holds because this overload of GetItemInfo returns gold
// records only. The change is made in memory; nothing is written to the table here.
void Shop::Reset() {
  if (auto* gold = GetItemInfo(ShopCategoryType::Gold, ShopCycleType::Daily))
    static_cast<GoldItemInfo*>(gold)->SetPurchaseCount(0);
}

}  // namespace Ostrelvane::Network::BackendServer
