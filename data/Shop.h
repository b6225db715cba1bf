#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameTime.h"
#include "data/ServerRecords.h"
#include "tables/CurrencyType.h"
#include "tables/RewardType.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::Data {

// The shop catalogue: every offer of every category from the shop tables, with the player's
// purchase state as the backend last reported it. Entries are never replaced, so screens may
// keep references to them. The backend decides every purchase; this only carries what the
// screens show and pre-check.
class Shop {
 public:
  class RewardInfo {
   public:
    int32_t idx = 0;  // the group
    int32_t sort = 0;
    std::string name;
    int32_t dailyCount = 0;
    RewardType rewardType = RewardType::NONE;
    std::string rewardIcon;
    std::string rewardSlot;
    int32_t rewardIdx = 0;
    float rewardCount = 0;  // readers cut it toward zero
  };
  using RewardGroup = std::vector<RewardInfo>;

  class ItemInfo {
   public:
    virtual ~ItemInfo() = default;
    void SetPurchaseCount(int32_t v) noexcept { purchaseCount = v; }

    ShopCategoryType category = ShopCategoryType::None;
    int32_t idx = 0;
    int32_t sort = 0;
    std::optional<std::string> icon;  // none for daily and periodic offers
    std::string name;
    const RewardGroup* rewards = nullptr;  // shared by every offer naming the group
    ShopCostType costType = ShopCostType::None;
    std::string slotType;
    int32_t purchaseCount = 0;
  };

  class GemItemInfo : public ItemInfo {
   public:
    void SetFirstPurchase(bool v) noexcept { firstPurchase = v; }
    ShopTagType tag = ShopTagType::None;
    int32_t worth = 0;
    bool firstPurchase = false;
  };

  class GoldItemInfo : public ItemInfo {
   public:
    ShopTagType tag = ShopTagType::None;
    int32_t worth = 0;
    ShopCycleType cycleType = ShopCycleType::None;
    int32_t cycleCount = 0;
    int32_t freeCount = 0;
    int32_t adCount = 0;
    int32_t priceCount = 0;
  };

  class DailyItemInfo : public ItemInfo {
   public:
    class RewardInfo {
     public:
      int32_t rewardIdx = 0;
      RewardType rewardType = RewardType::NONE;
      int32_t rewardCount = 0;
      ShopCostType costType = ShopCostType::None;
      int32_t costCount = 0;
      int32_t saleValue = 0;
    };
    void SetRewardInfo(RewardInfo info) { rewardInfo = info; }
    void SetPurchaseTime(DateTime t) noexcept { purchaseTime = t; }

    ShopTagType tag = ShopTagType::None;
    int32_t worth = 0;
    int32_t freeCount = 0;
    int32_t adCount = 0;
    std::optional<RewardInfo> rewardInfo;  // none until reported
    DateTime purchaseTime = NEVER;
  };

  class PackageItemInfo : public ItemInfo {
   public:
    void SetDailyRewardCount(int32_t v) noexcept { dailyRewardCount = v; }
    void SetPurchaseTime(DateTime t) noexcept { purchaseTime = t; }
    void SetUnlock(bool v) noexcept { unlocked = v; }
    void SetStartLimitTime(DateTime t) noexcept { startLimitTime = t; }

    int32_t unlockChapter = 0;
    ShopTagType tag = ShopTagType::None;
    int32_t worth = 0;
    ShopCycleType cycleType = ShopCycleType::None;
    ShopMonthlyPackageType monthlyPackageType = ShopMonthlyPackageType::None;
    int32_t dailyRewardCount = 1;
    DateTime purchaseTime = NEVER;
    bool unlocked = false;
    DateTime startLimitTime = NEVER;
  };

  class SupplyItemInfo : public ItemInfo {
   public:
    class GachaInfo {
     public:
      ShopSupplyGachaType type = ShopSupplyGachaType::Normal;
      int32_t group = 0;
      int32_t gachaCount = 0;
    };
    void SetPurchaseTime(DateTime t) noexcept { purchaseTime = t; }
    void SetRemainCofirmFirstCount(int32_t v) noexcept { remainConfirmCount01 = v; }
    void SetRemainCofirmSecondCount(int32_t v) noexcept { remainConfirmCount02 = v; }
    void SetRemainCofirmThirdCount(int32_t v) noexcept { remainConfirmCount03 = v; }
    // The first draw group of that type, or null (an option may have no normal group).
    [[nodiscard]] const GachaInfo* GetGachaInfo(ShopSupplyGachaType type) const noexcept;

