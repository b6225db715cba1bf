/*
 * Copies shop data rows into the objects the shop screen draws from and refreshes their changing
 * counters in place. Constructors take the fixed parts of a row once, while the UpdateInfo
 * overrides later copy what a purchase or reset can change, casting down to the concrete row where
 * a field is missing from the base row. A daily offer needs one more step: LookUpDailyReward first
 * collects names and icons from the currency or item data, and DailyItemInfo is then built from
 * the row and that result. A supply box gathers several purchase options, so its refresh first has
 * to find the option that matches the row's cost type. The remaining functions prepare the
 * equipment detail and format labels.
 */
#include "ui/screens/ShopModels.h"

#include <fmt/format.h>

#include <utility>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Item.h"
#include "data/Reward.h"
#include "data/Stage.h"

namespace Ostrelvane::UI::ShopModel {

namespace {

// Both ends of the range count: 2000 and 2005 pass, 1999 and 2006 do not. LookUpDailyReward and
// DailyItemInfo::IsItem share this test, so the source of an offer's look and the answer given to
// the screen stay in step.
bool IsEquipment(RewardType type) {
  const auto kind = static_cast<int32_t>(type);
  return kind >= 2000 && kind <= 2005;
}

}  // namespace

ShopItemInfo::ShopItemInfo(int32_t idx, ShopCategoryType category, std::string name, std::string icon,
                           std::string slotType, ShopCostType costType)
    : idx(idx),
      category(category),
      name(std::move(name)),
      icon(std::move(icon)),
      slotType(std::move(slotType)),
      costType(costType) {}

// Returns a copy, so a stored amount goes stale until it is read again;
// SupplyItemInfo::UpdatePurchaseInfo does that for the supply options.
BigInteger Amount(const Data::Currency& currency, CurrencyType type) {
  const auto* info = currency.GetCurrencyInfo(type);
  return info != nullptr ? info->value : BigInteger::Zero;
}

GemItemInfo::GemItemInfo(const Data::Shop::GemItemInfo& info, std::string price)
    : ShopItemInfo(info.idx, info.category, info.name, info.icon.value_or(""), info.slotType, info.costType),
      price(std::move(price)),
      firstPurchase(info.firstPurchase) {
  // Only the first reward of the row is used. A missing or empty list leaves the count at 0.
  if (info.rewards != nullptr && !info.rewards->empty())
    rewardCount = static_cast<int32_t>(info.rewards->front().rewardCount);
}

// The first purchase flag is the only thing that changes here. A row of another type fails the
// cast and leaves the model as it was.
void GemItemInfo::UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency&, const Data::Shop&) {
  if (const auto* gem = dynamic_cast<const Data::Shop::GemItemInfo*>(&info))
    firstPurchase = gem->firstPurchase;
}

GoldItemInfo::GoldItemInfo(const Data::Shop::GoldItemInfo& info)
    : ShopItemInfo(info.idx, info.category, info.name, info.icon.value_or(""), info.slotType, info.costType),
      cycleType(info.cycleType),
      cycleCount(info.cycleCount),
      adCount(info.adCount),
      freeCount(info.freeCount),
      priceCount(info.priceCount),
      purchaseCount(info.purchaseCount) {
  // Only the type comes from the reward list; the amount stays 0 until SetRewardCount is called.
  if (info.rewards != nullptr && !info.rewards->empty()) rewardType = info.rewards->front().rewardType;
}

void GoldItemInfo::UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency&, const Data::Shop&) {
  purchaseCount = info.purchaseCount;
}

// The reward type picks the item type and rewardIdx the row within it. The result can be null,
// which LookUpDailyReward checks for.
const Data::Item::ItemInfo* DailyEquipment(const Data::Item& item, RewardType type, int32_t rewardIdx) {
  return item.GetItemInfo(Data::Item::GetRewardTypeToItemType(type), rewardIdx);
}

