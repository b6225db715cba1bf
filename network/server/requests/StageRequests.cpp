/*
 * Checks and settles the results, claims, recharges and revivals of the chapter, challenge and
 * gold-mine modes. A handler's Check reads the mirrors, refuses what they do not allow, works out
 * the new values into its fields and sends them off as a write. Apply then copies those fields
 * onto the mirrors and builds the answer, so a refusal or a failed write leaves the mirrors as
 * they were. Handlers that pay rewards gather them in one grant during Check, and the same grant
 * fills the answer in Apply. The two free functions near the end answer unlock and package
 * questions from the mirrors, and the last function ties the handlers to their service types.
 */
#include "network/server/requests/StageRequests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "data/ChapterRules.h"
#include "data/ContentUnlock.h"
#include "network/server/BackendHelper.h"
#include "network/server/BackendServer.h"
#include "network/server/BattleReward.h"
#include "network/server/Challenge.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/GoldMine.h"
#include "network/server/Item.h"
#include "network/server/Reward.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/RewardGrant.h"
#include "network/server/requests/StageRequestBase.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

using Ostrelvane::Data::RewardState;
using Table::Constraints;

constexpr int32_t INT_MAX_VALUE = std::numeric_limits<int32_t>::max();

// A sum kept within the 32-bit columns it is written to.
int32_t ClampedSum(int64_t a, int64_t b) {
  // The addition is done in 64 bits, so two large 32-bit values cannot overflow before the clamp:
  // 2147483647 + 1 stays 2147483647, and a negative sum becomes 0.
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, 0, INT_MAX_VALUE));
}

// Whole seconds of a play time already known to be finite and not negative.
int32_t WholeSeconds(float seconds) {
  // The comparison is made in double because a float cannot hold 2147483647 exactly and would
  // round it up past the range, making the cast undefined. 59.9 gives 59.
  return static_cast<int32_t>(std::min<double>(std::floor(seconds), INT_MAX_VALUE));
}

// A request whose grants go out with its rows in one transaction.
template <typename TRequest, typename TResponse>
class GrantingRequest : public StageRequest<TRequest, TResponse> {
 protected:
  // Builds the grant on first use, when the server is at hand, and returns that same object
  // afterwards. Check and Apply must share it: what Apply reports is what Check gathered.
  RewardGrant& Grant() {
    if (!_grant) _grant.emplace(this->server());
    return *_grant;
  }
  // The rows, then the grant's item and currency rows, in one transaction.
  void WriteGranting(const std::vector<std::pair<const Data*, Backend::Param>>& rows) {
    // The pointers are dereferenced unchecked, so callers pass mirrors they have already tested
    // for null. Call this last in Check, once no further refusal is possible and the grant is
    // complete.
    std::vector<Backend::TransactionValue> list;
    for (const auto& [data, param] : rows) AddTransactionList(list, *data, param);
    Grant().AddTransactions(list);
    this->WriteTransaction(list);
  }

 private:
  std::optional<RewardGrant> _grant;
};

// Takes the energy price of a chapter start, counts the attempt and remembers whether the doubled
// price was paid, which ClearChapter reads later.
class StartChapter final : public StageRequest<RequestStartChapter, ResponseStartChapter> {
 protected:
  void Check(const RequestStartChapter& request) override {
    if (request.rewardMultiply != 1 && request.rewardMultiply != 2)
      return Fail(StageError::CHAPTER_BAD_MULTIPLY);
    const Currency::CurrencyInfo* energy = _currency->GetCurrencyInfo(CurrencyType::Energy);
    if (energy == nullptr) return Fail(RequestError::CURRENCY_ROW_MISSING);
    _multiply = request.rewardMultiply;
    _cost = Ostrelvane::Data::ChapterStartCost(_multiply == 2);
    if (energy->value < BigInteger(_cost)) return Fail(RequestError::NOT_ENOUGH_CURRENCY);
    const BigInteger left = energy->value - BigInteger(_cost);
    const BigInteger full(::Constants::ENERGE_MAX_AMOUNT);
    // The recharge clock starts only when this payment takes the balance from full or above to
    // below full. With a full mark of 30 and a cost of 5, 32 to 27 starts it; 27 to 22 does not,
    // as restarting would throw away the waiting time already gathered; 40 to 35 needs no clock
    // yet.
    _startsClock = !(energy->value < full) && left < full;

    // The row receives the finished balance while Apply subtracts the cost from the mirror. The
    // two agree as long as the energy balance does not change between the steps.
    Backend::Param currency;
    currency.Set(std::string(TableDb::EnumName(CurrencyType::Energy)),
                 BackendHelper::ConvertCurrencyParam(left));
    // The count rises on the mirror only once the write is confirmed.
    Backend::Param user;
    user.Set(BackendHelper::StageChallengeCount, ClampedSum(_user->stageChallengeCount, 1));
    if (_startsClock) user.Set("energeRechargeStartTime", BackendHelper::ToBackendTime(_now));
    // Both rows travel in one transaction, so the energy cannot be spent without the attempt being
    // counted, or the other way round.
    std::vector<Backend::TransactionValue> list;
    AddTransactionList(list, *_currency, currency);
    AddTransactionList(list, *_user, user);
    WriteTransaction(list);
  }

