#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "network/protocol/Messages.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/ShopRequests.h"
#include "platform/backend/DateTime.h"
#include "platform/services/LocalStore.h"
#include "platform/tabledb/Database.h"
#include "tests/network/shop/ShopFixture.h"
#include "tests/tables/equipment/Sources.h"

namespace ShopTest {
namespace {

using namespace std::chrono_literals;
using S = Gateway::BackendServer;
using Ostrelvane::Network::RequestPurchaseShopItem;
using Ostrelvane::Network::ResponsePurchaseShopItem;
using Ostrelvane::Network::ShopDailyItem;
using Ostrelvane::Network::ShopGemItem;
using Ostrelvane::Network::ShopPackageItem;
using Services::ReceiptCheck;

constexpr int32_t GEM_PACK = 400002;      // Cash, 80 gems (and, in the fixture pack, 2 random scrolls)
constexpr int32_t DAILY_GOLD = 401001;    // daily cycle, 3 free, then 50 gems
constexpr int32_t PRICED_GOLD = 401002;   // no cycle: every purchase costs 150 gems
constexpr int32_t AD_DAILY = 402001;      // 1 free and 2 ad takes a day
constexpr int32_t WEAPON_DAILY = 402004;  // paid slot, goods bought once a day
constexpr int32_t STARTER = 403001;       // Package, endless cycle
constexpr int32_t AD_SKIP_PACKAGE = 407000;
constexpr int32_t FIRST_PAYMENT = 403101;  // locked until a gem, need or periodic purchase
constexpr int32_t NEED_PACKAGE = 405000;
constexpr int32_t MONTHLY = 406000;     // 30 days; patrol extra count 2
constexpr int32_t PERIODIC_A = 409002;  // Cash
constexpr int32_t PERIODIC_B = 409003;  // Cash
constexpr int32_t PERIODIC_AD = 409001;
constexpr const char* RECEIPT_KEY = "test receipt key setting";

// The authored tables with the periodic shop opened (its rule waits for an update), two random
// scrolls in the gem pack's group and a weapon among the first stage mission's rewards.
void LoadFixturePack() {
  EquipmentTest::Sources sources;
  auto& unlock = sources.Rows("ConstraintsUnlock");
  unlock[EquipmentTest::RowWhere(unlock, "type", "menu_periodic_shop")]["unlock_condition_type"] = "stage";
  unlock[EquipmentTest::RowWhere(unlock, "type", "menu_periodic_shop")]["unlock_value_1"] = 1;
  auto& rewards = sources.Rows("ShopReward");
  nlohmann::json scroll = rewards[EquipmentTest::RowWhere(rewards, "reward_type", "REWARD_SCROLL_RANDOM")];
  scroll["idx"] = 101;
  scroll["reward_count"] = 2.0;
  rewards.push_back(scroll);
  auto& missionRewards = sources.Rows("StageMissionReward");
  nlohmann::json weapon = missionRewards[EquipmentTest::RowWhere(missionRewards, "reward_group", 1)];
  weapon["reward_type"] = "REWARD_WEAPON";
  weapon["reward_idx"] = 300101;
  weapon["reward_count"] = 1;
  missionRewards.push_back(weapon);
  const auto outcome = sources.Pack();
  ASSERT_TRUE(outcome.Ok()) << outcome.issues.front().ToString();
  ASSERT_TRUE(TableDb::Database::Default().Load(outcome.pack).Ok());
}

class Purchases : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    LoadFixturePack();
    store = std::make_unique<Services::LocalStore>(_dir.Path() / "store", RECEIPT_KEY);
    server->SetStore(store.get());
    // Far enough for every shop menu.
    rows[S::StageTableName].Set(BackendHelper::BestChapterPrefix, 6);
    rows[S::UserTableName].Set("level", 10);
    rows[S::CurrencyTableName].Set("Gem", Amount(1000)).Set("TotalGem", Amount(1000));
  }

  std::string Receipt(int32_t product) {
    std::string receipt;
    store->Purchase(std::to_string(product), [&](const Services::PurchaseResult& r) { receipt = r.receipt; });
    EXPECT_FALSE(receipt.empty());
    return receipt;
  }
  std::shared_ptr<ResponsePurchaseShopItem> Buy(ShopCategoryType category, int32_t idx,
                                                std::string receipt = {}) {
    RequestPurchaseShopItem request;
    request.type = ServiceType::PurchaseShopItem;
    request.category = category;
    request.idx = idx;
    request.purchaseTime = Now() + std::chrono::days(400);  // a client's clock is never trusted
    request.receipt = std::move(receipt);
    return Send<ResponsePurchaseShopItem>(request);
  }
  // A paid offer with a fresh receipt of its own.
  std::shared_ptr<ResponsePurchaseShopItem> BuyPaid(ShopCategoryType category, int32_t idx) {
    return Buy(category, idx, Receipt(idx));
  }

