#pragma once
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/Store.h"
#include "platform/services/TestOutcome.h"

namespace Services {

// The store stand-in. Receipts are signed (HMAC-SHA256 under a key from a setting) and name their
// order and product; the orders honoured are kept in the data folder, so a receipt stays used
// across restarts. The test outcome decides each purchase; Succeed confirms every purchase.
//
// The record of used orders is only ever appended to, and each check reads it afresh under an
// advisory lock, so several stand-ins (or processes) on one data folder honour a receipt once.
// While the record cannot be read (unreadable, too large, damaged) every receipt is Unavailable.
class LocalStore final : public Store {
 public:
  static constexpr const char* USED_FILE = "store-receipts-used";

  LocalStore(const std::filesystem::path& dataDir, const std::string& receiptKey, Post post = {});

  void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> callback) override;
  [[nodiscard]] ReceiptCheck Verify(const std::string& productId, const std::string& receipt) override;
  [[nodiscard]] ReceiptCheck Check(const std::string& productId, const std::string& receipt) override;

  void SetTestOutcome(TestOutcome outcome) noexcept { _outcome = outcome; }

 private:
  [[nodiscard]] std::string Sign(std::string_view body) const;
  [[nodiscard]] ReceiptCheck Verify(const std::string& productId, const std::string& receipt,
                                    bool mark) const;
  // Valid when the order is not in the record; `mark` then appends it.
  [[nodiscard]] ReceiptCheck RecordUse(const std::string& order, bool mark) const;

  std::filesystem::path _usedPath;
  std::string _key;
  Post _post;
  TestOutcome _outcome = TestOutcome::Succeed;
};

// The used orders of a record's text, one per line; none when a line is not an order id. A last
// line without its line end is an append cut short, never confirmed, and is left out.
[[nodiscard]] std::optional<std::set<std::string>> ParseUsedRecord(std::string_view text);

}  // namespace Services
