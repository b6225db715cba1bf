/*
 * Serves the claims players make on the attendance, seven-day mission, medal and growth fund
 * events, plus the request that starts the first two. A handler works in two steps: Check looks up
 * the event data, tests the claim, collects any rewards in a RewardGrant and sends one write, and
 * Apply brings the server's copy in line and fills the answer. Check leaves the event data
 * untouched, so a refused claim changes nothing there. What Apply needs is kept in fields between
 * the steps. Medals build on missions: a mission counts towards them once its reward has been
 * taken.
 */
#include "network/server/requests/EventRequests.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/Attendance.h"
#include "network/protocol/Payloads.h"
#include "network/server/Attendance.h"
#include "network/server/BackendHelper.h"
#include "network/server/BattleReward.h"
#include "network/server/Currency.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/Reward.h"
#include "network/server/SevenDayMission.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/CheckedRequest.h"
#include "network/server/requests/ContentGate.h"
#include "network/server/requests/Grant.h"
#include "network/server/requests/RewardGrant.h"
#include "tables/ConstraintsUnlock.h"
#include "tables/SevenDayMission.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

using Ostrelvane::Data::GrowthFundRewardType;
using Ostrelvane::Data::RewardState;

constexpr auto SEVEN_DAYS = std::chrono::days(7);
// The scroll group a random scroll reward of the events draws from.
constexpr int32_t RANDOM_SCROLL_REWARD_GROUP = 1;

// The grant of one reward entry: a random scroll draws `count` rows of the scroll group, any
// other kind grants `count` of its currency. Answers the failed code, or 0.
int32_t GrantEntry(BackendServer& server, RewardGrant& grant, RewardType type, int32_t count, int32_t group,
                   int32_t pickError) {
  // A count of 3 makes three separate draws, so the result may be 3 of one scroll or a mix. The
  // drawn row supplies only the kind; the amount is fixed at 1 per draw.
  if (type == RewardType::REWARD_SCROLL_RANDOM) {
    const BattleReward* rewards = server.GetData<BattleReward>(BackendServer::BattleRewardTableName);
    for (int32_t i = 0; i < count; ++i) {
      const auto* row =
          rewards != nullptr ? BattleReward::GetRandomRewardInfo(*rewards, group, server.Random()) : nullptr;
      // A missing table and a group that yields no row end the same way. Gains from earlier draws
      // stay in the grant, so the caller must drop the whole grant on a non-zero code.
      if (row == nullptr) return pickError;
      if (grant.Gain(Reward::RewardTypeToCurrencyType(row->type), BigInteger(1)) != RewardGrant::Result::Ok)
        return RequestError::CURRENCY_ROW_MISSING;
    }
    return 0;
  }
  if (grant.Gain(Reward::RewardTypeToCurrencyType(type), BigInteger(count)) != RewardGrant::Result::Ok)
    return RequestError::CURRENCY_ROW_MISSING;
  return 0;
}

// Event answers carry the backend's text of the result.
template <typename TRequest, typename TResponse, int32_t WRONG_TYPE>
using EventRequest = CheckedRequest<TRequest, TResponse, WRONG_TYPE, GetMessage>;

// The event row's update, then the grant's rows, as one transaction list.
std::vector<Backend::TransactionValue> EventWrite(const Data& event, const Backend::Param& param,
                                                  const RewardGrant& grant) {
  // The claim mark and the rewards have to travel together: sent apart, a failure between them
  // could leave a claim marked but unpaid, or paid and still open.
  std::vector<Backend::TransactionValue> list;
  AddTransactionList(list, event, param);
  grant.AddTransactions(list);
  return list;
}

// Starts the seven-day attendance or mission from the account's creation.
class StartEvent final : public EventRequest<RequestStartEvent, ResponseStartEvent, EventError::CATEGORY> {
  // Exactly one of _attendance and _mission is set by a successful Check, and Apply relies on that
  // to know which copy to update.
  void Check(const RequestStartEvent& request) override {
    _category = request.category;
    Data* event = nullptr;
    DateTime started = Ostrelvane::Data::NEVER;
    MenuType menu{};
    if (_category == EventCategory::SevenDayAttendance) {
      _attendance = server().GetData<Attendance>(BackendServer::AttendanceTableName);
      if (_attendance != nullptr) started = _attendance->attendanceStartDate;
      event = _attendance;
      menu = MenuType::menu_attendance;
    } else if (_category == EventCategory::SevenDayMission) {
      _mission = server().GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
      if (_mission != nullptr) started = _mission->eventStartDate;
      event = _mission;
      menu = MenuType::menu_seven_mission;
    }
    // Covers an unknown category as well as event data that is not there. It has to come before
    // the started test, as started is still NEVER in both cases.
    if (event == nullptr) return Fail(EventError::CATEGORY);
    if (started != Ostrelvane::Data::NEVER) return Fail(EventError::STARTED);
    if (!IsContentUnlocked(server(), menu)) return Fail(EventError::LOCKED);
    // Both events run from the account's creation, whatever the caller sent.
    _startDate = server().GetFirstLoginTime();
    // NEVER is the mark of an event not yet started, so storing it would leave the event open to
    // another start.
    if (_startDate == Ostrelvane::Data::NEVER) return Fail(EventError::CATEGORY);
    Backend::Param param;
    param.Set(BackendHelper::EventStartDateName, BackendHelper::ToBackendTime(_startDate));
    WriteRow(*event, param);
  }