  void Apply(ResponseStartChapter& response) override {
    // This flag is set on the mirror alone; no column written in Check carries it.
    _stage->SetActiveDoubleEnergy(_multiply == 2);
    _currency->SubCurrency(CurrencyType::Energy, BigInteger(_cost));
    if (_startsClock) _user->SetEnergyRechargeStartTime(_now);
    _user->SetStageChallengeCount(ClampedSum(_user->stageChallengeCount, 1));
    // Built after the subtraction so that the answer carries the new balance. The row is known to
    // exist because Check refused the request without it.
    response.syncCurrency =
        std::make_shared<Network::Currency>(*_currency->GetCurrencyInfo(CurrencyType::Energy));
    response.challengeCount = _user->stageChallengeCount;
    response.energyRechargeStartTime = _user->energeRechargeStartTime;
  }

 private:
  int32_t _multiply = 1;
  int32_t _cost = 0;
  bool _startsClock = false;
};

// Turns a battle result into experience, level, rewards and record. Check settles the final values
// first, because the level-up gifts, the first-result key and the record test compare against the
// mirrors as they stood before this battle.
class ClearChapter final : public GrantingRequest<RequestClearChapter, ResponseClearChapter> {
 protected:
  void Check(const RequestClearChapter& request) override {
    const Stage::StageInfo* info = _stage->GetStageInfo(request.chapter);
    if (info == nullptr) return Fail(StageError::CHAPTER_NO_STAGE);
    // The battle's word is taken for what it could have reached, no further.
    if (!Ostrelvane::Data::IsChapterOpen(request.chapter, _stage->bestChapter))
      return Fail(StageError::CHAPTER_NOT_OPEN);
    // The finite test must come before WholeSeconds, whose cast to an integer is undefined for
    // NaN.
    if (!std::isfinite(request.playTime) || request.playTime < 0 || request.enemyKillCount < 0)
      return Fail(StageError::CHAPTER_BAD_RESULT);
    // The scroll test is a range over the enum, so it relies on the scroll kinds standing together
    // between these two values. One entry of another kind, or with a negative amount, refuses the
    // whole result.
    for (const auto& [type, amount] : request.rewards) {
      const bool scroll = type >= RewardType::REWARD_SCROLL_RANDOM && type <= RewardType::REWARD_SCROLL_GLOVE;
      if ((type != RewardType::REWARD_GOLD && !scroll) || amount < 0)
        return Fail(StageError::CHAPTER_BAD_RESULT);
    }
    _win = request.win;
    _kills = request.enemyKillCount;

    // A loss earns half, rounded down: 15 becomes 7.
    const int32_t gain = _win ? info->rewardExp : info->rewardExp / 2;
    _level = _user->level;
    _exp = ClampedSum(_user->exp, gain);
    // Works on the fields, not on the mirror, so _user->level still holds the old level for the
    // level-up test and the column choice further down.
    _user->CalculateLevel(_level, _exp);
    // Grants in order of first entry, by reward kind.
    std::vector<std::pair<RewardType, BigInteger>> list;
    // Adds to an existing entry of the same kind instead of appending a second one. Chapter 1 gold
    // and 50 gold from the battle thus end as a single gold amount and a single Gain call.
    auto grant = [&list](RewardType type, const BigInteger& amount) {
      for (auto& [kind, value] : list) {
        if (kind == type) {
          value += amount;
          return;
        }
      }
      list.emplace_back(type, amount);
    };
    if (_level > _user->level) {
      // The gifts come from one row, that of the level reached; a rise from 4 to 6 is paid by row
      // 6.
      const User::LevelInfo* row = _user->GetLevelInfo(_level);
      if (row == nullptr) return Fail(RequestError::NO_LEVEL_ROW);
      if (_currency->GetCurrencyInfo(CurrencyType::Gem) == nullptr ||
          _currency->GetCurrencyInfo(CurrencyType::Energy) == nullptr)
        return Fail(RequestError::CURRENCY_ROW_MISSING);
      grant(RewardType::REWARD_GEM, BigInteger(row->rewardGemCount));
      grant(RewardType::REWARD_ENERGY, BigInteger(row->rewardEnergyCount));
    }
    // A win counts as having reached the next chapter: winning 5 gives 6, losing 5 gives 5.
    _reached = _win ? request.chapter + 1 : request.chapter;
    // The first chapter's gold goes with the chapter played, as the result popup shows it.
    if (request.chapter == 1) {
      const int32_t gold = Constraints::FIRST_CHAPTER_GOLD_REWARD;
      grant(RewardType::REWARD_GOLD, BigInteger(_win ? gold : gold / 2));
    }
    // Battle rewards go to two places: merged into the amounts to pay, and untouched into
    // _rewards, so the answer can name them without the level-up gifts or the chapter 1 gold.
    for (const auto& [type, amount] : request.rewards) {
      grant(type, BigInteger(amount));
      _rewards.emplace_back(type, BigInteger(amount));
    }
    for (const auto& [type, amount] : list)
      if (Grant().Gain(Reward::RewardTypeToCurrencyType(type), amount) != RewardGrant::Result::Ok)
        return Fail(RequestError::CURRENCY_ROW_MISSING);
    // Both halves read the mirror before this result is applied. As the same result then raises
    // bestChapter to _reached, a first battle on chapter 1 or later, won or lost, earns the key
    // once.
    _firstResult = _stage->bestChapter == 0 && _user->bestPlayTime <= 0;
    if (_firstResult && Grant().Gain(CurrencyType::Key, BigInteger(1)) != RewardGrant::Result::Ok)
      return Fail(RequestError::CURRENCY_ROW_MISSING);

    // The record test; what it changes is written with the rest so a reload shows it too.
    const int32_t timeScore = _win ? 0 : WholeSeconds(request.playTime);
    // A further chapter beats any time, and time decides only within the same chapter. With a best
    // of chapter 5 at 120 seconds, losing 5 after 130.7 seconds scores 130 and is a record;
    // winning 5 reaches 6 with time 0 and is a record; winning 4 reaches 5 with time 0 and is not.
    _newRecord = _reached > _stage->bestChapter ||
                 (_reached == _stage->bestChapter && timeScore > _user->bestPlayTime);
    _bestPlayTime = _newRecord ? timeScore : _user->bestPlayTime;
    _patrolTime = _user->patrolTime;
    // The first record sets the patrol time, and places it in the past by the bonus seconds so
    // that a patrol has some time behind it at once. A time already set is kept.
    if (_newRecord && _patrolTime == Ostrelvane::Data::NEVER)
      _patrolTime = _now - std::chrono::seconds(Constraints::PATROL_UNLOCK_BONUS_TIME);
    // A record won clears the attempts that StartChapter has been counting; a record set by a loss
    // keeps them, since the chapter is still unbeaten.
    _challengeCount = _newRecord && _win ? 0 : _user->stageChallengeCount;

    Backend::Param user;
    if (_level > _user->level) user.Set("level", _level);
    user.Set("exp", _exp).Set("totalKillCount", ClampedSum(_user->totalKillCount, _kills));
    if (_newRecord) {
      user.Set("bestPlayTime", _bestPlayTime);
      if (_patrolTime != _user->patrolTime) user.Set("patrolTime", BackendHelper::ToBackendTime(_patrolTime));
      if (_challengeCount != _user->stageChallengeCount)
        user.Set(BackendHelper::StageChallengeCount, _challengeCount);
    }
    Backend::Param stage;
    // Replaying an older chapter must not lower the stored best, so the column is set only when it
    // rises.
    if (_reached > _stage->bestChapter) stage.Set(BackendHelper::BestChapterPrefix, _reached);
    WriteGranting({{_user, user}, {_stage, stage}});
  }