    ShopSupplyCategoryType supplyCategory = ShopSupplyCategoryType::Supplies;
    std::string desc;
    std::string descSub;
    bool hasAdTime = false;
    float adTime = 0;
    bool isMultiple = false;
    int32_t costCount = 0;
    int32_t remainConfirmCount01 = 0;
    int32_t remainConfirmCount02 = 0;
    int32_t remainConfirmCount03 = 0;
    std::vector<GachaInfo> gachaInfos;
    DateTime purchaseTime = NEVER;
    bool active = false;
  };

  class PeriodicInfo : public ItemInfo {
   public:
    ShopCycleType cycleType = ShopCycleType::None;
    int32_t defaultPurchaseCount = 0;
    const RewardGroup* rewardInfos = nullptr;
  };

  class PassItemInfo {
   public:
    void SetPurchase(bool v) noexcept { purchase = v; }
    int32_t idx = 0;
    ShopPassType type = ShopPassType::GROWTH_PASS;
    ShopTagType tag = ShopTagType::None;
    bool purchase = false;
  };

  class GachaRewardProbabilityInfo {
   public:
    int32_t idx = 0;
    int32_t rewardGroup = 0;
    RewardType rewardType = RewardType::NONE;
    int32_t rewardIdx = 0;
    int32_t rewardCount = 0;
    int32_t rarity = 0;  // hundredths of a percent
  };

  using Entries = std::vector<std::unique_ptr<ItemInfo>>;

  void Initialize();

  // The category's own list, or null (never an empty list).
  [[nodiscard]] const Entries* GetItemInfos(ShopCategoryType category) const noexcept;
  [[nodiscard]] ItemInfo* GetItemInfo(ShopCategoryType category, int32_t idx) const noexcept;
  // The box's option of the smallest sort; null, logged once, for a box without options.
  [[nodiscard]] SupplyItemInfo* GetSupplyItemInfo(ShopSupplyCategoryType category) const;
  [[nodiscard]] PassItemInfo* GetPassItemInfo(int32_t idx) noexcept;
  [[nodiscard]] PassItemInfo* GetPassItemInfo(ShopPassType type) noexcept;
  [[nodiscard]] const RewardGroup* GetRewardInfos(int32_t group) const noexcept;
  [[nodiscard]] const std::vector<GachaRewardProbabilityInfo>* GetGachaRewardProbabilityInfos(
      int32_t group) const noexcept;
  // Replaces the odds with the backend's chart at every enter-game answer, so a change of the
  // chart reaches a running game.
  void SetGachaRewardProbabilityInfos(const std::vector<Network::GachaRewardProbability>& records);
  // The three guarantee counters of every option of the box: the backend counts them per box.
  void SetRemainConfirmCounts(ShopSupplyCategoryType category, int32_t first, int32_t second, int32_t third);
  void SetTotalGachaCount(int32_t v) noexcept { _totalGachaCount = v; }
  void SetPeriodicCumulativeCount(int32_t v) noexcept { _periodicCumulativeCount = v; }
  void SetReceivePeriodCumulativeCount(int32_t v) noexcept { _receivePeriodCumulativeCount = v; }
  [[nodiscard]] static CurrencyType CostTypeToCurrencyType(ShopCostType type) noexcept;

  [[nodiscard]] int32_t totalGachaCount() const noexcept { return _totalGachaCount; }
  [[nodiscard]] int32_t periodicCumulativeCount() const noexcept { return _periodicCumulativeCount; }
  [[nodiscard]] int32_t receivePeriodCumulativeCount() const noexcept {
    return _receivePeriodCumulativeCount;
  }
  [[nodiscard]] const std::vector<PassItemInfo>& passItemInfos() const noexcept { return _passItemInfos; }
  // Day to reward group, in table order.
  [[nodiscard]] const std::vector<std::pair<int32_t, int32_t>>& periodicCumulativeRewardInfos()
      const noexcept {
    return _periodicCumulativeRewardInfos;
  }

 private:
  std::map<ShopCategoryType, Entries> _itemInfos;
  std::vector<PassItemInfo> _passItemInfos;
  std::map<int32_t, RewardGroup> _rewardInfos;
  std::map<int32_t, std::vector<GachaRewardProbabilityInfo>> _gachaRewardProbabilityInfos;
  std::vector<std::pair<int32_t, int32_t>> _periodicCumulativeRewardInfos;
  int32_t _totalGachaCount = 0;
  int32_t _periodicCumulativeCount = 0;
  int32_t _receivePeriodCumulativeCount = 0;
};

}  // namespace Ostrelvane::Data