  Gateway::Shop& Shop() { return *server->GetData<Gateway::Shop>(S::ShopTableName); }
  Gateway::User& User() { return *server->GetData<Gateway::User>(S::UserTableName); }
  BigInteger Held(CurrencyType type) {
    return server->GetData<Gateway::Currency>(S::CurrencyTableName)->GetCurrencyInfo(type)->value;
  }
  template <typename T>
  T& Entry(ShopCategoryType category, int32_t idx) {
    return dynamic_cast<T&>(*Shop().GetItemInfo(category, idx));
  }
  Gateway::Shop::PackageItemInfo& Package(ShopCategoryType category, int32_t idx) {
    return Entry<Gateway::Shop::PackageItemInfo>(category, idx);
  }
  void At(const char* time) { _now = *Backend::ParseTime(time); }
  void DailyGoods(int32_t slot, int32_t goods) {
    rows[S::ShopTableName].Set(BackendHelper::Column(BackendHelper::ShopPrefix, slot),
                               Backend::Param().Set("purchaseCount", 0).Set("rewardIdx", goods));
  }

  std::unique_ptr<Services::LocalStore> store;
};

TEST_F(Purchases, AFirstGemPackDoublesItsGemsNotItsScrolls) {
  Enter();
  auto first = BuyPaid(ShopCategoryType::Gem, GEM_PACK);
  ASSERT_TRUE(first->success) << first->message;
  EXPECT_EQ(Held(CurrencyType::Gem), BigInteger(1160));
  EXPECT_EQ(Held(CurrencyType::TotalGem), BigInteger(1160));
  int64_t scrolls = 0;
  for (const auto& reward : first->rewards)
    if (reward.type() >= RewardType::REWARD_SCROLL_WEAPON && reward.type() <= RewardType::REWARD_SCROLL_GLOVE)
      scrolls += static_cast<int64_t>(reward.count().ToDouble());
  EXPECT_EQ(scrolls, 2) << "the bonus doubles currency gains only";
  ASSERT_FALSE(first->rewards.empty());
  EXPECT_EQ(first->rewards[0].type(), RewardType::REWARD_GEM);
  ASSERT_EQ(first->syncShopItems.size(), 2U) << "the gem entry and the FirstPayment unlock";
  EXPECT_TRUE(dynamic_cast<const ShopGemItem&>(*first->syncShopItems[0]).firstPurchase());
  EXPECT_TRUE(Package(ShopCategoryType::FirstPayment, FIRST_PAYMENT).unlocked);
  ExpectReloadEqual();

  auto second = BuyPaid(ShopCategoryType::Gem, GEM_PACK);
  ASSERT_TRUE(second->success) << second->message;
  EXPECT_EQ(Held(CurrencyType::Gem), BigInteger(1240));
  ExpectReloadEqual();
}

TEST_F(Purchases, GoldIsFreeForItsCycleCountThenCostsAndUncycledGoldAlwaysCosts) {
  Enter();
  const int64_t gold = server->GetData<Gateway::Stage>(S::StageTableName)->GetGoldByPatrol(2);
  struct Step {
    int32_t idx;
    int64_t gems, gold;
    int32_t count;
  };
  const Step steps[] = {{DAILY_GOLD, 1000, gold, 1},
                        {DAILY_GOLD, 1000, 2 * gold, 2},
                        {DAILY_GOLD, 1000, 3 * gold, 3},
                        {DAILY_GOLD, 950, 4 * gold, 3},
                        {PRICED_GOLD, 800, 4 * gold, 0}};
  for (const auto& step : steps) {
    auto answer = Buy(ShopCategoryType::Gold, step.idx);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(Held(CurrencyType::Gem), BigInteger(step.gems));
    EXPECT_EQ(Entry<Gateway::Shop::GoldItemInfo>(ShopCategoryType::Gold, step.idx).purchaseCount, step.count);
    ASSERT_EQ(answer->syncShopItems.size(), 1U);
    EXPECT_EQ(answer->syncShopItems[0]->purchaseCount(), step.count);
  }
  EXPECT_GT(Held(CurrencyType::Gold), BigInteger(0));
  ExpectReloadEqual();
}

