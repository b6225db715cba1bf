#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "data/Reward.h"
#include "tables/ShopEnums.h"

namespace Services {
class Store;
}

namespace Ostrelvane {

// Told about every completed purchase (the lobby and the battle scene).
class IShopManager {
 public:
  virtual ~IShopManager() = default;
  virtual void CompletePurchase(ShopCategoryType type, int32_t idx,
                                const std::vector<Data::Reward>& rewards) = 0;
};

// What the shop-like screens buy through.
class IPurchaseHandler {
 public:
  virtual ~IPurchaseHandler() = default;
  virtual void PurchaseSupplyItem(int32_t idx,
                                  std::function<void(const std::vector<Data::Reward>&)> callback) = 0;
  virtual void Purchase(ShopCategoryType category, int32_t idx, std::function<void()> callback) = 0;
  virtual void Purchase(ShopPassType passType, int32_t idx, std::function<void()> callback) = 0;
  virtual void CompletePurchase(ShopCategoryType type, int32_t idx,
                                const std::vector<Data::Reward>& rewards) = 0;
};

// Turns a screen's purchase into the matching request, with the busy indicator shown until it is
// answered. A paid offer (cost type Cash, the pass) is bought in the store first, product id the
// offer's idx; only a completed store purchase sends the request, with the store's receipt. On
// success the data objects already hold the answer, then the listener hears, then the screen's
// callback runs, then the indicator hides.
class ShopManager final : public IPurchaseHandler {
 public:
  // The store paid offers go through: the network manager's (which the gateway checks receipts
  // with) unless another is given.
  explicit ShopManager(Services::Store* store = nullptr);
  ~ShopManager() override;
  ShopManager(const ShopManager&) = delete;
  ShopManager& operator=(const ShopManager&) = delete;

  void Initialize(IShopManager* manager);

  void PurchaseSupplyItem(int32_t idx,
                          std::function<void(const std::vector<Data::Reward>&)> callback) override;
  void Purchase(ShopCategoryType category, int32_t idx, std::function<void()> callback) override;
  void Purchase(ShopPassType passType, int32_t idx, std::function<void()> callback) override;
  void CompletePurchase(ShopCategoryType type, int32_t idx,
                        const std::vector<Data::Reward>& rewards) override;

 private:
  // Outlives the manager while an answer is out: a dropped manager tells nobody.
  struct Listener {
    IShopManager* manager = nullptr;
  };

  [[nodiscard]] Services::Store* Store() const;

  Services::Store* _store;
  std::shared_ptr<Listener> _listener = std::make_shared<Listener>();
};

}  // namespace Ostrelvane
