#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/BigInteger.h"
#include "network/protocol/Messages.h"
#include "network/server/BackendServer.h"
#include "network/server/Shop.h"
#include "platform/backend/Client.h"
#include "tables/CurrencyType.h"
#include "tables/ItemEnums.h"

namespace Ostrelvane::Network::BackendServer {

class Currency;
class Item;
class Stage;

// What one request grants and spends, gathered while its checks run and applied to the mirrors only
// after the backend confirmed the write. Each currency gets one column however often it is named
// (a gain of Gold or Gem raises its running total in the same update), and new equipment fills
// free slots before it makes new columns. Every handler that grants goes through here, so a kind's
// room is the same for a mission reward, a shop purchase or a patrol.
class RewardGrant {
 public:
  // A kind's table holds at most this many entries, free slots included.
  static constexpr size_t ITEM_LIMIT_COUNT = 290;

  enum class Result { Ok, NoCurrencyRow, NoItemRow, ItemsFull };

  explicit RewardGrant(BackendServer& server);

  // Merged per kind, kept in the order the kinds were first named. A gain that is not positive
  // grants nothing; a kind the wallet has no row for is refused either way.
  [[nodiscard]] Result Gain(CurrencyType type, const BigInteger& amount);
  [[nodiscard]] Result Spend(CurrencyType type, const BigInteger& amount);
  // `count` new pieces of the row; nothing is kept when one of them does not fit. Free slots are
  // taken first; only the pieces beyond them need room below ITEM_LIMIT_COUNT.
  [[nodiscard]] Result AddItems(ItemType type, int32_t idx, int64_t count);
  // One reward row of a shop group, `times` over: patrol gold by its hours, equipment pieces, one
  // random scroll kind per pick, or the row's currency (a kind without one grants nothing).
  [[nodiscard]] Result AddRewardRow(const Shop::RewardInfo& row, int64_t times, const Stage* stage);
  [[nodiscard]] bool HeldAtLeast(CurrencyType type, const BigInteger& amount) const;

  // One update per item table that got pieces, then the currency update.
  void AddTransactions(std::vector<Backend::TransactionValue>& list) const;
  // After the write: the mirrors take the changes, the answer lists get currency lines in order,
  // each gain of Gold or Gem followed by its running total's (the data objects cannot work a
  // total out once something was spent), then one reward per gained kind and one reward and one
  // item per piece.
  void Apply(Rewards& rewards, Currencies& syncCurrencies, Items* syncItems) const;

  [[nodiscard]] bool Empty() const noexcept { return _currencies.empty() && _items.empty(); }

  // A refusal's code in the caller's block: a missing currency row is the shared 1001.
  [[nodiscard]] static int32_t ErrorCode(Result result, int32_t itemRowMissing, int32_t itemsFull) noexcept;

 private:
  struct CurrencyChange {
    CurrencyType type;
    BigInteger gain;
    BigInteger spend;
  };
  struct NewItem {
    ItemType type;
    std::string identifier;
    int32_t idx;
    bool reused;  // a free slot of the kind
  };
  struct KindState {
    ItemType type;
    std::set<std::string> taken;
    std::vector<std::string> freeSlots;
    size_t entries = 0;
  };

  CurrencyChange* Change(CurrencyType type);
  KindState& Kind(Item& mirror);

  BackendServer& _server;
  Currency* _currency;
  std::vector<CurrencyChange> _currencies;
  std::vector<NewItem> _items;
  std::vector<KindState> _kinds;
};

// The whole stored value of a package's column: a write replaces the column, so every field goes.
[[nodiscard]] Backend::Param PackageValue(const Shop::PackageItemInfo& info, int32_t purchaseCount,
                                          DateTime purchaseTime, bool unlocked, DateTime startLimitTime);

}  // namespace Ostrelvane::Network::BackendServer
