/*
 * Pays the income of a patrol that runs by elapsed time. One handler rolls the scroll and
 * equipment chances for the units of time that have passed and stores the hits as counters; the
 * other collects, either the elapsed patrol with those counters or a fast patrol for energy or an
 * ad. Both work out the new values in Check, hand them to a write and set them on the mirrors in
 * Apply. A normal collection pays only the counters already stored and then restarts the clock, so
 * the roll has to come first for the latest units to count.
 */
#include "network/server/requests/PatrolRequests.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "base/Random.h"
#include "core/Constants.h"
#include "network/server/BackendHelper.h"
#include "network/server/BattleReward.h"
#include "network/server/Item.h"
#include "network/server/Reward.h"
#include "network/server/Tutorial.h"
#include "network/server/requests/RewardGrant.h"
#include "network/server/requests/StageRequestBase.h"
#include "platform/engine/Random.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

using Ostrelvane::Data::DateTime;
using Ostrelvane::Data::NEVER;

// The tutorial that shows the patrol; once it is cleared the patrol has started for real.
constexpr int32_t PATROL_TUTORIAL_IDX = 1400;
constexpr int64_t UNIT_SECONDS = ::Constants::PATROL_RANDOM_REWARD_SECOND_TIME;

// Rounds down: 1.9 seconds count as 1, and a `to` half a second before `from` gives -1, so a clock
// set back stays visible as a negative number.
int64_t WholeSecondsBetween(DateTime from, DateTime to) {
  return std::chrono::floor<std::chrono::seconds>(to - from).count();
}

// 10-minute units of patrol from `from` to `to`, capped at a day's worth; none for a clock set back.
int64_t DueUnits(DateTime from, DateTime to) {
  const int64_t seconds = WholeSecondsBetween(from, to);
  if (seconds <= 0) return 0;
  // The cap comes before the division and the remainder is dropped. With 600-second units, 1500
  // seconds give 2 units.
  return std::min<int64_t>(seconds, ::Constants::PATROL_MAX_TIME) / ::Constants::PATROL_OBTAIN_REWARD_TIME;
}

