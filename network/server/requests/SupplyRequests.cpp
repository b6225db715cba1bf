/*
 * Handles the purchase of a supply box: it takes the price, draws rewards by weight and moves the
 * category's guarantee counters. Process works in the request's own fields and a RewardGrant, then
 * writes items, shop columns and user columns together. OnResponse changes the in-memory shop and
 * user only once that write has succeeded, and builds the answer from them. The price is taken
 * before the draws, and the guarantee is placed after them because it looks at what came out.
 */
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/Random.h"
#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Item.h"
#include "network/server/Shop.h"
#include "network/server/User.h"
#include "network/server/requests/RewardGrant.h"
#include "network/server/requests/ShopRequests.h"
#include "platform/engine/Random.h"
#include "platform/tabledb/Enum.h"

namespace Ostrelvane::Network::BackendServer {

void RouteSupplyRequests(BackendServer& server);

namespace {

using Ostrelvane::Data::DateTime;

// Also the answer for a request of another type, for a missing shop or user table and for a shop
// whose inDate is empty.
constexpr int32_t ERROR_NO_BOX = 2700;
constexpr int32_t ERROR_AD_WAIT = 2701;
constexpr int32_t ERROR_DREW_NOTHING = 2702;
constexpr int32_t ERROR_ROW_MISSING = 2703;
constexpr int32_t ERROR_ITEMS_FULL = 2704;
constexpr int32_t ERROR_NO_NORMAL_LIST = 2705;
constexpr int32_t ERROR_NOT_A_BOX = 2706;

// Entry i belongs to counter i: _counts, due and the target counts use the same order, so a change
// of order here must be made there too.
constexpr ShopSupplyGachaType CONFIRM_LISTS[] = {
    ShopSupplyGachaType::Confirm01, ShopSupplyGachaType::Confirm02, ShopSupplyGachaType::Confirm03};

// How many of the three guarantee counters a box category moves; the ones that move any also
// count in the draw total.
int32_t MovedCounters(ShopSupplyCategoryType category) {
  // Counters move from the first on, so 2 means the first and the second; the loops in Process
  // rely on this.
  switch (category) {
    case ShopSupplyCategoryType::SuppliesElite:
      return 1;
    case ShopSupplyCategoryType::SpecialSupplies:
      return 2;
    case ShopSupplyCategoryType::SpecialSuppliesEvent:
      return 3;
    default:
      return 0;
  }
}

// The grade plays no part in the grant; it is kept so that PlaceGuarantee can tell whether an
// elite or better item came out.
struct Drawn {
  ItemType type;
  int32_t idx;
  ItemGrade grade;
};

// Draws one box: its price, its draws by weight, the category's guarantee and the first-draw
// weapon, all stored in one transaction.
class PurchaseShopSupplyItem final : public ClientRequest<ResponsePurchaseShopSupplyItem> {
 public:
  void Process(BackendServer& server, const RequestHeader& header, Callback callback) override {
    ClientRequest::Process(server, header, std::move(callback));
    const auto* request = dynamic_cast<const RequestPurchaseShopSupplyItem*>(&header);
    _shop = server.GetData<Shop>(BackendServer::ShopTableName);
    _user = server.GetData<User>(BackendServer::UserTableName);
    if (request == nullptr || _shop == nullptr || _user == nullptr || _shop->inDate().empty())
      return OnResponse(ERROR_NO_BOX, {});
    auto* info = _shop->GetItemInfo(ShopCategoryType::Supply, request->idx);
    if (info == nullptr) return OnResponse(ERROR_NO_BOX, {});
    _box = dynamic_cast<Shop::SupplyItemInfo*>(info);
    if (_box == nullptr) return OnResponse(ERROR_NOT_A_BOX, {});
    const auto* normal = _box->GetGachaInfo(ShopSupplyGachaType::Normal);
    if (normal == nullptr || normal->gachaCount < 1) return OnResponse(ERROR_NO_NORMAL_LIST, {});
    _now = server.GameTime();
    _grant.emplace(server);

    if (int32_t code = TakePrice(); code != 0) return OnResponse(code, {});
    const int32_t draws = normal->gachaCount;

    const int32_t moved = MovedCounters(_box->supplyCategory);
    // The shop's own counters stay untouched until OnResponse, so a refusal or a failed write
    // leaves them as they were.
    if (const auto* counts = _shop->GetSupplyGachaCountInfo(_box->supplyCategory)) {
      _counts = {counts->remainConfirm01, counts->remainConfirm02, counts->remainConfirm03};
    }
    std::array<bool, 3> due{};
    for (int32_t i = 0; i < moved; ++i) {
      // A counter falls by the whole box at once and is due at 0 or less: with 3 left and 10 draws
      // it becomes -7 and due, while with 12 left it becomes 2 and is not.
      _counts[i] -= draws;
      due[i] = _counts[i] < 1;
    }
    _totalGachaCount = _shop->totalGachaCount + (moved > 0 ? draws : 0);

    std::vector<Drawn> results;
    for (int32_t i = 0; i < draws; ++i) {
      auto drawn = Draw(normal->group);
      if (!drawn) return OnResponse(_error, {});
      // The weapon does not depend on what was drawn, so if it is given at all it replaces the
      // first result, and the flag keeps the later draws as they are.
      if (!_firstReward && FirstDrawWeapon(*drawn)) _firstReward = true;
      results.push_back(*drawn);
    }

    if (int32_t code = PlaceGuarantee(due, results); code != 0) return OnResponse(code, {});
    const std::array<int32_t, 3> targets{_box->confirmTargetCount01, _box->confirmTargetCount02,
                                         _box->confirmTargetCount03};
    // The overshoot carries over: -7 with a target of 10 leaves 3 until the next guarantee. This
    // happens even when PlaceGuarantee kept the results because an elite came out.
    for (int32_t i = 0; i < moved; ++i)
      if (_counts[i] <= 0) _counts[i] += targets[i];

    // Kind by kind in the order the kinds first came out, draw order within a kind.
    std::vector<ItemType> kinds;
    for (const auto& d : results)
      if (std::find(kinds.begin(), kinds.end(), d.type) == kinds.end()) kinds.push_back(d.type);
    // Draws of kinds A, B, A are granted as A, A, B. A refusal here returns before the transaction
    // is written.
    for (ItemType kind : kinds)
      for (const auto& d : results)
        if (d.type == kind) {
          if (auto r = _grant->AddItems(d.type, d.idx, 1); r != RewardGrant::Result::Ok)
            return OnResponse(RewardGrant::ErrorCode(r, ERROR_ROW_MISSING, ERROR_ITEMS_FULL), {});
        }

    Backend::Param shopColumns;
    if (_adPaid)
      shopColumns.Set(BackendHelper::Column(BackendHelper::ShopPrefix, _box->idx),
                      BackendHelper::ConvertShopSupplyItemParam(*_box, _adCount, _now));
    if (moved > 0) {
      const auto* counts = _shop->GetSupplyGachaCountInfo(_box->supplyCategory);
      // Used when the shop has no counters for this category; counters the category does not move
      // are written as 0.
      const Shop::SupplyGachaCountInfo none;
      shopColumns.Set(
          std::string(TableDb::EnumName(_box->supplyCategory)),
          BackendHelper::ConvertShopSupplyItemParam(counts != nullptr ? *counts : none, _counts[0],
                                                    moved > 1 ? _counts[1] : 0, moved > 2 ? _counts[2] : 0));
      shopColumns.Set(BackendHelper::TotalGachaCount, _totalGachaCount);
    }
    Backend::Param userColumns;
    if (_firstReward) userColumns.Set(FirstFlagColumn(), true);

    std::vector<Backend::TransactionValue> list;
    _grant->AddTransactions(list);
    AddTransactionList(list, *_shop, shopColumns);
    AddTransactionList(list, *_user, userColumns);
    WriteTransaction(list);
  }

