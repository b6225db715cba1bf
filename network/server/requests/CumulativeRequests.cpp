/*
 * Pays the two cumulative reward tracks of the shop: the daily rewards of a bought package and the
 * day steps of the periodic track. Both handlers check the request against the shop mirror, gather
 * the rewards in a RewardGrant, and write the new counter and the rewards in one transaction. The
 * mirrors change in OnResponse, after that write is confirmed, from the pointers and counts that
 * Process left in the fields.
 */
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Item.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/requests/RewardGrant.h"
#include "network/server/requests/ShopRequests.h"

namespace Ostrelvane::Network::BackendServer {

void RouteCumulativeRequests(BackendServer& server);

namespace {

constexpr int32_t ERROR_NO_PACKAGE = 8200;
constexpr int32_t ERROR_NOTHING_DUE = 8201;
constexpr int32_t ERROR_NOT_BOUGHT = 8202;
constexpr int32_t ERROR_PACKAGE_ITEMS_FULL = 8203;
constexpr int32_t ERROR_REWARD_GROUP_MISSING = 1602;
constexpr int32_t ERROR_ITEM_ROW_MISSING = 1603;
constexpr int32_t ERROR_NO_STEP = 8300;
constexpr int32_t ERROR_STEP_NOT_REACHED = 8301;
constexpr int32_t ERROR_STEP_RECEIVED = 8302;
constexpr int32_t ERROR_BOX_DREW_NOTHING = 2702;
constexpr int32_t ERROR_BOX_ROW_MISSING = 2703;
constexpr int32_t ERROR_BOX_ITEMS_FULL = 2704;

// Rows of this daily count are paid by the purchase itself.
constexpr int32_t PURCHASE_ONLY_DAILY_COUNT = 1;

// The last day of a package's daily rewards (day 0 is the purchase day); no cycle: no last day.
int64_t LastRewardDay(const Shop::PackageItemInfo& info) {
  // The number of the cycle type is used as a length in days, so 7 gives day 6. Zero or less gives
  // the largest value, which leaves the elapsed days as the limit in the caller's min.
  const auto cycle = static_cast<int64_t>(info.cycleType);
  return cycle > 0 ? cycle - 1 : INT64_MAX;
}

// Pays the daily rewards of a bought package from the first unpaid day up to today, never past
// the package's cycle.
class ReceiveCumulativeReward final : public ClientRequest<ResponseReceiveCumulativeReward> {
 public:
  void Process(BackendServer& server, const RequestHeader& header, Callback callback) override {
    ClientRequest::Process(server, header, std::move(callback));
    const auto* request = dynamic_cast<const RequestReceiveCumulativeReward*>(&header);
    if (request == nullptr) return OnResponse(ERROR_NO_PACKAGE, {});
    _grant.emplace(server);
    _categoryType = request->categoryType;
    _idx = request->idx;
    auto* shop = server.GetData<Shop>(BackendServer::ShopTableName);
    if (shop == nullptr || shop->inDate().empty()) return OnResponse(ERROR_NO_PACKAGE, {});
    // The cast gives null both for an unknown item and for one that is not a package, so one test
    // covers the two.
    _info = dynamic_cast<Shop::PackageItemInfo*>(shop->GetItemInfo(request->categoryType, request->idx));
    if (_info == nullptr) return OnResponse(ERROR_NO_PACKAGE, {});
    if (_info->purchaseTime == Ostrelvane::Data::NEVER) return OnResponse(ERROR_NOT_BOUGHT, {});

    const auto elapsed = server.GameTime() - _info->purchaseTime;
    // Full days since the purchase: 50 hours give 2. A purchase time ahead of the game time gives
    // -1, which is below a count of zero or more and so pays nothing.
    const int64_t days = elapsed.count() < 0 ? -1 : std::chrono::floor<std::chrono::days>(elapsed).count();
    const int64_t lastDay = std::min(days, LastRewardDay(*_info));
    // The count of paid days is also the number of the first unpaid day. With 3 paid, a cycle of 7
    // and today day 5, days 3 to 5 are paid and the count becomes 6. On day 9 the last day is held
    // at 6, the count becomes 7, and later requests find nothing due.
    if (lastDay < _info->purchaseCount) return OnResponse(ERROR_NOTHING_DUE, {});
    const int64_t paidDays = lastDay - _info->purchaseCount + 1;
    _newCount = static_cast<int32_t>(lastDay + 1);

    const auto* rows = shop->GetRewardInfos(_info->reward);
    if (rows == nullptr || rows->empty()) return OnResponse(ERROR_REWARD_GROUP_MISSING, {});
    const auto* stage = server.GetData<Stage>(BackendServer::StageTableName);
    for (const auto& row : *rows) {
      if (row.dailyCount == PURCHASE_ONLY_DAILY_COUNT) continue;
      // Each row is granted once with the number of days as its factor. If a row fails, the
      // request ends before any write, so rows gathered earlier are not paid.
      if (auto r = _grant->AddRewardRow(row, paidDays, stage); r != RewardGrant::Result::Ok)
        return OnResponse(RewardGrant::ErrorCode(r, ERROR_ITEM_ROW_MISSING, ERROR_PACKAGE_ITEMS_FULL), {});
    }

    std::vector<Backend::TransactionValue> list;
    Backend::Param columns;
    // Just the count is new; the other values of the package are passed along as they are.
    columns.Set(BackendHelper::Column(BackendHelper::ShopPrefix, _idx),
                PackageValue(*_info, _newCount, _info->purchaseTime, _info->unlocked, _info->startLimitTime));
    AddTransactionList(list, *shop, columns);
    // Goes into the same list as the count, so rewards cannot be paid without the days being
    // marked as paid.
    _grant->AddTransactions(list);
    WriteTransaction(list);
  }