// Fits a 64-bit sum into a 32-bit column by clamping, so 3000000000 becomes 2147483647 instead of
// wrapping to a negative number.
int32_t ToColumn(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

// The row the patrol pays by: the best chapter's, and once the last chapter is cleared (best one
// past it) the last row.
const Stage::StageInfo* PatrolStageInfo(const Stage& stage) {
  // If the table ends at chapter 20, a best chapter of 21 falls through to row 20, while 22 gives
  // null, as does an empty table. The search takes the highest chapter number and so does not
  // depend on the order of the rows.
  if (const Stage::StageInfo* info = stage.GetStageInfo(stage.bestChapter)) return info;
  const Stage::StageInfo* last = nullptr;
  for (const auto& info : stage.stageInfos())
    if (last == nullptr || info.chapter > last->chapter) last = &info;
  return last != nullptr && stage.bestChapter == last->chapter + 1 ? last : nullptr;
}

// The monthly packages' patrol income raise, in percent.
double PatrolBonusPercent(const BackendServer& server, DateTime now) {
  // The two raises are added, not compounded: 10 and 20 percent make 30.
  return static_cast<double>(ActivePackageBoost(server, ::Constants::MONTHLY_PACKAGE_IDX,
                                                RewardType::PATROL_REVENUE_INCREASE, now)) +
         ActivePackageBoost(server, ::Constants::PREMIUM_MONTHLY_PACKAGE_IDX,
                            RewardType::PREMIUM_PATROL_REVENUE_INCREASE, now);
}

// Rolls each unit of patrol time once and keeps the hits as two counters in the user row. Only the
// number of scrolls and pieces is settled here; which ones they are is drawn when
// ReceivePatrolReward collects.
class GetPatrolRandomReward final
    : public StageRequest<RequestGetPatrolRandomReward, ResponseGetPatrolRandomReward> {
 protected:
  void Check(const RequestGetPatrolRandomReward&) override {
    if (!IsContentOpen(server(), MenuType::menu_patrol)) return Fail(PatrolError::LOCKED);
    const Stage::StageInfo* info = PatrolStageInfo(*_stage);
    if (info == nullptr) return Fail(PatrolError::ROLL_NO_STAGE);
    _start = _user->patrolTime;
    if (_start == NEVER) {
      auto* tutorial = server().GetData<Tutorial>(BackendServer::TutorialTableName);
      const auto* shown = tutorial != nullptr ? tutorial->GetTutorialInfo(PATROL_TUTORIAL_IDX) : nullptr;
      if (shown != nullptr && shown->clear) return Fail(PatrolError::ROLL_NOT_STARTED);
      // The head start is written with the roll, so that a reload shows the same start.
      _start = _now - std::chrono::seconds(Table::Constraints::PATROL_UNLOCK_BONUS_TIME);
    }
    const DateTime lastRoll = _user->patrolRandomRewardTime;
    // A last roll before the start would make the count of finished units zero or negative, and
    // units from before this patrol could be rolled.
    if (lastRoll != NEVER && lastRoll < _start) return Fail(PatrolError::ROLL_BEFORE_START);

    // Counts from the patrol start, not from the last roll, so a part of a unit left over at one
    // roll still counts at the next. With 600-second units, a last roll at 1500 seconds gives done
    // 2, and at 3100 seconds due is 5, so units 2, 3 and 4 are rolled. DueUnits divides by another
    // constant, which has to equal UNIT_SECONDS for the two counts to match.
    const int64_t done = lastRoll == NEVER ? 0 : WholeSecondsBetween(_start, lastRoll) / UNIT_SECONDS;
    const int64_t due = DueUnits(_start, _now);
    // Starts from the hits still waiting to be collected: 2 waiting scrolls and 3 new hits are
    // stored as 5.
    _scrolls = _user->patrolRandomScrollRewardCount;
    _items = _user->patrolRandomItemRewardCount;
    _rolled = done < due;
    const bool headStart = _start != _user->patrolTime;
    // With no unit due and no head start to store there is nothing to write, so the request goes
    // straight to its success answer.
    if (!_rolled && !headStart) return OnResponse(Backend::Result::Success());

    Backend::Param user;
    if (headStart) user.Set("patrolTime", BackendHelper::ToBackendTime(_start));
    if (_rolled) {
      const Engine::Random::Drawing from(server().Random());
      for (int64_t unit = done; unit < due; ++unit) {
        // The two chances are rolled separately, so one unit can give a scroll, a piece, both or
        // neither.
        if (Util::Random::Probability(static_cast<float>(info->sweepScrollRate))) ++_scrolls;
        if (Util::Random::Probability(static_cast<float>(info->sweepEquipRate))) ++_items;
      }
      // Written even when no roll hit; otherwise the next request would roll the same units again.
      user.Set("patrolRandomRewardTime", BackendHelper::ToBackendTime(_now));
      if (_scrolls > _user->patrolRandomScrollRewardCount)
        user.Set("patrolRandomScrollRewardCount", _scrolls);
      if (_items > _user->patrolRandomItemRewardCount) user.Set("patrolRandomItemRewardCount", _items);
    }
    WriteRow(*_user, user);
  }

  void Apply(ResponseGetPatrolRandomReward& response) override {
    _user->SetPatrolTime(_start);
    if (_rolled) {
      _user->SetPatrolRandomRewardTime(_now);
      _user->SetPatrolRandomScrollRewardCount(_scrolls);
      _user->SetPatrolRandomItemRewardCount(_items);
    }
    // The answer carries the whole waiting counters, not just the hits of this roll, so repeating
    // the request shows the same rewards until they are collected.
    response.patrolRandomRewardTime = _user->patrolRandomRewardTime;
    if (_user->patrolRandomScrollRewardCount > 0)
      response.rewards.emplace_back(RewardType::REWARD_SCROLL_RANDOM,
                                    BigInteger(_user->patrolRandomScrollRewardCount));
    if (_user->patrolRandomItemRewardCount > 0)
      response.rewards.emplace_back(RewardType::REWARD_ITEM_RANDOM,
                                    BigInteger(_user->patrolRandomItemRewardCount));
  }

 private:
  DateTime _start = NEVER;
  bool _rolled = false;
  int32_t _scrolls = 0;
  int32_t _items = 0;
};

// Collects the patrol. Check gathers the currencies, items and user columns without touching the
// mirrors, and Apply moves them. Normal pays for the elapsed time and restarts the clock; Fast
// pays a fixed amount and leaves the clock and the waiting rolls alone.
class ReceivePatrolReward final
    : public StageRequest<RequestReceivePatrolReward, ResponseReceivePatrolReward> {
 protected:
  void Check(const RequestReceivePatrolReward& request) override {
    _fast = request.fastPatrol;
    _ad = request.adReward;
    if (!IsContentOpen(server(), _fast ? MenuType::menu_fast_patrol : MenuType::menu_patrol))
      return Fail(_fast ? PatrolError::FAST_LOCKED : PatrolError::LOCKED);
    const Stage::StageInfo* info = PatrolStageInfo(*_stage);
    if (info == nullptr) return Fail(PatrolError::NO_STAGE);
    _bonusPercent = PatrolBonusPercent(server(), _now);
    _grant.emplace(server());
    _level = _user->level;
    _exp = _user->exp;
    // Normal and Fast return 0 on success. A failure may leave some gains in _grant, but they
    // count for nothing, because only the lines below turn them into a write.
    if (int32_t code = _fast ? Fast(*info) : Normal(*info); code != 0) return Fail(code);

    std::vector<Backend::TransactionValue> list;
    // The user columns and the granted rewards share one transaction, so the clock or the
    // fast-patrol count cannot be stored without the rewards, nor the rewards without them.
    AddTransactionList(list, *_user, _userColumns);
    _grant->AddTransactions(list);
    WriteTransaction(list);
  }

  void Apply(ResponseReceivePatrolReward& response) override {
    // The lines the grant produces are dropped, because this answer needs the order and the
    // experience line prepared in _rewards. Item lines are therefore built again below from
    // syncItems, one per piece.
    Rewards granted;
    _grant->Apply(granted, response.syncCurrencies, &response.syncItems);
    response.rewards = std::move(_rewards);
    for (const auto& item : response.syncItems)
      response.rewards.emplace_back(item.idx(), Item::ConvertItemToRewardType(item.type()), BigInteger::One);
    _user->SetLevel(_level);
    _user->SetExp(_exp);
    if (!_fast) {
      _user->SetPatrolTime(_now);
      // With the roll time at NEVER, the next roll counts its finished units from zero again.
      _user->SetPatrolRandomRewardTime(NEVER);
      _user->SetPatrolRandomScrollRewardCount(0);
      _user->SetPatrolRandomItemRewardCount(0);
    } else if (_ad) {
      _user->SetFreeFastPatrol(true);
    } else {
      _user->SetFastPatrolRemainCount(_user->fastPatrolRemainCount - 1);
      if (_startsClock) _user->SetEnergyRechargeStartTime(_now);
    }
    response.patrolTime = _user->patrolTime;
    response.patrolRandomRewardTime = _user->patrolRandomRewardTime;
    response.fastPatrolRemainCount = _user->fastPatrolRemainCount;
    response.freeFastPatrol = _user->freeFastPatrol;
    response.level = _user->level;
    response.exp = _user->exp;
    response.energyRechargeStartTime = _user->energeRechargeStartTime;
  }

 private:
  // A base value with the packages' raise: v + the whole part of g * v.
  [[nodiscard]] int64_t WithBonus(int64_t value) const {
    // At 25 percent, 10 becomes 12, since floor(2.5) is 2, and 3 stays 3.
    return value + static_cast<int64_t>(std::floor(_bonusPercent * static_cast<double>(value) / 100.0));
  }

  // Adds to the ordered currency list the answer's reward lines follow.
  int32_t Gain(CurrencyType type, int64_t amount) {
    // The grant skips a zero amount, but _gains still gets its entry, so gold keeps its line in
    // the answer even when the stage pays none.
    if (_grant->Gain(type, BigInteger(amount)) != RewardGrant::Result::Ok)
      return RequestError::CURRENCY_ROW_MISSING;
    auto same = std::find_if(_gains.begin(), _gains.end(), [type](const auto& g) { return g.first == type; });
    if (same == _gains.end())
      _gains.emplace_back(type, amount);
    else
      same->second += amount;
    return 0;
  }

  // One scroll of the drawn kind per draw.
  int32_t DrawScrolls(int64_t count, int32_t group) {
    const auto* rewards = server().GetData<BattleReward>(BackendServer::BattleRewardTableName);
    // A count of zero ends here without looking at the group, so a stage that draws nothing needs
    // no reward rows.
    for (int64_t n = 0; n < count; ++n) {
      const auto* row = rewards != nullptr
                            ? BattleReward::GetRandomRewardInfo(*rewards, group, server().Random())
                            : nullptr;
      if (row == nullptr) return PatrolError::GROUP_EMPTY;
      // Repeated kinds add up in _gains: weapon, belt, weapon become two lines of 2 and 1.
      if (int32_t code = Gain(Reward::RewardTypeToCurrencyType(row->type), 1); code != 0) return code;
    }
    return 0;
  }

  // New pieces fill the kind's free slots first; a kind never passes its entry limit.
  int32_t DrawEquipment(int64_t count, int32_t group) {
    const auto* rewards = server().GetData<BattleReward>(BackendServer::BattleRewardTableName);
    for (int64_t n = 0; n < count; ++n) {
      const auto* row = rewards != nullptr
                            ? BattleReward::GetRandomRewardInfo(*rewards, group, server().Random())
                            : nullptr;
      if (row == nullptr) return PatrolError::GROUP_EMPTY;
      const std::optional<ItemType> type = Item::ConvertRewardToItemType(row->type);
      if (!type) return PatrolError::NO_ITEM_ROW;
      // One piece is added at a time because each draw can name another type. If a kind is full
      // the whole collection is refused, not cut short; the pieces already added exist only in the
      // grant.
      switch (_grant->AddItems(*type, row->idx, 1)) {
        case RewardGrant::Result::Ok:
          break;
        case RewardGrant::Result::ItemsFull:
          return PatrolError::ITEMS_FULL;
        default:
          return PatrolError::NO_ITEM_ROW;
      }
    }
    return 0;
  }

  // Experience into levels; each level reached pays its row's gems and energy.
  int32_t GainExperience(int64_t gain) {
    const int32_t before = _level;
    // The sum is made in 64 bits and then clamped: 2147483000 plus 1000 is held at 2147483647.
    _exp = ToColumn(static_cast<int64_t>(_exp) + gain);
    _user->CalculateLevel(_level, _exp);
    // Going from level 4 to 6 pays the rows of 5 and 6, so no level is skipped when one gain
    // raises several.
    for (int32_t level = before + 1; level <= _level; ++level) {
      const User::LevelInfo* row = _user->GetLevelInfo(level);
      if (row == nullptr) return RequestError::NO_LEVEL_ROW;
      if (int32_t code = Gain(CurrencyType::Gem, row->rewardGemCount); code != 0) return code;
      if (int32_t code = Gain(CurrencyType::Energy, row->rewardEnergyCount); code != 0) return code;
    }
    if (_level > before) _userColumns.Set("level", _level);
    _userColumns.Set("exp", _exp);
    return 0;
  }

  int32_t Normal(const Stage::StageInfo& info) {
    // An unset start is a very long absence: the cap.
    const int64_t seconds = WholeSecondsBetween(_user->patrolTime, _now);
    // A clock set back gives negative seconds and is refused here as well.
    if (seconds < ::Constants::PATROL_OBTAIN_REWARD_TIME) return PatrolError::TOO_SHORT;
    const int64_t units = DueUnits(_user->patrolTime, _now);
    // A sixth of the hourly value per unit, the sixth taken before multiplying.
    if (int32_t code = Gain(CurrencyType::Gold, units * (WithBonus(info.sweepGold) / 6)); code != 0)
      return code;
    // These counters come from earlier roll requests; nothing is rolled for the time since the
    // last one. At 10 percent, 9 scrolls stay 9 and 10 become 11.
    int64_t scrolls = _user->patrolRandomScrollRewardCount;
    if (scrolls >= 1) scrolls = WithBonus(scrolls);
    if (int32_t code = DrawScrolls(scrolls, info.sweepScrollGroup); code != 0) return code;
    // The waiting pieces are drawn as counted, without the packages' raise.
    if (int32_t code = DrawEquipment(_user->patrolRandomItemRewardCount, info.sweepEquipGroup); code != 0)
      return code;
    const int64_t gain = (WithBonus(info.sweepExp) / 6) * units;
    if (int32_t code = GainExperience(gain); code != 0) return code;

    // Energy from reached levels gets no reward line, but the client still receives its new amount
    // through syncCurrencies.
    for (const auto& [type, amount] : _gains)
      if (type != CurrencyType::Energy)
        _rewards.emplace_back(Reward::CurrencyTypeToRewardType(type), BigInteger(amount));
    _rewards.emplace_back(RewardType::REWARD_EXP, BigInteger(gain));
    _userColumns.Set("patrolTime", BackendHelper::ToBackendTime(_now));
    // The roll columns are reset only where they hold something, which keeps unchanged values out
    // of the write.
    if (_user->patrolRandomRewardTime != NEVER)
      _userColumns.Set("patrolRandomRewardTime", BackendHelper::ToBackendTime(NEVER));
    if (_user->patrolRandomScrollRewardCount > 0) _userColumns.Set("patrolRandomScrollRewardCount", 0);
    if (_user->patrolRandomItemRewardCount > 0) _userColumns.Set("patrolRandomItemRewardCount", 0);
    return 0;
  }

  int32_t Fast(const Stage::StageInfo& info) {
    const Currency::CurrencyInfo* gold = _currency->GetCurrencyInfo(CurrencyType::Gold);
    if (gold == nullptr) return RequestError::CURRENCY_ROW_MISSING;
    const int64_t fastGold = WithBonus(info.fastSweepGold);
    if (int32_t code = Gain(CurrencyType::Gold, fastGold); code != 0) return code;
    // The ad variant costs no energy and leaves the remaining count alone; its flag allows it
    // until freeFastPatrol is set.
    if (_ad) {
      if (_user->freeFastPatrol) return PatrolError::AD_USED;
      _userColumns.Set("freeFastPatrol", true);
    } else {
      const Currency::CurrencyInfo* energy = _currency->GetCurrencyInfo(CurrencyType::Energy);
      if (energy == nullptr) return RequestError::CURRENCY_ROW_MISSING;
      // Tests the energy held in the mirror, so energy from a level reached by this same patrol
      // cannot pay for it.
      if (energy->value < BigInteger(::Constants::PATROL_ENERGY_CONSUMED_COUNT))
        return RequestError::NOT_ENOUGH_CURRENCY;
      if (_user->fastPatrolRemainCount <= 0) return PatrolError::NONE_LEFT;
      _userColumns.Set("fastPatrolRemainCount", _user->fastPatrolRemainCount - 1);
      const BigInteger cost(::Constants::PATROL_ENERGY_CONSUMED_COUNT);
      if (_grant->Spend(CurrencyType::Energy, cost) != RewardGrant::Result::Ok)
        return RequestError::CURRENCY_ROW_MISSING;
      // Spent energy recharges from now, as after a chapter start; without a running clock the
      // energy would read as never spent and a free recharge would refill it at once.
      const BigInteger full(::Constants::ENERGE_MAX_AMOUNT);
      // Taking 30 as full and 15 as the cost: 30 falls to 15 and starts the clock, 50 falls to 35
      // and does not, and 20 falls to 5 and keeps a clock that already runs, so its progress is
      // not lost.
      _startsClock =
          energy->value - cost < full && (!(energy->value < full) || _user->energeRechargeStartTime == NEVER);
      if (_startsClock) _userColumns.Set("energeRechargeStartTime", BackendHelper::ToBackendTime(_now));
    }
    const int64_t gain = WithBonus(info.fastSweepExp);
    if (int32_t code = GainExperience(gain); code != 0) return code;
    int64_t scrolls = WithBonus(info.fastSweepScrollCount);
    if (int32_t code = DrawScrolls(scrolls, info.fastSweepScrollGroup); code != 0) return code;
    if (int32_t code = DrawEquipment(WithBonus(info.fastSweepEquipCount), info.fastSweepEquipGroup);
        code != 0)
      return code;

    _rewards.emplace_back(RewardType::REWARD_GOLD, BigInteger(fastGold));
    _rewards.emplace_back(RewardType::REWARD_EXP, BigInteger(gain));
    // Gold already has its line above, with the amount from the stage; gems from levels and the
    // drawn scrolls follow in the order they were first gained.
    for (const auto& [type, amount] : _gains)
      if (type != CurrencyType::Gold && type != CurrencyType::Energy)
        _rewards.emplace_back(Reward::CurrencyTypeToRewardType(type), BigInteger(amount));
    return 0;
  }

  bool _fast = false;
  bool _ad = false;
  // Decided in Fast and read again in Apply, so that the column and the mirror agree on whether
  // the clock was restarted.
  bool _startsClock = false;
  double _bonusPercent = 0;
  // Working copies of the user's level and experience; the mirror takes them over in Apply.
  int32_t _level = 0;
  int32_t _exp = 0;
  // Empty until Check builds it, because a RewardGrant needs the server.
  std::optional<RewardGrant> _grant;
  std::vector<std::pair<CurrencyType, int64_t>> _gains;  // in order of first entry
  Rewards _rewards;                                      // the currency and experience lines
  Backend::Param _userColumns;
};

}  // namespace

void RoutePatrolRequests(BackendServer& server) {
  Route<ServiceType::ReceivePatrolReward, ReceivePatrolReward>(server);
  Route<ServiceType::GetPatrolRandomReward, GetPatrolRandomReward>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
