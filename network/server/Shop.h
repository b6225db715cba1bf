/*
 * Holds in memory what a player can buy and has bought: offers by category, reward tables by group
 * number, draw counters and the periodic total. The way from an offer to its contents goes through
 * numbers, not pointers: an offer's reward names a group, which is then looked up in the
 * group-keyed maps. Design rows and player state sit side by side in the same item structs, and
 * the setters shown here only assign fields in memory. Writing a purchase to the player's row is
 * therefore a separate step from calling them.
 */
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "network/server/Data.h"
#include "tables/CurrencyType.h"
#include "tables/RewardType.h"
#include "tables/ShopEnums.h"

namespace Ostrelvane::Network::BackendServer {

// A forward declaration is enough here because the header only names a pointer to the chart; a
// member that uses its contents needs the full type.
class BackendChart;

// The player's "Shop" row (one column "s_{idx}" per offer, the supply-box counters, the draw
// total and the periodic cumulative state) joined with the shop design tables and the
// draw-probability chart.
class Shop final : public Data {
 public:
  static constexpr int32_t FIRST_ARMY_CREATE_REWARD_ID = 300101;
  static constexpr int32_t FIRST_SUPPLIES_REWARD_ID = 300102;

  // The common base lets one list hold every kind of offer. The virtual destructor is required:
  // Items deletes through ItemInfo pointers, and without it destroying a derived item such as
  // SupplyItemInfo, which owns a vector, would be undefined behaviour.
  struct ItemInfo {
    virtual ~ItemInfo() = default;
    int32_t idx = 0;
    ShopCategoryType category = ShopCategoryType::None;
    int32_t reward = 0;                          // the reward group; for a daily slot its candidate group
    ShopCostType costType = ShopCostType::None;  // Cash: paid through the store
  };
  struct GemItemInfo final : ItemInfo {
    bool firstPurchase = false;
    void SetFirstPurchase(bool value) { firstPurchase = value; }
  };
  struct GoldItemInfo final : ItemInfo {
    ShopCycleType cycleType = ShopCycleType::None;
    int32_t cycleCount = 0;
    int32_t priceCount = 0;
    int32_t purchaseCount = 0;
    void SetPurchaseCount(int32_t value) { purchaseCount = value; }
  };
  struct DailyItemInfo final : ItemInfo {
    int32_t freeCount = 0;
    int32_t adCount = 0;
    int32_t purchaseCount = 0;
    // The slot's inherited reward names the group of candidates, while this field holds the one
    // picked, so a new pick changes this field and leaves the group alone.
    int32_t rewardIdx = 0;  // 0: none chosen yet
    DateTime purchaseTime = Ostrelvane::Data::NEVER;
    void SetPurchaseCount(int32_t value) { purchaseCount = value; }
    void SetRewardIdx(int32_t value) { rewardIdx = value; }
    void SetPurchaseTime(DateTime value) { purchaseTime = value; }
  };
  struct PackageItemInfo final : ItemInfo {
    int32_t purchaseCount = 0;
    int32_t dailyRewardCount = 1;
    DateTime purchaseTime = Ostrelvane::Data::NEVER;
    bool unlocked = false;
    DateTime startLimitTime = Ostrelvane::Data::NEVER;
    ShopCycleType cycleType = ShopCycleType::None;
    void SetPurchaseCount(int32_t value) { purchaseCount = value; }
    void SetDailyRewardCount(int32_t value) { dailyRewardCount = value; }
    void SetPurchaseTime(DateTime value) { purchaseTime = value; }
    void SetUnlock(bool value) { unlocked = value; }
    void SetStartLimitTime(DateTime value) { startLimitTime = value; }
  };
  struct SupplyItemInfo final : ItemInfo {
    struct GachaInfo {
      ShopSupplyGachaType type = ShopSupplyGachaType::Normal;
      int32_t group = 0;
      int32_t gachaCount = 0;
    };
    ShopSupplyCategoryType supplyCategory = ShopSupplyCategoryType::Supplies;
    bool hasAdTime = false;
    float adTime = 0;
    int32_t costCount = 0;
    int32_t purchaseCount = 0;
    DateTime purchaseTime = Ostrelvane::Data::NEVER;
    int32_t confirmTargetCount01 = 0;
    int32_t confirmTargetCount02 = 0;
    int32_t confirmTargetCount03 = 0;
    std::vector<GachaInfo> gachaInfos;
    void SetPurchaseCount(int32_t value) { purchaseCount = value; }
    void SetPurchaseTime(DateTime value) { purchaseTime = value; }
    [[nodiscard]] const GachaInfo* GetGachaInfo(ShopSupplyGachaType type) const;
  };
  // Kept apart from SupplyItemInfo and stored once per supply category, so offers that share a
  // category also share these counters.
  struct SupplyGachaCountInfo {
    int32_t remainConfirm01 = 0;
    int32_t remainConfirm02 = 0;
    int32_t remainConfirm03 = 0;
    void SetRemainCofirmFirstCount(int32_t value) { remainConfirm01 = value; }
    void SetRemainCofirmSecondCount(int32_t value) { remainConfirm02 = value; }
    void SetRemainCofirmThirdCount(int32_t value) { remainConfirm03 = value; }
  };
  struct PeriodicItemInfo final : ItemInfo {
    int32_t purchaseCount = 0;
    void SetPurchaseCount(int32_t value) { purchaseCount = value; }
  };
  // Not derived from ItemInfo, so a pass can't be placed in Items; passes have their own vector
  // and their own lookup.
  struct PassItemInfo {
    int32_t idx = 0;
    // Starts at -1 through a cast instead of a named enumerator, so code that switches on the type
    // must expect a value outside its cases until a real one is assigned.
    ShopPassType type = static_cast<ShopPassType>(-1);
    bool purchase = false;
    void SetPurchase(bool value) { purchase = value; }
  };
  struct RewardInfo {
    int32_t idx = 0;
    RewardType type = RewardType::NONE;
    int32_t rewardIdx = 0;
    // A float holds whole numbers exactly only up to 16,777,216; 16,777,217 would already be
    // rounded to its neighbour, so larger counts lose units.
    float rewardCount = 0;  // a whole number
    int32_t dailyCount = 0;
  };
  struct DailyRewardInfo {
    int32_t idx = 0;
    int32_t group = 0;
    int32_t rarity = 0;
    RewardType rewardType = RewardType::NONE;
    int32_t rewardIdx = 0;
    int32_t rewardCount = 0;
    ShopCostType costType = ShopCostType::None;
    int32_t costCount = 0;
    int32_t saleValue = 0;
  };
  struct GachaRewardProbabilityInfo {
    int32_t idx = 0;
    int32_t rewardGroup = 0;
    RewardType rewardType = RewardType::NONE;
    int32_t rewardIdx = 0;
    int32_t rewardCount = 0;
    int32_t rarity = 0;
  };
  struct PeriodicCumulativeInfo {
    int32_t count = 0;
    DateTime purchaseTime = Ostrelvane::Data::NEVER;
    void SetCount(int32_t value) { count = value; }
    void SetPurchaseTime(DateTime value) { purchaseTime = value; }
  };

