#pragma once
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "network/server/BackendServer.h"
#include "network/server/ClientRequest.h"
#include "platform/backend/Client.h"
#include "platform/engine/Log.h"

namespace Ostrelvane::Network::BackendServer {

// The rule that gives a confirmed write's answer its message.
using SuccessMessage = std::string (*)(ServiceType type, const Backend::Result& result);

// The backend's own text of the result.
[[nodiscard]] inline std::string BackendMessage(ServiceType /*type*/, const Backend::Result& result) {
  return result.Message();
}

// The frame of the requests that check, then apply: the typed request is checked against the
// mirrors (answering a code, or writing); a confirmed write is applied to the mirrors and answered
// with `MESSAGE`'s text; a failed one is answered by the base and changes nothing. A record of
// another type answers `WRONG_TYPE`.
//
// Check runs inside Process and must end by answering (Fail) or by exactly one write; Apply runs
// only once that write is confirmed, or for a request that answers without writing. A check that
// throws (an amount out of range) answers ERROR_NOTHING_TO_WRITE; an answer given before the
// throw stands, since a request answers once.
template <typename TRequest, typename TResponse, int32_t WRONG_TYPE, SuccessMessage MESSAGE>
class CheckedRequest : public ClientRequest<TResponse> {
 public:
  using Base = ClientRequest<TResponse>;
  using Base::OnResponse;
  using Request = TRequest;
  using Response = TResponse;

  void Process(BackendServer& server, const RequestHeader& request,
               typename Base::Callback responseCallback) final {
    Base::Process(server, request, std::move(responseCallback));
    const auto* typed = dynamic_cast<const TRequest*>(&request);
    if (typed == nullptr) return Fail(WRONG_TYPE);
    if (!Bind(server)) return Fail(ERROR_NOTHING_TO_WRITE);
    try {
      Check(*typed);
    } catch (const std::exception& e) {
      Engine::Log::Error("backend", "request kind {} refused: {}", static_cast<int32_t>(request.type),
                         e.what());
      Fail(ERROR_NOTHING_TO_WRITE);
    }
  }

  void OnResponse(const Backend::Result& result) final {
    if (!result.IsSuccess()) return Base::OnResponse(result);
    auto response = std::make_shared<TResponse>();
    response->success = true;
    response->message = MESSAGE(this->type(), result);
    Apply(*response);
    this->Answer(std::move(response));
  }

 protected:
  // Reads what every check of the family needs before Check runs; false answers
  // ERROR_NOTHING_TO_WRITE.
  virtual bool Bind(BackendServer& /*server*/) { return true; }
  virtual void Check(const TRequest& request) = 0;
  virtual void Apply(TResponse& response) = 0;

  void Fail(int32_t code) { Base::OnResponse(code, std::string()); }
};

}  // namespace Ostrelvane::Network::BackendServer
