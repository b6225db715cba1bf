#include "network/server/requests/EventRequests.h"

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
#include "network/server/requests/ContentGate.h"
#include "network/server/requests/RewardGrant.h"
#include "tables/ConstraintsUnlock.h"
#include "tables/SevenDayMission.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

using Ostrelvane::Data::GrowthFundRewardType;
using Ostrelvane::Data::RewardState;

constexpr auto SEVEN_DAYS = std::chrono::days(7);

template <typename R>
const R* As(const RequestHeader& request) {
  return dynamic_cast<const R*>(&request);
}

// The grant of one reward entry: a random scroll draws `count` rows of the scroll group, any
// other kind grants `count` of its currency. Answers the failed code, or 0.
int32_t GrantEntry(BackendServer& server, RewardGrant& grant, RewardType type, int32_t count, int32_t group,
                   int32_t pickError) {
  if (type == RewardType::REWARD_SCROLL_RANDOM) {
    const BattleReward* rewards = server.GetData<BattleReward>(BackendServer::BattleRewardTableName);
    for (int32_t i = 0; i < count; ++i) {
      const auto* row =
          rewards != nullptr ? BattleReward::GetRandomRewardInfo(*rewards, group, server.Random()) : nullptr;
      if (row == nullptr) return pickError;
      if (grant.Gain(Reward::RewardTypeToCurrencyType(row->type), BigInteger(1)) != RewardGrant::Result::Ok)
        return ERROR_CURRENCY_ROW_MISSING;
    }
    return 0;
  }
  if (grant.Gain(Reward::RewardTypeToCurrencyType(type), BigInteger(count)) != RewardGrant::Result::Ok)
    return ERROR_CURRENCY_ROW_MISSING;
  return 0;
}

// The event row's update, then the grant's rows, as one transaction list.
std::vector<Backend::TransactionValue> EventWrite(const Data& event, const Backend::Param& param,
                                                  const RewardGrant& grant) {
  std::vector<Backend::TransactionValue> list;
  AddTransactionList(list, event, param);
  grant.AddTransactions(list);
  return list;
}

}  // namespace

void RegisterEventRequests(BackendServer& server) {
  Route<ServiceType::StartEvent, StartEvent>(server);
  Route<ServiceType::ReceiveAttendanceReward, ReceiveAttendanceReward>(server);
  Route<ServiceType::ReceiveSevenMissionReward, ReceiveSevenDayMission>(server);
  Route<ServiceType::ReceiveSevenMedalReward, ReceiveSeventDayMedal>(server);
  Route<ServiceType::ReceiveGrowthFundReward, ReceiveGrowthFundReward>(server);
}

void StartEvent::Process(BackendServer& server, const RequestHeader& request, Callback callback) {
  ClientRequest::Process(server, request, std::move(callback));
  const auto* r = As<RequestStartEvent>(request);
  if (r == nullptr) return OnResponse(ERROR_CATEGORY, std::string());
  _category = r->category;
  Data* event = nullptr;
  DateTime started = Ostrelvane::Data::NEVER;
  MenuType menu{};
  if (_category == EventCategory::SevenDayAttendance) {
    auto* attendance = server.GetData<Attendance>(BackendServer::AttendanceTableName);
    if (attendance != nullptr) started = attendance->attendanceStartDate;
    event = attendance;
    menu = MenuType::menu_attendance;
  } else if (_category == EventCategory::SevenDayMission) {
    auto* mission = server.GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
    if (mission != nullptr) started = mission->eventStartDate;
    event = mission;
    menu = MenuType::menu_seven_mission;
  }
  if (event == nullptr) return OnResponse(ERROR_CATEGORY, std::string());
  if (started != Ostrelvane::Data::NEVER) return OnResponse(ERROR_STARTED, std::string());
  if (!IsContentUnlocked(server, menu)) return OnResponse(ERROR_LOCKED, std::string());
  // Both events run from the account's creation, whatever the caller sent.
  _startDate = server.GetFirstLoginTime();
  if (_startDate == Ostrelvane::Data::NEVER) return OnResponse(ERROR_CATEGORY, std::string());
  Backend::Param param;
  param.Set(BackendHelper::EventStartDateName, BackendHelper::ToBackendTime(_startDate));
  WriteRow(*event, param);
}

