/*
 * Carries a screen's purchase to the matching gateway request, taking paid offers through the
 * store first and keeping their receipts in a text file meanwhile. BuyInStore resends the offer's
 * kept receipts through SendKept, then buys, writes the new receipt with Keep and hands it to
 * SendReceipt, which drops it once it is settled. Keep and Drop read the whole file, change the
 * list and write it back. Callbacks hold the shared listener record, not the manager, so an answer
 * that comes after the manager is gone finds a null listener instead of a dead object.
 */
#include "network/client/ShopManager.h"

#include <fmt/format.h>

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "data/Shop.h"
#include "network/client/NetworkManager.h"
#include "network/client/NetworkReports.h"
#include "platform/base/FileSystem.h"
#include "platform/engine/Log.h"
#include "platform/services/LocalStore.h"

namespace Ostrelvane {

namespace {

// An unknown item, or a network manager that does not verify, counts as not paid, so Purchase then
// sends the plain request without a receipt.
bool IsPaid(ShopCategoryType category, int32_t idx) {
  if (!Network::NetworkManager::Verify()) return false;
  const auto* info = Network::NetworkManager::Instance()->data().shop().GetItemInfo(category, idx);
  return info != nullptr && info->costType == ShopCostType::Cash;
}

void Busy(bool busy) {
  Network::NetworkReports::Current().busy.Raise(busy);
}

using KeptReceipt = ShopManager::KeptReceipt;
// The size limit handed to ReadFile for the kept file: 262144 bytes.
constexpr size_t MAX_KEPT_BYTES = 256 * 1024;

// None without a data folder: nothing is kept then.
std::optional<std::filesystem::path> KeptPath() {
  const auto& dir = Network::NetworkManager::Options().dataDir;
  if (dir.empty()) return std::nullopt;
  return dir / ShopManager::KEPT_FILE;
}

// The whole text has to be the number: "12" gives 12, while "", "+12", "12x" and a value beyond
// int32_t give none.
std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Kept lines are split at spaces and newlines, so a receipt holding either would not read back as
// it was. Control characters and 0x7F are refused as well, and where char is signed so are bytes
// from 0x80 up, which compare as negative.
bool IsReceiptText(std::string_view receipt) {
  if (receipt.empty()) return false;
  for (char c : receipt) {
    if (c <= ' ' || c == 0x7F) return false;
  }
  return true;
}

// One line a receipt: "pass|offer <category> <idx> <receipt>".
std::optional<KeptReceipt> ParseLine(std::string_view line) {
  std::vector<std::string_view> fields;
  // Up to five fields are taken so that an extra one shows in the count: "offer 2 7 abc x" gives
  // five and is refused, where a limit of four would hide the "x".
  while (!line.empty() && fields.size() < 5) {
    const size_t space = line.find(' ');
    fields.push_back(line.substr(0, space));
    line = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  }
  if (fields.size() != 4 || (fields[0] != "pass" && fields[0] != "offer")) return std::nullopt;
  auto category = ParseInt(fields[1]);
  auto idx = ParseInt(fields[2]);
  if (!category || !idx || !IsReceiptText(fields[3])) return std::nullopt;
  return KeptReceipt{fields[0] == "pass", static_cast<ShopCategoryType>(*category), *idx,
                     std::string(fields[3])};
}

// None when the file is there but cannot be read: then it is never written over, so the receipts
// it may hold are not lost.
std::optional<std::vector<KeptReceipt>> ReadKept() {
  std::vector<KeptReceipt> kept;
  auto path = KeptPath();
  if (!path) return kept;
  std::vector<uint8_t> bytes;
  std::error_code ec = Base::RealFileSystem().ReadFile(*path, MAX_KEPT_BYTES, bytes);
  // A missing file means nothing has been kept yet. It gives an empty list, not a failure, so Keep
  // can go on and write the first receipt.
  if (ec == std::errc::no_such_file_or_directory) return kept;
  if (ec) {
    Engine::Log::Error("shop", "the kept store receipts cannot be read: {}", ec.message());
    return std::nullopt;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  bool damaged = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // A last line without its end is a write cut short: left out like any damaged line.
    auto parsed = end == std::string_view::npos ? std::nullopt : ParseLine(text.substr(0, end));
    if (parsed) {
      kept.push_back(std::move(*parsed));
    } else {
      // A bad line does not stop the ones after it from being read. It leaves the file at the next
      // SaveKept, which writes the parsed list only.
      damaged = true;
    }
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  if (damaged) Engine::Log::Warning("shop", "a damaged line of the kept store receipts was left out");
  return kept;
}

// Writes the whole list in the form ParseLine reads. The newline after the last receipt matters
// too, since ReadKept takes a line without one as damaged. An empty list gives an empty text, and
// a failed write is logged without telling the caller.
void SaveKept(const std::vector<KeptReceipt>& kept) {
  auto path = KeptPath();
  if (!path) return;
  std::string text;
  for (const auto& k : kept) {
    text += fmt::format("{} {} {} {}\n", k.pass ? "pass" : "offer", static_cast<int32_t>(k.category), k.idx,
                        k.receipt);
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  auto outcome = Base::WriteAtomic(Base::RealFileSystem(), *path, {bytes, text.size()});
  if (!outcome.Ok()) {
    Engine::Log::Error("shop", "the kept store receipts cannot be written ({}: {})", outcome.StepName(),
                       outcome.error.message());
  }
}

// Runs before the receipt is sent, so a request that is never answered leaves it on disk for a
// later SendKept. A receipt already in the file is not added twice, and a file that cannot be read
// is left alone; BuyInStore sends the receipt in either case.
void Keep(const KeptReceipt& receipt) {
  if (!IsReceiptText(receipt.receipt)) {
    Engine::Log::Error("shop", "a store receipt holds characters it cannot be kept with");
    return;
  }
  auto kept = ReadKept();
  if (!kept) return;
  for (const auto& k : *kept) {
    if (k.receipt == receipt.receipt) return;
  }
  kept->push_back(receipt);
  SaveKept(*kept);
}

// Removes each line with this receipt text, and rewrites the file only if there was one.
void Drop(const std::string& receipt) {
  auto kept = ReadKept();
  if (!kept) return;
  const size_t removed = std::erase_if(*kept, [&](const KeptReceipt& k) { return k.receipt == receipt; });
  if (removed > 0) SaveKept(*kept);
}

}  // namespace

ShopManager::ShopManager(Services::Store* store) : _store(store) {}

// Looked up at each use, not in the constructor, so the network manager need not be there yet when
// this object is built.
Services::Store* ShopManager::Store() const {
  if (_store != nullptr) return _store;
  return Network::NetworkManager::Verify() ? Network::NetworkManager::Instance()->store() : nullptr;
}

// Callbacks still waiting share this record. The null manager stops them from telling the
// listener, and the cleared flag stops BuyInStore before it opens a store purchase. A request
// already out still settles and drops its receipt.
ShopManager::~ShopManager() {
  _listener->manager = nullptr;
  _listener->alive = false;
}

// An unreadable file looks like an empty one here. Keep and Drop call ReadKept directly because
// they must tell the two apart before writing.
std::vector<KeptReceipt> ShopManager::Kept() {
  return ReadKept().value_or(std::vector<KeptReceipt>{});
}

// The listener is set before anything is sent, so it hears even a grant that is answered at once.
void ShopManager::Initialize(IShopManager* manager) {
  _listener->manager = manager;
  SendKept(_listener, Store(), std::nullopt, {});
}

void ShopManager::SendReceipt(const std::shared_ptr<Listener>& listener, Services::Store* store,
                              const KeptReceipt& kept, Heard done) {
  // The receipt stays in the set until its answer comes. A second call meanwhile sends nothing and
  // hears false straight away.
  if (!listener->sending.insert(kept.receipt).second) {
    if (done) done(false, {});
    return;
  }
  // Holds its own copy of the receipt, because the caller's may be gone when the answer comes:
  // SendKept passes elements of a local vector.
  auto finish = [listener, store, kept, done = std::move(done)](bool ok,
                                                                const std::vector<Data::Reward>& rewards) {
    listener->sending.erase(kept.receipt);
    // Granted, or refused for good (honoured before, or never genuine): nothing left to send.
    bool settled = ok;
    if (!ok && store != nullptr) {
      // A refusal alone does not tell whether the receipt could still be granted, so the store is
      // asked. With another result, or without a store, the receipt stays in the file for a later
      // try.
      const auto check = store->Check(std::to_string(kept.idx), kept.receipt);
      settled = check == Services::ReceiptCheck::AlreadyUsed || check == Services::ReceiptCheck::Invalid;
    }
    if (settled) Drop(kept.receipt);
    if (ok && listener->manager != nullptr) {
      listener->manager->CompletePurchase(kept.pass ? ShopCategoryType::Pass : kept.category, kept.idx,
                                          rewards);
    }
    if (done) done(ok, rewards);
  };
  if (kept.pass) {
    // The pass answer brings no rewards, so the listener and `done` get an empty list.
    Network::NetworkManager::RequestPurchaseShopPassItem(
        kept.idx, [finish = std::move(finish)](bool ok) { finish(ok, {}); }, kept.receipt);
  } else {
    Network::NetworkManager::RequestPurchaseShopItem(
        kept.category, kept.idx,
        [finish = std::move(finish)](bool ok, const auto& rewards) { finish(ok, rewards); }, kept.receipt);
  }
}

void ShopManager::SendKept(const std::shared_ptr<Listener>& listener, Services::Store* store,
                           std::optional<int32_t> idx, std::function<void(bool granted)> then) {
  auto kept = Kept();
  if (idx) std::erase_if(kept, [&](const KeptReceipt& k) { return k.idx != *idx; });
  if (kept.empty()) {
    if (then) then(false);
    return;
  }
  // On the heap because the answers may come after this function has returned. The count is
  // complete before the first send, so an answer given at once cannot end it early: with three
  // receipts it goes 3, 2, 1, 0, and `then` runs once, at 0.
  auto remaining = std::make_shared<size_t>(kept.size());
  auto granted = std::make_shared<bool>(false);
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(then));
  for (const auto& k : kept) {
    SendReceipt(listener, store, k, [remaining, granted, shared](bool ok, const std::vector<Data::Reward>&) {
      *granted = *granted || ok;
      if (--*remaining == 0 && *shared) (*shared)(*granted);
    });
  }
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
        // Outside the success branch, so a refused request hides the indicator too.
        Busy(false);
      });
}

