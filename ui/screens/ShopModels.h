#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "data/GameTime.h"
#include "data/Item.h"
#include "data/Shop.h"
#include "tables/AbilityType.h"
#include "tables/ItemEnums.h"
#include "tables/RewardType.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::Data {
class Currency;
class Stage;
}  // namespace Ostrelvane::Data

// The shop screen's view models: made once from the shop data object's rows, then refreshed in
// place after each purchase and day reset, so rows holding them redraw from the new counters.
namespace Ostrelvane::UI::ShopModel {

class ShopItemInfo {
 public:
  ShopItemInfo(int32_t idx, ShopCategoryType category, std::string name, std::string icon,
               std::string slotType, ShopCostType costType);
  virtual ~ShopItemInfo() = default;
  ShopItemInfo(const ShopItemInfo&) = delete;
  ShopItemInfo& operator=(const ShopItemInfo&) = delete;

  // Copies the changed counters of the data row.
  virtual void UpdateInfo(const Data::Shop::ItemInfo& /*info*/, const Data::Currency& /*currency*/,
                          const Data::Shop& /*shop*/) {}
  [[nodiscard]] virtual bool EnablePurchase() const { return false; }

  int32_t idx;
  ShopCategoryType category;
  std::string name;
  std::string icon;
  std::string slotType;
  ShopCostType costType;
};
using ShopItemInfos = std::vector<std::shared_ptr<ShopItemInfo>>;

class GemItemInfo final : public ShopItemInfo {
 public:
  GemItemInfo(const Data::Shop::GemItemInfo& info, std::string price);
  void UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency& currency,
                  const Data::Shop& shop) override;

  std::string price;
  int32_t rewardCount = 0;
  bool firstPurchase = false;
};

class GoldItemInfo final : public ShopItemInfo {
 public:
  explicit GoldItemInfo(const Data::Shop::GoldItemInfo& info);
  void UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency& currency,
                  const Data::Shop& shop) override;
  void SetRewardCount(int32_t v) noexcept { rewardCount = v; }
  void SetPurchaseCount(int32_t v) noexcept { purchaseCount = v; }

  ShopCycleType cycleType = ShopCycleType::None;
  int32_t cycleCount = 0;
  int32_t adCount = 0;
  int32_t freeCount = 0;
  int32_t priceCount = 0;
  RewardType rewardType = RewardType::NONE;
  int32_t rewardCount = 0;
  int32_t purchaseCount = 0;
};

// The equipment row a daily offer gives: a daily offer's reward record names the reward's own
// row (the equipment idx), never the daily goods row that holds it.
[[nodiscard]] const Data::Item::ItemInfo* DailyEquipment(const Data::Item& item, RewardType type,
                                                         int32_t rewardIdx);

// The pictures and texts of a daily offer's reward, looked up from its reward record.
struct DailyRewardLook {
  std::string name, desc, icon, slot, gradeIcon, itemTypeIcon, currencyIcon;
};
[[nodiscard]] DailyRewardLook LookUpDailyReward(const Data::Shop::DailyItemInfo& info,
                                                const Data::Currency& currency, const Data::Item& item);

class DailyItemInfo final : public ShopItemInfo {
 public:
  DailyItemInfo(const Data::Shop::DailyItemInfo& info, const DailyRewardLook& look);
  void UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency& currency,
                  const Data::Shop& shop) override;
  void UpdateRewardInfo(const Data::Shop::DailyItemInfo& info, const DailyRewardLook& look);
  [[nodiscard]] bool EnablePurchase() const override;
  [[nodiscard]] bool IsItem() const noexcept;

  std::string desc, slot, gradeIcon, itemTypeIcon, currencyIcon;
  int32_t adCount = 0;
  int32_t freeCount = 0;
  int32_t saleValue = 0;
  int32_t costCount = 0;
  RewardType rewardType = RewardType::NONE;
  int32_t rewardIdx = 0;
  int32_t rewardCount = 0;
  int32_t purchaseCount = 0;
  Data::DateTime purchaseTime = Data::NEVER;
};

class PackageItemInfo final : public ShopItemInfo {
 public:
  struct RewardInfo {
    std::string name, icon, slot;
    float count = 0;
    RewardType rewardType = RewardType::NONE;
  };
  PackageItemInfo(const Data::Shop::PackageItemInfo& info, std::string price, std::string discountPrice);
  void UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency& currency,
                  const Data::Shop& shop) override;
  [[nodiscard]] bool EnablePurchase() const override { return purchaseCount == 0; }
  [[nodiscard]] bool IsUnlock(const Data::Stage& stage) const;
  void SetPurchaseCount(int32_t v) noexcept { purchaseCount = v; }

  int32_t worth = 0;
  std::string price, discountPrice;
  int32_t unlockChapter = 0;
  std::vector<RewardInfo> rewards;
  int32_t purchaseCount = 0;
  Data::DateTime purchaseTime = Data::NEVER;
};

