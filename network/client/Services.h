#pragma once
// The client service of every request kind. All kinds follow one pattern, so one template serves
// them: a kind is described once (its records, what its caller hears, whether a failure opens the
// error dialog, whether the development mode answers it locally) and the static request function
// of the network manager supplies what goes into the request.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/Item.h"
#include "data/Reward.h"
#include "network/client/NetworkService.h"
#include "network/protocol/Kinds.h"
#include "network/server/requests/MailRequests.h"

namespace Ostrelvane::Network {

// Shows a failed answer's text in the shared error dialog, with no close callback.
void ReportServiceError(const std::string& message);

// How a response's reward lines become the caller's rewards.
enum class RewardShape {
  TypeIdxCount,
  TypeCount,
  EquipmentByIdx,  // an equipment line as (type, idx, 1), any other as (type, count)
};
[[nodiscard]] std::vector<Data::Reward> ToRewards(const std::vector<Reward>& rewards, RewardShape shape);

// The one way an answer's lines reach the data objects: each currency line sets its kind's amount,
// each item line replaces the piece of its identifier (a reused free slot comes back under its old
// identifier) or adds a new one; never a second piece under one identifier.
void SyncData(const Currencies& currencies, const Items& items, IDataManager& data);

// The caller's view of an answer: the callback type and how the answer fills it.
struct ReportSuccess {
  using Callback = SuccessCallback;
  template <typename TResponse>
  static void Call(const TResponse& response, IDataManager&, const Callback& callback) {
    callback(response.success);
  }
};
template <RewardShape SHAPE>
struct ReportRewards {
  using Callback = RewardsCallback;
  template <typename TResponse>
  static void Call(const TResponse& response, IDataManager&, const Callback& callback) {
    callback(response.success,
             response.success ? ToRewards(response.rewards, SHAPE) : std::vector<Data::Reward>());
  }
};
// The temporary notice does not read the success flag: no notice reads as (false, "").
struct ReportTempNotice {
  using Callback = TempNoticeCallback;
  static void Call(const ResponseGetTempNotice& response, IDataManager&, const Callback& callback);
};
struct ReportCompose {
  using Callback = ComposeCallback;
  static void Call(const ResponseComposeItem& response, IDataManager& data, const Callback& callback);
};
struct ReportComposeAll {
  using Callback = ComposeAllCallback;
  static void Call(const ResponseComposeItemAll& response, IDataManager& data, const Callback& callback);
};
struct ReportClearChapter {
  using Callback = ClearChapterCallback;
  static void Call(const ResponseClearChapter& response, IDataManager&, const Callback& callback);
};
struct ReportChallengeReward {
  using Callback = ChallengeRewardCallback;
  static void Call(const ResponseReceiveChallengeReward& response, IDataManager&, const Callback& callback);
};
struct ReportGrowthFund {
  using Callback = GrowthFundCallback;
  static void Call(const ResponseReceiveGrowthFundReward& response, IDataManager&, const Callback& callback);
};
struct ReportSystemInfo {
  using Callback = SystemInfoCallback;
  static void Call(const ResponseGetSystemInfo& response, IDataManager&, const Callback& callback);
};

// Whether a failed answer opens the shared error dialog after the caller has heard.
enum class ErrorDialog {
  Shown,
  None,
  UnlessNoNoticeToDelete,  // not when there was no notice mail to delete
};

// The client's side of one kind: its records from the kind's trait, how the caller hears the
// answer, whether a failure opens the dialog. LOCAL: the development mode answers it without the
// gateway.
template <ServiceType KIND, typename TReport = ReportSuccess, ErrorDialog DIALOG = ErrorDialog::Shown,
          bool LOCAL = true>
struct Kind {
  using Request = typename Protocol::Kind<KIND>::Request;
  using Response = typename Protocol::Kind<KIND>::Response;
  using Report = TReport;
  static_assert(std::is_same_v<typename TReport::Callback, Protocol::Heard<KIND>>,
                "the report fills another callback than the kind's caller hears");
  static constexpr ServiceType TYPE = KIND;
  static constexpr ErrorDialog DIALOG_RULE = DIALOG;
  static constexpr bool LOCAL_ANSWER = LOCAL;
};

// Writes a kind's answer into the data objects. A kind whose writes are not built yet writes
// nothing; its answer still reaches the caller. Specialisations run before the caller hears.
template <typename TResponse>
void UpdateData(const TResponse& /*response*/, IDataManager& /*data*/) {}
// A failed first nickname is a toast, not the dialog.
template <>
void UpdateData(const ResponseCreateNickname& response, IDataManager& data);
// The chapter start and result, the stage-mission reward, the energy recharges, the revival, the
// challenge, the gold mine and the patrol.
template <>
void UpdateData(const ResponseClearChallenge& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveChallengeReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseRechargeGoldMineCount& response, IDataManager& data);
template <>
void UpdateData(const ResponseClearGoldMine& response, IDataManager& data);
template <>
void UpdateData(const ResponseRechargeEnergy& response, IDataManager& data);
template <>
void UpdateData(const ResponseRevival& response, IDataManager& data);
template <>
void UpdateData(const ResponseStartChapter& response, IDataManager& data);
template <>
void UpdateData(const ResponseClearChapter& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveStageReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceivePatrolReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseGetPatrolRandomReward& response, IDataManager& data);
// The event, mail and notice kinds.
template <>
void UpdateData(const ResponseStartEvent& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveAttendanceReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveSevenMissionReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveSevenMedalReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveGrowthFundReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseGetMailList& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveMailItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseGetNotice& response, IDataManager& data);
// Equipment, evolution and the debug grant; each skips what the answer does not carry.
template <>
void UpdateData(const ResponseEquipItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseUnequipItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseLevelUpItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseLevelUpItemAll& response, IDataManager& data);
template <>
void UpdateData(const ResponseLevelDownItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseDowngradeItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseComposeItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseComposeItemAll& response, IDataManager& data);
template <>
void UpdateData(const ResponseLevelUpDna& response, IDataManager& data);
template <>
void UpdateData(const ResponseCheat& response, IDataManager& data);
template <>
void UpdateData(const ResponseEnterGame& response, IDataManager& data);
template <>
void UpdateData(const ResponseChangeNickname& response, IDataManager& data);
template <>
void UpdateData(const ResponseClearTutorial& response, IDataManager& data);
template <>
void UpdateData(const ResponseResetDay& response, IDataManager& data);
// The shop's purchases and claims: new totals and pieces, then the offers' state.
template <>
void UpdateData(const ResponsePurchaseShopItem& response, IDataManager& data);
template <>
void UpdateData(const ResponsePurchaseShopSupplyItem& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceiveCumulativeReward& response, IDataManager& data);
template <>
void UpdateData(const ResponseReceivePeriodicCumulativeReward& response, IDataManager& data);
template <>
void UpdateData(const ResponsePurchaseShopPassItem& response, IDataManager& data);

// The development mode's local answer: success and nothing else, but for three kinds.
template <typename TRequest, typename TResponse>
[[nodiscard]] std::shared_ptr<TResponse> TestResponse(const TRequest& /*request*/) {
  auto response = std::make_shared<TResponse>();
  response->success = true;
  return response;
}
template <>
[[nodiscard]] std::shared_ptr<ResponseClearTutorial>
TestResponse<RequestClearTutorial, ResponseClearTutorial>(const RequestClearTutorial& request);
template <>
[[nodiscard]] std::shared_ptr<ResponseGetTempNotice>
TestResponse<RequestGetTempNotice, ResponseGetTempNotice>(const RequestGetTempNotice& request);
template <>
[[nodiscard]] std::shared_ptr<ResponseDeleteNoticeItemAll>
TestResponse<RequestDeleteNoticeItemAll, ResponseDeleteNoticeItemAll>(
    const RequestDeleteNoticeItemAll& request);

// The service of a kind. The request function gives it a filler that copies the caller's
// arguments (and the game time where the kind takes it) into the request when its turn comes.
template <typename TKind>
class Service final : public NetworkService<typename TKind::Request, typename TKind::Response> {
 public:
  using Request = typename TKind::Request;
  using Response = typename TKind::Response;
  using CallerCallback = typename TKind::Report::Callback;
  using Filler = std::function<void(Request&)>;

