#pragma once
#include <filesystem>
#include <set>

#include "platform/services/Store.h"
#include "platform/services/TestOutcome.h"

namespace Services {

// The store stand-in. Receipts are signed (HMAC-SHA256 under a key from a setting) and name their
// order and product; the orders honoured are kept in the data folder, so a receipt stays used
// across restarts. The test outcome decides each purchase; Succeed confirms every purchase.
class LocalStore final : public Store {
 public:
  static constexpr const char* USED_FILE = "store-receipts-used";

  LocalStore(const std::filesystem::path& dataDir, const std::string& receiptKey, Post post = {});

  void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> callback) override;
  [[nodiscard]] ReceiptCheck Verify(const std::string& productId, const std::string& receipt) override;

  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }

 private:
  [[nodiscard]] std::string Sign(std::string_view body) const;
  void LoadUsed();

  std::filesystem::path _usedPath;
  std::string _key;
  Post _post;
  TestOutcome _outcome = TestOutcome::Succeed;
  std::set<std::string> _used;  // order ids
  bool _usedLoaded = false;
};

}  // namespace Services