// One supply box: every purchase option (supply row) of one supply category.
class SupplyItemInfo final : public ShopItemInfo {
 public:
  struct PurchaseInfo {
    PurchaseInfo(int32_t idx, bool hasAdTime, float adTime, ShopCostType costType, bool isMultiple,
                 int32_t costCount, int32_t purchaseCount)
        : idx(idx),
          hasAdTime(hasAdTime),
          adTime(adTime),
          costType(costType),
          isMultiple(isMultiple),
          costCount(costCount),
          purchaseCount(purchaseCount) {}
    void SetPurchaseCount(int32_t v) noexcept { purchaseCount = v; }
    void SetCurrencyValue(const BigInteger& v) { currencyValue = v; }

    int32_t idx;
    bool hasAdTime;
    float adTime;
    ShopCostType costType;
    bool isMultiple;
    int32_t costCount;
    int32_t purchaseCount;
    BigInteger currencyValue = BigInteger::Zero;
  };

  explicit SupplyItemInfo(const Data::Shop::SupplyItemInfo& info);
  void UpdateInfo(const Data::Shop::ItemInfo& info, const Data::Currency& currency,
                  const Data::Shop& shop) override;
  void AddPurchaseInfo(const PurchaseInfo& info) { purchaseInfos.push_back(info); }
  [[nodiscard]] PurchaseInfo* GetPurchaseInfo(ShopCostType costType);
  [[nodiscard]] PurchaseInfo* GetPurchaseInfo(ShopCostType costType, bool isMultiple);
  [[nodiscard]] PurchaseInfo* GetPurchaseInfoByKeyType();
  void UpdatePurchaseInfo(ShopCostType costType, const Data::Currency& currency);
  void SetRemainCofirmFirstCount(int32_t v) noexcept { remainConfirmCount01 = v; }
  void SetRemainCofirmSecondCount(int32_t v) noexcept { remainConfirmCount02 = v; }
  void SetRemainCofirmThirdCount(int32_t v) noexcept { remainConfirmCount03 = v; }
  void SetPurchaseTime(Data::DateTime t) noexcept { purchaseTime = t; }

  ShopSupplyCategoryType type;
  std::string desc, descSub;
  Data::DateTime purchaseTime = Data::NEVER;
  int32_t remainConfirmCount01 = 0, remainConfirmCount02 = 0, remainConfirmCount03 = 0;
  std::vector<PurchaseInfo> purchaseInfos;
};

// The amount of a currency the player holds (zero without its record).
[[nodiscard]] BigInteger Amount(const Data::Currency& currency, CurrencyType type);

// The equipment detail shown before a daily equipment purchase.
class ItemInfo {
 public:
  struct OptionInfo {
    std::string icon, desc;
  };
  struct Offer {
    void Set(ShopCategoryType c, int32_t i, int32_t price, int32_t purchases) {
      category = c, idx = i, priceCount = price, purchaseCount = purchases;
    }
    ShopCategoryType category = ShopCategoryType::None;
    int32_t idx = 0, priceCount = 0, purchaseCount = 0;
  };
  void Set(const Data::Shop::DailyItemInfo& daily, const Data::Item::ItemInfo& itemInfo,
           const Data::Item& item, std::string itemTypeIcon, std::string gradeCountSlot, int32_t gradeCount,
           int32_t level, std::string grade);

  std::string icon, slot, itemTypeIcon, gradeIcon, gradeCountSlot;
  int32_t gradeCount = 0, level = 0, maxLevel = 0;
  AbilityType abilityType{};
  float abilityValue = 0;
  std::string name, desc, grade;
  std::vector<OptionInfo> options;
  Offer shopItemInfo;
};

// The odds of a supply box's normal draw.
struct ProbabilityItemInfo {
  std::string name, probability, color;
};
struct ProbabilityInfo {
  void Set(std::string n, std::vector<ProbabilityItemInfo> infos) {
    name = std::move(n);
    itemInfos = std::move(infos);
  }
  std::string name;
  std::vector<ProbabilityItemInfo> itemInfos;
};
// "{0:F2}%" of a rarity in hundredths of a percent.
[[nodiscard]] std::string FormatProbability(int32_t rarity);
// An offer's price label: the store stand-in sells by product id, so a paid offer names its tier.
[[nodiscard]] std::string PriceLabel(const Data::Shop::ItemInfo& row);

}  // namespace Ostrelvane::UI::ShopModel