  Service(Filler fill, CallerCallback callback)
      : NetworkService<Request, Response>(TKind::TYPE),
        _fill(std::move(fill)),
        _handler(std::move(callback)) {}

  // Data objects first, then the caller, then the error report.
  class ResponseHandler final : public IResponseModule,
                                public IUpdateHandler<Response>,
                                public ICallbackHandler<Response> {
   public:
    explicit ResponseHandler(CallerCallback callback) : _callback(std::move(callback)) {}
    void UpdateData(const Response& response, IDataManager& data) override {
      Network::UpdateData(response, data);
    }
    void Callback(const Response& response, IDataManager& data) override {
      if (_callback) TKind::Report::Call(response, data, _callback);
      if (!response.success && ShowsDialog(response)) ReportServiceError(response.message);
    }

   private:
    [[nodiscard]] static bool ShowsDialog(const Response& response) noexcept {
      switch (TKind::DIALOG_RULE) {
        case ErrorDialog::Shown:
          return true;
        case ErrorDialog::None:
          return false;
        case ErrorDialog::UnlessNoNoticeToDelete:
          return response.errorCode != BackendServer::MailError::NO_NOTICE_TO_DELETE;
      }
      return true;
    }
    CallerCallback _callback;
  };

 protected:
  void FillRequest(Request& request) override {
    if (_fill) _fill(request);
  }
  IResponseModule* GetResponseHandler() override { return &_handler; }
  std::shared_ptr<Response> CreateTestResponse(const Request& request) override {
    if constexpr (TKind::LOCAL_ANSWER) {
      return TestResponse<Request, Response>(request);
    } else {
      return nullptr;
    }
  }