  void Apply(ResponseClearChapter& response) override {
    _user->SetLevel(_level);
    _user->SetExp(_exp);
    _user->SetTotalKillEnemyCount(ClampedSum(_user->totalKillCount, _kills));
    _user->SetBestPlayTime(_bestPlayTime);
    _user->SetPatrolTime(_patrolTime);
    _user->SetStageChallengeCount(_challengeCount);
    // Told to the client when the doubled price was paid and no record was set. The amounts
    // granted in Check do not depend on it.
    const bool doubleReward = !_newRecord && _stage->activeDoubleEnergy;
    if (_reached > _stage->bestChapter) _stage->bestChapter = _reached;
    Rewards granted;  // the answer names the battle's own rewards
    Grant().Apply(granted, response.syncCurrencies, nullptr);

    response.rewards = _rewards;
    response.level = _level;
    response.exp = _exp;
    response.currentChapter = _reached;
    response.bestChapter = _stage->bestChapter;
    response.stageChallengeCount = _user->stageChallengeCount;
    // Reported for a record in survival time. A win that sets a record answers false here and
    // shows in bestChapter instead.
    response.newRecord = _newRecord && !_win;
    response.enemyKillCount = _kills;
    response.bestPlayTime = _user->bestPlayTime;
    response.win = _win;
    response.patrolTime = _user->patrolTime;
    response.doubleReward = doubleReward;
  }

 private:
  Rewards _rewards;
  bool _win = false;
  bool _newRecord = false;
  bool _firstResult = false;
  int32_t _kills = 0;
  int32_t _level = 0;
  int32_t _exp = 0;
  int32_t _reached = 0;
  int32_t _bestPlayTime = 0;
  int32_t _challengeCount = 0;
  Ostrelvane::Data::DateTime _patrolTime = Ostrelvane::Data::NEVER;
};

