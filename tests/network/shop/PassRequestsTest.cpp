#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/protocol/Messages.h"
#include "network/server/Shop.h"
#include "platform/backend/Crypto.h"
#include "platform/services/LocalStore.h"
#include "tests/network/shop/ShopFixture.h"

namespace ShopTest {
namespace {

using S = Gateway::BackendServer;
using Ostrelvane::Network::RequestPurchaseShopPassItem;
using Ostrelvane::Network::RequestUnlockShopItem;
using Ostrelvane::Network::ResponsePurchaseShopPassItem;
using Ostrelvane::Network::ResponseUnlockShopItem;
using Services::ReceiptCheck;

constexpr int32_t PASS = 408001;
constexpr int32_t FIRST_PAYMENT = 403101;
constexpr int32_t NEED_PACKAGE = 405000;
constexpr int32_t PACKAGE = 403001;
constexpr const char* RECEIPT_KEY = "test receipt key setting";

class PaidOffers : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    store = std::make_unique<Services::LocalStore>(_dir.Path() / "store", RECEIPT_KEY);
    server->SetStore(store.get());
  }

  std::string Buy(const std::string& product) {
    std::string receipt;
    store->Purchase(product, [&](const Services::PurchaseResult& r) { receipt = r.receipt; });
    EXPECT_FALSE(receipt.empty());
    return receipt;
  }
  std::shared_ptr<ResponsePurchaseShopPassItem> BuyPass(int32_t idx, const std::string& receipt) {
    RequestPurchaseShopPassItem request;
    request.type = ServiceType::purchaseShopPassItem;
    request.idx = idx;
    request.receipt = receipt;
    return Send<ResponsePurchaseShopPassItem>(request);
  }
  std::shared_ptr<ResponseUnlockShopItem> Unlock(int32_t category, int32_t idx) {
    RequestUnlockShopItem request;
    request.type = ServiceType::UnlockShopItem;
    request.category = static_cast<ShopCategoryType>(category);
    request.idx = idx;
    request.startLimitTime = Now() - std::chrono::days(400);  // a client's clock is never trusted
    return Send<ResponseUnlockShopItem>(request);
  }

  Gateway::Shop& Shop() { return *server->GetData<Gateway::Shop>(S::ShopTableName); }
  Gateway::Shop::PackageItemInfo& Package(ShopCategoryType category, int32_t idx) {
    return dynamic_cast<Gateway::Shop::PackageItemInfo&>(*Shop().GetItemInfo(category, idx));
  }

  std::unique_ptr<Services::LocalStore> store;
};

TEST_F(PaidOffers, APassReceiptBuysOnceAndOpensTheFirstPayment) {
  Enter();
  const std::string receipt = Buy(std::to_string(PASS));
  auto answer = BuyPass(PASS, receipt);
  ASSERT_TRUE(answer->success) << answer->message;
  ASSERT_NE(answer->shopPassItem, nullptr);
  EXPECT_TRUE(answer->shopPassItem->purchase());
  EXPECT_TRUE(Shop().GetPassItemInfo(PASS)->purchase);
  ASSERT_EQ(answer->syncShopItems.size(), 1U);
  EXPECT_EQ(answer->syncShopItems[0]->idx(), FIRST_PAYMENT);
  EXPECT_TRUE(Package(ShopCategoryType::FirstPayment, FIRST_PAYMENT).unlocked);
  EXPECT_EQ(store->Check(std::to_string(PASS), receipt), ReceiptCheck::AlreadyUsed);
  ExpectReloadEqual();

  EXPECT_EQ(BuyPass(PASS, receipt)->errorCode, 4101);
  // A restart keeps the receipt used.
  Services::LocalStore restarted(_dir.Path() / "store", RECEIPT_KEY);
  EXPECT_EQ(restarted.Check(std::to_string(PASS), receipt), ReceiptCheck::AlreadyUsed);
}

TEST_F(PaidOffers, PassRefusalsGrantNothing) {
  const std::string stored = Buy(std::to_string(PASS));
  const std::string column =
      BackendHelper::Column("receipt", Backend::Crypto::ToHex(Backend::Crypto::Sha256(stored)));
  rows[S::ShopTableName].Set(column, true);  // its grant was stored; the store never heard
  Enter();
  std::string forged = Buy(std::to_string(PASS));
  forged.back() = forged.back() == '0' ? '1' : '0';
  struct Case {
    const char* what;
    int32_t idx;
    std::string receipt;
    int32_t code;
  };
  const Case cases[] = {
      {"unknown pass", 999999, Buy("999999"), 4100},
      {"missing", PASS, "", 4102},
      {"forged", PASS, forged, 4102},
      {"other product", PASS, Buy(std::to_string(PACKAGE)), 4102},
      {"stored with a grant", PASS, stored, 4102},
  };
  const std::string before = Rows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto answer = BuyPass(c.idx, c.receipt);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, c.code);
  }
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(Shop().GetPassItemInfo(PASS)->purchase);
  EXPECT_FALSE(Package(ShopCategoryType::FirstPayment, FIRST_PAYMENT).unlocked);
  // Refusals mark nothing: the other product's receipt is still good for its product.
  EXPECT_EQ(store->Check(std::to_string(PASS), Buy(std::to_string(PASS))), ReceiptCheck::Valid);
}

TEST_F(PaidOffers, AFailedWriteLeavesTheReceiptUsable) {
  Enter();
  const std::string receipt = Buy(std::to_string(PASS));
  const std::string before = Rows();
  Client().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  EXPECT_FALSE(BuyPass(PASS, receipt)->success);
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(Shop().GetPassItemInfo(PASS)->purchase);
  EXPECT_EQ(store->Check(std::to_string(PASS), receipt), ReceiptCheck::Valid);

  EXPECT_TRUE(BuyPass(PASS, receipt)->success);
  EXPECT_EQ(store->Check(std::to_string(PASS), receipt), ReceiptCheck::AlreadyUsed);
  ExpectReloadEqual();
}

TEST_F(PaidOffers, UnlockOpensAPackageFromTheGameTime) {
  Enter();
  for (auto [category, idx] : {std::pair{ShopCategoryType::NeedPackage, NEED_PACKAGE},
                               std::pair{ShopCategoryType::Package, PACKAGE}}) {
    SCOPED_TRACE(idx);
    auto answer = Unlock(static_cast<int32_t>(category), idx);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_TRUE(Package(category, idx).unlocked);
    EXPECT_EQ(Package(category, idx).startLimitTime, Now());
  }
  ExpectReloadEqual();
}

TEST_F(PaidOffers, UnlockRefusalsAndFailuresChangeNothing) {
  rows[S::ShopTableName].Set(BackendHelper::Column(BackendHelper::ShopPrefix, PACKAGE),
                             BackendHelper::ConvertShopPackageItemParam({}, 0, true));
  Enter();
  struct Case {
    int32_t category, idx, code;
  };
  const Case cases[] = {{1, 400001, 7000},        {0, NEED_PACKAGE, 7000}, {99, NEED_PACKAGE, 7000},
                        {7, FIRST_PAYMENT, 7000}, {9, 999999, 7001},       {4, NEED_PACKAGE, 7001},
                        {4, PACKAGE, 7002}};
  const std::string before = Rows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.idx);
    auto answer = Unlock(c.category, c.idx);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, c.code);
  }
  Client().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Unlock(9, NEED_PACKAGE)->success);
  EXPECT_EQ(Rows(), before);
  EXPECT_FALSE(Package(ShopCategoryType::NeedPackage, NEED_PACKAGE).unlocked);
  ExpectReloadEqual();
}

}  // namespace
}  // namespace ShopTest