  void Apply(ResponseStartEvent& response) override {
    if (_attendance != nullptr) _attendance->SetAttendaceStartDate(_startDate);
    if (_mission != nullptr) _mission->SetEventStartDate(_startDate);
    response.category = _category;
    response.startEventDate = _startDate;
  }

  EventCategory _category{};
  DateTime _startDate{};
  Attendance* _attendance = nullptr;
  SevenDayMission* _mission = nullptr;
};

// Claims one attendance day. The day must have a definition, be the one that NextAttendanceDay
// gives for the last day taken, and fall in a new game day since the last claim. The tests run in
// that order, so the first to fail decides the code.
class ReceiveAttendanceReward final
    : public EventRequest<RequestReceiveAttendanceReward, ResponseReceiveAttendanceReward,
                          EventError::NO_DAY> {
  void Check(const RequestReceiveAttendanceReward& request) override {
    _attendance = server().GetData<Attendance>(BackendServer::AttendanceTableName);
    if (_attendance == nullptr) return Fail(EventError::NO_DAY);
    _day = request.day;
    // Read once and reused for the reset test, the stored column and the answer, so these cannot
    // disagree around a day change.
    _now = GameTimeOf(server());
    _grant.emplace(server());
    if (_attendance->attendanceStartDate == Ostrelvane::Data::NEVER)
      return Fail(EventError::ATTENDANCE_NOT_STARTED);
    const Attendance::AttendanceInfo* info = _attendance->GetAttendanceInfo(_day);
    if (info == nullptr) return Fail(EventError::NO_DAY);
    if (_day != Ostrelvane::Data::NextAttendanceDay(_attendance->attendDay))
      return Fail(EventError::NOT_NEXT_DAY);
    if (!Ostrelvane::Data::IsNewGameDay(_attendance->lastAttendTime, _now))
      return Fail(EventError::NOT_RESET);
    // The entries share one grant, and the first that fails refuses the claim before anything is
    // written, so a day is paid whole or not at all.
    for (const auto& reward : info->rewards) {
      if (int32_t code = GrantEntry(server(), *_grant, reward.type, reward.count, RANDOM_SCROLL_REWARD_GROUP,
                                    RequestError::RANDOM_SCROLL_NONE))
        return Fail(code);
    }
    Backend::Param param;
    param.Set(BackendHelper::AttendanceDayName, BackendHelper::ConvertAttendanceParam(_day, _now));
    WriteTransaction(EventWrite(*_attendance, param, *_grant));
  }

  void Apply(ResponseReceiveAttendanceReward& response) override {
    _attendance->SetAttendDay(_day);
    _attendance->SetAttendTime(_now);
    _grant->Apply(response.rewards, response.syncCurrencies, nullptr);
    response.syncDay = _day;
    response.attendTime = _now;
    if (const auto* info = _attendance->GetAttendanceInfo(_day)) response.rewardState = info->rewardState;
  }

  Attendance* _attendance = nullptr;
  int32_t _day = 0;
  DateTime _now{};
  std::optional<RewardGrant> _grant;
};

