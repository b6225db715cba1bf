/*
 * Refills a player's daily counters and renews the shop's offers when the game day has turned.
 * Check reads the user and shop mirrors, works out the package bonuses, draws the daily offers and
 * gathers the changes in one transaction. Apply repeats those changes on the mirrors and fills the
 * answer, using what Check left in the members: the time, the bonuses, the drawn rewards and the
 * renewed gold rows. A column set in Check therefore needs its counterpart in Apply, or the stored
 * row and the mirror drift apart.
 */
#include <map>
#include <vector>

#include "base/Random.h"
#include "core/Constants.h"
#include "data/Attendance.h"
#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Shop.h"
#include "network/server/User.h"
#include "network/server/requests/AccountRequests.h"
#include "network/server/requests/CheckedRequest.h"
#include "platform/engine/Random.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr int32_t GOLD_MINE_DAILY_COUNT = 2;
constexpr int32_t AD_GOLD_MINE_DAILY_COUNT = 1;

// Scans the group in row order and stops at the first match, so a second row of the same type has
// no effect. The result points into the shop's own rows; null covers both an unknown group and a
// group without that type.
const Shop::RewardInfo* FirstOfType(const Shop& shop, int32_t group, RewardType type) {
  const auto* rows = shop.GetRewardInfos(group);
  if (rows == nullptr) return nullptr;
  for (const auto& row : *rows)
    if (row.type == type) return &row;
  return nullptr;
}