  using Items = std::vector<std::unique_ptr<ItemInfo>>;

  // The draw lists come from the chart holder's rows; without one they are empty.
  explicit Shop(const BackendChart* chart);

  [[nodiscard]] std::string GetTableName() const override { return "Shop"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] const Items* GetItemInfos(ShopCategoryType category) const;
  // Const, yet it hands out a mutable item: constness of the map doesn't reach through unique_ptr.
  // The result has the base type, so a caller must cast it to the struct of that category before
  // it can reach purchase counts.
  [[nodiscard]] ItemInfo* GetItemInfo(ShopCategoryType category, int32_t idx) const;
  // The first Gold item of the cycle; none for any other category.
  [[nodiscard]] ItemInfo* GetItemInfo(ShopCategoryType category, ShopCycleType cycle) const;
  // Passes are stored by value, so changing one takes a non-const Shop, unlike the offers above.
  [[nodiscard]] PassItemInfo* GetPassItemInfo(int32_t idx);
  [[nodiscard]] const std::vector<RewardInfo>* GetRewardInfos(int32_t group) const;
  // Takes a row's own idx, whereas GetDailyRewardInfos takes the group. Both are int32_t, so the
  // compiler won't notice if they are swapped.
  [[nodiscard]] const DailyRewardInfo* GetDailyRewardInfo(int32_t idx) const;
  [[nodiscard]] const std::vector<DailyRewardInfo>* GetDailyRewardInfos(int32_t group) const;
  [[nodiscard]] const std::vector<GachaRewardProbabilityInfo>* GetGachaRewardProbabilityInfos(
      int32_t group) const;
  [[nodiscard]] SupplyGachaCountInfo* GetSupplyGachaCountInfo(ShopSupplyCategoryType category);
  [[nodiscard]] const SupplyGachaCountInfo* GetSupplyGachaCountInfo(ShopSupplyCategoryType category) const;
  [[nodiscard]] static CurrencyType CostTypeToCurrencyType(ShopCostType type) noexcept;