DailyRewardLook LookUpDailyReward(const Data::Shop::DailyItemInfo& info, const Data::Currency& currency,
                                  const Data::Item& item) {
  DailyRewardLook look;
  // Only gem and gold prices get a currency icon here; other cost types leave it empty. This runs
  // before the reward check, so an offer without a reward record still shows its price icon.
  if (info.costType == ShopCostType::Gem || info.costType == ShopCostType::Gold)
    if (const auto* price = currency.GetCurrencyInfo(Data::Shop::CostTypeToCurrencyType(info.costType)))
      look.currencyIcon = price->icon;
  if (!info.rewardInfo) return look;
  const RewardType type = info.rewardInfo->rewardType;
  // Rewards outside the equipment range take their whole look from the currency record. If there
  // is none, the texts and icons stay empty and only the price icon may be set.
  if (!IsEquipment(type)) {
    if (const auto* reward = currency.GetCurrencyInfo(Data::Reward::RewardTypeToCurrencyType(type))) {
      look.name = reward->name;
      look.slot = reward->slot;
      look.icon = reward->icon;
      look.desc = reward->desc;
    }
    return look;
  }
  // The type icon depends on the item type alone, so it is filled even when the equipment row is
  // not found. The description is not set on this path.
  const ItemType itemType = Data::Item::GetRewardTypeToItemType(type);
  look.itemTypeIcon = Data::Item::GetItemTypeIcon(itemType);
  if (const auto* equipment = DailyEquipment(item, type, info.rewardInfo->rewardIdx)) {
    look.name = equipment->name;
    look.slot = equipment->slot;
    look.icon = equipment->icon;
    look.gradeIcon = equipment->gradeIcon;
  }
  return look;
}

DailyItemInfo::DailyItemInfo(const Data::Shop::DailyItemInfo& info, const DailyRewardLook& look)
    : ShopItemInfo(info.idx, info.category, look.name, look.icon, info.slotType, info.costType),
      desc(look.desc),
      adCount(info.adCount),
      freeCount(info.freeCount),
      purchaseCount(info.purchaseCount),
      purchaseTime(info.purchaseTime) {
  // The base class already received name and icon from the same look; this call writes them again
  // and adds the reward fields, so construction and a later reward change share one routine.
  UpdateRewardInfo(info, look);
}

void DailyItemInfo::UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency&, const Data::Shop&) {
  purchaseCount = info.purchaseCount;
  if (const auto* daily = dynamic_cast<const Data::Shop::DailyItemInfo*>(&info))
    purchaseTime = daily->purchaseTime;
}

// Without a reward record the numbers keep their previous values, or the field defaults during
// construction, while the look is replaced in both cases.
void DailyItemInfo::UpdateRewardInfo(const Data::Shop::DailyItemInfo& info, const DailyRewardLook& look) {
  if (info.rewardInfo) {
    saleValue = info.rewardInfo->saleValue;
    costCount = info.rewardInfo->costCount;
    rewardType = info.rewardInfo->rewardType;
    rewardIdx = info.rewardInfo->rewardIdx;
    rewardCount = info.rewardInfo->rewardCount;
  }
  name = look.name;
  icon = look.icon;
  slot = look.slot;
  gradeIcon = look.gradeIcon;
  itemTypeIcon = look.itemTypeIcon;
  currencyIcon = look.currencyIcon;
}

// The ad and free counts together form the limit. With adCount 2 and freeCount 1, purchases are
// open at counts 0 to 2 and closed at 3. When both are 0 the offer can be bought once.
bool DailyItemInfo::EnablePurchase() const {
  const int32_t n = adCount + freeCount;
  return n < 1 ? purchaseCount == 0 : purchaseCount < n;
}

bool DailyItemInfo::IsItem() const noexcept {
  return IsEquipment(rewardType);
}

PackageItemInfo::PackageItemInfo(const Data::Shop::PackageItemInfo& info, std::string price,
                                 std::string discountPrice)
    : ShopItemInfo(info.idx, info.category, info.name, info.icon.value_or(""), info.slotType, info.costType),
      worth(info.worth),
      price(std::move(price)),
      discountPrice(std::move(discountPrice)),
      unlockChapter(info.unlockChapter),
      purchaseCount(info.purchaseCount),
      purchaseTime(info.purchaseTime) {
  if (info.rewards == nullptr) return;
  // Ad skip rewards are left out of the displayed list, so it can be shorter than the row's own
  // reward list.
  for (const auto& reward : *info.rewards)
    if (reward.rewardType != RewardType::AD_SKIP)
      rewards.push_back(
          {reward.name, reward.rewardIcon, reward.rewardSlot, reward.rewardCount, reward.rewardType});
}

void PackageItemInfo::UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency&, const Data::Shop&) {
  purchaseCount = info.purchaseCount;
  if (const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(&info))
    purchaseTime = package->purchaseTime;
}

// Reaching the chapter is enough: with unlockChapter 5, a best chapter of 5 unlocks the package
// and 4 does not.
bool PackageItemInfo::IsUnlock(const Data::Stage& stage) const {
  return stage.bestChapter() >= unlockChapter;
}

// The box starts without purchase options. They come in through AddPurchaseInfo, and until then
// the lookups return null and UpdateInfo changes nothing.
SupplyItemInfo::SupplyItemInfo(const Data::Shop::SupplyItemInfo& info)
    : ShopItemInfo(info.idx, ShopCategoryType::Supply, info.name, info.icon.value_or(""), info.slotType,
                   info.costType),
      type(info.supplyCategory),
      desc(info.desc),
      descSub(info.descSub),
      purchaseTime(info.purchaseTime),
      remainConfirmCount01(info.remainConfirmCount01),
      remainConfirmCount02(info.remainConfirmCount02),
      remainConfirmCount03(info.remainConfirmCount03) {}