void StartEvent::OnResponse(const Backend::Result& result) {
  if (!result.IsSuccess()) return ClientRequest::OnResponse(result);
  if (_category == EventCategory::SevenDayAttendance) {
    if (auto* a = server().GetData<Attendance>(BackendServer::AttendanceTableName))
      a->SetAttendaceStartDate(_startDate);
  } else if (auto* m = server().GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName)) {
    m->SetEventStartDate(_startDate);
  }
  auto response = std::make_shared<ResponseStartEvent>();
  response->success = true;
  response->message = GetMessage(type(), result);
  response->category = _category;
  response->startEventDate = _startDate;
  Answer(std::move(response));
}

void ReceiveAttendanceReward::Process(BackendServer& server, const RequestHeader& request,
                                      Callback callback) {
  ClientRequest::Process(server, request, std::move(callback));
  const auto* r = As<RequestReceiveAttendanceReward>(request);
  auto* attendance = server.GetData<Attendance>(BackendServer::AttendanceTableName);
  if (r == nullptr || attendance == nullptr) return OnResponse(ERROR_NO_DAY, std::string());
  _day = r->day;
  _now = GameTimeOf(server);
  _grant.emplace(server);
  if (attendance->attendanceStartDate == Ostrelvane::Data::NEVER)
    return OnResponse(ERROR_NOT_STARTED, std::string());
  const Attendance::AttendanceInfo* info = attendance->GetAttendanceInfo(_day);
  if (info == nullptr) return OnResponse(ERROR_NO_DAY, std::string());
  if (_day != Ostrelvane::Data::NextAttendanceDay(attendance->attendDay))
    return OnResponse(ERROR_NOT_NEXT_DAY, std::string());
  if (!Ostrelvane::Data::IsNewGameDay(attendance->lastAttendTime, _now))
    return OnResponse(ERROR_NOT_RESET, std::string());
  for (const auto& reward : info->rewards) {
    if (int32_t code =
            GrantEntry(server, *_grant, reward.type, reward.count, RANDOM_SCROLL_REWARD_GROUP, ERROR_PICK))
      return OnResponse(code, std::string());
  }
  Backend::Param param;
  param.Set(BackendHelper::AttendanceDayName, BackendHelper::ConvertAttendanceParam(_day, _now));
  WriteTransaction(EventWrite(*attendance, param, *_grant));
}

void ReceiveAttendanceReward::OnResponse(const Backend::Result& result) {
  auto* attendance = server().GetData<Attendance>(BackendServer::AttendanceTableName);
  if (!result.IsSuccess() || attendance == nullptr) return ClientRequest::OnResponse(result);
  attendance->SetAttendDay(_day);
  attendance->SetAttendTime(_now);
  auto response = std::make_shared<ResponseReceiveAttendanceReward>();
  _grant->Apply(response->rewards, response->syncCurrencies, nullptr);
  response->success = true;
  response->message = GetMessage(type(), result);
  response->syncDay = _day;
  response->attendTime = _now;
  if (const auto* info = attendance->GetAttendanceInfo(_day)) response->rewardState = info->rewardState;
  Answer(std::move(response));
}

