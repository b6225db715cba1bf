#pragma once
#include "data/GameTime.h"
#include "network/server/BackendServer.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/CheckedRequest.h"
#include "tables/ConfigEnums.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Network::BackendServer {

// The stage, mode, energy and patrol requests: checked against the user, stage and currency
// mirrors at the gateway's game time; a record of another type, or a missing mirror, answers
// RequestError::NOTHING_TO_WRITE.
template <typename TRequest, typename TResponse>
class StageRequest : public CheckedRequest<TRequest, TResponse, RequestError::NOTHING_TO_WRITE, GetMessage> {
 protected:
  bool Bind(BackendServer& server) override {
    _user = server.GetData<User>(BackendServer::UserTableName);
    _stage = server.GetData<Stage>(BackendServer::StageTableName);
    _currency = server.GetData<Currency>(BackendServer::CurrencyTableName);
    // Never the request's own time: a forged future time would pay early.
    _now = server.GameTime();
    return _user != nullptr && _stage != nullptr && _currency != nullptr;
  }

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