// Returns the first match in insertion order, so when single and multiple draws share a cost type,
// use the overload with isMultiple to tell them apart. The pointer leads into purchaseInfos, and a
// later AddPurchaseInfo may invalidate it.
SupplyItemInfo::PurchaseInfo* SupplyItemInfo::GetPurchaseInfo(ShopCostType cost) {
  for (auto& option : purchaseInfos)
    if (option.costType == cost) return &option;
  return nullptr;
}

SupplyItemInfo::PurchaseInfo* SupplyItemInfo::GetPurchaseInfo(ShopCostType cost, bool isMultiple) {
  for (auto& option : purchaseInfos)
    if (option.costType == cost && option.isMultiple == isMultiple) return &option;
  return nullptr;
}

// Whichever of the three key types was added first wins.
SupplyItemInfo::PurchaseInfo* SupplyItemInfo::GetPurchaseInfoByKeyType() {
  for (auto& option : purchaseInfos)
    if (option.costType == ShopCostType::Key || option.costType == ShopCostType::GoldKey ||
        option.costType == ShopCostType::SKey)
      return &option;
  return nullptr;
}

void SupplyItemInfo::UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency& currency,
                                const Data::Shop&) {
  auto* option = GetPurchaseInfo(info.costType);
  if (option == nullptr) return;
  // Ad draws are limited by count and time, so those are copied from the row. The other cost types
  // need the held amount instead, which is read again from the currency data.
  if (info.costType == ShopCostType::Ad) {
    option->SetPurchaseCount(info.purchaseCount);
    if (const auto* row = dynamic_cast<const Data::Shop::SupplyItemInfo*>(&info))
      purchaseTime = row->purchaseTime;
    return;
  }
  UpdatePurchaseInfo(info.costType, currency);
}

void SupplyItemInfo::UpdatePurchaseInfo(ShopCostType cost, const Data::Currency& currency) {
  // Ads have no held amount to show, so a direct call with that cost type does nothing.
  if (cost == ShopCostType::Ad) return;
  // Every option paid in that currency: the single and the multiple draw hold the same amount.
  for (auto& option : purchaseInfos)
    if (option.costType == cost)
      option.SetCurrencyValue(Amount(currency, Data::Shop::CostTypeToCurrencyType(cost)));
}

void ItemInfo::Set(const Data::Shop::DailyItemInfo& daily, const Data::Item::ItemInfo& itemInfo,
                   const Data::Item& /*item*/, std::string typeIcon, std::string countSlot, int32_t count,
                   int32_t shownLevel, std::string gradeText) {
  itemTypeIcon = std::move(typeIcon);
  gradeCountSlot = std::move(countSlot);
  // A count above 0 is appended to the grade text: "Epic" with 3 becomes "Epic +3", and with 0 it
  // stays "Epic".
  grade = count > 0 ? fmt::format("{} +{}", gradeText, count) : std::move(gradeText);
  gradeCount = count;
  level = shownLevel;
  icon = itemInfo.icon;
  slot = itemInfo.slot;
  gradeIcon = itemInfo.gradeIcon;
  maxLevel = itemInfo.maxLevel;
  name = itemInfo.name;
  desc = itemInfo.desc;
  abilityType = itemInfo.ability.type;
  // Reads the level stored a few lines above, so that assignment has to come first.
  abilityValue = itemInfo.ability.GetValue(level);
  shopItemInfo.Set(daily.category, daily.idx, daily.rewardInfo ? daily.rewardInfo->costCount : 0,
                   daily.purchaseCount);
  // The same object can be filled again for another offer; without clearing, the previous item's
  // options would remain in the list.
  options.clear();
  for (const auto& option : itemInfo.options)
    options.push_back(
        {Data::Item::GetOptionIcon(option.grade, option.open), itemInfo.GetOptionDesc(option.grade)});
}

// Only cash offers get a text here; the other cost types return an empty string.
std::string PriceLabel(const Data::Shop::ItemInfo& row) {
  return row.costType == ShopCostType::Cash ? Localization::Get("shop_price_cash") : std::string();
}

// Dividing by 100 turns the stored rarity into percent: 1250 gives "12.50%" and 5 gives "0.05%".
std::string FormatProbability(int32_t rarity) {
  return fmt::format("{:.2f}%", static_cast<float>(rarity) / 100.0f);
}

}  // namespace Ostrelvane::UI::ShopModel