TEST_F(Purchases, DailySlotsSellTheirTakesAndGoodsFillAFreeWeaponSlot) {
  DailyGoods(AD_DAILY, 420101);      // 2000 gold, free
  DailyGoods(WEAPON_DAILY, 420401);  // weapon 300101 for 200 gems
  FillKind(S::WeaponTableName, BackendHelper::WeaponPrefix, 300101, 3, 1);
  Enter();
  for (int32_t take = 1; take <= 3; ++take) {
    auto answer = Buy(ShopCategoryType::Daily, AD_DAILY);
    ASSERT_TRUE(answer->success) << take << ": " << answer->message;
    const auto& line = dynamic_cast<const ShopDailyItem&>(*answer->syncShopItems.at(0));
    EXPECT_EQ(line.purchaseCount(), take);
    EXPECT_EQ(line.rewardIdx(), 0) << "the reward's own idx (gold has none), not the goods row 420101";
    EXPECT_EQ(line.purchaseTime(), Now()) << "an ad slot keeps its take's game time";
  }
  EXPECT_EQ(Held(CurrencyType::Gold), BigInteger(6000));
  EXPECT_EQ(Buy(ShopCategoryType::Daily, AD_DAILY)->errorCode, 1605) << "three takes a day";

  auto weapon = Buy(ShopCategoryType::Daily, WEAPON_DAILY);
  ASSERT_TRUE(weapon->success) << weapon->message;
  EXPECT_EQ(Held(CurrencyType::Gem), BigInteger(800));
  ASSERT_EQ(weapon->syncItems.size(), 1U);
  EXPECT_EQ(weapon->syncItems[0].identifier(), "100000") << "the free slot is filled first";
  EXPECT_EQ(weapon->syncItems[0].idx(), 300101);
  EXPECT_EQ(dynamic_cast<const ShopDailyItem&>(*weapon->syncShopItems.at(0)).rewardIdx(), 300101);
  EXPECT_EQ(server->GetItemData(ItemType::Weapon)->ownedItems().size(), 3U);
  EXPECT_EQ(Buy(ShopCategoryType::Daily, WEAPON_DAILY)->errorCode, 1605) << "a paid slot sells once";
  ExpectReloadEqual();
}

// A weapon bought into a full-but-one and a full weapon table.
class EntryLimit : public Purchases, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EntryLimit, EquipmentStopsAtTheEntryLimit) {
  const int32_t entries = GetParam();
  DailyGoods(WEAPON_DAILY, 420401);
  FillKind(S::WeaponTableName, BackendHelper::WeaponPrefix, 300101, entries, 0);
  Enter();
  const std::string before = Rows();
  auto answer = Buy(ShopCategoryType::Daily, WEAPON_DAILY);
  EXPECT_EQ(answer->success, entries < 290) << answer->message;
  EXPECT_EQ(answer->errorCode, entries < 290 ? 0 : 1608);
  EXPECT_EQ(server->GetItemData(ItemType::Weapon)->ownedItems().size(), 290U);
  if (entries >= 290) {
    EXPECT_EQ(Rows(), before);
  }
}
INSTANTIATE_TEST_SUITE_P(Shop, EntryLimit, ::testing::Values(289, 290));

// A weapon into a kind near its limit, as a stage mission's reward and as a shop purchase: a free
// slot takes it at any count, otherwise it needs an entry below 290.
TEST_F(Purchases, AMissionRewardAndAShopGrantFindTheSameRoom) {
  DailyGoods(WEAPON_DAILY, 420401);
  const auto base = rows;
  for (const bool mission : {true, false}) {
    for (const int32_t entries : {289, 290, 291}) {
      for (const int32_t freeSlots : {0, 1}) {
        SCOPED_TRACE(testing::Message() << (mission ? "mission" : "shop") << ", " << entries << " entries, "
                                        << freeSlots << " free");
        rows = base;
        FillKind(S::WeaponTableName, BackendHelper::WeaponPrefix, 300101, entries, freeSlots);
        Fresh(rows);
        const std::string before = Rows();
        std::shared_ptr<Ostrelvane::Network::ResponseHeader> answer;
        Ostrelvane::Network::Items items;
        if (mission) {
          Ostrelvane::Network::RequestReceiveStageReward take;
          take.idx = StageMirror().stageMissionInfos().at(0).idx;
          auto reward =
              Send<Ostrelvane::Network::ResponseReceiveStageReward>(take, ServiceType::ReceiveStageReward);
          items = reward->syncItems;
          answer = reward;
        } else {
          auto bought = Buy(ShopCategoryType::Daily, WEAPON_DAILY);
          items = bought->syncItems;
          answer = bought;
        }
        const bool fits = freeSlots > 0 || entries < 290;
        EXPECT_EQ(answer->success, fits) << answer->message;
        if (!fits) {
          EXPECT_EQ(answer->errorCode, mission ? 2905 : 1608);
          EXPECT_EQ(Rows(), before);
          continue;
        }
        ASSERT_EQ(items.size(), 1U);
        EXPECT_EQ(items[0].idx(), 300101);
        if (freeSlots > 0) {
          EXPECT_EQ(items[0].identifier(), "100000") << "the free slot is taken first";
        }
        EXPECT_EQ(Items(ItemType::Weapon).ownedItems().size(),
                  static_cast<size_t>(freeSlots > 0 ? entries : entries + 1));
        ExpectReloadEqual();
      }
    }
  }
}