  void OnResponse(const Backend::Result& result) override {
    if (!result.IsSuccess()) return ClientRequest::OnResponse(result);
    auto response = std::make_shared<ResponseReceiveCumulativeReward>();
    _grant->Apply(response->rewards, response->syncCurrencies, &response->syncItems);
    _info->SetPurchaseCount(_newCount);
    response->success = true;
    response->categoryType = _categoryType;
    response->idx = _idx;
    response->receiveCount = _newCount;
    Answer(std::move(response));
  }
  using ClientRequest::OnResponse;

 private:
  ShopCategoryType _categoryType = ShopCategoryType::None;
  int32_t _idx = 0;
  // Points at the entry in the shop mirror and is used again in OnResponse, so the entry must stay
  // in place while the write is pending.
  Shop::PackageItemInfo* _info = nullptr;
  int32_t _newCount = 0;
  // Optional because the grant needs the server, which is first known in Process.
  std::optional<RewardGrant> _grant;
};

// Pays one reached, unpaid day step of the periodic shop's cumulative track.
class ReceivePeriodicCumulativeReward final : public ClientRequest<ResponseReceivePeriodicCumulativeReward> {
 public:
  void Process(BackendServer& server, const RequestHeader& header, Callback callback) override {
    ClientRequest::Process(server, header, std::move(callback));
    const auto* request = dynamic_cast<const RequestReceivePeriodicCumulativeReward*>(&header);
    if (request == nullptr) return OnResponse(ERROR_NO_STEP, {});
    _grant.emplace(server);
    _day = request->day;
    _shop = server.GetData<Shop>(BackendServer::ShopTableName);
    if (_shop == nullptr || _shop->inDate().empty()) return OnResponse(ERROR_NO_STEP, {});
    const auto& steps = _shop->periodicCumulativeRewardInfos();
    auto step = steps.find(_day);
    if (step == steps.end()) return OnResponse(ERROR_NO_STEP, {});
    // A step is payable above the last received day and up to the reached count. With 10 reached
    // and 5 received, 7 and 10 can be claimed; claiming 10 first closes 7, as a single number
    // records the progress.
    if (_day > _shop->periodicCumulativeInfo.count) return OnResponse(ERROR_STEP_NOT_REACHED, {});
    if (_day <= _shop->receivePeriodicCumuativeCount) return OnResponse(ERROR_STEP_RECEIVED, {});

    const auto* rows = _shop->GetRewardInfos(step->second);
    if (rows == nullptr || rows->empty()) return OnResponse(ERROR_REWARD_GROUP_MISSING, {});
    const auto* stage = server.GetData<Stage>(BackendServer::StageTableName);
    for (const auto& row : *rows) {
      RewardGrant::Result r = RewardGrant::Result::Ok;
      if (row.type == RewardType::REWARD_S_CLASS_BOX) {
        // The box is drawn before the write and its item goes into the grant, so the piece written
        // and the piece answered come from the same draw.
        const auto* drawn = GetRandomGachaRewardInfo(*_shop, row.rewardIdx, server.Random());
        if (drawn == nullptr) return OnResponse(ERROR_BOX_DREW_NOTHING, {});
        auto kind = Item::ConvertRewardToItemType(drawn->rewardType);
        if (!kind) return OnResponse(ERROR_BOX_ROW_MISSING, {});
        r = _grant->AddItems(*kind, drawn->rewardIdx, 1);
      } else {
        r = _grant->AddRewardRow(row, 1, stage);
      }
      if (r != RewardGrant::Result::Ok)
        return OnResponse(RewardGrant::ErrorCode(r, ERROR_BOX_ROW_MISSING, ERROR_BOX_ITEMS_FULL), {});
    }

    std::vector<Backend::TransactionValue> list;
    Backend::Param columns;
    // Stores the day of the step itself, the same value that OnResponse later puts into the
    // mirror.
    columns.Set(BackendHelper::ReceivePeriodicCumuativeCount, _day);
    AddTransactionList(list, *_shop, columns);
    _grant->AddTransactions(list);
    WriteTransaction(list);
  }

  void OnResponse(const Backend::Result& result) override {
    if (!result.IsSuccess()) return ClientRequest::OnResponse(result);
    auto response = std::make_shared<ResponseReceivePeriodicCumulativeReward>();
    _grant->Apply(response->rewards, response->syncCurrencies, &response->syncItems);
    _shop->receivePeriodicCumuativeCount = _day;
    response->success = true;
    response->day = _day;
    Answer(std::move(response));
  }
  using ClientRequest::OnResponse;

 private:
  int32_t _day = 0;
  Shop* _shop = nullptr;
  std::optional<RewardGrant> _grant;
};

}  // namespace

void RouteCumulativeRequests(BackendServer& server) {
  Route<ServiceType::ReceiveCumulativeReward, ReceiveCumulativeReward>(server);
  Route<ServiceType::ReceivePeriodicCumulativeReward, ReceivePeriodicCumulativeReward>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
