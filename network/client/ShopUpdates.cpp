/*
 * Writes the answers to shop requests into the client's data objects, with one UpdateData
 * specialization for each response type. A failed answer returns at once and changes nothing.
 * Bought lines go through ApplyPurchasedItem, which chooses the fields to copy by the stored
 * entry's category and, for packages, also applies the perks found in the entry's own reward rows.
 * A line that matches no stored entry is skipped while the rest of the answer is still applied.
 */
#include "data/Currency.h"
#include "data/Item.h"
#include "data/Shop.h"
#include "data/User.h"
#include "network/client/Services.h"

namespace Ostrelvane::Network {

namespace {

// A bought package's lasting perks, as the gateway wrote them: the first patrol extra, the ad
// skip, the first fast-forward speed.
void ApplyPackagePerks(const Data::Shop::ItemInfo& info, Data::User& user) {
  if (info.rewards == nullptr) return;
  // With these flags only the first matching row counts: patrol rows of 2 and 3 raise the
  // remaining count by 2. Both patrol reward types share one flag.
  bool patrol = false;
  bool speed = false;
  for (const auto& row : *info.rewards) {
    if ((row.rewardType == RewardType::PATROL_EXTRA_COUNT ||
         row.rewardType == RewardType::PREMIUM_PATROL_EXTRA_COUNT) &&
        !patrol) {
      patrol = true;
      // Added to the stored count, where the other perks are set outright, so applying the same
      // answer twice would add it twice.
      user.SetFastPatrolRemainCount(user.fastPatrolRemainCount() + static_cast<int32_t>(row.rewardCount));
    }
    if (row.rewardType == RewardType::AD_SKIP) user.SetActiveAdSkip(true);
    if (row.rewardType == RewardType::BATTLE_FAST_FORWARD && !speed) {
      speed = true;
      user.SetFastForwardSpeed(row.rewardCount);
    }
  }
}

void ApplyPurchasedItem(const ShopItem& line, int32_t periodicCumulativeCount, IDataManager& data) {
  Data::Shop::ItemInfo* info = data.shop().GetItemInfo(line.category(), line.idx());
  if (info == nullptr) return;
  // The stored entry's category decides, and the casts then check that line and entry are of the
  // matching type. On a mismatch the type's own fields stay as they are.
  switch (info->category) {
    case ShopCategoryType::Gem:
      if (const auto* gem = dynamic_cast<const ShopGemItem*>(&line))
        if (auto* entry = dynamic_cast<Data::Shop::GemItemInfo*>(info))
          entry->SetFirstPurchase(gem->firstPurchase());
      break;
    case ShopCategoryType::Gold:
      info->SetPurchaseCount(line.purchaseCount());
      break;
    case ShopCategoryType::Daily:
      info->SetPurchaseCount(line.purchaseCount());
      if (const auto* daily = dynamic_cast<const ShopDailyItem*>(&line))
        if (auto* entry = dynamic_cast<Data::Shop::DailyItemInfo*>(info))
          entry->SetPurchaseTime(daily->purchaseTime());
      break;
    case ShopCategoryType::Package:
    case ShopCategoryType::MonthlyPackage:
    case ShopCategoryType::FirstPayment:
    case ShopCategoryType::ChapterPackage:
    case ShopCategoryType::NeedPackage: {
      info->SetPurchaseCount(line.purchaseCount());
      const auto* package = dynamic_cast<const ShopPackageItem*>(&line);
      auto* entry = dynamic_cast<Data::Shop::PackageItemInfo*>(info);
      // The purchase count is already set here; a line or entry of another type misses only the
      // unlock, the time and the perks.
      if (package == nullptr || entry == nullptr) break;
      entry->SetUnlock(package->unlocked());
      entry->SetPurchaseTime(package->purchaseTime());
      ApplyPackagePerks(*info, data.user());
      break;
    }
    case ShopCategoryType::Periodic:
      info->SetPurchaseCount(line.purchaseCount());
      // The answer carries one cumulative count for all its lines, so it goes to the shop and not
      // to the entry.
      data.shop().SetPeriodicCumulativeCount(periodicCumulativeCount);
      break;
    // Other categories change nothing here. Supply is one of them: its boxes have an answer of
    // their own below.
    default:
      break;
  }
}

}  // namespace

template <>
void UpdateData(const ResponsePurchaseShopItem& response, IDataManager& data) {
  if (!response.success) return;
  SyncData(response.syncCurrencies, {}, data);
  for (const auto& line : response.syncShopItems)
    if (line) ApplyPurchasedItem(*line, response.periodicCumulativeCount, data);
  SyncData({}, response.syncItems, data);
}

template <>
void UpdateData(const ResponsePurchaseShopSupplyItem& response, IDataManager& data) {
  if (!response.success) return;
  SyncData({}, response.syncItems, data);
  if (response.syncCurrency)
    data.currency().SetCurrency(response.syncCurrency->type(), response.syncCurrency->value());
  if (response.syncShopItem) {
    // A dynamic_cast of null gives null, so this one test covers both an unknown box and an entry
    // of another type.
    if (auto* box = dynamic_cast<Data::Shop::SupplyItemInfo*>(
            data.shop().GetItemInfo(ShopCategoryType::Supply, response.syncShopItem->idx()))) {
      box->SetPurchaseCount(response.syncShopItem->purchaseCount());
      box->SetPurchaseTime(response.syncShopItem->purchaseTime());
      // The counters belong to the box's category: every box of it shows them.
      data.shop().SetRemainConfirmCounts(box->supplyCategory, response.remainConfirmCount01,
                                         response.remainConfirmCount02, response.remainConfirmCount03);
    }
  }
  // Set on every success, also when the answer names no box or an unknown one.
  data.shop().SetTotalGachaCount(response.totalGachaCount);
}

template <>
void UpdateData(const ResponseReceiveCumulativeReward& response, IDataManager& data) {
  if (!response.success) return;
  SyncData(response.syncCurrencies, response.syncItems, data);
  // For these entries the purchase count holds how often the reward was received.
  if (auto* item = data.shop().GetItemInfo(response.categoryType, response.idx))
    item->SetPurchaseCount(response.receiveCount);
}

template <>
void UpdateData(const ResponseReceivePeriodicCumulativeReward& response, IDataManager& data) {
  if (!response.success) return;
  SyncData(response.syncCurrencies, response.syncItems, data);
  data.shop().SetReceivePeriodCumulativeCount(response.day);
}

template <>
void UpdateData(const ResponsePurchaseShopPassItem& response, IDataManager& data) {
  // Without a pass line nothing is applied, the package unlocks below included.
  if (!response.success || !response.shopPassItem) return;
  if (auto* pass = data.shop().GetPassItemInfo(response.shopPassItem->idx()))
    pass->SetPurchase(response.shopPassItem->purchase());
  // Only the unlock flag is copied for these packages; their counts, times and perks stay as they
  // are. Null lines and lines of another type drop out at the cast.
  for (const auto& line : response.syncShopItems) {
    const auto* package = dynamic_cast<const ShopPackageItem*>(line.get());
    if (package == nullptr) continue;
    if (auto* item = dynamic_cast<Data::Shop::PackageItemInfo*>(
            data.shop().GetItemInfo(package->category(), package->idx())))
      item->SetUnlock(package->unlocked());
  }
}

}  // namespace Ostrelvane::Network
