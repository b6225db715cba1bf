#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Currency.h"
#include "data/Item.h"
#include "data/Shop.h"
#include "data/User.h"
#include "network/client/ShopManager.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/services/LocalStore.h"
#include "tests/common/GuestFixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Loading.h"

namespace E2eTest {
namespace {

using namespace std::chrono_literals;
using NetworkTest::NetworkManager;
using Ostrelvane::BigInteger;
namespace Data = Ostrelvane::Data;
namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;
using S = Gateway::BackendServer;

constexpr int32_t GEM_PACK = 400002;
constexpr int32_t DAILY_GOLD = 401001;
constexpr int32_t AD_DAILY = 402001;
constexpr int32_t KEY_BOX_TEN = 404002;
constexpr int32_t MONTHLY = 406000;
constexpr int32_t PASS = 408001;
constexpr const char* RECEIPT_KEY = "shop round trip receipts";

// The real store stand-in, keeping the receipts it gave out so the test can replay one.
class KeptReceipts final : public Services::Store {
 public:
  explicit KeptReceipts(Services::Store& store) : _store(store) {}
  void Purchase(const std::string& productId,
                std::function<void(const Services::PurchaseResult&)> callback) override {
    _store.Purchase(productId, [this, callback = std::move(callback)](const Services::PurchaseResult& r) {
      if (!r.receipt.empty()) receipts.push_back(r.receipt);
      callback(r);
    });
  }
  Services::ReceiptCheck Verify(const std::string& productId, const std::string& receipt) override {
    return _store.Verify(productId, receipt);
  }
  Services::ReceiptCheck Check(const std::string& productId, const std::string& receipt) override {
    return _store.Check(productId, receipt);
  }
  std::vector<std::string> receipts;

 private:
  Services::Store& _store;
};

// What the shop screens read of the player, as text.
std::vector<std::string> DataObjects(NetworkManager& m) {
  std::vector<std::string> all;
  for (const auto& [type, info] : m.data().currency().currencyInfos())
    all.push_back(fmt::format("currency {} {}", static_cast<int32_t>(type), info.value.ToString()));
  for (ShopCategoryType category :
       {ShopCategoryType::Gem, ShopCategoryType::Gold, ShopCategoryType::Daily, ShopCategoryType::Supply,
        ShopCategoryType::MonthlyPackage, ShopCategoryType::FirstPayment}) {
    for (const auto& entry : *m.data().shop().GetItemInfos(category)) {
      std::string line = fmt::format("shop {} {}", entry->idx, entry->purchaseCount);
      if (const auto* gem = dynamic_cast<const Data::Shop::GemItemInfo*>(entry.get()))
        line += fmt::format(" first {}", gem->firstPurchase);
      if (const auto* package = dynamic_cast<const Data::Shop::PackageItemInfo*>(entry.get()))
        line += fmt::format(" unlocked {}", package->unlocked);
      if (const auto* box = dynamic_cast<const Data::Shop::SupplyItemInfo*>(entry.get()))
        line += fmt::format(" counts {} {} {}", box->remainConfirmCount01, box->remainConfirmCount02,
                            box->remainConfirmCount03);
      all.push_back(line);
    }
  }
  all.push_back(fmt::format("pass {}", m.data().shop().GetPassItemInfo(PASS)->purchase));
  all.push_back(fmt::format("draws {}", m.data().shop().totalGachaCount()));
  all.push_back(fmt::format("patrols {} adSkip {}", m.data().user().fastPatrolRemainCount(),
                            m.data().user().activateAdSkip()));
  all.push_back(fmt::format("items {}", m.data().item().ownedItems().size()));
  return all;
}

// The game on a guest account the test made, buying through the shop manager frame by frame.
class e2e : public TestCommon::GuestFixture {  // NOLINT(readability-identifier-naming)
 protected:
  void SetUp() override {
    GuestFixture::SetUp();
    Start();
    local = std::make_unique<Services::LocalStore>(dir.Path() / "store", RECEIPT_KEY);
    store = std::make_unique<KeptReceipts>(*local);
    shop = std::make_unique<Ostrelvane::ShopManager>(store.get());
    manager->server()->SetStore(local.get());
  }
  void TearDown() override {
    shop.reset();
    GuestFixture::TearDown();
  }