void ReceiveSevenDayMission::Process(BackendServer& server, const RequestHeader& request, Callback callback) {
  ClientRequest::Process(server, request, std::move(callback));
  const auto* r = As<RequestReceiveSevenMissionReward>(request);
  auto* event = server.GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
  if (r == nullptr || event == nullptr) return OnResponse(ERROR_NO_MISSION, std::string());
  _idx = r->idx;
  if (event->eventStartDate == Ostrelvane::Data::NEVER) return OnResponse(ERROR_NOT_STARTED, std::string());
  if (GameTimeOf(server) > event->eventStartDate + SEVEN_DAYS) return OnResponse(ERROR_ENDED, std::string());
  const SevenDayMission::SevenDayMissionInfo* mission = event->GetMissionInfo(_idx);
  if (mission == nullptr) return OnResponse(ERROR_NO_MISSION, std::string());
  if (mission->rewardState == RewardState::Take) return OnResponse(ERROR_TAKEN, std::string());
  _grant.emplace(server);
  if (_grant->Gain(Reward::RewardTypeToCurrencyType(mission->rewards.type),
                   BigInteger(mission->rewards.count)) != RewardGrant::Result::Ok)
    return OnResponse(ERROR_CURRENCY_ROW_MISSING, std::string());
  Backend::Param param;
  param.Set(BackendHelper::Column(BackendHelper::SevenDayMissionPrefix, _idx),
            static_cast<int32_t>(RewardState::Take));
  WriteTransaction(EventWrite(*event, param, *_grant));
}

void ReceiveSevenDayMission::OnResponse(const Backend::Result& result) {
  auto* event = server().GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
  if (!result.IsSuccess() || event == nullptr) return ClientRequest::OnResponse(result);
  if (auto* mission = event->GetMissionInfo(_idx)) mission->SetRewardState(RewardState::Take);
  auto response = std::make_shared<ResponseReceiveSevenMissionReward>();
  _grant->Apply(response->rewards, response->syncCurrencies, nullptr);
  response->success = true;
  response->message = GetMessage(type(), result);
  response->idx = _idx;
  response->rewardState = RewardState::Take;
  Answer(std::move(response));
}

void ReceiveSeventDayMedal::Process(BackendServer& server, const RequestHeader& request, Callback callback) {
  ClientRequest::Process(server, request, std::move(callback));
  const auto* r = As<RequestReceiveSevenMedalReward>(request);
  auto* event = server.GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
  if (r == nullptr || event == nullptr) return OnResponse(ERROR_NO_GROUP, std::string());
  _group = r->medalGroup;
  const SevenDayMission::SevenDayMedalRewardInfo* medal = event->GetMedalRewardInfo(_group);
  if (medal == nullptr) return OnResponse(ERROR_NO_GROUP, std::string());
  if (medal->rewardState == RewardState::Take) return OnResponse(ERROR_TAKEN, std::string());
  int32_t earned = 0;
  for (const auto& mission : event->sevenDayMissionInfos) {
    if (mission.rewardState != RewardState::Take) continue;
    const int32_t idx = mission.idx;
    if (const auto* row =
            BGData::SevenDayMission::FindEntity([&](BGData::SevenDayMission& m) { return m.idx() == idx; }))
      earned += row->medal_count();
  }
  if (_group > earned) return OnResponse(ERROR_NOT_EARNED, std::string());

  // An equipment row's count names the piece.
  _grant.emplace(server);
  for (const auto& reward : medal->rewards) {
    const auto itemType = Item::ConvertRewardToItemType(reward.type);
    if (!itemType) {
      if (int32_t code =
              GrantEntry(server, *_grant, reward.type, reward.count, RANDOM_SCROLL_REWARD_GROUP, ERROR_PICK))
        return OnResponse(code, std::string());
      continue;
    }
    if (auto result = _grant->AddItems(*itemType, reward.count, 1); result != RewardGrant::Result::Ok)
      return OnResponse(RewardGrant::ErrorCode(result, ERROR_NO_EQUIPMENT, ERROR_ITEMS_FULL), std::string());
  }
  Backend::Param param;
  param.Set(BackendHelper::Column(BackendHelper::SevenDayMedalRewardPrefix, _group),
            static_cast<int32_t>(RewardState::Take));
  WriteTransaction(EventWrite(*event, param, *_grant));
}

