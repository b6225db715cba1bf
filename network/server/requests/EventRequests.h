#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "network/protocol/Messages.h"
#include "network/server/ClientRequest.h"
#include "network/server/requests/Grant.h"
#include "network/server/requests/RewardGrant.h"

namespace Ostrelvane::Network::BackendServer {

// Installs the event handlers (start, attendance, seven-day mission and medal, growth fund).
void RegisterEventRequests(BackendServer& server);

// Each handler checks the request against the event, currency and equipment mirrors, writes the
// change in one backend call and applies it to the mirrors only once the backend confirmed it.
// Times are the gateway's game time when the handler runs.
class StartEvent final : public ClientRequest<ResponseStartEvent> {
 public:
  static constexpr int32_t ERROR_STARTED = 3700;
  static constexpr int32_t ERROR_CATEGORY = 3701;
  static constexpr int32_t ERROR_LOCKED = 3702;
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  void OnResponse(const Backend::Result& result) override;
  using ClientRequest::OnResponse;

 private:
  EventCategory _category{};
  DateTime _startDate{};
};

class ReceiveAttendanceReward final : public ClientRequest<ResponseReceiveAttendanceReward> {
 public:
  static constexpr int32_t RANDOM_SCROLL_REWARD_GROUP = 1;
  static constexpr int32_t ERROR_NOT_STARTED = 3900;
  static constexpr int32_t ERROR_NOT_NEXT_DAY = 3901;
  static constexpr int32_t ERROR_NO_DAY = 3902;
  static constexpr int32_t ERROR_NOT_RESET = 3903;
  static constexpr int32_t ERROR_PICK = 3904;
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  void OnResponse(const Backend::Result& result) override;
  using ClientRequest::OnResponse;

 private:
  int32_t _day = 0;
  DateTime _now{};
  std::optional<RewardGrant> _grant;
};

class ReceiveSevenDayMission final : public ClientRequest<ResponseReceiveSevenMissionReward> {
 public:
  static constexpr int32_t ERROR_NOT_STARTED = 4400;
  static constexpr int32_t ERROR_ENDED = 4401;
  static constexpr int32_t ERROR_NO_MISSION = 4402;
  static constexpr int32_t ERROR_TAKEN = 4403;
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  void OnResponse(const Backend::Result& result) override;
  using ClientRequest::OnResponse;

 private:
  int32_t _idx = 0;
  std::optional<RewardGrant> _grant;
};

class ReceiveSeventDayMedal final : public ClientRequest<ResponseReceiveSevenMedalReward> {
 public:
  static constexpr int32_t RANDOM_SCROLL_REWARD_GROUP = 1;
  static constexpr int32_t ERROR_NO_GROUP = 4500;
  static constexpr int32_t ERROR_TAKEN = 4501;
  static constexpr int32_t ERROR_NOT_EARNED = 4502;
  static constexpr int32_t ERROR_PICK = 4504;
  static constexpr int32_t ERROR_NO_EQUIPMENT = 2904;
  static constexpr int32_t ERROR_ITEMS_FULL = 4505;
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  void OnResponse(const Backend::Result& result) override;
  using ClientRequest::OnResponse;

 private:
  int32_t _group = 0;
  std::optional<RewardGrant> _grant;
};

class ReceiveGrowthFundReward final : public ClientRequest<ResponseReceiveGrowthFundReward> {
 public:
  static constexpr int32_t ERROR_NO_STEP = 4000;
  static constexpr int32_t ERROR_NO_TRACK = 4001;
  static constexpr int32_t ERROR_TAKEN = 4002;
  static constexpr int32_t ERROR_NO_PASS = 4003;
  static constexpr int32_t ERROR_NOT_REACHED = 4004;
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  void OnResponse(const Backend::Result& result) override;
  using ClientRequest::OnResponse;

 private:
  int32_t _idx = 0;
  Ostrelvane::Data::GrowthFundRewardType _track{};
  std::optional<RewardGrant> _grant;
  RewardType _rewardType = RewardType::NONE;
  int32_t _count = 0;
};

}  // namespace Ostrelvane::Network::BackendServer