// Claims a chapter's mission reward together with the unclaimed ones before it. The stored state
// is a single chapter number, so taken missions have to form an unbroken run from the first
// chapter; claiming one alone would leave a gap that number cannot express.
class ReceiveStageReward final
    : public GrantingRequest<RequestReceiveStageReward, ResponseReceiveStageReward> {
 protected:
  void Check(const RequestReceiveStageReward& request) override {
    Stage::StageMissionInfo* mission = _stage->GetStageMissionInfo(request.idx);
    if (mission == nullptr) return Fail(StageError::MISSION_UNKNOWN);
    if (mission->rewardState == RewardState::Take) return Fail(StageError::MISSION_TAKEN);
    if (mission->chapter > _stage->bestChapter) return Fail(StageError::MISSION_NOT_REACHED);
    _idx = request.idx;
    _chapter = mission->chapter;

    auto& missions = _stage->stageMissionInfos();
    // Chapter n sits at index n - 1, which needs the list to be in chapter order. The minimum
    // keeps the index inside the list: chapter 7 with 5 missions starts at index 4.
    const int32_t top = std::min<int32_t>(_chapter, static_cast<int32_t>(missions.size())) - 1;
    // Walks downwards until a taken mission is met. With chapters 1 to 3 taken and 6 claimed, it
    // pays indexes 5, 4 and 3 and stops at 2.
    for (int32_t at = top; at >= 0 && missions[at].rewardState != RewardState::Take; --at) {
      _walked.push_back(at);
      const auto rows = _stage->GetStageMissionRewardInfos(missions[at].rewardGroup);
      // Failing halfway through the walk is harmless to the stored rows, because the write is sent
      // after the loop has paid the last mission.
      if (rows.empty()) return Fail(StageError::MISSION_NO_REWARDS);
      for (const Stage::StageMissionRewardInfo* row : rows) {
        // A row that maps to an item type adds one item by its idx, whatever its count says; other
        // rows are credited as currency by their count.
        const std::optional<ItemType> itemType = Item::ConvertRewardToItemType(row->type);
        const RewardGrant::Result result =
            itemType ? Grant().AddItems(*itemType, row->idx, 1)
                     : Grant().Gain(Reward::RewardTypeToCurrencyType(row->type), BigInteger(row->count));
        if (result != RewardGrant::Result::Ok)
          return Fail(
              RewardGrant::ErrorCode(result, RequestError::NO_ITEM_ROW, StageError::MISSION_ITEMS_FULL));
      }
    }
    Backend::Param stage;
    stage.Set(BackendHelper::StageMissionPrefix, _chapter);
    WriteGranting({{_stage, stage}});
  }

  void Apply(ResponseReceiveStageReward& response) override {
    auto& missions = _stage->stageMissionInfos();
    for (int32_t at : _walked) missions[at].SetState(RewardState::Take);
    // The walk leaves every mission up to this chapter taken, as a reload of "get" reads it.
    _stage->chapterRewardRecieveCount = std::max(_stage->chapterRewardRecieveCount, _chapter);
    Grant().Apply(response.rewards, response.syncCurrencies, &response.syncItems);
    // Names the requested mission alone, though the walk may have taken earlier ones as well;
    // their rewards are in the grant's lists.
    response.stageMission = std::make_shared<StageMission>(_idx, RewardState::Take);
  }

 private:
  std::vector<int32_t> _walked;
  int32_t _idx = 0;
  int32_t _chapter = 0;
};