// Claims the reward of one mission while the event runs. The state is kept in a column per
// mission, named from SevenDayMissionPrefix and the idx, so a claim leaves the columns of other
// missions alone.
class ReceiveSevenDayMission final
    : public EventRequest<RequestReceiveSevenMissionReward, ResponseReceiveSevenMissionReward,
                          EventError::NO_MISSION> {
  void Check(const RequestReceiveSevenMissionReward& request) override {
    _event = server().GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
    if (_event == nullptr) return Fail(EventError::NO_MISSION);
    _idx = request.idx;
    if (_event->eventStartDate == Ostrelvane::Data::NEVER) return Fail(EventError::MISSION_NOT_STARTED);
    // The limit itself still passes: an event begun on the 1st at 10:00 takes claims up to and
    // including the 8th at 10:00.
    if (GameTimeOf(server()) > _event->eventStartDate + SEVEN_DAYS) return Fail(EventError::ENDED);
    const SevenDayMission::SevenDayMissionInfo* mission = _event->GetMissionInfo(_idx);
    if (mission == nullptr) return Fail(EventError::NO_MISSION);
    if (mission->rewardState == RewardState::Take) return Fail(EventError::MISSION_TAKEN);
    _grant.emplace(server());
    if (_grant->Gain(Reward::RewardTypeToCurrencyType(mission->rewards.type),
                     BigInteger(mission->rewards.count)) != RewardGrant::Result::Ok)
      return Fail(RequestError::CURRENCY_ROW_MISSING);
    Backend::Param param;
    param.Set(BackendHelper::Column(BackendHelper::SevenDayMissionPrefix, _idx),
              static_cast<int32_t>(RewardState::Take));
    WriteTransaction(EventWrite(*_event, param, *_grant));
  }

  void Apply(ResponseReceiveSevenMissionReward& response) override {
    if (auto* mission = _event->GetMissionInfo(_idx)) mission->SetRewardState(RewardState::Take);
    _grant->Apply(response.rewards, response.syncCurrencies, nullptr);
    response.idx = _idx;
    response.rewardState = RewardState::Take;
  }

  SevenDayMission* _event = nullptr;
  int32_t _idx = 0;
  std::optional<RewardGrant> _grant;
};

// Claims a medal reward. The group number doubles as the number of medals needed. Medals are not
// stored as a balance but counted anew from the missions already claimed, so taking one group uses
// none of them up.
class ReceiveSeventDayMedal final
    : public EventRequest<RequestReceiveSevenMedalReward, ResponseReceiveSevenMedalReward,
                          EventError::NO_MEDAL_GROUP> {
  void Check(const RequestReceiveSevenMedalReward& request) override {
    _event = server().GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
    if (_event == nullptr) return Fail(EventError::NO_MEDAL_GROUP);
    _group = request.medalGroup;
    const SevenDayMission::SevenDayMedalRewardInfo* medal = _event->GetMedalRewardInfo(_group);
    if (medal == nullptr) return Fail(EventError::NO_MEDAL_GROUP);
    if (medal->rewardState == RewardState::Take) return Fail(EventError::MEDAL_TAKEN);
    // With claimed missions worth 2, 3 and 4 medals, earned is 9: group 9 passes and group 10 is
    // refused. A mission whose reward is still untaken adds nothing, and neither does one without
    // a table row.
    int32_t earned = 0;
    for (const auto& mission : _event->sevenDayMissionInfos) {
      if (mission.rewardState != RewardState::Take) continue;
      const int32_t idx = mission.idx;
      if (const auto* row =
              BGData::SevenDayMission::FindEntity([&](BGData::SevenDayMission& m) { return m.idx() == idx; }))
        earned += row->medal_count();
    }
    if (_group > earned) return Fail(EventError::NOT_EARNED);

    // An equipment row's count names the piece.
    _grant.emplace(server());
    for (const auto& reward : medal->rewards) {
      const auto itemType = Item::ConvertRewardToItemType(reward.type);
      if (!itemType) {
        if (int32_t code = GrantEntry(server(), *_grant, reward.type, reward.count,
                                      RANDOM_SCROLL_REWARD_GROUP, EventError::MEDAL_PICK))
          return Fail(code);
        continue;
      }
      if (auto result = _grant->AddItems(*itemType, reward.count, 1); result != RewardGrant::Result::Ok)
        return Fail(RewardGrant::ErrorCode(result, RequestError::NO_ITEM_ROW, EventError::MEDAL_ITEMS_FULL));
    }
    Backend::Param param;
    param.Set(BackendHelper::Column(BackendHelper::SevenDayMedalRewardPrefix, _group),
              static_cast<int32_t>(RewardState::Take));
    WriteTransaction(EventWrite(*_event, param, *_grant));
  }

  void Apply(ResponseReceiveSevenMedalReward& response) override {
    if (auto* medal = _event->GetMedalRewardInfo(_group)) medal->SetRewardState(RewardState::Take);
    // This grant can hold equipment, so syncItems is passed to receive it; the other handlers
    // grant currency alone and pass null.
    _grant->Apply(response.rewards, response.syncCurrencies, &response.syncItems);
    response.medalGroup = _group;
  }

  SevenDayMission* _event = nullptr;
  int32_t _group = 0;
  std::optional<RewardGrant> _grant;
};

