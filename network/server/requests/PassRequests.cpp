#include <optional>
#include <string>

#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Shop.h"
#include "network/server/requests/CheckedRequest.h"
#include "network/server/requests/RewardGrant.h"
#include "network/server/requests/ShopRequests.h"
#include "platform/services/Store.h"

namespace Ostrelvane::Network::BackendServer {

void RoutePassRequests(BackendServer& server);

namespace {

// Buys a pass on a store receipt that the store confirms and that no stored grant carries; the
// receipt is marked used once the grant is stored.
class PurchaseShopPassItem final
    : public CheckedRequest<RequestPurchaseShopPassItem, ResponsePurchaseShopPassItem, ShopError::NO_PASS,
                            NoMessage> {
  void Check(const RequestPurchaseShopPassItem& request) override {
    _shop = server().GetData<Shop>(BackendServer::ShopTableName);
    if (_shop == nullptr || _shop->inDate().empty()) return Fail(ShopError::NO_PASS);
    _pass = _shop->GetPassItemInfo(request.idx);
    if (_pass == nullptr) return Fail(ShopError::NO_PASS);
    if (_pass->purchase) return Fail(ShopError::PASS_BOUGHT);
    _productId = std::to_string(request.idx);
    _receipt = request.receipt;
    if (server().GetStore() == nullptr ||
        server().GetStore()->Check(_productId, _receipt) != Services::ReceiptCheck::Valid)
      return Fail(ShopError::PASS_RECEIPT);
    server().client().GetMyData(BackendServer::ShopTableName, {ReceiptColumn(_receipt)},
                                Then([this](const Backend::Result& r) { OnStoredReceipt(r); }));
  }

  void OnStoredReceipt(const Backend::Result& result) {
    if (!result.IsSuccess()) return Refused(result);
    if (HoldsReceipt(result, _receipt)) return Fail(ShopError::PASS_RECEIPT);
    Backend::Param columns;
    columns.Set(BackendHelper::Column(BackendHelper::ShopPrefix, _pass->idx), true);
    _unlocks = LockedFirstPayments(*_shop);
    AddFirstPaymentUnlocks(_unlocks, columns);
    columns.Set(ReceiptColumn(_receipt), true);
    WriteRow(*_shop, columns);
  }

  void Apply(ResponsePurchaseShopPassItem& response) override {
    MarkReceiptUsed(server(), _productId, _receipt);
    _pass->SetPurchase(true);
    for (auto* package : _unlocks) {
      package->SetUnlock(true);
      response.syncShopItems.push_back(std::make_shared<ShopPackageItem>(
          package->idx, ShopCategoryType::FirstPayment, package->purchaseCount, true));
    }
    response.shopPassItem = std::make_shared<ShopPassItem>(_pass->idx, true);
  }

  Shop* _shop = nullptr;
  Shop::PassItemInfo* _pass = nullptr;
  std::string _productId;
  std::string _receipt;
  std::vector<Shop::PackageItemInfo*> _unlocks;
};

// Opens a limited package offer from now on; the mirror follows the write.
class UnlockShopItem final : public CheckedRequest<RequestUnlockShopItem, ResponseUnlockShopItem,
                                                   ShopError::NOT_UNLOCKABLE, GetMessage> {
  void Check(const RequestUnlockShopItem& request) override {
    if (request.category != ShopCategoryType::Package && request.category != ShopCategoryType::NeedPackage)
      return Fail(ShopError::NOT_UNLOCKABLE);
    auto* shop = server().GetData<Shop>(BackendServer::ShopTableName);
    _info = shop != nullptr && !shop->inDate().empty()
                ? dynamic_cast<Shop::PackageItemInfo*>(shop->GetItemInfo(request.category, request.idx))
                : nullptr;
    if (_info == nullptr) return Fail(ShopError::NO_PACKAGE);
    if (_info->unlocked) return Fail(ShopError::UNLOCKED);
    _start = server().GameTime();
    Backend::Param columns;
    columns.Set(BackendHelper::Column(BackendHelper::ShopPrefix, _info->idx),
                PackageValue(*_info, _info->purchaseCount, _info->purchaseTime, true, _start));
    WriteRow(*shop, columns);
  }

  void Apply(ResponseUnlockShopItem& /*response*/) override {
    _info->SetUnlock(true);
    _info->SetStartLimitTime(_start);
  }

  Shop::PackageItemInfo* _info = nullptr;
  DateTime _start = Ostrelvane::Data::NEVER;
};

}  // namespace

void RoutePassRequests(BackendServer& server) {
  Route<ServiceType::purchaseShopPassItem, PurchaseShopPassItem>(server);
  Route<ServiceType::UnlockShopItem, UnlockShopItem>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
