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

// No text, for the kinds whose success answer carries none.
[[nodiscard]] inline std::string NoMessage(ServiceType /*type*/, const Backend::Result& /*result*/) {
  return std::string();
}

// The frame every gateway handler stands on: the typed request is checked against the mirrors
// (answering a code, or writing); a confirmed write is applied to the mirrors and answered with
// `MESSAGE`'s text; a failed one goes to Refused (the backend's text by default) and changes
// nothing. A record of another type answers `WRONG_TYPE`.
//
// Check runs inside Process and must end in one of four ways: an answer (Fail, or Answer for a
// kind whose answer is not a write's), exactly one write (WriteRow or WriteTransaction, several
// tables in one transaction), Done (an answer without a write), or a backend call whose callback
// comes from Then and ends in one of these ways in its turn, so reads and calls may come before
// the write. Apply runs only once that write is confirmed, or at Done; Deliver then hands the
// answer over, or holds it for a call that must follow the write. A check or callback that throws
// (an amount out of range) answers RequestError::NOTHING_TO_WRITE; an answer given before the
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
    if (typed == nullptr) {
      Engine::Log::Error("backend", "request kind {} came with a record of another type",
                         static_cast<int32_t>(request.type));
      return Fail(WRONG_TYPE);
    }
    if (!Bind(server)) return Fail(RequestError::NOTHING_TO_WRITE);
    Guarded([&] { Check(*typed); });
  }

  void OnResponse(const Backend::Result& result) final {
    if (!result.IsSuccess()) return Refused(result);
    auto response = std::make_shared<TResponse>();
    response->success = true;
    response->message = MESSAGE(this->type(), result);
    Apply(*response);
    Deliver(std::move(response));
  }

 protected:
  // Reads what every check of the family needs before Check runs; false answers
  // RequestError::NOTHING_TO_WRITE.
  virtual bool Bind(BackendServer& /*server*/) { return true; }
  virtual void Check(const TRequest& request) = 0;
  virtual void Apply(TResponse& response) = 0;
  // A failed write: the backend's text, nothing changed.
  virtual void Refused(const Backend::Result& result) { Base::OnResponse(result); }
  // The applied answer goes to the caller; a kind with a call after the write holds it until then.
  virtual void Deliver(std::shared_ptr<TResponse> response) { this->Answer(std::move(response)); }

  void Fail(int32_t code) { Base::OnResponse(code, std::string()); }

  // Answers success without a write, after Apply.
  void Done() { OnResponse(Backend::Result::Success()); }

  // A backend callback (of any arguments) that keeps the request alive and runs `next` with them,
  // under the same guard as Check.
  template <typename F>
  [[nodiscard]] auto Then(F next) {
    return [self = this->shared_from_this(), this, next = std::move(next)](const auto&... args) {
      this->Guarded([&] { next(args...); });
    };
  }

 private:
  template <typename F>
  void Guarded(F&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      Engine::Log::Error("backend", "request kind {} refused: {}", static_cast<int32_t>(this->type()),
                         e.what());
      Fail(RequestError::NOTHING_TO_WRITE);
    }
  }
};

}  // namespace Ostrelvane::Network::BackendServer