 private:
  Filler _fill;
  ResponseHandler _handler;
};

// The services by kind. Kinds 0, 6 and 7 carry the two headers only.
using LoginWithTokenService =
    Service<Kind<ServiceType::LoginWithToken, ReportSuccess, ErrorDialog::None, false>>;
using CustomLoginService = Service<Kind<ServiceType::CustomLogin, ReportSuccess, ErrorDialog::None, false>>;
using CustomSignUpService = Service<Kind<ServiceType::CustomSignUp, ReportSuccess, ErrorDialog::None, false>>;
using AuthorizationFederationService =
    Service<Kind<ServiceType::AuthorizeFederation, ReportSuccess, ErrorDialog::Shown, false>>;
using GuestLoginService = Service<Kind<ServiceType::GuestLogin, ReportSuccess, ErrorDialog::None, false>>;
using ChangeCustomToFederationService =
    Service<Kind<ServiceType::ChangeCustomToFederation, ReportSuccess, ErrorDialog::None, false>>;
using LogoutService = Service<Kind<ServiceType::Logout, ReportSuccess, ErrorDialog::None>>;
using WithdrawAccountService = Service<Kind<ServiceType::WithdrawAccount, ReportSuccess, ErrorDialog::None>>;
using EnterGameService = Service<Kind<ServiceType::EnterGame, ReportSuccess, ErrorDialog::None>>;

using PurchaseShopItemService =
    Service<Kind<ServiceType::PurchaseShopItem, ReportRewards<RewardShape::TypeIdxCount>>>;
using PurchaseShopSupplyItemSevice =
    Service<Kind<ServiceType::PurchaseShopSupplyItem, ReportRewards<RewardShape::TypeIdxCount>>>;
using PurchaseShopPassItemService = Service<Kind<ServiceType::purchaseShopPassItem>>;
using ReceiveCumulativeRewardService =
    Service<Kind<ServiceType::ReceiveCumulativeReward, ReportRewards<RewardShape::TypeIdxCount>>>;
using ReceivePeriodicCumulativeRewardService =
    Service<Kind<ServiceType::ReceivePeriodicCumulativeReward, ReportRewards<RewardShape::TypeIdxCount>>>;
using UnlockShopItemService = Service<Kind<ServiceType::UnlockShopItem, ReportSuccess, ErrorDialog::None>>;
using RechargeEnergyService = Service<Kind<ServiceType::RechargeEnergy>>;

using EquipItemService = Service<Kind<ServiceType::EquipItem>>;
using UnequipItemService = Service<Kind<ServiceType::UnequipItem>>;
using LevelUpItemService = Service<Kind<ServiceType::LevelUpItem>>;
using LevelUpItemAllService = Service<Kind<ServiceType::LevelUpItemAll>>;
using LevelDownItemService =
    Service<Kind<ServiceType::LevelDownItem, ReportRewards<RewardShape::TypeIdxCount>>>;
using DowngradeItemService =
    Service<Kind<ServiceType::DowngradeItem, ReportRewards<RewardShape::TypeIdxCount>>>;
using ComposeItemService = Service<Kind<ServiceType::ComposeItem, ReportCompose>>;
using ComposeItemAllService = Service<Kind<ServiceType::ComposeItemAll, ReportComposeAll>>;

using ClearChapterService = Service<Kind<ServiceType::ClearChapter, ReportClearChapter>>;
using StartChapterService = Service<Kind<ServiceType::StartChapter>>;
using ClearChallengeService = Service<Kind<ServiceType::ClearChallenge>>;
using LevelUpDnaService = Service<Kind<ServiceType::LevelUpDna>>;
using ReceivePatrolRewardService =
    Service<Kind<ServiceType::ReceivePatrolReward, ReportRewards<RewardShape::TypeIdxCount>>>;
using GetPatrolRandomRewardService =
    Service<Kind<ServiceType::GetPatrolRandomReward, ReportRewards<RewardShape::TypeIdxCount>>>;

using CreateNicknameService = Service<Kind<ServiceType::CreateNickname, ReportSuccess, ErrorDialog::None>>;
using CreateRandomNicknameService =
    Service<Kind<ServiceType::CreateRandomNickname, ReportSuccess, ErrorDialog::None, false>>;
using ChangeNicknameService = Service<Kind<ServiceType::ChangeNickname>>;
using CheckNicknameDuplicationService =
    Service<Kind<ServiceType::CheckNicknameDuplication, ReportSuccess, ErrorDialog::None>>;

using ReceiveStageRewardService =
    Service<Kind<ServiceType::ReceiveStageReward, ReportRewards<RewardShape::EquipmentByIdx>>>;
using ResetDayService = Service<Kind<ServiceType::ResetDay, ReportSuccess, ErrorDialog::None>>;
// No caller hears a tutorial clear and nothing is shown.
using ClearTutorialService = Service<Kind<ServiceType::ClearTutorial, ReportSuccess, ErrorDialog::None>>;
using GetTempNoticeService = Service<Kind<ServiceType::GetTempNotice, ReportTempNotice, ErrorDialog::None>>;
using GetNoticeService = Service<Kind<ServiceType::GetNotice, ReportSuccess, ErrorDialog::None>>;
using RevivalService = Service<Kind<ServiceType::Revival>>;
using GetMailListService = Service<Kind<ServiceType::GetMailList>>;
using ReceiveMailItemService =
    Service<Kind<ServiceType::ReceiveMailItem, ReportRewards<RewardShape::TypeIdxCount>>>;
using ReceiveMailItemAllService =
    Service<Kind<ServiceType::ReceiveMailItemmAll, ReportRewards<RewardShape::TypeIdxCount>,
                 ErrorDialog::Shown, false>>;
using DeleteNoticeItemAllService =
    Service<Kind<ServiceType::DeleteNoticeItemAll, ReportSuccess, ErrorDialog::UnlessNoNoticeToDelete>>;
using StartEventService = Service<Kind<ServiceType::StartEvent, ReportSuccess, ErrorDialog::None>>;
using ReceiveAttendanceRewardService =
    Service<Kind<ServiceType::ReceiveAttendanceReward, ReportRewards<RewardShape::TypeCount>>>;
using ReceiveSevenDayMissionService =
    Service<Kind<ServiceType::ReceiveSevenMissionReward, ReportRewards<RewardShape::TypeCount>>>;
using ReceiveSeventDayMedalService =
    Service<Kind<ServiceType::ReceiveSevenMedalReward, ReportRewards<RewardShape::EquipmentByIdx>>>;
using ReceiveGrowthFundRewardService = Service<Kind<ServiceType::ReceiveGrowthFundReward, ReportGrowthFund>>;
using ReceiveChallengeRewardService =
    Service<Kind<ServiceType::ReceiveChallengeReward, ReportChallengeReward>>;
using RechargeGoldMineCountService = Service<Kind<ServiceType::ChargeGoldMineKey>>;
using ClearGoldMineService = Service<Kind<ServiceType::ClearGoldMine, ReportRewards<RewardShape::TypeCount>>>;
using GetSystemInfoService =
    Service<Kind<ServiceType::GetSystemInfo, ReportSystemInfo, ErrorDialog::None, false>>;
using SetSystemInfoService =
    Service<Kind<ServiceType::SetSystemInfo, ReportSuccess, ErrorDialog::None, false>>;
// The grant always reaches the gateway: a local success would hide that nothing was granted.
using CheatService = Service<Kind<ServiceType::Cheat, ReportSuccess, ErrorDialog::Shown, false>>;

}  // namespace Ostrelvane::Network