TEST_F(Purchases, PackagesWriteTheirPerksAndKeepTheirCycles) {
  Enter();
  const int32_t patrols = User().fastPatrolRemainCount;
  auto monthly = BuyPaid(ShopCategoryType::MonthlyPackage, MONTHLY);
  ASSERT_TRUE(monthly->success) << monthly->message;
  EXPECT_EQ(User().fastPatrolRemainCount, patrols + 2);
  const auto& line = dynamic_cast<const ShopPackageItem&>(*monthly->syncShopItems.at(0));
  EXPECT_EQ(line.purchaseTime(), Now());
  EXPECT_EQ(line.purchaseCount(), 1);

  auto adSkip = BuyPaid(ShopCategoryType::Package, AD_SKIP_PACKAGE);
  ASSERT_TRUE(adSkip->success) << adSkip->message;
  EXPECT_TRUE(User().activateAdSkip);
  ExpectReloadEqual();

  Advance(30 * 24h - 1s);
  EXPECT_EQ(BuyPaid(ShopCategoryType::MonthlyPackage, MONTHLY)->errorCode, 1605);
  Advance(1s);
  EXPECT_TRUE(BuyPaid(ShopCategoryType::MonthlyPackage, MONTHLY)->success);
  Advance(3650 * 24h);
  EXPECT_EQ(BuyPaid(ShopCategoryType::Package, AD_SKIP_PACKAGE)->errorCode, 1605)
      << "an endless cycle sells once";
  ExpectReloadEqual();
}

TEST_F(Purchases, TheFirstPaymentCascade) {
  Enter();
  EXPECT_EQ(BuyPaid(ShopCategoryType::FirstPayment, FIRST_PAYMENT)->errorCode, 1607);
  ASSERT_TRUE(BuyPaid(ShopCategoryType::Gem, GEM_PACK)->success);
  auto first = BuyPaid(ShopCategoryType::FirstPayment, FIRST_PAYMENT);
  ASSERT_TRUE(first->success) << first->message;
  EXPECT_EQ(Package(ShopCategoryType::FirstPayment, FIRST_PAYMENT).purchaseCount, 1);
  EXPECT_FLOAT_EQ(User().fastForwardSpeed, 2.0F) << "its fast-forward perk is written too";
  EXPECT_EQ(BuyPaid(ShopCategoryType::FirstPayment, FIRST_PAYMENT)->errorCode, 1605);
  ExpectReloadEqual();
}

TEST_F(Purchases, PeriodicStepsCountResetDaysAcrossAMonthEnd) {
  rows[S::ShopTableName].Set(
      BackendHelper::PeriodicCumulative,
      BackendHelper::ConvertShopPeriodicCumulativeParam(
          1, BackendHelper::FromBackendTime(*Backend::ParseTime("2024-01-30T23:00:00Z"))));
  At("2024-01-31T00:30:00Z");  // the same reset day as the last counted purchase
  Enter();
  auto same = BuyPaid(ShopCategoryType::Periodic, PERIODIC_A);
  ASSERT_TRUE(same->success) << same->message;
  EXPECT_EQ(same->periodicCumulativeCount, 1);
  At("2024-02-01T02:00:00Z");  // the next reset day, in the next month
  auto next = BuyPaid(ShopCategoryType::Periodic, PERIODIC_B);
  ASSERT_TRUE(next->success) << next->message;
  EXPECT_EQ(next->periodicCumulativeCount, 2);
  EXPECT_EQ(Shop().periodicCumulativeInfo.purchaseTime, Now());
  At("2024-02-02T02:00:00Z");
  auto ad = Buy(ShopCategoryType::Periodic, PERIODIC_AD);
  ASSERT_TRUE(ad->success) << ad->message;
  EXPECT_EQ(ad->periodicCumulativeCount, 2) << "an ad offer moves no step";
  EXPECT_EQ(BuyPaid(ShopCategoryType::Periodic, PERIODIC_A)->errorCode, 1605);
  ExpectReloadEqual();
}