void ReceiveSeventDayMedal::OnResponse(const Backend::Result& result) {
  auto* event = server().GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName);
  if (!result.IsSuccess() || event == nullptr) return ClientRequest::OnResponse(result);
  if (auto* medal = event->GetMedalRewardInfo(_group)) medal->SetRewardState(RewardState::Take);
  auto response = std::make_shared<ResponseReceiveSevenMedalReward>();
  _grant->Apply(response->rewards, response->syncCurrencies, &response->syncItems);
  response->success = true;
  response->message = GetMessage(type(), result);
  response->medalGroup = _group;
  Answer(std::move(response));
}

void ReceiveGrowthFundReward::Process(BackendServer& server, const RequestHeader& request,
                                      Callback callback) {
  ClientRequest::Process(server, request, std::move(callback));
  const auto* r = As<RequestReceiveGrowthFundReward>(request);
  auto* fund = server.GetData<GrowthFund>(BackendServer::GrowthFundTableName);
  if (r == nullptr || fund == nullptr) return OnResponse(ERROR_NO_STEP, std::string());
  _idx = r->idx;
  _track = r->rewardType;
  GrowthFund::GrowthFundInfo* step = fund->GetGrwothFundInfo(_idx);
  if (step == nullptr) return OnResponse(ERROR_NO_STEP, std::string());
  const auto* track = step->GetRewardInfo(_track);
  if (track == nullptr) return OnResponse(ERROR_NO_TRACK, std::string());
  if (track->taken) return OnResponse(ERROR_TAKEN, std::string());
  if (_track == GrowthFundRewardType::Paid) {
    const Shop* shop = server.GetData<Shop>(BackendServer::ShopTableName);
    bool bought = false;
    if (shop != nullptr)
      for (const auto& pass : shop->passItemInfos())
        bought = bought || (pass.type == ShopPassType::GROWTH_PASS && pass.purchase);
    if (!bought) return OnResponse(ERROR_NO_PASS, std::string());
  }
  const User* user = server.GetData<User>(BackendServer::UserTableName);
  const bool reached = step->missionType != MissionType::M_PROFILE_LEVEL ||
                       (user != nullptr && user->level >= step->missionCount);
  if (!reached || !IsContentUnlocked(server, MenuType::growth_fund))
    return OnResponse(ERROR_NOT_REACHED, std::string());
  _rewardType = track->type;
  _count = track->count;
  _grant.emplace(server);
  if (_grant->Gain(Reward::RewardTypeToCurrencyType(_rewardType), BigInteger(_count)) !=
      RewardGrant::Result::Ok)
    return OnResponse(ERROR_CURRENCY_ROW_MISSING, std::string());
  Backend::Param param;
  param.Set(BackendHelper::Column(BackendHelper::GrowthFundPrefix, _idx),
            BackendHelper::ConvertGrowthFundParam(*step, _track, true));
  WriteTransaction(EventWrite(*fund, param, *_grant));
}

void ReceiveGrowthFundReward::OnResponse(const Backend::Result& result) {
  auto* fund = server().GetData<GrowthFund>(BackendServer::GrowthFundTableName);
  auto* currency = server().GetData<Currency>(BackendServer::CurrencyTableName);
  GrowthFund::GrowthFundInfo* step = fund != nullptr ? fund->GetGrwothFundInfo(_idx) : nullptr;
  if (!result.IsSuccess() || step == nullptr || currency == nullptr) return ClientRequest::OnResponse(result);
  step->SetTakeReward(_track, true);
  auto response = std::make_shared<ResponseReceiveGrowthFundReward>();
  Currencies sync;
  Rewards granted;
  _grant->Apply(granted, sync, nullptr);
  const CurrencyType kind = Reward::RewardTypeToCurrencyType(_rewardType);
  if (const auto* info = currency->GetCurrencyInfo(kind))
    response->syncCurrency = std::make_shared<Network::Currency>(kind, info->value);
  response->growthFund = std::make_shared<Network::GrowthFund>(*step);
  response->reward = std::make_shared<Network::Reward>(_rewardType, BigInteger(_count));
  response->success = true;
  response->message = GetMessage(type(), result);
  response->rewardType = _track;
  Answer(std::move(response));
}

}  // namespace Ostrelvane::Network::BackendServer