  void SetTotalGachaCount(int32_t count) { totalGachaCount = count; }
  // Sets the count and its time in one call so that the pair stays in step; assigning one alone
  // would leave a count tied to the wrong purchase time.
  void SetPeriodicCumulativeInfo(int32_t count, DateTime purchaseTime) {
    periodicCumulativeInfo.count = count;
    periodicCumulativeInfo.purchaseTime = purchaseTime;
  }
  // The daily cycle's Gold item is bought afresh each day.
  void Reset();

  // The map and its lists are read-only here, but the items behind the pointers can still be
  // modified.
  [[nodiscard]] const std::map<ShopCategoryType, Items>& itemInfos() const noexcept { return _itemInfos; }
  [[nodiscard]] const std::vector<PassItemInfo>& passItemInfos() const noexcept { return _passItemInfos; }
  [[nodiscard]] const std::map<int32_t, int32_t>& periodicCumulativeRewardInfos() const noexcept {
    return _periodicCumulativeRewardInfos;
  }
  [[nodiscard]] const std::map<ShopSupplyCategoryType, SupplyGachaCountInfo>& SupplyGachaCountInfos()
      const noexcept {
    return _supplyGachaCountInfos;
  }

  int32_t totalGachaCount = 0;
  PeriodicCumulativeInfo periodicCumulativeInfo;
  int32_t receivePeriodicCumuativeCount = 0;

 private:
  // Const because the values go into the item passed in, not into members of the Shop.
  void ReadItem(ItemInfo& info, const nlohmann::json& value) const;

  // Sole owner of the offers. Each one is allocated separately, so its address survives growth of
  // the list, and because of the unique_ptr elements a Shop can't be copied.
  std::map<ShopCategoryType, Items> _itemInfos;
  // Elements live inside the vector, so adding a pass may move them all and leave earlier pointers
  // dangling.
  std::vector<PassItemInfo> _passItemInfos;
  std::map<int32_t, std::vector<RewardInfo>> _rewardInfos;
  std::map<int32_t, std::vector<DailyRewardInfo>> _dailyRewardInfos;
  std::map<int32_t, std::vector<GachaRewardProbabilityInfo>> _gachaRewardProbabilityInfos;
  std::map<ShopSupplyCategoryType, SupplyGachaCountInfo> _supplyGachaCountInfos;
  std::map<int32_t, int32_t> _periodicCumulativeRewardInfos;
};

}  // namespace Ostrelvane::Network::BackendServer