TEST_F(Purchases, AReceiptBuysOnceAndStaysUsedAfterARestart) {
  Enter();
  const std::string receipt = Receipt(STARTER);
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  const std::string before = Rows();
  EXPECT_FALSE(Buy(ShopCategoryType::Package, STARTER, receipt)->success);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(store->Check(std::to_string(STARTER), receipt), ReceiptCheck::Valid) << "a failed write keeps it";
  EXPECT_EQ(Package(ShopCategoryType::Package, STARTER).purchaseCount, 0);

  ASSERT_TRUE(Buy(ShopCategoryType::Package, STARTER, receipt)->success);
  EXPECT_EQ(store->Check(std::to_string(STARTER), receipt), ReceiptCheck::AlreadyUsed);
  ExpectReloadEqual();
  Services::LocalStore restarted(_dir.Path() / "store", RECEIPT_KEY);
  EXPECT_EQ(restarted.Check(std::to_string(STARTER), receipt), ReceiptCheck::AlreadyUsed);
}

TEST_F(Purchases, RefusalsGrantNothing) {
  const std::string stored = Receipt(GEM_PACK);
  rows[S::ShopTableName].Set(Gateway::ReceiptColumn(stored),
                             true);  // its grant was stored; the store never heard
  rows[S::CurrencyTableName].Set("Gem", Amount(100));
  DailyGoods(WEAPON_DAILY, 420401);
  Enter();
  std::string forged = Receipt(GEM_PACK);
  forged.back() = forged.back() == '0' ? '1' : '0';
  std::string used = Receipt(STARTER);
  ASSERT_EQ(store->Verify(std::to_string(STARTER), used), ReceiptCheck::Valid);
  struct Case {
    const char* what;
    int32_t category, idx;
    std::string receipt;
    int32_t code;
  };
  const Case cases[] = {
      {"unknown idx", 1, 999999, "", 1600},
      {"category 0", 0, GEM_PACK, "", 1600},
      {"category 6", 6, 408001, Receipt(408001), 1600},
      {"category 99", 99, GEM_PACK, "", 1600},
      {"gem idx under gold", 2, GEM_PACK, "", 1600},
      {"a supply box", 5, 404001, "", 1000},
      {"need package locked", 9, NEED_PACKAGE, Receipt(NEED_PACKAGE), 1607},
      {"first payment locked", 7, FIRST_PAYMENT, Receipt(FIRST_PAYMENT), 1607},
      {"gold price short", 2, PRICED_GOLD, "", 1003},
      {"daily price short", 3, WEAPON_DAILY, "", 1604},
      {"daily goods not chosen", 3, AD_DAILY, "", 1602},
      {"missing receipt", 1, GEM_PACK, "", 1606},
      {"forged receipt", 1, GEM_PACK, forged, 1606},
      {"other product", 1, GEM_PACK, Receipt(STARTER), 1606},
      {"used receipt", 4, STARTER, used, 1606},
      {"stored with a grant", 1, GEM_PACK, stored, 1606},
  };
  const std::string before = Rows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto answer = Buy(static_cast<ShopCategoryType>(c.category), c.idx, c.receipt);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, c.code);
  }
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Held(CurrencyType::Gem), BigInteger(100));
  EXPECT_FALSE(Entry<Gateway::Shop::GemItemInfo>(ShopCategoryType::Gem, GEM_PACK).firstPurchase);
  ExpectReloadEqual();
}

TEST_F(Purchases, ALockedShopSellsNothing) {
  rows[S::StageTableName].Set(BackendHelper::BestChapterPrefix, 1);
  rows[S::UserTableName].Set("level", 1);
  Enter();
  const std::string before = Rows();
  EXPECT_EQ(Buy(ShopCategoryType::Gold, DAILY_GOLD)->errorCode, 1607);
  EXPECT_EQ(BuyPaid(ShopCategoryType::Gem, GEM_PACK)->errorCode, 1607);
  EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace ShopTest
