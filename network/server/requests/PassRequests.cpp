/*
 * Handles two shop requests that write the player's shop row: buying a pass on a store receipt and
 * opening a limited package offer. Both check the request against the Shop mirror in Process,
 * build the changed columns and write the row, and the mirror follows in OnResponse only when the
 * write succeeded. The pass purchase puts one more read in between, which looks for the receipt
 * among the stored columns. Values worked out before the write stay in fields, so that the mirror
 * receives what was stored.
 */
#include <optional>
#include <string>

#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Shop.h"
#include "network/server/requests/RewardGrant.h"
#include "network/server/requests/ShopRequests.h"
#include "platform/services/Store.h"

namespace Ostrelvane::Network::BackendServer {

void RoutePassRequests(BackendServer& server);

namespace {

constexpr int32_t ERROR_NO_PASS = 4100;
constexpr int32_t ERROR_PASS_BOUGHT = 4101;
constexpr int32_t ERROR_PASS_RECEIPT = 4102;
constexpr int32_t ERROR_NOT_UNLOCKABLE = 7000;
constexpr int32_t ERROR_NO_PACKAGE = 7001;
constexpr int32_t ERROR_UNLOCKED = 7002;
// Buys a pass on a store receipt that the store confirms and that no stored grant carries; the
// receipt is marked used once the grant is stored.
class PurchaseShopPassItem final : public ClientRequest<ResponsePurchaseShopPassItem> {
 public:
  void Process(BackendServer& server, const RequestHeader& header, Callback callback) override {
    ClientRequest::Process(server, header, std::move(callback));
    const auto* request = dynamic_cast<const RequestPurchaseShopPassItem*>(&header);
    _shop = server.GetData<Shop>(BackendServer::ShopTableName);
    if (request == nullptr || _shop == nullptr || _shop->inDate().empty())
      return OnResponse(ERROR_NO_PASS, {});
    _pass = _shop->GetPassItemInfo(request->idx);
    if (_pass == nullptr) return OnResponse(ERROR_NO_PASS, {});
    if (_pass->purchase) return OnResponse(ERROR_PASS_BOUGHT, {});
    _productId = std::to_string(request->idx);
    _receipt = request->receipt;
    if (server.GetStore() == nullptr ||
        server.GetStore()->Check(_productId, _receipt) != Services::ReceiptCheck::Valid)
      return OnResponse(ERROR_PASS_RECEIPT, {});

    // The captured shared pointer keeps this handler alive until the read answers. The read has
    // its own callback because OnResponse takes a success for the finished write and would grant
    // the pass on it.
    auto self = std::static_pointer_cast<PurchaseShopPassItem>(shared_from_this());
    server.client().GetMyData(BackendServer::ShopTableName, {ReceiptColumn(_receipt)},
                              [self](const Backend::Result& r) { self->OnStoredReceipt(r); });
  }

  void OnResponse(const Backend::Result& result) override {
    if (!result.IsSuccess()) return ClientRequest::OnResponse(result);
    // A failed write has already returned above, so its receipt is not marked used.
    MarkReceiptUsed(server(), _productId, _receipt);
    auto response = std::make_shared<ResponsePurchaseShopPassItem>();
    _pass->SetPurchase(true);
    for (auto* package : _unlocks) {
      package->SetUnlock(true);
      response->syncShopItems.push_back(std::make_shared<ShopPackageItem>(
          package->idx, ShopCategoryType::FirstPayment, package->purchaseCount, true));
    }
    response->success = true;
    response->shopPassItem = std::make_shared<ShopPassItem>(_pass->idx, true);
    Answer(std::move(response));
  }
  using ClientRequest::OnResponse;

 private:
  void OnStoredReceipt(const Backend::Result& result) {
    if (!result.IsSuccess()) return ClientRequest::OnResponse(result);
    if (HoldsReceipt(result, _receipt)) return OnResponse(ERROR_PASS_RECEIPT, {});
    Backend::Param columns;
    // The pass, the first-payment unlocks and the receipt go out in one row write. With a separate
    // write for the receipt, a pass could be stored without it, and HoldsReceipt would not find
    // that receipt the next time.
    columns.Set(BackendHelper::Column(BackendHelper::ShopPrefix, _pass->idx), true);
    // Kept in the field because OnResponse must unlock in the mirror the same packages that this
    // write unlocks in the row.
    _unlocks = LockedFirstPayments(*_shop);
    AddFirstPaymentUnlocks(_unlocks, columns);
    columns.Set(ReceiptColumn(_receipt), true);
    WriteRow(*_shop, columns);
  }

  Shop* _shop = nullptr;
  // Points into the Shop mirror and is used again after the read and the write have answered, so
  // the mirror must keep its entries in place while the request runs.
  Shop::PassItemInfo* _pass = nullptr;
  std::string _productId;
  std::string _receipt;
  std::vector<Shop::PackageItemInfo*> _unlocks;
};

// Opens a limited package offer from now on; the mirror follows the write.
class UnlockShopItem final : public ClientRequest<ResponseUnlockShopItem> {
 public:
  void Process(BackendServer& server, const RequestHeader& header, Callback callback) override {
    ClientRequest::Process(server, header, std::move(callback));
    const auto* request = dynamic_cast<const RequestUnlockShopItem*>(&header);
    if (request == nullptr || (request->category != ShopCategoryType::Package &&
                               request->category != ShopCategoryType::NeedPackage))
      return OnResponse(ERROR_NOT_UNLOCKABLE, {});
    auto* shop = server.GetData<Shop>(BackendServer::ShopTableName);
    // Stays null when the shop is missing, its inDate is empty, the lookup finds nothing or the
    // entry is not a package; one code answers all of these.
    _info = shop != nullptr && !shop->inDate().empty()
                ? dynamic_cast<Shop::PackageItemInfo*>(shop->GetItemInfo(request->category, request->idx))
                : nullptr;
    if (_info == nullptr) return OnResponse(ERROR_NO_PACKAGE, {});
    if (_info->unlocked) return OnResponse(ERROR_UNLOCKED, {});
    _start = server.GameTime();
    Backend::Param columns;
    columns.Set(BackendHelper::Column(BackendHelper::ShopPrefix, _info->idx),
                PackageValue(*_info, _info->purchaseCount, _info->purchaseTime, true, _start));
    WriteRow(*shop, columns);
  }

  void OnResponse(const Backend::Result& result) override {
    if (result.IsSuccess()) {
      _info->SetUnlock(true);
      // Uses the moment taken before the write, so the mirror and the row hold the same start
      // however long the write takes.
      _info->SetStartLimitTime(_start);
    }
    ClientRequest::OnResponse(result);
  }
  using ClientRequest::OnResponse;

 private:
  Shop::PackageItemInfo* _info = nullptr;
  DateTime _start = Ostrelvane::Data::NEVER;
};

}  // namespace

void RoutePassRequests(BackendServer& server) {
  Route<ServiceType::purchaseShopPassItem, PurchaseShopPassItem>(server);
  Route<ServiceType::UnlockShopItem, UnlockShopItem>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
