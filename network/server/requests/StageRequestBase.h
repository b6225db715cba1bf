#pragma once
#include <memory>
#include <utility>

#include "data/GameTime.h"
#include "network/server/BackendServer.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "tables/ConfigEnums.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The frame the stage, mode, energy and patrol requests share: the typed request is checked
// against the mirrors at the gateway's game time (answering a code, or writing); a confirmed write
// is applied to the mirrors and answered; a failed one is answered by the base and changes nothing.
template <typename TRequest, typename TResponse>
class StageRequest : public ClientRequest<TResponse> {
 public:
  using Base = ClientRequest<TResponse>;
  using Base::OnResponse;

  void Process(BackendServer& server, const RequestHeader& request,
               typename Base::Callback responseCallback) final {
    Base::Process(server, request, std::move(responseCallback));
    const auto* typed = dynamic_cast<const TRequest*>(&request);
    _user = server.GetData<User>(BackendServer::UserTableName);
    _stage = server.GetData<Stage>(BackendServer::StageTableName);
    _currency = server.GetData<Currency>(BackendServer::CurrencyTableName);
    if (typed == nullptr || _user == nullptr || _stage == nullptr || _currency == nullptr)
      return Fail(ERROR_NOTHING_TO_WRITE);
    // Never the request's own time: a forged future time would pay early.
    _now = server.GameTime();
    Check(*typed);
  }

  void OnResponse(const Backend::Result& result) final {
    if (!result.IsSuccess()) return Base::OnResponse(result);
    auto response = std::make_shared<TResponse>();
    response->success = true;
    response->message = GetMessage(this->type(), result);
    Apply(*response);
    this->Answer(std::move(response));
  }

 protected:
  // Checks and writes, or answers a code; runs inside Process.
  virtual void Check(const TRequest& request) = 0;
  // Runs once the write is confirmed (or for a request that answers without writing).
  virtual void Apply(TResponse& response) = 0;
  void Fail(int32_t code) { Base::OnResponse(code, std::string()); }

  User* _user = nullptr;
  Stage* _stage = nullptr;
  Currency* _currency = nullptr;
  Ostrelvane::Data::DateTime _now = Ostrelvane::Data::NEVER;
};

// The content-unlock rule of the lobby's menus over the gateway's mirrors.
[[nodiscard]] bool IsContentOpen(const BackendServer& server, MenuType menu);

// The count of a monthly package's boost row (`boost` among its rewards) while the package runs at
// `now`; 0 when it was never bought, has run out or has no such row.
[[nodiscard]] float ActivePackageBoost(const BackendServer& server, int32_t packageIdx, RewardType boost,
                                       Ostrelvane::Data::DateTime now);

}  // namespace Ostrelvane::Network::BackendServer
