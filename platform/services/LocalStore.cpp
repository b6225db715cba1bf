/*
 * Issues signed receipts and honours each order once. Purchase builds a receipt from a random
 * order id and the product; Verify and Check both recompute the signature, match the product and
 * then ask RecordUse whether the order is already in the file. Only Verify appends the order. No
 * used order is cached in the object, and the receipt key must stay the same between runs for
 * earlier receipts to pass.
 */
#include "platform/services/LocalStore.h"

#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/backend/Crypto.h"
#include "platform/backend/FileIo.h"
#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"

namespace Services {
namespace {
constexpr std::string_view VERSION = "r1";
constexpr size_t MAX_USED_FILE = 16 * 1024 * 1024;
// Each byte becomes two hex digits, so an order id is 32 characters long.
constexpr size_t ORDER_BYTES = 16;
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
    // Without random bytes the result keeps its default status, Failed, and an empty receipt.
    if (auto order = Backend::Crypto::RandomHex(ORDER_BYTES)) {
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

ReceiptCheck LocalStore::Verify(const std::string& productId, const std::string& receipt) {
  return Verify(productId, receipt, true);
}

ReceiptCheck LocalStore::Check(const std::string& productId, const std::string& receipt) {
  return Verify(productId, receipt, false);
}

ReceiptCheck LocalStore::Verify(const std::string& productId, const std::string& receipt, bool mark) const {
  if (receipt.empty()) return ReceiptCheck::Missing;
  // The signature is hex and holds no dot, so the last dot ends the body: "r1.ab.6769.ff" splits
  // into "r1.ab.6769" and "ff".
  const size_t last = receipt.rfind('.');
  if (last == std::string::npos) return ReceiptCheck::Invalid;
  const std::string body = receipt.substr(0, last);
  // Checked before the body is parsed, so the fields below come from text signed with this key.
  if (!Backend::Crypto::ConstantTimeEqual(Sign(body), receipt.substr(last + 1))) return ReceiptCheck::Invalid;
  const size_t first = body.find('.');
  // With no dot at all, first + 1 wraps to 0 and this search finds nothing either; the test below
  // covers both cases.
  const size_t second = body.find('.', first + 1);
  if (first == std::string::npos || second == std::string::npos || body.substr(0, first) != VERSION ||
      body.substr(second + 1) != Backend::Crypto::ToHex(productId)) {
    return ReceiptCheck::Invalid;
  }
  return RecordUse(body.substr(first + 1, second - first - 1), mark);
}

namespace {

bool IsOrderId(std::string_view line) {
  return line.size() == ORDER_BYTES * 2 && std::all_of(line.begin(), line.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A write may take fewer bytes than asked, so the loop goes on with the remainder, and a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The whole file from its start; none past MAX_USED_FILE or on a read error.
std::optional<std::string> ReadWhole(int fd) {
  std::string text;
  char buffer[8192];
  for (;;) {
    // Reads at the offset gathered so far, so the descriptor's own position plays no part.
    ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || text.size() + static_cast<size_t>(n) > MAX_USED_FILE) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<std::set<std::string>> ParseUsedRecord(std::string_view text) {
  std::set<std::string> used;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    if (end == std::string_view::npos) break;  // the rest is an append cut short
    const std::string_view line = text.substr(start, end - start);
    // One malformed complete line rejects the whole record: skipping it could make a used order
    // look new.
    if (!IsOrderId(line)) return std::nullopt;
    used.emplace(line);
    start = end + 1;
  }
  return used;
}

ReceiptCheck LocalStore::RecordUse(const std::string& order, bool mark) const {
  if (!IsOrderId(order)) return ReceiptCheck::Invalid;  // signed by us, so never; but never a line break
  auto unavailable = [](const char* why) {
    Engine::Log::Error("Store", "the record of used receipts {}; no receipt is honoured until it is", why);
    return ReceiptCheck::Unavailable;
  };
  std::error_code ec;
  std::filesystem::create_directories(_usedPath.parent_path(), ec);
  // Closed on scope exit, which also drops the lock.
  Base::UniqueFd file = Base::OpenFile(_usedPath, Base::OpenFor::ReadAppend, ec);
  if (!file) {
    Engine::Log::Error("Store", "{}", Base::Describe(_usedPath, ec));
    return unavailable("cannot be opened");
  }
  int lock;
  // The lock is held from before the read until after the append; otherwise two callers could both
  // find the order absent and both honour it. A wait interrupted by a signal starts again.
  do lock = ::flock(file.Get(), LOCK_EX);
  while (lock != 0 && errno == EINTR);
  if (lock != 0) return unavailable("cannot be locked");

  const auto text = ReadWhole(file.Get());
  if (!text) return unavailable("cannot be read");
  const auto used = ParseUsedRecord(*text);
  if (!used) return unavailable("is damaged");
  if (used->count(order) != 0) return ReceiptCheck::AlreadyUsed;
  // A check without marking ends here and leaves the file's bytes alone, even a last line cut
  // short.
  if (!mark) return ReceiptCheck::Valid;

  // An append cut short was never confirmed: its bytes go, so the new line starts a line.
  const size_t kept = text->rfind('\n') == std::string::npos ? 0 : text->rfind('\n') + 1;
  // The steps run in order and stop at the first failure: cut the tail, append, flush to disk.
  // With one full line of 33 bytes and 5 stray bytes, the size is 38 and kept is 33, so the file
  // is cut to 33 and then grows to 66. Valid is returned only once fsync has succeeded.
  if ((kept != text->size() && ::ftruncate(file.Get(), static_cast<off_t>(kept)) != 0) ||
      !WriteAll(file.Get(), order + "\n") || ::fsync(file.Get()) != 0) {
    // Nothing but this order's own bytes is taken back.
    (void)::ftruncate(file.Get(), static_cast<off_t>(kept));
    Engine::Log::Error("Store", "a used receipt cannot be recorded");
    return ReceiptCheck::Unavailable;
  }
  return ReceiptCheck::Valid;
}

}  // namespace Services
