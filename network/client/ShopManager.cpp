#include "network/client/ShopManager.h"

#include <string>
#include <utility>

#include "data/Shop.h"
#include "network/client/NetworkManager.h"
#include "network/client/NetworkReports.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalStore.h"

namespace Ostrelvane {

namespace {

bool IsPaid(ShopCategoryType category, int32_t idx) {
  if (!Network::NetworkManager::Verify()) return false;
  const auto* info = Network::NetworkManager::Instance()->data().shop().GetItemInfo(category, idx);
  return info != nullptr && info->costType == ShopCostType::Cash;
}

void Busy(bool busy) {
  Network::NetworkReports::Current().busy.Raise(busy);
}

}  // namespace

ShopManager::ShopManager(Services::Store* store) : _store(store) {}

Services::Store* ShopManager::Store() const {
  if (_store != nullptr) return _store;
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance()->store() : nullptr;
}

ShopManager::~ShopManager() {
  _listener->manager = nullptr;
}

void ShopManager::Initialize(IShopManager* manager) {
  _listener->manager = manager;
}

void ShopManager::CompletePurchase(ShopCategoryType type, int32_t idx,
                                   const std::vector<Data::Reward>& rewards) {
  if (_listener->manager != nullptr) _listener->manager->CompletePurchase(type, idx, rewards);
}

void ShopManager::PurchaseSupplyItem(int32_t idx,
                                     std::function<void(const std::vector<Data::Reward>&)> callback) {
  Busy(true);
  Network::NetworkManager::RequestPurchaseShopSupplyItem(
      idx, [listener = _listener, idx, callback = std::move(callback)](bool ok, const auto& rewards) {
        if (ok) {
          if (listener->manager != nullptr)
            listener->manager->CompletePurchase(ShopCategoryType::Supply, idx, rewards);
          if (callback) callback(rewards);
        }
        Busy(false);
      });
}

void ShopManager::Purchase(ShopCategoryType category, int32_t idx, std::function<void()> callback) {
  Busy(true);
  auto send = [listener = _listener, category, idx, callback = std::move(callback)](std::string receipt) {
    Network::NetworkManager::RequestPurchaseShopItem(
        category, idx,
        [listener, category, idx, callback](bool ok, const auto& rewards) {
          if (ok) {
            if (listener->manager != nullptr) listener->manager->CompletePurchase(category, idx, rewards);
            if (callback) callback();
          }
          Busy(false);
        },
        std::move(receipt));
  };
  if (!IsPaid(category, idx)) return send({});
  Services::Store* store = Store();
  if (store == nullptr) {
    Engine::Log::Error("shop", "a paid offer was asked for without a store");
    return Busy(false);
  }
  store->Purchase(std::to_string(idx), [send = std::move(send)](const Services::PurchaseResult& result) {
    // A failed or cancelled store purchase sends nothing.
    if (result.status != Services::PurchaseStatus::Purchased) return Busy(false);
    send(result.receipt);
  });
}

void ShopManager::Purchase(ShopPassType /*passType*/, int32_t idx, std::function<void()> callback) {
  Busy(true);
  Services::Store* store = Store();
  if (store == nullptr) {
    Engine::Log::Error("shop", "a pass was asked for without a store");
    return Busy(false);
  }
  store->Purchase(std::to_string(idx), [listener = _listener, idx, callback = std::move(callback)](
                                           const Services::PurchaseResult& result) {
    if (result.status != Services::PurchaseStatus::Purchased) return Busy(false);
    Network::NetworkManager::RequestPurchaseShopPassItem(
        idx,
        [listener, idx, callback](bool ok) {
          if (ok) {
            if (listener->manager != nullptr)
              listener->manager->CompletePurchase(ShopCategoryType::Pass, idx, {});
            if (callback) callback();
          }
          Busy(false);
        },
        result.receipt);
  });
}

}  // namespace Ostrelvane
