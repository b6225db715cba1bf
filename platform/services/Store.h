#pragma once
#include <functional>
#include <string>

namespace Services {

enum class PurchaseStatus : int32_t { Purchased, Failed, Cancelled };

struct PurchaseResult {
  PurchaseStatus status = PurchaseStatus::Failed;
  std::string receipt;  // set only when purchased
};

enum class ReceiptCheck : int32_t {
  Valid,        // genuine, for this product, now marked used
  Missing,      // no receipt given
  Invalid,      // not issued by the store, damaged, or for another product
  AlreadyUsed,  // honoured before
  Unavailable,  // could not be recorded as used; refused so it cannot be honoured twice
};

// The store for paid offers. Purchase answers once, on the main thread. Verify is what the
// purchase request calls before granting anything: a receipt is honoured at most once.
class Store {
 public:
  virtual ~Store() = default;
  virtual void Purchase(const std::string& productId,
                        std::function<void(const PurchaseResult&)> callback) = 0;
  [[nodiscard]] virtual ReceiptCheck Verify(const std::string& productId, const std::string& receipt) = 0;
  // The same checks without marking the receipt used: Valid means genuine, for this product and
  // not honoured yet. A purchase checks first and marks once its grant is stored.
  [[nodiscard]] virtual ReceiptCheck Check(const std::string& productId, const std::string& receipt) = 0;
};

}  // namespace Services