void ShopManager::Purchase(ShopCategoryType category, int32_t idx, std::function<void()> callback) {
  Busy(true);
  if (!IsPaid(category, idx)) {
    Network::NetworkManager::RequestPurchaseShopItem(
        category, idx,
        [listener = _listener, category, idx, callback = std::move(callback)](bool ok, const auto& rewards) {
          if (ok) {
            if (listener->manager != nullptr) listener->manager->CompletePurchase(category, idx, rewards);
            if (callback) callback();
          }
          Busy(false);
        });
    return;
  }
  BuyInStore(KeptReceipt{false, category, idx, {}}, std::move(callback));
}

void ShopManager::Purchase(ShopPassType /*passType*/, int32_t idx, std::function<void()> callback) {
  Busy(true);
  // A pass goes to the store without asking IsPaid. The receipt stays empty until the store
  // purchase fills it in.
  BuyInStore(KeptReceipt{true, ShopCategoryType::Pass, idx, {}}, std::move(callback));
}

void ShopManager::BuyInStore(KeptReceipt offer, std::function<void()> callback) {
  Services::Store* store = Store();
  if (store == nullptr) {
    Engine::Log::Error("shop", "a paid offer was asked for without a store");
    // Both Purchase calls raised the indicator before coming here, so each way out has to lower
    // it.
    return Busy(false);
  }
  // The offer's earlier receipts go first, so a grant they still owe is not left behind. One
  // granted now is the purchase the player asked again for: it is not bought a second time.
  SendKept(_listener, store, offer.idx,
           [listener = _listener, store, offer, callback = std::move(callback)](bool granted) {
             if (!listener->alive) return Busy(false);
             if (granted) {
               if (callback) callback();
               return Busy(false);
             }
             // The product id is the idx as text, the same form SendReceipt gives to Check: idx 12
             // is "12".
             store->Purchase(std::to_string(offer.idx), [listener, store, offer,
                                                         callback](const Services::PurchaseResult& result) {
               // A failed or cancelled store purchase sends nothing.
               if (result.status != Services::PurchaseStatus::Purchased) return Busy(false);
               KeptReceipt kept = offer;
               kept.receipt = result.receipt;
               Keep(kept);
               SendReceipt(listener, store, kept, [callback](bool ok, const std::vector<Data::Reward>&) {
                 if (ok && callback) callback();
                 Busy(false);
               });
             });
           });
}

}  // namespace Ostrelvane