// Refills energy by advertisement, by gems or by waiting. Each case in Check leaves the new
// balance in _energy and its counter or clock in the user row, and the code after the switch
// writes both rows together.
class RechargeEnergy final : public StageRequest<RequestRechargeEnergy, ResponseRechargeEnergy> {
 protected:
  void Check(const RequestRechargeEnergy& request) override {
    using Type = Ostrelvane::Data::EnergyRechargeType;
    const Currency::CurrencyInfo* energy = _currency->GetCurrencyInfo(CurrencyType::Energy);
    if (energy == nullptr) return Fail(RequestError::CURRENCY_ROW_MISSING);
    _type = request.rechargeType;
    Backend::Param user;
    Backend::Param currency;
    switch (_type) {
      case Type::Ad:
        if (_user->adEnergeRechargeRemainCount <= 0) return Fail(StageError::ENERGY_NONE_LEFT);
        // Advertisement and gem refills add on top of the balance without a cap, so energy may
        // stand above the full mark; the free refill is the one that stops at it.
        _energy = energy->value + BigInteger(::Constants::ENERGE_RECHARGE_AMOUNT_BY_AD);
        user.Set(BackendHelper::AdEnergeRechargeRemainCount, _user->adEnergeRechargeRemainCount - 1);
        break;
      case Type::Gem: {
        const Currency::CurrencyInfo* gem = _currency->GetCurrencyInfo(CurrencyType::Gem);
        if (gem == nullptr) return Fail(RequestError::CURRENCY_ROW_MISSING);
        // 100 for the day's first, 200 for the second, 300 for the third.
        const int32_t left =
            std::clamp(_user->gemEnergeRechargeRemainCount, 0, ::Constants::ENERGE_RECHARGE_BY_GEM_MAX_COUNT);
        // The day's first purchase has left at its maximum, which makes the factor 1, and each
        // purchase raises it by one. The clamp keeps a stored count above the maximum from making
        // the price zero or negative.
        _price = (::Constants::ENERGE_RECHARGE_BY_GEM_MAX_COUNT + 1 - left) *
                 ::Constants::ENERGE_RECHARGE_COMSUMED_GEM_AMOUNT;
        if (gem->value < BigInteger(_price)) return Fail(RequestError::NOT_ENOUGH_CURRENCY);
        // Tested after the price, so a user with no purchases left and too few gems is told about
        // the gems.
        if (_user->gemEnergeRechargeRemainCount <= 0) return Fail(StageError::ENERGY_NONE_LEFT);
        // The gem column joins the same currency row as the energy column set after the switch, so
        // price and refill are stored together.
        currency.Set(std::string(TableDb::EnumName(CurrencyType::Gem)),
                     BackendHelper::ConvertCurrencyParam(gem->value - BigInteger(_price)));
        _energy = energy->value + BigInteger(::Constants::ENERGE_RECHARGE_AMOUNT_BY_GEM);
        user.Set(BackendHelper::GemEnergeRechargeRemainCount, _user->gemEnergeRechargeRemainCount - 1);
        break;
      }
      case Type::Free: {
        // 64-bit seconds: from the empty date-time the wait is decades long and simply fills up.
        const Ostrelvane::Data::DateTime start = _user->energeRechargeStartTime;
        const int64_t period = ::Constants::ENERGY_RECHARGE_SECOND_TIME;
        const int64_t elapsed = std::chrono::floor<std::chrono::seconds>(_now - start).count();
        // A start time later than now gives a negative wait and is refused here too.
        if (elapsed < period) return Fail(StageError::ENERGY_NOT_YET);
        const int64_t periods = elapsed / period;
        // The cap is the plain maximum plus the monthly package's extra, which is 0 when the
        // package is not running. The extra is cut to a whole number.
        const BigInteger cap(
            ::Constants::ENERGE_MAX_AMOUNT +
            static_cast<int32_t>(ActivePackageBoost(server(), ::Constants::PREMIUM_MONTHLY_PACKAGE_IDX,
                                                    RewardType::ENERGY_ADD_MAX_COUNT, _now)));
        _energy = energy->value;
        // With a cap of 30, a balance of 28 gaining 5 ends at 30, while 45 left over from other
        // refills stays 45 rather than being cut down.
        if (_energy < cap) {
          _energy += BigInteger(periods * ::Constants::ENERGE_RECHARGE_AMOUNT_PER_TIME);
          if (cap < _energy) _energy = cap;
        }
        // Moves the clock by whole periods instead of setting it to now, so the begun period is
        // not lost. If a period were 300 seconds, 750 elapsed seconds would pay 2 periods, move
        // the start by 600 and leave 150 counting.
        _start = start + std::chrono::seconds(periods * period);
        user.Set("energeRechargeStartTime", BackendHelper::ToBackendTime(_start));
        break;
      }
      default:
        return Fail(RequestError::NOTHING_TO_WRITE);
    }
    currency.Set(std::string(TableDb::EnumName(CurrencyType::Energy)),
                 BackendHelper::ConvertCurrencyParam(_energy));
    std::vector<Backend::TransactionValue> list;
    AddTransactionList(list, *_currency, currency);
    AddTransactionList(list, *_user, user);
    WriteTransaction(list);
  }

  void Apply(ResponseRechargeEnergy& response) override {
    using Type = Ostrelvane::Data::EnergyRechargeType;
    if (_type == Type::Ad) _user->adEnergeRechargeRemainCount -= 1;
    if (_type == Type::Gem) {
      _user->gemEnergeRechargeRemainCount -= 1;
      _currency->SubCurrency(CurrencyType::Gem, BigInteger(_price));
      response.syncCurrencies.emplace_back(*_currency->GetCurrencyInfo(CurrencyType::Gem));
    }
    if (_type == Type::Free) _user->SetEnergyRechargeStartTime(_start);
    // Sets the balance that was written, cap included, rather than adding an amount to the mirror.
    _currency->SetCurrency(CurrencyType::Energy, _energy);
    response.syncCurrencies.emplace_back(*_currency->GetCurrencyInfo(CurrencyType::Energy));
    response.energyRechargeStartTime = _user->energeRechargeStartTime;
    response.gemRechargeRemainCount = _user->gemEnergeRechargeRemainCount;
    response.adRechargeRemainCount = _user->adEnergeRechargeRemainCount;
  }

 private:
  Ostrelvane::Data::EnergyRechargeType _type = Ostrelvane::Data::EnergyRechargeType::Free;
  BigInteger _energy;
  int32_t _price = 0;
  Ostrelvane::Data::DateTime _start = Ostrelvane::Data::NEVER;
};

