#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/Shop.h"
#include "network/client/ShopManager.h"
#include "network/server/Shop.h"
#include "platform/services/LocalStore.h"
#include "tests/network/AccountFixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Loading.h"

namespace NetworkTest {
namespace {

using Ostrelvane::BigInteger;
using Ostrelvane::ShopManager;
using Ostrelvane::UI::ButtonActionPopup;
using Ostrelvane::UI::Loading;
namespace Data = Ostrelvane::Data;

constexpr int32_t GEM_PACK = 400002;  // Cash: through the store
constexpr int32_t DAILY_GOLD = 401001;
constexpr int32_t FIRST_PAYMENT = 403101;
constexpr int32_t PASS = 408001;
constexpr int32_t KEY_BOX = 404001;

// What the listener and the screen saw, in order.
struct Seen : Ostrelvane::IShopManager {
  void CompletePurchase(ShopCategoryType type, int32_t idx,
                        const std::vector<Data::Reward>& rewards) override {
    const auto* gem = dynamic_cast<const Data::Shop::GemItemInfo*>(
        NetworkManager::Instance()->data().shop().GetItemInfo(ShopCategoryType::Gem, GEM_PACK));
    events.push_back(fmt::format("listener {} {} {} loading {} bought {}", static_cast<int32_t>(type), idx,
                                 rewards.size(), Loading::IsShown(), gem != nullptr && gem->firstPurchase));
  }
  std::function<void()> Callback() {
    return [this] { events.push_back(fmt::format("callback loading {}", Loading::IsShown())); };
  }
  std::vector<std::string> events;
};

class ShopManagerTest : public AccountRequests {
 protected:
  void SetUp() override {
    AccountRequests::SetUp();
    // A player far enough for the shop, with rows in place before the game enters.
    for (const auto& [table, columns] :
         {std::pair{"Stage", Backend::Param().Set("best", 6)},
          std::pair{"User", Backend::Param().Set("level", 10)},
          std::pair{"Currency", Backend::Param().Set("Key", BackendHelperAmount(1))}}) {
      Backend().Insert(table, columns,
                       [](const Backend::Result& r) { EXPECT_TRUE(r.IsSuccess()) << r.Message(); });
      driver->Step();
    }
    ASSERT_TRUE(EnterGame());
    // The game's own store in the data folder, which the gateway checks the receipts with.
    store = manager->store();
    ASSERT_NE(store, nullptr);
    shop = std::make_unique<ShopManager>();
    shop->Initialize(&seen);
  }
  static Backend::Param BackendHelperAmount(int64_t value) {
    return Gateway::BackendHelper::ConvertCurrencyParam(BigInteger(value));
  }
  // Steps until the indicator hides (or a second has passed).
  void Settle() {
    driver->StepUntil([] { return !Loading::IsShown(); }, 60);
    driver->Step(2);
  }
  BigInteger Gems() { return manager->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value; }
  static bool DialogOpen() {
    const ButtonActionPopup* popup = ButtonActionPopup::ErrorPopup();
    return popup != nullptr && popup->IsShow();
  }