  void PrepareGuest() {
    Backend::Param currency;
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, int64_t>>{{"Gem", 1000}, {"TotalGem", 1000}, {"Key", 10}})
      currency.Set(name, BackendHelper::ConvertCurrencyParam(BigInteger(value)));
    GuestFixture::PrepareGuest(
        {{S::StageTableName, Backend::Param().Set(BackendHelper::BestChapterPrefix, 6)},
         {S::UserTableName, Backend::Param().Set("level", 10)},
         {S::CurrencyTableName, currency},
         {S::ShopTableName,
          Backend::Param().Set(BackendHelper::Column(BackendHelper::ShopPrefix, AD_DAILY),
                               Backend::Param().Set("purchaseCount", 0).Set("rewardIdx", 420101))}});
  }

  // One purchase through the manager, frame by frame until the indicator hides; whether the
  // screen's callback ran.
  template <typename F>
  bool Buy(F purchase) {
    // Shared with the callback, which may be answered after this returns.
    auto called = std::make_shared<bool>(false);
    purchase([called] { *called = true; });
    driver->StepUntil([] { return !Ostrelvane::UI::Loading::IsShown(); }, 240);
    driver->Step(2);
    return *called;
  }
  // The gem pack's request sent straight to the gateway with a receipt; its error code (-1: no
  // answer).
  int32_t Replay(const std::string& receipt) {
    Ostrelvane::Network::RequestPurchaseShopItem replay;
    replay.type = ServiceType::PurchaseShopItem;
    replay.category = ShopCategoryType::Gem;
    replay.idx = GEM_PACK;
    replay.receipt = receipt;
    auto answer = std::make_shared<std::shared_ptr<Ostrelvane::Network::ResponseHeader>>();
    manager->server()->Send(replay, [answer](auto r) { *answer = std::move(r); });
    driver->StepUntil([&] { return *answer != nullptr; }, 120);
    return *answer != nullptr ? (*answer)->errorCode : -1;
  }
  // The server's clock moves on; the game follows at its next fetch of the server time.
  void Later(std::chrono::seconds by) {
    serverNow += by;
    driver->StepSeconds(NetworkManager::SERVER_TIME_INTERVAL + 5);
  }

  std::unique_ptr<Services::LocalStore> local;
  std::unique_ptr<KeptReceipts> store;
  std::unique_ptr<Ostrelvane::ShopManager> shop;
};

TEST_F(e2e, ShopRequestsRoundTrip) {
  PrepareGuest();
  SignInAndEnter();
  ASSERT_TRUE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::Gem, GEM_PACK, done); }));
  EXPECT_EQ(manager->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value, BigInteger(1160));
  ASSERT_TRUE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::Gold, DAILY_GOLD, done); }));
  ASSERT_TRUE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::Daily, AD_DAILY, done); }));
  auto drawn = std::make_shared<std::vector<Data::Reward>>();
  ASSERT_TRUE(Buy([&](auto done) {
    shop->PurchaseSupplyItem(KEY_BOX_TEN, [drawn, done](const std::vector<Data::Reward>& rewards) {
      *drawn = rewards;
      done();
    });
  }));
  EXPECT_EQ(drawn->size(), 10U);
  ASSERT_TRUE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::MonthlyPackage, MONTHLY, done); }));
  Later(24h);
  EXPECT_TRUE(Await([](auto done) {
    NetworkManager::RequestReceiveCumulativeReward(ShopCategoryType::MonthlyPackage, MONTHLY, done);
  }));
  ASSERT_TRUE(Buy([&](auto done) { shop->Purchase(ShopPassType::GROWTH_PASS, PASS, done); }));
  EXPECT_TRUE(manager->data().shop().GetPassItemInfo(PASS)->purchase);

  // A refusal and a failed write: no callback, the dialog shows, nothing changes.
  const auto before = DataObjects(*manager);
  EXPECT_FALSE(Buy([&](auto done) { shop->Purchase(ShopPassType::GROWTH_PASS, PASS, done); }));
  CloseDialog();
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::Gold, DAILY_GOLD, done); }));
  CloseDialog();
  EXPECT_EQ(DataObjects(*manager), before);
  ASSERT_FALSE(store->receipts.empty());
  const std::string gemReceipt = store->receipts.front();

  // A restart on the same database: the same data objects, and the receipts stay used.
  Restart();
  SignInAndEnter();
  EXPECT_EQ(DataObjects(*manager), before);
  EXPECT_EQ(local->Check(std::to_string(GEM_PACK), gemReceipt), Services::ReceiptCheck::AlreadyUsed);
  EXPECT_EQ(Replay(gemReceipt), 1606);
}