// Pays for a revival with an advertisement or with currency. The limit and the price come from the
// rule of the mode being played, while the advertisement count may belong to another mode's entry.
class Revival final : public StageRequest<RequestRevival, ResponseRevival> {
 protected:
  void Check(const RequestRevival& request) override {
    const User::RevivalInfo* rule = _user->GetRevivalInfo(request.gameMode);
    if (rule == nullptr) return Fail(StageError::REVIVAL_NO_RULE);
    _cost = request.costType;
    // The one stored advertisement count is the stage mode's; every mode's ad revival counts on it.
    _counted = _user->GetRevivalInfo(GameModeType::Stage);
    if (_counted == nullptr) _counted = _user->GetRevivalInfo(request.gameMode);
    if (_cost == RevivalCostType::Ad) {
      // A negative daily count means no limit. Nothing is written then, so success is reported by
      // hand to bring the request to its answer without a reply from the backend.
      if (rule->adRevivalDailyCount < 0) {
        _unlimited = true;
        return OnResponse(Backend::Result::Success());
      }
      // The shared count is held against this mode's own limit: after 2 advertisement revivals in
      // the stage mode, a mode with a limit of 2 refuses.
      if (_counted->curAdCount >= rule->adRevivalDailyCount) return Fail(StageError::REVIVAL_AD_USED);
      Backend::Param user;
      user.Set(BackendHelper::RevivalAdCount, _counted->curAdCount + 1);
      return WriteRow(*_user, user);
    }
    if (_cost != RevivalCostType::RevivalCoin && _cost != RevivalCostType::Gem)
      return Fail(StageError::REVIVAL_BAD_COST);
    const User::RevivalInfo::CostInfo* cost = rule->GetCostInfo(_cost);
    // A negative price would raise the balance when subtracted, so it is refused; a price of 0
    // passes.
    if (cost == nullptr || cost->value < 0) return Fail(StageError::REVIVAL_BAD_COST);
    _currencyType = User::CostTypeToCurrencyType(_cost);
    const Currency::CurrencyInfo* paid = _currency->GetCurrencyInfo(_currencyType);
    if (paid == nullptr) return Fail(RequestError::CURRENCY_ROW_MISSING);
    _value = cost->value;
    if (paid->value < BigInteger(_value)) return Fail(RequestError::NOT_ENOUGH_CURRENCY);
    Backend::Param currency;
    currency.Set(std::string(TableDb::EnumName(_currencyType)),
                 BackendHelper::ConvertCurrencyParam(paid->value - BigInteger(_value)));
    WriteRow(*_currency, currency);
  }

  void Apply(ResponseRevival& response) override {
    if (_cost == RevivalCostType::Ad) {
      if (!_unlimited) _counted->SetAdCount(_counted->curAdCount + 1);
    } else {
      _currency->SubCurrency(_currencyType, BigInteger(_value));
      response.syncCurrency = std::make_shared<Network::Currency>(*_currency->GetCurrencyInfo(_currencyType));
    }
    // Sent for paid revivals as well, where the count is unchanged.
    response.revivalAdCount = _counted->curAdCount;
  }

 private:
  RevivalCostType _cost = RevivalCostType::None;
  CurrencyType _currencyType = CurrencyType::None;
  // Points into the user mirror and is not owned. Check sets it before a revival can succeed, so
  // Apply may use it without a test.
  User::RevivalInfo* _counted = nullptr;
  bool _unlimited = false;
  int32_t _value = 0;
};

// Stores a challenge run: the result, the longest time survived and the kills. It pays nothing
// itself; the stored time is what ReceiveChallengeReward measures the tiers against.
class ClearChallenge final : public StageRequest<RequestClearChallenge, ResponseClearChallenge> {
 protected:
  void Check(const RequestClearChallenge& request) override {
    auto* challenge = server().GetData<Challenge>(BackendServer::ChallengeTableName);
    _info = challenge != nullptr ? challenge->GetChallengeInfo(request.chapter) : nullptr;
    if (_info == nullptr) return Fail(StageError::CHALLENGE_UNKNOWN);
    // Zero is refused here, unlike in ClearChapter, because a clearTime of 0 or less is read as
    // having no best time when rewards are claimed.
    if (!std::isfinite(request.playTIme) || request.playTIme <= 0 || request.enemyKillCount < 0)
      return Fail(StageError::CHALLENGE_BAD_RESULT);
    // The challenge screen opens by its unlock rule and offers only chapters below the best
    // stage chapter.
    if (!IsContentOpen(server(), MenuType::menu_challenge) || request.chapter >= _stage->bestChapter)
      return Fail(StageError::CHALLENGE_NOT_OPEN);
    _win = request.win;
    _chapter = request.chapter;
    _kills = request.enemyKillCount;
    // Longer is better, so the greater of the old and new time is kept, then cut to whole seconds:
    // 95.0 against 120.8 stores 120.
    _best = WholeSeconds(std::max(_info->clearTime, request.playTIme));
    Backend::Param column;
    // One column holds the three values of a chapter and is rewritten whole. The claimed tier
    // count must be passed through unchanged, or the tiers already paid could be claimed again.
    column.Set(BackendHelper::Column(BackendHelper::ChallengePrefix, _chapter),
               BackendHelper::ConvertChallengeParam(_win ? 1 : 0, _best, _info->obtainedRewardCount));
    Backend::Param user;
    user.Set("totalKillCount", ClampedSum(_user->totalKillCount, _kills));
    std::vector<Backend::TransactionValue> list;
    AddTransactionList(list, *_user, user);
    AddTransactionList(list, *challenge, column);
    WriteTransaction(list);
  }

  void Apply(ResponseClearChallenge& response) override {
    _info->clear = _win;
    _info->clearTime = static_cast<float>(_best);
    _user->SetTotalKillEnemyCount(ClampedSum(_user->totalKillCount, _kills));
    response.clear = _win;
    response.bestPlayTime = static_cast<float>(_best);
    response.chapter = _chapter;
    response.enemyKillCount = _kills;
  }

 private:
  Challenge::ChallengeInfo* _info = nullptr;
  bool _win = false;
  int32_t _chapter = 0;
  int32_t _kills = 0;
  int32_t _best = 0;
};