  void OnResponse(const Backend::Result& result) override {
    // A failed write goes to the base class and leaves the shop, box and user objects as they
    // were.
    if (!result.IsSuccess()) return ClientRequest::OnResponse(result);
    auto response = std::make_shared<ResponsePurchaseShopSupplyItem>();
    if (_adPaid) {
      _box->SetPurchaseCount(_adCount);
      _box->SetPurchaseTime(_now);
    }
    const int32_t moved = MovedCounters(_box->supplyCategory);
    if (auto* counts = _shop->GetSupplyGachaCountInfo(_box->supplyCategory); counts != nullptr && moved > 0) {
      counts->SetRemainCofirmFirstCount(_counts[0]);
      counts->SetRemainCofirmSecondCount(moved > 1 ? _counts[1] : 0);
      counts->SetRemainCofirmThirdCount(moved > 2 ? _counts[2] : 0);
      _shop->SetTotalGachaCount(_totalGachaCount);
    }
    if (_firstReward) {
      // Must pick the same flag as FirstFlagColumn, or memory and the stored row would disagree.
      if (_box->supplyCategory == ShopSupplyCategoryType::Supplies)
        _user->SetFirstArmyCreateReward(true);
      else
        _user->SetFirstSuppliesReward(true);
    }
    Currencies currencies;
    _grant->Apply(response->rewards, currencies, &response->syncItems);
    if (!currencies.empty()) response->syncCurrency = std::make_shared<Network::Currency>(currencies.front());
    // Read after the setters above, so the answer carries the new counts.
    const auto* counts = _shop->GetSupplyGachaCountInfo(_box->supplyCategory);
    response->remainConfirmCount01 = counts != nullptr ? counts->remainConfirm01 : 0;
    response->remainConfirmCount02 = counts != nullptr ? counts->remainConfirm02 : 0;
    response->remainConfirmCount03 = counts != nullptr ? counts->remainConfirm03 : 0;
    response->syncShopItem = std::make_shared<ShopSupplyItem>(
        _box->idx, _box->purchaseCount, response->remainConfirmCount01, response->remainConfirmCount02,
        response->remainConfirmCount03, _box->purchaseTime);
    response->totalGachaCount = _shop->totalGachaCount;
    response->success = true;
    Answer(std::move(response));
  }
  using ClientRequest::OnResponse;

