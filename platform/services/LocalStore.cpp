#include "platform/services/LocalStore.h"

#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"
#include "platform/engine/Log.h"

namespace Services {
namespace {
constexpr std::string_view VERSION = "r1";
constexpr size_t MAX_USED_FILE = size_t{16} * 1024 * 1024;
}  // namespace

LocalStore::LocalStore(const std::filesystem::path& dataDir, const std::string& receiptKey, Post post)
    : _usedPath(dataDir / USED_FILE),
      _key(Backend::Crypto::DeriveKey(receiptKey, "store receipt")),
      _post(std::move(post)) {}

std::string LocalStore::Sign(std::string_view body) const {
  return Backend::Crypto::ToHex(Backend::Crypto::HmacSha256(_key, body));
}

void LocalStore::Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> callback) {
  PurchaseResult result;
  if (_outcome == TestOutcome::Cancel) {
    result.status = PurchaseStatus::Cancelled;
  } else if (_outcome == TestOutcome::Succeed && !productId.empty()) {
    if (auto order = Backend::Crypto::RandomHex(16)) {
      // r1.<order>.<product in hex>.<signature>: the product id may hold any character.
      const std::string body = std::string(VERSION) + "." + *order + "." + Backend::Crypto::ToHex(productId);
      result.status = PurchaseStatus::Purchased;
      result.receipt = body + "." + Sign(body);
    }
  }
  Deliver(_post, [callback = std::move(callback), result] {
    if (callback) callback(result);
  });
}

void LocalStore::LoadUsed() {
  if (_usedLoaded) return;
  if (auto text = Backend::FileIo::Read(_usedPath, MAX_USED_FILE)) {
    size_t start = 0;
    while (start < text->size()) {
      size_t end = text->find('\n', start);
      if (end == std::string::npos) end = text->size();
      if (end > start) _used.insert(text->substr(start, end - start));
      start = end + 1;
    }
  }
  _usedLoaded = true;
}

ReceiptCheck LocalStore::Verify(const std::string& productId, const std::string& receipt) {
  if (receipt.empty()) return ReceiptCheck::Missing;
  const size_t last = receipt.rfind('.');
  if (last == std::string::npos) return ReceiptCheck::Invalid;
  const std::string body = receipt.substr(0, last);
  if (!Backend::Crypto::ConstantTimeEqual(Sign(body), receipt.substr(last + 1))) return ReceiptCheck::Invalid;
  const size_t first = body.find('.');
  const size_t second = body.find('.', first + 1);
  if (first == std::string::npos || second == std::string::npos || body.substr(0, first) != VERSION ||
      body.substr(second + 1) != Backend::Crypto::ToHex(productId)) {
    return ReceiptCheck::Invalid;
  }
  const std::string order = body.substr(first + 1, second - first - 1);
  LoadUsed();
  if (_used.count(order) != 0) return ReceiptCheck::AlreadyUsed;
  _used.insert(order);
  std::string text;
  for (const auto& o : _used) text += o + "\n";
  std::error_code ec;
  std::filesystem::create_directories(_usedPath.parent_path(), ec);
  if (!Backend::FileIo::WriteAtomic(_usedPath, text)) {
    _used.erase(order);
    Engine::Log::Error("Store", "a used receipt cannot be recorded");
    return ReceiptCheck::Unavailable;
  }
  return ReceiptCheck::Valid;
}

}  // namespace Services