  Seen seen;
  Services::LocalStore* store = nullptr;
  std::unique_ptr<ShopManager> shop;
};

TEST_F(ShopManagerTest, APaidOfferGoesThroughTheStoreAndTheListenerSeesTheNewData) {
  shop->Purchase(ShopCategoryType::Gem, GEM_PACK, seen.Callback());
  EXPECT_TRUE(Loading::IsShown());
  Settle();
  const std::vector<std::string> order = {"listener 1 400002 1 loading true bought true",
                                          "callback loading true"};
  EXPECT_EQ(seen.events, order);
  EXPECT_FALSE(Loading::IsShown());
  EXPECT_EQ(Gems(), BigInteger(160));
  EXPECT_TRUE(dynamic_cast<Data::Shop::PackageItemInfo&>(
                  *manager->data().shop().GetItemInfo(ShopCategoryType::FirstPayment, FIRST_PAYMENT))
                  .unlocked);
  EXPECT_EQ(ReloadDifferences(), "");

  seen.events.clear();
  shop->Purchase(ShopPassType::GROWTH_PASS, PASS, seen.Callback());
  Settle();
  ASSERT_EQ(seen.events.size(), 2U);
  EXPECT_EQ(seen.events[0].rfind("listener 6 408001 0", 0), 0U) << seen.events[0];
  EXPECT_TRUE(manager->data().shop().GetPassItemInfo(PASS)->purchase);
}

TEST_F(ShopManagerTest, AFailedOrCancelledStorePurchaseSendsNothing) {
  int32_t reached = 0;
  for (ServiceType kind : {ServiceType::PurchaseShopItem, ServiceType::purchaseShopPassItem})
    manager->server()->Route(kind, [&](Gateway::BackendServer&, const Ostrelvane::Network::RequestHeader&,
                                       const Ostrelvane::Network::ResponseCallback& answer) {
      ++reached;
      answer(std::make_shared<Ostrelvane::Network::ResponseHeader>());
    });
  for (auto outcome : {Services::TestOutcome::Fail, Services::TestOutcome::Cancel}) {
    store->SetTestOutcome(outcome);
    shop->Purchase(ShopCategoryType::Gem, GEM_PACK, seen.Callback());
    Settle();
    shop->Purchase(ShopPassType::GROWTH_PASS, PASS, seen.Callback());
    Settle();
  }
  EXPECT_EQ(reached, 0);
  EXPECT_TRUE(seen.events.empty());
  EXPECT_FALSE(Loading::IsShown());
  EXPECT_FALSE(DialogOpen());
}

TEST_F(ShopManagerTest, ARefusedPurchaseTellsNobodyAndLeavesTheDialog) {
  shop->Purchase(ShopCategoryType::FirstPayment, FIRST_PAYMENT, seen.Callback());  // still locked
  Settle();
  EXPECT_TRUE(seen.events.empty());
  EXPECT_FALSE(Loading::IsShown());
  EXPECT_TRUE(DialogOpen());
  EXPECT_EQ(store->Check(std::to_string(FIRST_PAYMENT), ""), Services::ReceiptCheck::Missing);
}

TEST_F(ShopManagerTest, FreeOffersAndBoxesNeedNoStoreAndNoListener) {
  shop->Initialize(nullptr);
  store->SetTestOutcome(Services::TestOutcome::Fail);  // never asked
  int32_t called = 0;
  shop->Purchase(ShopCategoryType::Gold, DAILY_GOLD, [&] { ++called; });
  Settle();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(dynamic_cast<Data::Shop::GoldItemInfo&>(
                *manager->data().shop().GetItemInfo(ShopCategoryType::Gold, DAILY_GOLD))
                .purchaseCount,
            1);

  shop->Initialize(&seen);
  std::vector<Data::Reward> drawn;
  shop->PurchaseSupplyItem(KEY_BOX, [&](const std::vector<Data::Reward>& rewards) { drawn = rewards; });
  Settle();
  ASSERT_EQ(drawn.size(), 1U);
  EXPECT_EQ(drawn[0].idx, Ostrelvane::Network::BackendServer::Shop::FIRST_ARMY_CREATE_REWARD_ID);
  ASSERT_EQ(seen.events.size(), 1U);
  EXPECT_EQ(seen.events[0].rfind("listener 5 404001 1", 0), 0U) << seen.events[0];
  EXPECT_EQ(manager->data().currency().GetCurrencyInfo(CurrencyType::Key)->value, BigInteger(0));
  EXPECT_EQ(ReloadDifferences(), "");
}

// The kept receipts are outside bytes: damaged lines are left out, a receipt the store never gave
// is dropped once sent, and a record that cannot be read is never written over.
TEST_F(ShopManagerTest, DamagedKeptReceiptsAreLeftOutAndAnUnreadableRecordIsNeverOverwritten) {
  const auto path = NetworkManager::Options().dataDir / ShopManager::KEPT_FILE;
  auto write = [&](const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  };
  auto read = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  write(
      "garbage\noffer 1 400002 two words\noffer x 400002 r\n\npass 10 408001 forged.receipt\noffer 1 400002 "
      "cut");
  auto kept = ShopManager::Kept();
  ASSERT_EQ(kept.size(), 1U);
  EXPECT_TRUE(kept[0].pass);
  EXPECT_EQ(kept[0].idx, PASS);
  EXPECT_EQ(kept[0].receipt, "forged.receipt");
  shop->Initialize(&seen);
  driver->StepUntil([] { return ShopManager::Kept().empty(); }, 60);
  EXPECT_TRUE(ShopManager::Kept().empty()) << "a receipt the store never gave is not kept for ever";
  EXPECT_TRUE(seen.events.empty());
  while (DialogOpen()) ButtonActionPopup::ErrorPopup()->OnOk();

  const std::string unreadable(300 * 1024, 'x');
  write(unreadable);
  const BigInteger gems = Gems();
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  shop->Purchase(ShopCategoryType::Gem, GEM_PACK, seen.Callback());
  Settle();
  EXPECT_EQ(Gems(), gems);
  EXPECT_TRUE(read() == unreadable) << "the unreadable record was written over";
}

}  // namespace
}  // namespace NetworkTest