// Counts what the shop manager reports, as the lobby hears it.
struct HeardPurchases final : Ostrelvane::IShopManager {
  void CompletePurchase(ShopCategoryType /*type*/, int32_t idx,
                        const std::vector<Data::Reward>& /*rewards*/) override {
    idxs.push_back(idx);
  }
  std::vector<int32_t> idxs;
};

// A store purchase whose request fails keeps its receipt across a restart; the lobby start sends
// it again and it is granted once; a replay of it grants nothing; a kept receipt of an offer goes
// again before that offer's next store purchase.
TEST_F(e2e, ShopKeptReceiptIsSentAgainAndHonouredOnce) {
  using Kept = Ostrelvane::ShopManager;
  PrepareGuest();
  SignInAndEnter();
  auto gems = [&] { return manager->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value; };
  const auto before = DataObjects(*manager);
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::Gem, GEM_PACK, done); }));
  CloseDialog();
  ASSERT_EQ(store->receipts.size(), 1U);
  const std::string receipt = store->receipts.front();
  ASSERT_EQ(Kept::Kept().size(), 1U) << "the paid receipt is kept";
  EXPECT_EQ(Kept::Kept().front().receipt, receipt);
  EXPECT_EQ(DataObjects(*manager), before);

  // The restart: the lobby's start sends the kept receipt, granted once.
  Restart();
  SignInAndEnter();
  EXPECT_EQ(DataObjects(*manager), before);
  HeardPurchases lobby;
  shop->Initialize(&lobby);
  driver->StepUntil([] { return Kept::Kept().empty(); }, 240);
  driver->Step(3);
  EXPECT_TRUE(Kept::Kept().empty());
  EXPECT_EQ(lobby.idxs, std::vector<int32_t>{GEM_PACK});
  EXPECT_EQ(gems(), BigInteger(1160));
  EXPECT_EQ(local->Check(std::to_string(GEM_PACK), receipt), Services::ReceiptCheck::AlreadyUsed);

  // A second start has nothing to send; a replay of the receipt is refused and grants nothing.
  shop->Initialize(&lobby);
  EXPECT_EQ(Replay(receipt), 1606);
  driver->Step(3);
  EXPECT_EQ(lobby.idxs, std::vector<int32_t>{GEM_PACK});
  EXPECT_EQ(gems(), BigInteger(1160));

  // Failed again; the purchase tapped again sends the kept receipt, and that grant is the
  // purchase: the store is not asked to charge a second time.
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::Gem, GEM_PACK, done); }));
  CloseDialog();
  ASSERT_EQ(Kept::Kept().size(), 1U);
  const BigInteger once = gems();
  EXPECT_TRUE(Buy([&](auto done) { shop->Purchase(ShopCategoryType::Gem, GEM_PACK, done); }));
  EXPECT_EQ(lobby.idxs, (std::vector<int32_t>{GEM_PACK, GEM_PACK}));
  EXPECT_TRUE(Kept::Kept().empty());
  const auto* dialog = Ostrelvane::UI::ButtonActionPopup::ErrorPopup();
  EXPECT_FALSE(dialog != nullptr && dialog->IsShow()) << "nothing refused";
  ASSERT_EQ(store->receipts.size(), 1U) << "no new store purchase since the restart";
  for (const auto& r : store->receipts)
    EXPECT_EQ(local->Check(std::to_string(GEM_PACK), r), Services::ReceiptCheck::AlreadyUsed);
  EXPECT_GT(gems(), once);
  const auto after = DataObjects(*manager);
  Restart();
  SignInAndEnter();
  EXPECT_EQ(DataObjects(*manager), after) << "the grants are stored";
}

}  // namespace
}  // namespace E2eTest