// Pays the time tiers reached since the last claim. Progress is a single count of tiers paid,
// which serves as the start index of the next claim.
class ReceiveChallengeReward final
    : public GrantingRequest<RequestReceiveChallengeReward, ResponseReceiveChallengeReward> {
 public:
  static constexpr int32_t RANDOM_SCROLL_REWARD_GROUP = 1;

 protected:
  void Check(const RequestReceiveChallengeReward& request) override {
    auto* challenge = server().GetData<Challenge>(BackendServer::ChallengeTableName);
    _info = challenge != nullptr ? challenge->GetChallengeInfo(request.chapter) : nullptr;
    if (_info == nullptr) return Fail(StageError::CHALLENGE_REWARD_UNKNOWN);
    if (_info->clearTime <= 0) return Fail(StageError::CHALLENGE_NO_BEST_TIME);
    _chapter = request.chapter;
    // The count is used as an end index below, so tiers must be sorted by rising time. With tiers
    // at 60, 120 and 180 and a best of 130, two are reached; if one was already paid, index 1
    // alone is paid now.
    _reached = static_cast<int32_t>(
        std::count_if(_info->clearInfo.begin(), _info->clearInfo.end(),
                      [&](const auto& tier) { return tier.clearTime <= _info->clearTime; }));
    if (_reached <= _info->obtainedRewardCount) return Fail(StageError::CHALLENGE_NO_NEW_TIER);
    std::vector<std::pair<RewardType, BigInteger>> summed;
    // The lower bound keeps a negative stored count from indexing before the first tier.
    for (int32_t at = std::max(0, _info->obtainedRewardCount); at < _reached; ++at) {
      for (const auto& reward : _info->clearInfo[at].rewards) {
        auto same =
            std::find_if(summed.begin(), summed.end(), [&](const auto& e) { return e.first == reward.type; });
        if (same == summed.end())
          summed.emplace_back(reward.type, reward.count);
        else
          same->second += reward.count;
      }
    }
    const auto* battleRewards = server().GetData<BattleReward>(BackendServer::BattleRewardTableName);
    for (const auto& [type, amount] : summed) {
      // Random scrolls are drawn one by one below instead of being credited as a currency of their
      // own.
      if (type != RewardType::REWARD_SCROLL_RANDOM) {
        if (Grant().Gain(Reward::RewardTypeToCurrencyType(type), amount) != RewardGrant::Result::Ok)
          return Fail(RequestError::CURRENCY_ROW_MISSING);
        continue;
      }
      // One scroll of the drawn kind per draw; the row's own count is not used.
      for (BigInteger n = amount; BigInteger(0) < n; n -= BigInteger(1)) {
        // An amount of 3 makes three separate draws, which may give different kinds. They happen
        // here and stay in the grant, so Apply reports the kinds that were written and draws
        // nothing again.
        const BattleReward::BattleRewardInfo* row =
            battleRewards != nullptr ? BattleReward::GetRandomRewardInfo(
                                           *battleRewards, RANDOM_SCROLL_REWARD_GROUP, server().Random())
                                     : nullptr;
        if (row == nullptr) return Fail(RequestError::RANDOM_SCROLL_NONE);
        if (Grant().Gain(Reward::RewardTypeToCurrencyType(row->type), BigInteger(1)) !=
            RewardGrant::Result::Ok)
          return Fail(RequestError::CURRENCY_ROW_MISSING);
      }
    }
    Backend::Param column;
    // Win flag and time are written back from the mirror, and the tier count moves up to _reached.
    // It shares a transaction with the rewards, so a tier cannot be paid without being marked.
    column.Set(
        BackendHelper::Column(BackendHelper::ChallengePrefix, _chapter),
        BackendHelper::ConvertChallengeParam(_info->clear ? 1 : 0, WholeSeconds(_info->clearTime), _reached));
    WriteGranting({{challenge, column}});
  }

  void Apply(ResponseReceiveChallengeReward& response) override {
    _info->obtainedRewardCount = _reached;
    Grant().Apply(response.rewards, response.syncCurrencies, nullptr);
    response.chapter = _chapter;
    response.obatinedCount = _reached;
  }

 private:
  Challenge::ChallengeInfo* _info = nullptr;
  int32_t _chapter = 0;
  int32_t _reached = 0;
};

// Trades one gold-mine entry for the chapter's reward. The lower entry count and the reward go out
// in one transaction, so neither is stored without the other.
class ClearGoldMine final : public GrantingRequest<RequestClearGoldMine, ResponseClearGoldMine> {
 protected:
  void Check(const RequestClearGoldMine& request) override {
    // An entry is what the battle was paid with: none left, nothing is granted.
    if (_user->goldMineRemainCount <= 0) return Fail(StageError::GOLD_MINE_NO_ENTRY);
    const auto* mine = server().GetData<GoldMine>(BackendServer::GoldMineTableName);
    const GoldMine::GoldMineRewardInfo* row =
        mine != nullptr ? mine->GetGoldMineRewardInfo(request.chapter) : nullptr;
    if (row == nullptr) return Fail(StageError::GOLD_MINE_UNKNOWN);
    if (!IsContentOpen(server(), MenuType::menu_gold_mine) ||
        !Ostrelvane::Data::IsChapterOpen(request.chapter, _stage->bestChapter))
      return Fail(StageError::GOLD_MINE_NOT_OPEN);
    if (Grant().Gain(CurrencyType::Gold, row->goldReward) != RewardGrant::Result::Ok)
      return Fail(RequestError::CURRENCY_ROW_MISSING);
    // The entry bought with the day's advertisement also pays the extra gems.
    if (_user->adGoldMineRemainCount < 1 &&
        Grant().Gain(CurrencyType::Gem, row->extraReward) != RewardGrant::Result::Ok)
      return Fail(RequestError::CURRENCY_ROW_MISSING);
    _remain = std::max(0, _user->goldMineRemainCount - 1);
    Backend::Param user;
    user.Set("goldMineRemainCount", _remain);
    WriteGranting({{_user, user}});
  }

