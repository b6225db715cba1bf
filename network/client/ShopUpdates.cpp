#include "data/Currency.h"
#include "data/Item.h"
#include "data/Shop.h"
#include "network/client/Services.h"

namespace Ostrelvane::Network {

namespace {

// New totals and new pieces of a shop answer.
void ApplyGrants(const Currencies& currencies, const Items* items, IDataManager& data) {
  for (const Currency& line : currencies) data.currency().SetCurrency(line.type(), line.value());
  if (items == nullptr) return;
  for (const Item& line : *items)
    data.item().SetOwnedItem(line.type(), line.identifier(), line.idx(), line.level(), false, line.equiped());
}

}  // namespace

template <>
void UpdateData(const ResponseReceiveCumulativeReward& response, IDataManager& data) {
  if (!response.success) return;
  ApplyGrants(response.syncCurrencies, &response.syncItems, data);
  if (auto* item = data.shop().GetItemInfo(response.categoryType, response.idx))
    item->SetPurchaseCount(response.receiveCount);
}

template <>
void UpdateData(const ResponseReceivePeriodicCumulativeReward& response, IDataManager& data) {
  if (!response.success) return;
  ApplyGrants(response.syncCurrencies, &response.syncItems, data);
  data.shop().SetReceivePeriodCumulativeCount(response.day);
}

template <>
void UpdateData(const ResponsePurchaseShopPassItem& response, IDataManager& data) {
  if (!response.success || !response.shopPassItem) return;
  if (auto* pass = data.shop().GetPassItemInfo(response.shopPassItem->idx()))
    pass->SetPurchase(response.shopPassItem->purchase());
  for (const auto& line : response.syncShopItems) {
    const auto* package = dynamic_cast<const ShopPackageItem*>(line.get());
    if (package == nullptr) continue;
    if (auto* item = dynamic_cast<Data::Shop::PackageItemInfo*>(
            data.shop().GetItemInfo(package->category(), package->idx())))
      item->SetUnlock(package->unlocked());
  }
}

}  // namespace Ostrelvane::Network
