/*
 * Handles the purchase of a single shop offer and holds the receipt and first-payment helpers
 * declared in the header. A purchase runs in two phases: checks fill a RewardGrant and a set of
 * Shop columns without touching the mirrors, then one transaction writes them, and only after that
 * do the mirrors and the response take the same values. Cash offers add a store check and a lookup
 * of the receipt's column between the two phases. Values worked out while checking stay in the
 * request's fields, so the write and the later apply agree.
 */
#include "network/server/requests/ShopRequests.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "data/Attendance.h"
#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Item.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/CheckedRequest.h"
#include "network/server/requests/ContentGate.h"
#include "network/server/requests/RewardGrant.h"
#include "platform/backend/Crypto.h"
#include "platform/engine/Log.h"
#include "platform/services/Store.h"

namespace Ostrelvane::Network::BackendServer {

// RouteShopRequests calls these. A changed signature has to be changed here too, because a
// mismatch shows up only when linking.
void RouteCumulativeRequests(BackendServer& server);
void RoutePassRequests(BackendServer& server);
void RouteSupplyRequests(BackendServer& server);

namespace {

using Ostrelvane::Data::DateTime;

// Start of the Shop column name that ReceiptColumn completes with the receipt's hash.
constexpr const char* RECEIPT_PREFIX = "receipt";

// The menus whose unlock rule opens each category; every category sits behind the shop's own.
std::optional<MenuType> CategoryMenu(ShopCategoryType category) {
  switch (category) {
    case ShopCategoryType::Daily:
      return MenuType::menu_shop_daily;
    case ShopCategoryType::NeedPackage:
      return MenuType::menu_need_package;
    case ShopCategoryType::MonthlyPackage:
      return MenuType::menu_monthly_package;
    case ShopCategoryType::Periodic:
      return MenuType::menu_periodic_shop;
    default:
      // No menu of its own: such a category, Gold for example, depends on the shop's menu alone.
      return std::nullopt;
  }
}

// The conditions add up. A NeedPackage offer needs the shop's menu, its category's menu and its
// own unlocked flag; a FirstPayment offer needs the shop's menu and its flag. An offer in either
// category that is not a PackageItemInfo has no flag to read and counts as locked.
bool IsLocked(const BackendServer& server, const Shop::ItemInfo& info) {
  if (!IsContentUnlocked(server, MenuType::menu_shop)) return true;
  if (auto menu = CategoryMenu(info.category); menu && !IsContentUnlocked(server, *menu)) return true;
  if (info.category == ShopCategoryType::FirstPayment || info.category == ShopCategoryType::NeedPackage) {
    const auto* package = dynamic_cast<const Shop::PackageItemInfo*>(&info);
    return package == nullptr || !package->unlocked;
  }
  return false;
}

// Called only with a refusal. The two item failures get the shop's codes, while a missing currency
// row keeps the shared one.
int32_t CodeOf(RewardGrant::Result result) {
  return RewardGrant::ErrorCode(result, ShopError::ITEM_ROW_MISSING, ShopError::ITEMS_FULL);
}

// The lasting perks a package's group writes to the player's row.
struct Perks {
  // The new total to store, not the amount added; empty means the column is left alone.
  std::optional<int32_t> fastPatrolRemainCount;
  bool adSkip = false;
  std::optional<float> fastForwardSpeed;
};

// The first matching row wins for the patrol count and for the speed, and later ones are ignored.
// With 3 patrols remaining and a first row of 2 the result is 5, even if another patrol row
// follows. The count is cut to a whole number before it is added.
Perks FindPerks(const std::vector<Shop::RewardInfo>& rows, const User& user) {
  Perks perks;
  for (const auto& row : rows) {
    if ((row.type == RewardType::PATROL_EXTRA_COUNT || row.type == RewardType::PREMIUM_PATROL_EXTRA_COUNT) &&
        !perks.fastPatrolRemainCount)
      perks.fastPatrolRemainCount = user.fastPatrolRemainCount + static_cast<int32_t>(row.rewardCount);
    if (row.type == RewardType::AD_SKIP) perks.adSkip = true;
    if (row.type == RewardType::BATTLE_FAST_FORWARD && !perks.fastForwardSpeed)
      perks.fastForwardSpeed = row.rewardCount;
  }
  return perks;
}

// Whether a package bought at `bought` is still within its cycle at `now`. An endless cycle is
// bought once; no date is ever added to it.
bool WithinCycle(const Shop::PackageItemInfo& package, DateTime now) {
  // Either mark is enough, so a purchase recorded with a count but no time still blocks a second
  // one.
  if (package.cycleType == ShopCycleType::Infinity)
    return package.purchaseTime != Ostrelvane::Data::NEVER || package.purchaseCount > 0;
  if (package.purchaseTime == Ostrelvane::Data::NEVER) return false;
  // The enum's numeric value is used as a number of days, so new cycle types must keep to that.
  // With a value of 7, a package bought on the 1st at 10:00 is refused until the 8th at 10:00, and
  // at that exact moment it can be bought again.
  return now < package.purchaseTime + std::chrono::days(static_cast<int64_t>(package.cycleType));
}

// Buys one offer of the gem, gold, daily, package or periodic shop. Paid offers need a store
// receipt that the store accepts and that no stored grant carries; it is marked used once the
// grant is stored.
class PurchaseShopItem final : public CheckedRequest<RequestPurchaseShopItem, ResponsePurchaseShopItem,
                                                     ShopError::NO_ITEM, NoMessage> {
 public:
  static constexpr int32_t FIRST_PURCHASE_BONUS_RATE = 2;

 private:
  // Each failed step answers its code and returns before anything is written. The order matters:
  // CheckCategory sets the flags that decide whether AddGroup runs, whether it doubles, and
  // whether first-payment offers are opened.
  void Check(const RequestPurchaseShopItem& request) override {
    _shop = server().GetData<Shop>(BackendServer::ShopTableName);
    _user = server().GetData<User>(BackendServer::UserTableName);
    _stage = server().GetData<Stage>(BackendServer::StageTableName);
    if (_shop == nullptr || _user == nullptr || _shop->inDate().empty()) return Fail(ShopError::NO_ITEM);
    _info = _shop->GetItemInfo(request.category, request.idx);
    if (_info == nullptr) return Fail(ShopError::NO_ITEM);
    // Supply boxes have their own request; this one writes nothing for them.
    if (_info->category == ShopCategoryType::Supply) return Fail(RequestError::NOTHING_TO_WRITE);
    if (IsLocked(server(), *_info)) return Fail(ShopError::LOCKED);
    // Read once and kept, so the cycle check, the stored times and the mirror's times are all the
    // same moment, even when a receipt lookup delays the write.
    _now = server().GameTime();
    // Must exist before CheckCategory, since the gold and daily checks already spend from it or
    // add to it.
    _grant.emplace(server());

    if (int32_t code = CheckCategory(); code != 0) return Fail(code);
    if (_hasGroup) {
      if (int32_t code = AddGroup(); code != 0) return Fail(code);
    }
    // Only collected here. The packages stay locked in the mirror until Apply, so a purchase
    // refused later opens nothing.
    if (_unlockFirstPayment) {
      _unlocks = LockedFirstPayments(*_shop);
      AddFirstPaymentUnlocks(_unlocks, _shopColumns);
    }

    // Offers that do not cost cash write at once and leave _receipt empty, which is how Apply
    // knows there is nothing to mark used.
    if (_info->costType != ShopCostType::Cash) return Write();
    _productId = std::to_string(_info->idx);
    _receipt = request.receipt;
    if (server().GetStore() == nullptr ||
        server().GetStore()->Check(_productId, _receipt) != Services::ReceiptCheck::Valid)
      return Fail(ShopError::RECEIPT);
    // The write has to wait for this answer. The receipt's column then joins the other Shop
    // columns, so the grant and the proof that its receipt was spent are stored in the same
    // transaction.
    server().client().GetMyData(BackendServer::ShopTableName, {ReceiptColumn(_receipt)},
                                Then([this](const Backend::Result& r) {
                                  if (!r.IsSuccess()) return Refused(r);
                                  if (HoldsReceipt(r, _receipt)) return Fail(ShopError::RECEIPT);
                                  _shopColumns.Set(ReceiptColumn(_receipt), true);
                                  Write();
                                }));
  }

  void Apply(ResponsePurchaseShopItem& response) override {
    // Comes only after the grant is stored; marking earlier could use up a receipt whose grant
    // then failed to be written.
    if (!_receipt.empty()) MarkReceiptUsed(server(), _productId, _receipt);
    ApplyCategory(response);
    _grant->Apply(response.rewards, response.syncCurrencies, &response.syncItems);
    for (auto* package : _unlocks) {
      package->SetUnlock(true);
      response.syncShopItems.push_back(std::make_shared<ShopPackageItem>(
          package->idx, ShopCategoryType::FirstPayment, package->purchaseCount, true));
    }
    // Read after ApplyCategory, which may have raised it: a count of 4 is answered as 5 when this
    // purchase added a step.
    response.periodicCumulativeCount = _shop->periodicCumulativeInfo.count;
  }
  [[nodiscard]] std::string ItemColumn() const {
    return BackendHelper::Column(BackendHelper::ShopPrefix, _info->idx);
  }

  // The category's own checks and columns; 0 when they pass.
  int32_t CheckCategory() {
    switch (_info->category) {
      case ShopCategoryType::Gem: {
        auto& gem = static_cast<Shop::GemItemInfo&>(*_info);
        // The stored flag means "already bought once", so the bonus applies while it is still
        // false. The column is written only on that first purchase.
        _firstPurchase = !gem.firstPurchase;
        if (_firstPurchase) _shopColumns.Set(ItemColumn(), BackendHelper::ConvertShopGemItemParam(true));
        _unlockFirstPayment = true;
        _hasGroup = true;
        return 0;
      }
      case ShopCategoryType::Gold:
        return CheckGold(static_cast<Shop::GoldItemInfo&>(*_info));
      case ShopCategoryType::Daily:
        return CheckDaily(static_cast<Shop::DailyItemInfo&>(*_info));
      case ShopCategoryType::Package:
      case ShopCategoryType::MonthlyPackage:
      case ShopCategoryType::FirstPayment:
      case ShopCategoryType::ChapterPackage:
      case ShopCategoryType::NeedPackage:
        // The one category group cast with a check, because CheckPackage refuses a null. The other
        // cases rely on the category matching the offer's class.
        return CheckPackage(dynamic_cast<Shop::PackageItemInfo*>(_info));
      case ShopCategoryType::Periodic:
        return CheckPeriodic(static_cast<Shop::PeriodicItemInfo&>(*_info));
      default:
        return ShopError::NO_ITEM;
    }
  }

  int32_t CheckGold(Shop::GoldItemInfo& gold) {
    // The first `cycleCount` purchases of a cycle are free; later ones cost the price.
    if (gold.purchaseCount >= gold.cycleCount) {
      _price = {Shop::CostTypeToCurrencyType(gold.costType), BigInteger(gold.priceCount)};
      if (int32_t code = Spend(RequestError::NOT_ENOUGH_CURRENCY); code != 0) return code;
    } else {
      // With a cycleCount of 3 and 2 purchases made, this one is free and stores 3. The next finds
      // 3 >= 3, pays, and leaves _newCount at 0 so that the count stays at 3.
      _newCount = gold.purchaseCount + 1;
      _shopColumns.Set(ItemColumn(), BackendHelper::ConvertShopGoldItemParam(gold, _newCount));
    }
    _hasGroup = true;
    return 0;
  }

  int32_t CheckDaily(Shop::DailyItemInfo& daily) {
    // rewardIdx names the goods now on offer in this slot; they must belong to the offer's reward
    // group, or the purchase is refused.
    _goods = _shop->GetDailyRewardInfo(daily.rewardIdx);
    if (_goods == nullptr || _goods->group != daily.reward) return ShopError::REWARD_GROUP_MISSING;
    // Sold out at free + ad takes a day; a slot with neither sells once.
    if (daily.purchaseCount >= std::max(daily.freeCount + daily.adCount, 1)) return ShopError::NOT_NOW;
    // The price is judged against the balance before the goods.
    if (_goods->costType != ShopCostType::None) {
      _price = {Shop::CostTypeToCurrencyType(_goods->costType), BigInteger(_goods->costCount)};
      if (int32_t code = Spend(ShopError::DAILY_PRICE); code != 0) return code;
    }
    const Shop::RewardInfo goods{_goods->idx, _goods->rewardType, _goods->rewardIdx,
                                 static_cast<float>(_goods->rewardCount), 0};
    if (auto r = _grant->AddRewardRow(goods, 1, _stage); r != RewardGrant::Result::Ok) return CodeOf(r);
    _newCount = daily.purchaseCount + 1;
    _shopColumns.Set(ItemColumn(),
                     BackendHelper::ConvertShopDailyItemParam(daily, _newCount, _goods->idx, _now));
    // _hasGroup stays false, so AddGroup does not run and the buyer gets just the chosen goods,
    // not the whole group.
    return 0;
  }

  int32_t CheckPackage(Shop::PackageItemInfo* package) {
    if (package == nullptr) return ShopError::NO_ITEM;
    _hasGroup = true;
    const bool timed = package->category == ShopCategoryType::Package ||
                       package->category == ShopCategoryType::MonthlyPackage;
    // Timed packages restart at a count of 1 with a new time on every purchase. The others sell
    // once and keep the time they already hold; among them only NeedPackage also opens the
    // first-payment offers.
    if (timed) {
      if (WithinCycle(*package, _now)) return ShopError::NOT_NOW;
      _newCount = 1;
      _newTime = _now;
    } else {
      if (package->purchaseCount >= 1) return ShopError::NOT_NOW;
      _newCount = package->purchaseCount + 1;
      _newTime = package->purchaseTime;
      _unlockFirstPayment = package->category == ShopCategoryType::NeedPackage;
    }
    // Every package kind writes the perks its group names, so none is sold without them.
    if (const auto* rows = _shop->GetRewardInfos(package->reward)) _perks = FindPerks(*rows, *_user);
    // A write replaces the column, so the whole value goes.
    _shopColumns.Set(ItemColumn(),
                     PackageValue(*package, _newCount, _newTime, package->unlocked, package->startLimitTime));
    return 0;
  }

  int32_t CheckPeriodic(Shop::PeriodicItemInfo& periodic) {
    if (periodic.purchaseCount >= 1) return ShopError::NOT_NOW;
    _newCount = periodic.purchaseCount + 1;
    _shopColumns.Set(ItemColumn(), BackendHelper::ConvertShopPeriodicItemParam(periodic, _newCount));
    if (periodic.costType != ShopCostType::Ad) {
      // One step of the cumulative track per reset day (01:00 UTC) with a purchase.
      const auto& cumulative = _shop->periodicCumulativeInfo;
      // With a count of 4 last raised on an earlier game day, this purchase stores 5; another one
      // on the same game day leaves it at 5. Offers paid with an ad do not get here.
      if (Ostrelvane::Data::IsNewGameDay(cumulative.purchaseTime, _now)) {
        _countsCumulative = true;
        _shopColumns.Set(BackendHelper::PeriodicCumulative,
                         BackendHelper::ConvertShopPeriodicCumulativeParam(cumulative.count + 1, _now));
      }
      _unlockFirstPayment = true;
    }
    _hasGroup = true;
    return 0;
  }

  // Needs _price to be set first. The caller picks the code for a balance that is too low, so gold
  // and daily offers answer differently. A price in no currency passes as free.
  int32_t Spend(int32_t shortCode) {
    const auto& [type, amount] = *_price;
    if (type == CurrencyType::None) return 0;
    // Spending zero changes no balance but is still refused when the wallet lacks a row for the
    // currency, which separates a missing row from a shortage.
    if (_grant->Spend(type, BigInteger::Zero) != RewardGrant::Result::Ok)
      return RequestError::CURRENCY_ROW_MISSING;
    if (!_grant->HeldAtLeast(type, amount)) return shortCode;
    (void)_grant->Spend(type, amount);
    return 0;
  }

  // A zero reward means the offer names no group, and has its own code apart from a group that is
  // absent or empty. If a later row is refused, the earlier ones are dropped with the request, as
  // nothing has been applied yet.
  int32_t AddGroup() {
    if (_info->reward == 0) return ShopError::NO_REWARD_GROUP;
    const auto* rows = _shop->GetRewardInfos(_info->reward);
    if (rows == nullptr || rows->empty()) return ShopError::REWARD_GROUP_MISSING;
    for (const auto& row : *rows) {
      // The first-purchase bonus doubles currency gains only: not equipment, not scroll picks.
      const bool currency =
          !Item::ConvertRewardToItemType(row.type) && row.type != RewardType::REWARD_SCROLL_RANDOM;
      // On a first gem purchase a currency row of 500 grants 1000, while an equipment row of 1
      // still grants 1.
      const int64_t times = _firstPurchase && currency ? FIRST_PURCHASE_BONUS_RATE : 1;
      if (auto r = _grant->AddRewardRow(row, times, _stage); r != RewardGrant::Result::Ok) return CodeOf(r);
    }
    return 0;
  }

  // Puts the player's perks, the Shop columns, the new items and the currency changes into one
  // transaction, so the price and the goods are not stored separately.
  void Write() {
    std::vector<Backend::TransactionValue> list;
    Backend::Param userColumns;
    if (_perks.fastPatrolRemainCount) userColumns.Set("fastPatrolRemainCount", *_perks.fastPatrolRemainCount);
    if (_perks.adSkip) userColumns.Set("activateAdSkip", true);
    if (_perks.fastForwardSpeed) userColumns.Set("fastForwardSpeed", *_perks.fastForwardSpeed);
    AddTransactionList(list, *_user, userColumns);
    AddTransactionList(list, *_shop, _shopColumns);
    _grant->AddTransactions(list);
    WriteTransaction(list);
  }

  // Repeats in the mirrors what CheckCategory put in the columns. A column added there needs its
  // counterpart here, or the mirror differs from the stored row.
  void ApplyCategory(ResponsePurchaseShopItem& response) {
    const int32_t idx = _info->idx;
    switch (_info->category) {
      case ShopCategoryType::Gem:
        static_cast<Shop::GemItemInfo&>(*_info).SetFirstPurchase(true);
        response.syncShopItems.push_back(std::make_shared<ShopGemItem>(idx, true));
        break;
      case ShopCategoryType::Gold: {
        auto& gold = static_cast<Shop::GoldItemInfo&>(*_info);
        // Zero means a paid purchase, which must not reset the stored count.
        if (_newCount > 0) gold.SetPurchaseCount(_newCount);
        response.syncShopItems.push_back(
            std::make_shared<ShopItem>(idx, ShopCategoryType::Gold, gold.purchaseCount));
        break;
      }
      case ShopCategoryType::Daily: {
        auto& daily = static_cast<Shop::DailyItemInfo&>(*_info);
        daily.SetPurchaseCount(_newCount);
        // The time is stored for ad takes only; the mirror keeps what the row holds.
        if (daily.costType == ShopCostType::Ad) daily.SetPurchaseTime(_now);
        response.syncShopItems.push_back(std::make_shared<ShopDailyItem>(
            idx, daily.purchaseCount, _goods->rewardIdx, _goods->rewardType, _goods->rewardCount,
            _goods->costType, _goods->costCount, _goods->saleValue, daily.purchaseTime));
        break;
      }
      case ShopCategoryType::Package:
      case ShopCategoryType::MonthlyPackage:
      case ShopCategoryType::FirstPayment:
      case ShopCategoryType::ChapterPackage:
      case ShopCategoryType::NeedPackage: {
        auto& package = static_cast<Shop::PackageItemInfo&>(*_info);
        package.SetPurchaseCount(_newCount);
        package.SetPurchaseTime(_newTime);
        response.syncShopItems.push_back(std::make_shared<ShopPackageItem>(
            idx, package.category, package.purchaseCount, package.unlocked, package.dailyRewardCount,
            package.purchaseTime, package.startLimitTime));
        // The same totals that Write stored, set rather than added, so the patrol count is not
        // raised twice.
        if (_perks.fastPatrolRemainCount) _user->SetFastPatrolRemainCount(*_perks.fastPatrolRemainCount);
        if (_perks.adSkip) _user->SetActiveAdSkip(true);
        if (_perks.fastForwardSpeed) _user->SetFastForwardSpeed(*_perks.fastForwardSpeed);
        break;
      }
      case ShopCategoryType::Periodic: {
        auto& periodic = static_cast<Shop::PeriodicItemInfo&>(*_info);
        periodic.SetPurchaseCount(_newCount);
        response.syncShopItems.push_back(
            std::make_shared<ShopPackageItem>(idx, ShopCategoryType::Periodic, periodic.purchaseCount, true));
        if (_countsCumulative)
          _shop->SetPeriodicCumulativeInfo(_shop->periodicCumulativeInfo.count + 1, _now);
        break;
      }
      default:
        break;
    }
  }

  // These pointers are borrowed: the request does not own the mirrors, and _info points to an
  // offer held by the shop's mirror.
  Shop* _shop = nullptr;
  User* _user = nullptr;
  const Stage* _stage = nullptr;
  Shop::ItemInfo* _info = nullptr;
  DateTime _now = Ostrelvane::Data::NEVER;
  std::optional<RewardGrant> _grant;
  Backend::Param _shopColumns;
  // Set by the gold and daily checks just before they call Spend.
  std::optional<std::pair<CurrencyType, BigInteger>> _price;
  const Shop::DailyRewardInfo* _goods = nullptr;
  Perks _perks;
  std::vector<Shop::PackageItemInfo*> _unlocks;
  std::string _productId;
  std::string _receipt;
  // Stays 0 for gem offers and for gold bought at its price.
  int32_t _newCount = 0;
  DateTime _newTime = Ostrelvane::Data::NEVER;
  bool _firstPurchase = false;
  bool _hasGroup = false;
  bool _unlockFirstPayment = false;
  bool _countsCumulative = false;
};

}  // namespace

// Hashing gives a name of fixed length whatever the receipt's size. Lookup and write both go
// through here, so the same receipt leads to the same column; changing the prefix or the hash
// would stop stored receipts from being recognised.
std::string ReceiptColumn(const std::string& receipt) {
  return BackendHelper::Column(RECEIPT_PREFIX, Backend::Crypto::ToHex(Backend::Crypto::Sha256(receipt)));
}

// The column's presence decides, not its value. An empty answer means the receipt is not held.
bool HoldsReceipt(const Backend::Result& rows, const std::string& receipt) {
  const std::string column = ReceiptColumn(receipt);
  for (const auto& row : rows.Rows())
    if (row.is_object() && row.contains(column)) return true;
  return false;
}

// A failure is only logged, because the grant is already stored and cannot be refused any more.
// The receipt's column still blocks a second use.
void MarkReceiptUsed(BackendServer& server, const std::string& productId, const std::string& receipt) {
  Services::Store* store = server.GetStore();
  if (store == nullptr || store->Verify(productId, receipt) != Services::ReceiptCheck::Valid)
    Engine::Log::Error("shop", "a receipt was stored with its grant but the store did not mark it used");
}

// The returned pointers stay owned by the shop's list and hold only as long as its offers do.
// Without such a list the result is empty.
std::vector<Shop::PackageItemInfo*> LockedFirstPayments(const Shop& shop) {
  std::vector<Shop::PackageItemInfo*> locked;
  if (const auto* items = shop.GetItemInfos(ShopCategoryType::FirstPayment))
    for (const auto& item : *items)
      if (auto* package = dynamic_cast<Shop::PackageItemInfo*>(item.get()))
        if (!package->unlocked && package->purchaseCount == 0) locked.push_back(package);
  return locked;
}

// Count and times are copied from the mirror, since each write replaces the whole column. The
// mirror's own flag is left for the caller to set after the write.
void AddFirstPaymentUnlocks(const std::vector<Shop::PackageItemInfo*>& packages, Backend::Param& columns) {
  for (auto* package : packages)
    columns.Set(
        BackendHelper::Column(BackendHelper::ShopPrefix, package->idx),
        PackageValue(*package, package->purchaseCount, package->purchaseTime, true, package->startLimitTime));
}

void RouteShopRequests(BackendServer& server) {
  RouteCumulativeRequests(server);
  RoutePassRequests(server);
  RouteSupplyRequests(server);
  Route<ServiceType::PurchaseShopItem, PurchaseShopItem>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
