/*
 * Turns the shop tables into owned offer objects grouped by category and serves lookups over them.
 * Initialize loads the reward groups before the offers, because offers keep plain pointers to
 * them, and sorts the supply list that GetSupplyItemInfo searches. After that the lists keep their
 * entries, and only the state inside an entry changes, through the pointers that lookups return or
 * through SetRemainConfirmCounts. The draw odds differ: SetGachaRewardProbabilityInfos rebuilds
 * them whole on each call.
 */
#include "data/Shop.h"

#include <algorithm>
#include <set>

#include "platform/engine/Log.h"
#include "tables/ShopDaily.h"
#include "tables/ShopGem.h"
#include "tables/ShopGold.h"
#include "tables/ShopPackage.h"
#include "tables/ShopPass.h"
#include "tables/ShopPeriodic.h"
#include "tables/ShopPeriodicCumulative.h"
#include "tables/ShopReward.h"
#include "tables/ShopSupply.h"

namespace Ostrelvane::Data {
namespace {

// The columns that the offer tables share; an offer whose table lacks one keeps its default.
template <typename Row>
void FillBase(Shop::ItemInfo& info, Row& row) {
  info.idx = row.idx();
  info.name = row.name();
  info.costType = row.cost_type();
  // The requires test is settled at compile time for each row type, so a table without the column
  // still compiles. The flip side is that a renamed column is skipped silently instead of failing
  // the build.
  if constexpr (requires { row.sort(); }) info.sort = row.sort();
  if constexpr (requires { row.icon(); }) info.icon = row.icon();
  if constexpr (requires { row.slot_type(); }) info.slotType = row.slot_type();
}

// Kept apart from FillBase because not all offer types have a tag and worth. The tag is cast as it
// stands, so the table's numbers have to match ShopTagType.
template <typename Info, typename Row>
void FillBadge(Info& info, Row& row) {
  info.tag = static_cast<ShopTagType>(row.badge_tag());
  info.worth = row.badge_worth();
}

}  // namespace

// Meant to run once: nothing is cleared first, so a second call would add each offer again and
// lengthen the reward groups that existing offers point to.
void Shop::Initialize() {
  // This loop must stay ahead of the offer loops. GetRewardInfos gives null for a group not yet
  // loaded, and the offer would keep that null. Map elements do not move on later inserts, so the
  // pointers handed out stay valid.
  BGData::ShopReward::ForEachEntity([&](BGData::ShopReward& row) {
    _rewardInfos[row.idx()].push_back({row.idx(), row.sort(), row.name(), row.receipt_type(),
                                       row.reward_type(), row.reward_icon(), row.reward_slot(),
                                       row.reward_idx(), row.reward_count()});
  });
  // Each entry is a separate heap object owned by its list, so its address survives both the
  // growth of the vector and the sort below.
  auto add = [&](ShopCategoryType category, std::unique_ptr<ItemInfo> info) {
    info->category = category;
    _itemInfos[category].push_back(std::move(info));
  };

  BGData::ShopGem::ForEachEntity([&](BGData::ShopGem& row) {
    auto info = std::make_unique<GemItemInfo>();
    FillBase(*info, row);
    info->rewards = GetRewardInfos(row.reward());
    FillBadge(*info, row);
    add(ShopCategoryType::Gem, std::move(info));
  });
  BGData::ShopGold::ForEachEntity([&](BGData::ShopGold& row) {
    auto info = std::make_unique<GoldItemInfo>();
    FillBase(*info, row);
    info->rewards = GetRewardInfos(row.reward());
    FillBadge(*info, row);
    info->cycleType = row.cycle_type();
    info->cycleCount = row.cycle_count();
    info->freeCount = row.free_count();
    info->adCount = row.ad_count();
    info->priceCount = row.price_count();
    add(ShopCategoryType::Gold, std::move(info));
  });
  // Daily offers get no reward group here. Their rewards pointer stays null, and the content
  // arrives later through SetRewardInfo.
  BGData::ShopDaily::ForEachEntity([&](BGData::ShopDaily& row) {
    auto info = std::make_unique<DailyItemInfo>();
    FillBase(*info, row);
    FillBadge(*info, row);
    info->freeCount = row.free_count();
    info->adCount = row.ad_count();
    add(ShopCategoryType::Daily, std::move(info));
  });
  BGData::ShopPackage::ForEachEntity([&](BGData::ShopPackage& row) {
    auto info = std::make_unique<PackageItemInfo>();
    FillBase(*info, row);
    info->rewards = GetRewardInfos(row.reward_group());
    info->unlockChapter = row.unlock_chapter();
    FillBadge(*info, row);
    info->cycleType = row.cycle_type();
    info->monthlyPackageType = row.monthly_package_type();
    // The category comes from the row, so this one table can feed several categories.
    add(row.type(), std::move(info));
  });
  BGData::ShopSupply::ForEachEntity([&](BGData::ShopSupply& row) {
    auto info = std::make_unique<SupplyItemInfo>();
    FillBase(*info, row);
    info->supplyCategory = row.category();
    info->desc = row.desc();
    info->descSub = row.desc_sub();
    info->hasAdTime = row.free_time();
    info->adTime = static_cast<float>(row.free_time_sec());
    info->isMultiple = row.is_multiple();
    info->costCount = row.cost_count();
    // The counters start at the full targets from the table and hold them until
    // SetRemainConfirmCounts overwrites them.
    info->remainConfirmCount01 = row.confirm_reward_01_target_count();
    info->remainConfirmCount02 = row.confirm_reward_02_target_count();
    info->remainConfirmCount03 = row.confirm_reward_03_target_count();
    // A row with a normal group of 0 and a first confirm group of 12 ends up with a single
    // Confirm01 entry, and GetGachaInfo then returns null for Normal.
    const SupplyItemInfo::GachaInfo groups[] = {
        {ShopSupplyGachaType::Normal, row.reward_group(), row.gacha_count()},
        {ShopSupplyGachaType::Confirm01, row.confirm_reward_group_01(), row.confirm_reward_count_01()},
        {ShopSupplyGachaType::Confirm02, row.confirm_reward_group_02(), row.confirm_reward_count_02()},
        {ShopSupplyGachaType::Confirm03, row.confirm_reward_group_03(), row.confirm_reward_count_03()}};
    for (const auto& g : groups) {
      if (g.group > 0) info->gachaInfos.push_back(g);  // 0: the option has no such group
    }
    info->active = row.active();
    add(ShopCategoryType::Supply, std::move(info));
  });
  BGData::ShopPeriodic::ForEachEntity([&](BGData::ShopPeriodic& row) {
    auto info = std::make_unique<PeriodicInfo>();
    FillBase(*info, row);
    info->cycleType = row.cycle_type();
    info->defaultPurchaseCount = row.purchase_count();
    // The group goes into rewardInfos, so code that reads the base class's rewards pointer finds
    // null on a periodic offer.
    info->rewardInfos = GetRewardInfos(row.reward());
    add(ShopCategoryType::Periodic, std::move(info));
  });
  // GetSupplyItemInfo returns the first match, so this sort is what makes that the smallest one.
  // Being stable, it leaves options of equal sort in table order.
  if (auto it = _itemInfos.find(ShopCategoryType::Supply); it != _itemInfos.end()) {
    std::stable_sort(it->second.begin(), it->second.end(),
                     [](const auto& a, const auto& b) { return a->sort < b->sort; });
  }
  BGData::ShopPass::ForEachEntity([&](BGData::ShopPass& row) {
    _passItemInfos.push_back({row.idx(), row.type(), static_cast<ShopTagType>(row.badge_tag()), false});
  });
  BGData::ShopPeriodicCumulative::ForEachEntity([&](BGData::ShopPeriodicCumulative& row) {
    _periodicCumulativeRewardInfos.emplace_back(row.day(), row.reward_idx());
  });
}

// Uses find rather than the index operator, which would insert an empty list for an unknown
// category and could not be used in a const method.
const Shop::Entries* Shop::GetItemInfos(ShopCategoryType category) const noexcept {
  auto it = _itemInfos.find(category);
  return it != _itemInfos.end() && !it->second.empty() ? &it->second : nullptr;
}

// The method is const, yet the entry it returns can be changed; this is how purchase state is
// written into an offer.
Shop::ItemInfo* Shop::GetItemInfo(ShopCategoryType category, int32_t idx) const noexcept {
  if (const Entries* entries = GetItemInfos(category)) {
    for (const auto& info : *entries) {
      if (info->idx == idx) return info.get();
    }
  }
  return nullptr;
}

Shop::SupplyItemInfo* Shop::GetSupplyItemInfo(ShopSupplyCategoryType category) const {
  if (const Entries* entries = GetItemInfos(ShopCategoryType::Supply)) {
    for (const auto& info : *entries) {
      // The cast is unchecked and holds only while the Supply list contains nothing but
      // SupplyItemInfo. Package rows choose their own category, so none of them may name Supply.
      auto* supply = static_cast<SupplyItemInfo*>(info.get());
      if (supply->supplyCategory == category) return supply;
    }
  }
  // One per process: the fault is in the read-only table pack, so it is logged once a run.
  static std::set<ShopSupplyCategoryType> reported;
  if (reported.insert(category).second) {
    Engine::Log::Error("Data", "the shop has no option of supply box {}", static_cast<int32_t>(category));
  }
  return nullptr;
}

Shop::PassItemInfo* Shop::GetPassItemInfo(int32_t idx) noexcept {
  for (PassItemInfo& pass : _passItemInfos) {
    if (pass.idx == idx) return &pass;
  }
  return nullptr;
}

// Returns the first pass of the type in table order; a later one of the same type can be reached
// only by its idx.
Shop::PassItemInfo* Shop::GetPassItemInfo(ShopPassType type) noexcept {
  for (PassItemInfo& pass : _passItemInfos) {
    if (pass.type == type) return &pass;
  }
  return nullptr;
}

const Shop::RewardGroup* Shop::GetRewardInfos(int32_t group) const noexcept {
  auto it = _rewardInfos.find(group);
  return it != _rewardInfos.end() ? &it->second : nullptr;
}

const std::vector<Shop::GachaRewardProbabilityInfo>* Shop::GetGachaRewardProbabilityInfos(
    int32_t group) const noexcept {
  auto it = _gachaRewardProbabilityInfos.find(group);
  return it != _gachaRewardProbabilityInfos.end() ? &it->second : nullptr;
}

// Clearing destroys the old lists, so a pointer from GetGachaRewardProbabilityInfos must not be
// kept across this call. A group absent from the new records gives null afterwards.
void Shop::SetGachaRewardProbabilityInfos(const std::vector<Network::GachaRewardProbability>& records) {
  _gachaRewardProbabilityInfos.clear();
  for (const auto& r : records) {
    _gachaRewardProbabilityInfos[r.rewardGroup].push_back(
        {r.idx, r.rewardGroup, r.rewardType, r.rewardIdx, r.rewardCount, r.rarity});
  }
}

void Shop::SetRemainConfirmCounts(ShopSupplyCategoryType category, int32_t first, int32_t second,
                                  int32_t third) {
  if (const Entries* entries = GetItemInfos(ShopCategoryType::Supply)) {
    for (const auto& info : *entries) {
      auto* supply = static_cast<SupplyItemInfo*>(info.get());
      // Continues past the first match on purpose, so that options of the same box show the same
      // counters.
      if (supply->supplyCategory != category) continue;
      supply->SetRemainCofirmFirstCount(first);
      supply->SetRemainCofirmSecondCount(second);
      supply->SetRemainCofirmThirdCount(third);
    }
  }
}

const Shop::SupplyItemInfo::GachaInfo* Shop::SupplyItemInfo::GetGachaInfo(
    ShopSupplyGachaType type) const noexcept {
  for (const GachaInfo& g : gachaInfos) {
    if (g.type == type) return &g;
  }
  return nullptr;
}

CurrencyType Shop::CostTypeToCurrencyType(ShopCostType type) noexcept {
  switch (type) {
    case ShopCostType::Gem:
      return CurrencyType::Gem;
    case ShopCostType::Gold:
      return CurrencyType::Gold;
    case ShopCostType::Key:
      return CurrencyType::Key;
    case ShopCostType::GoldKey:
      return CurrencyType::GoldKey;
    case ShopCostType::SKey:
      return CurrencyType::SKey;
    // A cost type with no matching currency gives None, which callers have to handle before
    // looking up a balance.
    default:
      return CurrencyType::None;
  }
}

}  // namespace Ostrelvane::Data