 private:
  // A box costs its `costCount` and draws its `gachaCount` whatever the balance; an ad box waits
  // `adTime` seconds after the last ad draw.
  int32_t TakePrice() {
    switch (_box->costType) {
      case ShopCostType::Key:
      case ShopCostType::GoldKey:
      case ShopCostType::SKey:
      case ShopCostType::Gem: {
        const CurrencyType type = Shop::CostTypeToCurrencyType(_box->costType);
        const BigInteger price(_box->costCount);
        // Spending zero is a probe for the currency row, which separates a missing row from too
        // low a balance.
        if (_grant->Spend(type, BigInteger::Zero) != RewardGrant::Result::Ok)
          return ERROR_CURRENCY_ROW_MISSING;
        // Checked first, which is why the result of the real Spend below can be dropped.
        if (!_grant->HeldAtLeast(type, price)) return ERROR_NOT_ENOUGH_CURRENCY;
        (void)_grant->Spend(type, price);
        return 0;
      }
      case ShopCostType::Ad: {
        const auto wait = std::chrono::milliseconds(static_cast<int64_t>(_box->adTime * 1000.0F));
        // The wait applies only once purchaseCount has reached costCount. With a costCount of 1, a
        // box with count 0 is drawn at once, and the count of 1 stored then makes the next ad draw
        // wait until adTime has passed.
        if (_box->purchaseCount >= _box->costCount && _box->purchaseTime + wait > _now) return ERROR_AD_WAIT;
        _adPaid = true;
        _adCount = _box->purchaseCount == 0 ? 1 : _box->purchaseCount;
        return 0;
      }
      default:
        return 0;
    }
  }

  // One row of a list by weight, with its equipment row; none after setting the refusal.
  std::optional<Drawn> Draw(int32_t group) {
    const auto* row = GetRandomGachaRewardInfo(*_shop, group, server().Random());
    if (row == nullptr) {
      _error = ERROR_DREW_NOTHING;
      return std::nullopt;
    }
    // A reward type that is no item kind, a kind without data and an unknown index all end as
    // ERROR_ROW_MISSING.
    const auto kind = Item::ConvertRewardToItemType(row->rewardType);
    const Item* mirror = kind ? server().GetItemData(*kind) : nullptr;
    const auto* item = mirror != nullptr ? mirror->GetItemInfo(*kind, row->rewardIdx) : nullptr;
    if (item == nullptr) {
      _error = ERROR_ROW_MISSING;
      return std::nullopt;
    }
    return Drawn{*kind, row->rewardIdx, item->grade};
  }

