#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "network/protocol/Kinds.h"
#include "tests/network/Fixture.h"

namespace NetworkTest {
namespace {

using namespace Ostrelvane::Network;
namespace Protocol = Ostrelvane::Network::Protocol;
// The class shares its namespace's name, so it is named through an alias.
namespace Gateway = Ostrelvane::Network::BackendServer;

// What one kind's record got from the gateway.
struct Answer {
  int32_t calls = 0;
  bool ownRecord = false;  // the kind's response record
  bool success = false;
  int32_t errorCode = 0;
};
using Answers = std::map<int32_t, Answer>;

// Sends the record the service builds to the gateway; the record stays alive in `kept`.
template <typename TService>
void SendRecord(Gateway::BackendServer& server, Answers& answers,
                std::vector<std::shared_ptr<RequestHeader>>& kept) {
  TService service(nullptr, nullptr);
  const auto kind = static_cast<int32_t>(service.type());
  EXPECT_FALSE(answers.contains(kind)) << "two services of kind " << kind;
  answers[kind];
  kept.push_back(service.BuildRequest());
  EXPECT_EQ(kept.back()->type, service.type());
  server.Send(*kept.back(), [&answers, kind](const std::shared_ptr<ResponseHeader>& response) {
    Answer& a = answers[kind];
    ++a.calls;
    ASSERT_NE(response, nullptr) << kind;
    a.ownRecord = std::dynamic_pointer_cast<typename TService::Response>(response) != nullptr;
    a.success = response->success;
    a.errorCode = response->errorCode;
  });
}

template <typename... TService>
struct ServiceList {
  static void SendEach(Gateway::BackendServer& server, Answers& answers,
                       std::vector<std::shared_ptr<RequestHeader>>& kept) {
    (SendRecord<TService>(server, answers, kept), ...);
  }
};

// Every client service, each once.
using AllServices =
    ServiceList<LoginWithTokenService, CustomLoginService, CustomSignUpService,
                AuthorizationFederationService, GuestLoginService, ChangeCustomToFederationService,
                LogoutService, WithdrawAccountService, EnterGameService, PurchaseShopItemService,
                PurchaseShopSupplyItemSevice, PurchaseShopPassItemService, ReceiveCumulativeRewardService,
                ReceivePeriodicCumulativeRewardService, UnlockShopItemService, RechargeEnergyService,
                EquipItemService, UnequipItemService, LevelUpItemService, LevelUpItemAllService,
                LevelDownItemService, DowngradeItemService, ComposeItemService, ComposeItemAllService,
                ClearChapterService, StartChapterService, ClearChallengeService, LevelUpDnaService,
                ReceivePatrolRewardService, GetPatrolRandomRewardService, CreateNicknameService,
                CreateRandomNicknameService, ChangeNicknameService, CheckNicknameDuplicationService,
                ReceiveStageRewardService, ResetDayService, ClearTutorialService, GetTempNoticeService,
                GetNoticeService, RevivalService, GetMailListService, ReceiveMailItemService,
                ReceiveMailItemAllService, DeleteNoticeItemAllService, StartEventService,
                ReceiveAttendanceRewardService, ReceiveSevenDayMissionService, ReceiveSeventDayMedalService,
                ReceiveGrowthFundRewardService, ReceiveChallengeRewardService, RechargeGoldMineCountService,
                ClearGoldMineService, GetSystemInfoService, SetSystemInfoService, CheatService>;

// Past the last kind, so that a kind added at the end is counted too.
constexpr size_t KIND_RANGE = 64;
// The kinds whose service the backend does not answer: the mail taken all at once and the read
// notices deleted all at once.
const std::set<int32_t> UNANSWERED = {44, 45};

template <size_t... I>
std::set<int32_t> KindsWithTrait(std::index_sequence<I...>) {
  std::set<int32_t> kinds;
  ((Protocol::Bound<static_cast<ServiceType>(I)> ? (void)kinds.insert(static_cast<int32_t>(I)) : (void)0),
   ...);
  return kinds;
}

using KindsTest = NetworkFixture;

// Each service's record, as the service builds it, goes to the real gateway: a kind with a handler
// is answered once with its own response record; kinds 44 and 45 once with the failure of a kind
// without one. The services are those of the kinds with a trait, and every handled kind has one.
TEST_F(KindsTest, EveryServicedKindIsRoutedOrAnsweredByItsFailure) {
  Start(false);
  Gateway::BackendServer& server = *manager->server();
  Answers answers;
  std::vector<std::shared_ptr<RequestHeader>> kept;
  AllServices::SendEach(server, answers, kept);
  driver->StepUntil(
      [&] {
        for (const auto& [kind, a] : answers)
          if (a.calls == 0) return false;
        return true;
      },
      60);
  driver->Step(5);

  std::set<int32_t> serviced;
  for (const auto& [kind, a] : answers) {
    serviced.insert(kind);
    EXPECT_EQ(a.calls, 1) << kind;
    if (UNANSWERED.contains(kind)) {
      EXPECT_FALSE(server.HasHandler(static_cast<ServiceType>(kind))) << kind;
      EXPECT_FALSE(a.success) << kind;
      EXPECT_EQ(a.errorCode, Gateway::BackendServer::UNROUTED_ERROR_CODE) << kind;
    } else {
      EXPECT_TRUE(server.HasHandler(static_cast<ServiceType>(kind))) << kind;
      EXPECT_TRUE(a.ownRecord) << kind;
      EXPECT_NE(a.errorCode, Gateway::BackendServer::UNROUTED_ERROR_CODE) << kind;
    }
  }
  EXPECT_EQ(serviced, KindsWithTrait(std::make_index_sequence<KIND_RANGE>()));
  for (int32_t kind = -1; kind < static_cast<int32_t>(KIND_RANGE); ++kind) {
    if (server.HasHandler(static_cast<ServiceType>(kind))) {
      EXPECT_TRUE(serviced.contains(kind)) << kind;
    }
  }
}

}  // namespace
}  // namespace NetworkTest