  void Apply(ResponseClearGoldMine& response) override {
    _user->SetGoldMineRemainCount(_remain);
    Grant().Apply(response.rewards, response.syncCurrencies, nullptr);
    response.remainCount = _remain;
  }

 private:
  int32_t _remain = 0;
};

// Exchanges the day's advertisement for a gold-mine entry. Setting its count to 0 also makes
// ClearGoldMine pay the extra gems.
class RechargeGoldMineCount final
    : public StageRequest<RequestRechargeGoldMineCount, ResponseRechargeGoldMineCount> {
 protected:
  void Check(const RequestRechargeGoldMineCount&) override {
    if (_user->adGoldMineRemainCount <= 0) return Fail(RequestError::NOTHING_TO_WRITE);
    Backend::Param user;
    user.Set("adGoldMineRemainCount", 0).Set("goldMineRemainCount", 1);
    WriteRow(*_user, user);
  }

  void Apply(ResponseRechargeGoldMineCount&) override {
    // Sets the entries to one; it does not add to them.
    _user->SetAdGoldMineRemainCount(0);
    _user->SetGoldMineRemainCount(1);
  }
};

}  // namespace

// Gathers the user's progress and leaves the decision to the unlock rule. Without the stage or
// user mirror the content counts as closed.
bool IsContentOpen(const BackendServer& server, MenuType menu) {
  const auto* stage = server.GetData<Stage>(BackendServer::StageTableName);
  const auto* user = server.GetData<User>(BackendServer::UserTableName);
  if (stage == nullptr || user == nullptr) return false;
  bool ownsItem = false;
  // A single owned item of one of these six kinds is enough. A kind whose mirror is not there is
  // skipped, as if nothing of it were owned.
  for (ItemType type : {ItemType::Weapon, ItemType::Armor, ItemType::Amulet, ItemType::Belt, ItemType::Glove,
                        ItemType::Boots}) {
    const Item* mirror = server.GetItemData(type);
    if (mirror == nullptr) continue;
    for (const auto& owned : mirror->ownedItems()) ownsItem = ownsItem || owned.idx != 0;  // 0: a free slot
  }
  return Ostrelvane::Data::ContentUnlock::IsUnlock(
      menu, {stage->bestChapter, user->bestPlayTime, user->level, ownsItem});
}

float ActivePackageBoost(const BackendServer& server, int32_t packageIdx, RewardType boost,
                         Ostrelvane::Data::DateTime now) {
  const auto* shop = server.GetData<Shop>(BackendServer::ShopTableName);
  if (shop == nullptr) return 0;
  // The cast gives null both for an unknown index and for an entry of another shop type, so the
  // one test below covers both.
  const auto* package = dynamic_cast<const Shop::PackageItemInfo*>(
      shop->GetItemInfo(ShopCategoryType::MonthlyPackage, packageIdx));
  if (package == nullptr || package->purchaseTime == Ostrelvane::Data::NEVER) return 0;
  // The numeric value of cycleType is taken as a number of days. A value of 30 bought on the 1st
  // at noon runs until noon on the 31st, and at that very moment the package has ended.
  const auto days = std::chrono::days(static_cast<int64_t>(package->cycleType));
  if (!(now < package->purchaseTime + days)) return 0;
  const auto* rows = shop->GetRewardInfos(package->reward);
  if (rows == nullptr) return 0;
  // The first matching row decides; later rows of the same kind are not added to it.
  for (const auto& row : *rows)
    if (row.type == boost) return row.rewardCount;
  return 0;
}

// The handler classes are local to this source, so a new one is reachable only once it has a line
// here. Service and class names need not match: ChargeGoldMineKey leads to RechargeGoldMineCount.
void RouteStageRequests(BackendServer& server) {
  Route<ServiceType::StartChapter, StartChapter>(server);
  Route<ServiceType::ClearChapter, ClearChapter>(server);
  Route<ServiceType::ReceiveStageReward, ReceiveStageReward>(server);
  Route<ServiceType::RechargeEnergy, RechargeEnergy>(server);
  Route<ServiceType::Revival, Revival>(server);
  Route<ServiceType::ClearChallenge, ClearChallenge>(server);
  Route<ServiceType::ReceiveChallengeReward, ReceiveChallengeReward>(server);
  Route<ServiceType::ClearGoldMine, ClearGoldMine>(server);
  Route<ServiceType::ChargeGoldMineKey, RechargeGoldMineCount>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