  // The two basic boxes give a fixed weapon on the player's very first draw of them.
  bool FirstDrawWeapon(Drawn& drawn) const {
    int32_t weapon = 0;
    if (_box->supplyCategory == ShopSupplyCategoryType::Supplies && !_user->firstArmyCreateReward)
      weapon = Shop::FIRST_ARMY_CREATE_REWARD_ID;
    else if (_box->supplyCategory == ShopSupplyCategoryType::SuppliesElite && !_user->firstSuppliesReward)
      weapon = Shop::FIRST_SUPPLIES_REWARD_ID;
    // 0 means no weapon: the box is of another category, or the player's flag for this one is
    // already set.
    if (weapon == 0) return false;
    const Item* mirror = server().GetItemData(ItemType::Weapon);
    const auto* item = mirror != nullptr ? mirror->GetItemInfo(ItemType::Weapon, weapon) : nullptr;
    // The draw stays as it was, and since the caller then leaves _firstReward unset, the player's
    // flag is not used up.
    if (item == nullptr) return false;
    drawn = {ItemType::Weapon, weapon, item->grade};
    return true;
  }

  // Called only when _firstReward is set, so the category can only be Supplies or SuppliesElite
  // here.
  [[nodiscard]] const char* FirstFlagColumn() const {
    return _box->supplyCategory == ShopSupplyCategoryType::Supplies ? "firstArmyCreateReward"
                                                                    : "firstSuppliesReward";
  }

  // Of the due counters the last one's pick is placed: always for 02 and 03, for 01 only when
  // nothing elite or better came out. The first-draw weapon keeps its place.
  int32_t PlaceGuarantee(const std::array<bool, 3>& due, std::vector<Drawn>& results) {
    std::optional<Drawn> guaranteed;
    size_t last = 0;
    for (size_t i = 0; i < due.size(); ++i) {
      if (!due[i]) continue;
      const auto* list = _box->GetGachaInfo(CONFIRM_LISTS[i]);
      if (list == nullptr) return ERROR_DREW_NOTHING;
      // Each due counter draws, and a later one replaces an earlier pick: with the first and
      // second due, the second's pick counts. A failed draw for the replaced one still refuses the
      // whole box.
      guaranteed = Draw(list->group);
      if (!guaranteed) return _error;
      last = i;
    }
    if (!guaranteed || results.empty()) return 0;
    const bool eliteDrawn = std::any_of(results.begin(), results.end(),
                                        [](const Drawn& d) { return d.grade >= ItemGrade::elite; });
    // last is 0 here only when the first counter alone was due, and an elite among the results
    // already meets its guarantee.
    if (last == 0 && eliteDrawn) return 0;
    // The weapon sits at index 0, so with several results the random place is chosen from index 1
    // on.
    const auto first = static_cast<int32_t>(_firstReward && results.size() > 1 ? 1 : 0);
    results[static_cast<size_t>(server().Random().Range(first, static_cast<int32_t>(results.size())))] =
        *guaranteed;
    return 0;
  }

  // Not owned. OnResponse uses these pointers again after the write, so what they point to must
  // stay valid until then.
  Shop* _shop = nullptr;
  User* _user = nullptr;
  Shop::SupplyItemInfo* _box = nullptr;
  DateTime _now = Ostrelvane::Data::NEVER;
  std::optional<RewardGrant> _grant;
  std::array<int32_t, 3> _counts{};
  int32_t _totalGachaCount = 0;
  bool _firstReward = false;
  bool _adPaid = false;
  int32_t _adCount = 0;
  // Set by Draw just before it returns nothing, and read only then.
  int32_t _error = 0;
};

}  // namespace

// Chooses a row of the group with its rarity as the weight. The pointer leads into the shop's own
// rows, so it must not be kept across a change of them; null means that nothing could be chosen.
const Shop::GachaRewardProbabilityInfo* GetRandomGachaRewardInfo(const Shop& shop, int32_t group,
                                                                 Engine::Random::Generator& random) {
  const auto* rows = shop.GetGachaRewardProbabilityInfos(group);
  if (rows == nullptr || rows->empty()) return nullptr;
  std::vector<int32_t> weights;
  weights.reserve(rows->size());
  for (const auto& row : *rows) weights.push_back(row.rarity);
  // Choose gets no generator as an argument; this object supplies the given one, so it has to
  // exist before the call and through it.
  const Engine::Random::Drawing from(random);
  const int32_t at = Util::Random::Choose(weights);
  return at >= 0 && at < static_cast<int32_t>(rows->size()) ? &(*rows)[static_cast<size_t>(at)] : nullptr;
}

// The request class is local to this source, so this registration is how the server reaches it.
void RouteSupplyRequests(BackendServer& server) {
  Route<ServiceType::PurchaseShopSupplyItem, PurchaseShopSupplyItem>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