// Kind 37: a new game day. Nothing is written unless the day's boundary after the last reset has
// passed; the mirrors change only once the backend confirmed the write.
class ResetDay final
    : public CheckedRequest<RequestResetDay, ResponseResetDay, RequestError::UNEXPECTED_REQUEST, GetMessage> {
  void Check(const RequestResetDay& /*request*/) override {
    _user = server().GetData<User>(BackendServer::UserTableName);
    _shop = server().GetData<Shop>(BackendServer::ShopTableName);
    if (_user == nullptr || _shop == nullptr) return Fail(RequestError::NOTHING_TO_WRITE);
    // Taken once, so the due test, the stored resetTime, the package expiry and the mirror all
    // work from the same moment.
    _currentTime = server().GameTime();
    if (!Ostrelvane::Data::IsNewGameDay(_user->resetTime, _currentTime))
      return Fail(AccountError::RESET_NOT_DUE);
    auto* gold =
        dynamic_cast<Shop::GoldItemInfo*>(_shop->GetItemInfo(ShopCategoryType::Gold, ShopCycleType::Daily));
    if (gold == nullptr) return Fail(AccountError::NO_DAILY_GOLD_ITEM);

    // Has to run before the patrol count and the ad skip and speed columns below, which read the
    // members it fills.
    EvaluatePackages(*_shop);
    const int32_t patrols = _patrolExtraCount + User::DAILY_FAST_PATROL_COUNT;
    const auto* revival = _user->GetRevivalInfo(GameModeType::Stage);
    Backend::Param userParam;
    if (_user->freeFastPatrol) userParam.Set("freeFastPatrol", false);
    if (_user->fastPatrolRemainCount < patrols) userParam.Set("fastPatrolRemainCount", patrols);
    if (_user->gemEnergeRechargeRemainCount < User::DAILY_RECHARGE_COUNT)
      userParam.Set(BackendHelper::GemEnergeRechargeRemainCount, User::DAILY_RECHARGE_COUNT);
    if (_user->adEnergeRechargeRemainCount < User::DAILY_RECHARGE_COUNT)
      userParam.Set(BackendHelper::AdEnergeRechargeRemainCount, User::DAILY_RECHARGE_COUNT);
    // A count of 0 or 1 becomes 2, and a count of 2 or more sets no column; Apply gets the same
    // result with std::max.
    if (_user->goldMineRemainCount < GOLD_MINE_DAILY_COUNT)
      userParam.Set("goldMineRemainCount", GOLD_MINE_DAILY_COUNT);
    if (_user->adGoldMineRemainCount < AD_GOLD_MINE_DAILY_COUNT)
      userParam.Set("adGoldMineRemainCount", AD_GOLD_MINE_DAILY_COUNT);
    if (revival != nullptr && revival->curAdCount > 0) userParam.Set(BackendHelper::RevivalAdCount, 0);
    userParam.Set("loginCount", _user->loginCount + 1);
    userParam.Set("resetTime", BackendHelper::ToBackendTime(_currentTime));
    userParam.Set("activateAdSkip", _activeADSkip);
    userParam.Set("fastForwardSpeed", static_cast<double>(_battleFastForwardSpeed));

    Backend::Param shopParam;
    // The mirror still holds the old count at this point, so the new count of 0 is passed beside
    // the row. A row without purchases needs no column.
    if (gold->purchaseCount > 0)
      shopParam.Set(BackendHelper::Column(BackendHelper::ShopPrefix, gold->idx),
                    BackendHelper::ConvertShopGoldItemParam(*gold, 0));
    // Kept in a member because Apply needs the same rows; once their counts are 0, the purchase
    // test would no longer find them.
    _cycleGold = RenewedCycleGold();
    for (auto* cycled : _cycleGold)
      shopParam.Set(BackendHelper::Column(BackendHelper::ShopPrefix, cycled->idx),
                    BackendHelper::ConvertShopGoldItemParam(*cycled, 0));
    if (const auto* daily = _shop->GetItemInfos(ShopCategoryType::Daily)) {
      for (const auto& item : *daily) {
        const auto* info = dynamic_cast<const Shop::DailyItemInfo*>(item.get());
        // The draw happens here and not in Apply, so the stored offer and the mirrored one are the
        // same row. A slot without a usable row gets no entry, and both the write and the loop in
        // Apply pass it over.
        const auto* row = info != nullptr ? Draw(*_shop, info->reward, server().Random()) : nullptr;
        if (row == nullptr || row->idx < 1) continue;
        _shopDailyRewardInfos[info->idx] = row->idx;
        shopParam.Set(BackendHelper::Column(BackendHelper::ShopPrefix, info->idx),
                      BackendHelper::ConvertShopDailyItemParam(*info, 0, row->idx, Ostrelvane::Data::NEVER));
      }
    }
    if (const auto* periodic = _shop->GetItemInfos(ShopCategoryType::Periodic)) {
      for (const auto& item : *periodic)
        if (const auto* info = dynamic_cast<const Shop::PeriodicItemInfo*>(item.get()))
          shopParam.Set(BackendHelper::Column(BackendHelper::ShopPrefix, info->idx),
                        BackendHelper::ConvertShopPeriodicItemParam(*info, 0));
    }
    std::vector<Backend::TransactionValue> list;
    // User and shop go into one list, so a new resetTime cannot be stored without the shop changes
    // that belong to it.
    AddTransactionList(list, *_user, userParam);
    AddTransactionList(list, *_shop, shopParam);
    WriteTransaction(list);
  }

  void Apply(ResponseResetDay& response) override {
    const int32_t patrols = _patrolExtraCount + User::DAILY_FAST_PATROL_COUNT;
    // Copied before Reset runs, because the std::max calls on these three must compare with the
    // counts as they stood before it.
    const int32_t keptPatrols = _user->fastPatrolRemainCount;
    const int32_t gemRecharges = _user->gemEnergeRechargeRemainCount;
    const int32_t adRecharges = _user->adEnergeRechargeRemainCount;
    _user->Reset(_currentTime);
    // A count that is already higher is not lowered.
    _user->SetFastPatrolRemainCount(std::max(keptPatrols, patrols));
    _user->gemEnergeRechargeRemainCount = std::max(gemRecharges, User::DAILY_RECHARGE_COUNT);
    _user->adEnergeRechargeRemainCount = std::max(adRecharges, User::DAILY_RECHARGE_COUNT);
    _user->SetGoldMineRemainCount(std::max(_user->goldMineRemainCount, GOLD_MINE_DAILY_COUNT));
    _user->SetAdGoldMineRemainCount(std::max(_user->adGoldMineRemainCount, AD_GOLD_MINE_DAILY_COUNT));
    _user->SetLoginCount(_user->loginCount + 1);
    _user->SetActiveAdSkip(_activeADSkip);
    _user->SetFastForwardSpeed(_battleFastForwardSpeed);

    _shop->Reset();
    for (const auto& [idx, rewardIdx] : _shopDailyRewardInfos) {
      auto* info = dynamic_cast<Shop::DailyItemInfo*>(_shop->GetItemInfo(ShopCategoryType::Daily, idx));
      const auto* row = _shop->GetDailyRewardInfo(rewardIdx);
      if (info == nullptr || row == nullptr) continue;
      info->SetRewardIdx(rewardIdx);
      info->SetPurchaseCount(0);
      info->SetPurchaseTime(Ostrelvane::Data::NEVER);
      response.syncShopItems.push_back(std::make_shared<ShopDailyItem>(
          idx, 0, row->rewardIdx, row->rewardType, row->rewardCount, row->costType, row->costCount,
          row->saleValue, Ostrelvane::Data::NEVER));
    }
    if (const auto* periodic = _shop->GetItemInfos(ShopCategoryType::Periodic)) {
      for (const auto& item : *periodic) {
        if (auto* info = dynamic_cast<Shop::PeriodicItemInfo*>(item.get())) {
          info->SetPurchaseCount(0);
          response.syncShopItems.push_back(
              std::make_shared<ShopPeriodicItem>(info->idx, ShopCategoryType::Periodic, 0));
        }
      }
    }
    // Looked up after the shop's Reset, so the answer carries the count the mirror has now.
    if (auto* gold = dynamic_cast<Shop::GoldItemInfo*>(
            _shop->GetItemInfo(ShopCategoryType::Gold, ShopCycleType::Daily)))
      response.syncShopItems.push_back(
          std::make_shared<ShopItem>(gold->idx, gold->category, gold->purchaseCount));
    for (auto* cycled : _cycleGold) {
      cycled->SetPurchaseCount(0);
      response.syncShopItems.push_back(std::make_shared<ShopItem>(cycled->idx, cycled->category, 0));
    }

    const auto* revival = _user->GetRevivalInfo(GameModeType::Stage);
    response.freeFastPatrol = _user->freeFastPatrol;
    response.fastPatrolRemainCount = _user->fastPatrolRemainCount;
    response.gemEnergyRechargeRemainCount = _user->gemEnergeRechargeRemainCount;
    response.adEnergyRechargeRemainCount = _user->adEnergeRechargeRemainCount;
    response.goldMineRemainCount = _user->goldMineRemainCount;
    response.adGoldMineRemainCount = _user->adGoldMineRemainCount;
    response.resetTime = _user->resetTime;
    response.loginCount = _user->loginCount;
    response.revivalAdCount = revival != nullptr ? revival->curAdCount : 0;
    response.adSkip = _activeADSkip;
    response.fastforwardSpeed = _battleFastForwardSpeed;
  }

 private:
  // The bought Weekly and Monthly gold rows whose 7- or 30-day cycle, counted in game days from
  // the first login, begins with this reset.
  std::vector<Shop::GoldItemInfo*> RenewedCycleGold() {
    std::vector<Shop::GoldItemInfo*> renewed;
    const auto* golds = _shop->GetItemInfos(ShopCategoryType::Gold);
    if (golds == nullptr) return renewed;
    for (const auto& item : *golds) {
      auto* gold = dynamic_cast<Shop::GoldItemInfo*>(item.get());
      if (gold != nullptr && gold->purchaseCount > 0 &&
          (gold->cycleType == ShopCycleType::Weekly || gold->cycleType == ShopCycleType::Monthly))
        renewed.push_back(gold);
    }
    if (renewed.empty()) return renewed;
    const Ostrelvane::Data::DateTime first = server().GetFirstLoginTime();
    // A game day starts at the daily turn, an hour past midnight.
    auto gameDay = [](Ostrelvane::Data::DateTime t) {
      // 00:30 on day 3 becomes 23:30 on day 2 and so belongs to game day 2, while 01:00 on day 3
      // opens the next one.
      return std::chrono::floor<std::chrono::days>(t - std::chrono::hours(1));
    };
    const int64_t day = (gameDay(_currentTime) - gameDay(first)).count();
    // The enum value is the cycle length in days. On day 14 the weekly rows stay, since 14 % 7 is
    // 0, and the monthly ones are dropped, since 14 % 30 is 14. Day 0 divides evenly by either
    // length, so it needs the separate test, or the day of the first login would count as a
    // renewal.
    std::erase_if(renewed, [day](const Shop::GoldItemInfo* gold) {
      return day <= 0 || day % static_cast<int64_t>(gold->cycleType) != 0;
    });
    return renewed;
  }

  // The end is exclusive: with a 30-day cycle, a package bought at 10:00 on day 5 stops counting
  // at 10:00 on day 35. NEVER marks a package without a purchase.
  [[nodiscard]] bool Active(const Shop::PackageItemInfo& package) const {
    if (package.purchaseTime == Ostrelvane::Data::NEVER) return false;
    return _currentTime < package.purchaseTime + std::chrono::days(static_cast<int64_t>(package.cycleType));
  }

  // Adds up the patrols of the two monthly packages, so extras of 1 and 2 give 3, and takes the
  // speed from the premium one. Patrols and speed are added to the members rather than set, so it
  // must run once per request.
  void EvaluatePackages(const Shop& shop) {
    using Package = Shop::PackageItemInfo;
    const auto* monthly = dynamic_cast<const Package*>(
        shop.GetItemInfo(ShopCategoryType::MonthlyPackage, Constants::MONTHLY_PACKAGE_IDX));
    if (monthly != nullptr && Active(*monthly)) {
      if (const auto* row = FirstOfType(shop, monthly->reward, RewardType::PATROL_EXTRA_COUNT))
        _patrolExtraCount += static_cast<int32_t>(row->rewardCount);
    }
    const auto* premium = dynamic_cast<const Package*>(
        shop.GetItemInfo(ShopCategoryType::MonthlyPackage, Constants::PREMIUM_MONTHLY_PACKAGE_IDX));
    if (premium != nullptr && Active(*premium)) {
      if (const auto* row = FirstOfType(shop, premium->reward, RewardType::PREMIUM_PATROL_EXTRA_COUNT))
        _patrolExtraCount += static_cast<int32_t>(row->rewardCount);
      _activeADSkip = FirstOfType(shop, premium->reward, RewardType::AD_SKIP) != nullptr;
      if (const auto* row = FirstOfType(shop, premium->reward, RewardType::BATTLE_FAST_FORWARD))
        _battleFastForwardSpeed += row->rewardCount;
    }
    const auto* adSkip = dynamic_cast<const Package*>(
        shop.GetItemInfo(ShopCategoryType::Package, Constants::ADSKIP_PACKAGE_IDX));
    // Comes last and can only switch the flag on; placed before the premium block, its result
    // could be overwritten by the assignment there.
    if (adSkip != nullptr && adSkip->purchaseTime != Ostrelvane::Data::NEVER) _activeADSkip = true;
  }

  // Today's offer of a daily slot: nothing without rows, the row of a group of one, else a
  // weighted pick by rarity.
  static const Shop::DailyRewardInfo* Draw(const Shop& shop, int32_t group,
                                           Engine::Random::Generator& random) {
    const auto* rows = shop.GetDailyRewardInfos(group);
    if (rows == nullptr || rows->empty()) return nullptr;
    if (rows->size() == 1) return &rows->front();
    std::vector<int32_t> rarities;
    rarities.reserve(rows->size());
    for (const auto& row : *rows) rarities.push_back(row.rarity);
    // Choose receives nothing but the weights; the generator is passed to this object instead,
    // which has to exist before the call and lives until the return.
    const Engine::Random::Drawing from(random);
    const int32_t pick = Util::Random::Choose(rarities);
    // An index outside the rows is treated as no offer, which keeps the cast to size_t from
    // wrapping a negative pick.
    return pick < 0 || pick >= static_cast<int32_t>(rows->size()) ? nullptr
                                                                  : &(*rows)[static_cast<size_t>(pick)];
  }

  DateTime _currentTime = Ostrelvane::Data::NEVER;
  int32_t _patrolExtraCount = 0;
  bool _activeADSkip = false;
  float _battleFastForwardSpeed = 0;
  std::map<int32_t, int32_t> _shopDailyRewardInfos;
  // Borrowed from the shop between Check and Apply, so its gold items must not be replaced while
  // the write is under way.
  std::vector<Shop::GoldItemInfo*> _cycleGold;
  User* _user = nullptr;
  Shop* _shop = nullptr;
};

}  // namespace

void RegisterResetDay(BackendServer& server) {
  Route<ServiceType::ResetDay, ResetDay>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
