#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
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
//
// A store-confirmed receipt is kept in the data folder (KEPT_FILE) until the gateway has granted
// it or the store says it can never be (used or not genuine), so a purchase whose request fails
// is not lost: Initialize (each scene start) sends every kept receipt again, and a paid offer's
// own kept receipts go again when it is bought next; one granted then stands for that purchase.
class ShopManager final : public IPurchaseHandler {
 public:
  // The store paid offers go through: the network manager's (which the gateway checks receipts
  // with) unless another is given.
  explicit ShopManager(Services::Store* store = nullptr);
  ~ShopManager() override;
  ShopManager(const ShopManager&) = delete;
  ShopManager& operator=(const ShopManager&) = delete;

  static constexpr const char* KEPT_FILE = "store-receipts-kept";

  // A store receipt whose grant is not confirmed yet: a pass's, else an offer's of `category`.
  struct KeptReceipt {
    bool pass = false;
    ShopCategoryType category = ShopCategoryType::Gem;
    int32_t idx = 0;
    std::string receipt;
  };
  // The kept receipts in the data folder; damaged lines are left out, and none while the file
  // cannot be read (it is then never written over).
  [[nodiscard]] static std::vector<KeptReceipt> Kept();

  // Sets the listener and sends the kept receipts again.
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
    bool alive = true;
    std::set<std::string> sending;  // receipts on their way, never sent twice at once
  };
  using Heard = std::function<void(bool ok, const std::vector<Data::Reward>& rewards)>;
  // Sends one receipt's request; the listener hears a grant, then `done`.
  static void SendReceipt(const std::shared_ptr<Listener>& listener, Services::Store* store,
                          const KeptReceipt& kept, Heard done);
  // Sends the kept receipts of the offer (every one without an idx), then runs `then`, told
  // whether any was granted.
  static void SendKept(const std::shared_ptr<Listener>& listener, Services::Store* store,
                       std::optional<int32_t> idx, std::function<void(bool granted)> then);

  [[nodiscard]] Services::Store* Store() const;
  // Buys the offer in the store, keeps the receipt, sends it.
  void BuyInStore(KeptReceipt offer, std::function<void()> callback);

  Services::Store* _store;
  std::shared_ptr<Listener> _listener = std::make_shared<Listener>();
};

}  // namespace Ostrelvane