// Claims one track of a growth fund step. Tracks are marked taken separately, so taking one leaves
// the others of the step open. The paid track also needs a bought GROWTH_PASS.
class ReceiveGrowthFundReward final
    : public EventRequest<RequestReceiveGrowthFundReward, ResponseReceiveGrowthFundReward,
                          EventError::NO_GROWTH_STEP> {
  void Check(const RequestReceiveGrowthFundReward& request) override {
    auto* fund = server().GetData<GrowthFund>(BackendServer::GrowthFundTableName);
    if (fund == nullptr) return Fail(EventError::NO_GROWTH_STEP);
    _idx = request.idx;
    _track = request.rewardType;
    _step = fund->GetGrwothFundInfo(_idx);
    if (_step == nullptr) return Fail(EventError::NO_GROWTH_STEP);
    const auto* track = _step->GetRewardInfo(_track);
    if (track == nullptr) return Fail(EventError::NO_TRACK);
    if (track->taken) return Fail(EventError::GROWTH_TAKEN);
    if (_track == GrowthFundRewardType::Paid) {
      const Shop* shop = server().GetData<Shop>(BackendServer::ShopTableName);
      // One bought GROWTH_PASS among the pass items is enough. A missing shop leaves bought false,
      // so the paid track is refused.
      bool bought = false;
      if (shop != nullptr)
        for (const auto& pass : shop->passItemInfos())
          bought = bought || (pass.type == ShopPassType::GROWTH_PASS && pass.purchase);
      if (!bought) return Fail(EventError::NO_PASS);
    }
    const User* user = server().GetData<User>(BackendServer::UserTableName);
    const bool reached = _step->missionType != MissionType::M_PROFILE_LEVEL ||
                         (user != nullptr && user->level >= _step->missionCount);
    if (!reached || !IsContentUnlocked(server(), MenuType::growth_fund)) return Fail(EventError::NOT_REACHED);
    _currency = server().GetData<Currency>(BackendServer::CurrencyTableName);
    _rewardType = track->type;
    _count = track->count;
    _grant.emplace(server());
    if (_currency == nullptr || _grant->Gain(Reward::RewardTypeToCurrencyType(_rewardType),
                                             BigInteger(_count)) != RewardGrant::Result::Ok)
      return Fail(RequestError::CURRENCY_ROW_MISSING);
    Backend::Param param;
    // The step in memory is still unchanged at this point, so the new state is built from it plus
    // the track being taken; SetTakeReward waits for Apply.
    param.Set(BackendHelper::Column(BackendHelper::GrowthFundPrefix, _idx),
              BackendHelper::ConvertGrowthFundParam(*_step, _track, true));
    WriteTransaction(EventWrite(*fund, param, *_grant));
  }

  void Apply(ResponseReceiveGrowthFundReward& response) override {
    _step->SetTakeReward(_track, true);
    // The answer has room for one currency and one reward, so the lists filled here are dropped
    // and both are built from the fields Check saved. The balance has to be read after the grant
    // is applied, or it would be the old one.
    Currencies sync;
    Rewards granted;
    _grant->Apply(granted, sync, nullptr);
    const CurrencyType kind = Reward::RewardTypeToCurrencyType(_rewardType);
    if (const auto* info = _currency->GetCurrencyInfo(kind))
      response.syncCurrency = std::make_shared<Network::Currency>(kind, info->value);
    response.growthFund = std::make_shared<Network::GrowthFund>(*_step);
    response.reward = std::make_shared<Network::Reward>(_rewardType, BigInteger(_count));
    response.rewardType = _track;
  }

  GrowthFund::GrowthFundInfo* _step = nullptr;
  Currency* _currency = nullptr;
  int32_t _idx = 0;
  GrowthFundRewardType _track{};
  std::optional<RewardGrant> _grant;
  RewardType _rewardType = RewardType::NONE;
  int32_t _count = 0;
};

}  // namespace

// The handlers sit in the unnamed namespace, so these lines are the one way to reach them. A new
// event request needs its own line.
void RegisterEventRequests(BackendServer& server) {
  Route<ServiceType::StartEvent, StartEvent>(server);
  Route<ServiceType::ReceiveAttendanceReward, ReceiveAttendanceReward>(server);
  Route<ServiceType::ReceiveSevenMissionReward, ReceiveSevenDayMission>(server);
  Route<ServiceType::ReceiveSevenMedalReward, ReceiveSeventDayMedal>(server);
  Route<ServiceType::ReceiveGrowthFundReward, ReceiveGrowthFundReward>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
