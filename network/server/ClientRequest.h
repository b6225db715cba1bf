#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "network/protocol/Kinds.h"
#include "network/server/BackendServer.h"
#include "network/server/Data.h"
#include "platform/backend/Client.h"

namespace Ostrelvane::Network::BackendServer {

// Error codes shared by every request kind.
inline constexpr int32_t ERROR_NOTHING_TO_WRITE = 1000;
inline constexpr int32_t ERROR_CURRENCY_ROW_MISSING = 1001;
inline constexpr int32_t ERROR_NOT_ENOUGH_CURRENCY = 1003;

// The text a failed backend result shows the player for a request kind.
[[nodiscard]] std::string GetMessage(ServiceType type, const Backend::Result& result);
[[nodiscard]] std::string GetErrorMessage(ServiceType type, const Backend::Result& result);

// Adds an update of the mirror's row with the columns, when there are columns and the mirror has
// a row id; otherwise nothing.
void AddTransactionList(std::vector<Backend::TransactionValue>& list, const Data& data);
void AddTransactionList(std::vector<Backend::TransactionValue>& list, const Data& data,
                        const std::optional<Backend::Param>& param);

// The base of every gateway request: made for one request, answers it once in one of three ways
// and writes the backend in one of two forms. It keeps itself alive while a backend call is out.
template <typename T>
class ClientRequest : public std::enable_shared_from_this<ClientRequest<T>> {
 public:
  using Response = T;
  using Callback = std::function<void(std::shared_ptr<T>)>;
  virtual ~ClientRequest() = default;

  // Installs the request class R as the gateway's handler of a kind; the typed Route below also
  // checks R against the kind's records.
  template <typename R>
  static void Route(BackendServer& server, ServiceType type) {
    server.Route(type, [](BackendServer& s, const RequestHeader& request, const ResponseCallback& answer) {
      std::make_shared<R>()->Process(s, request, [answer](std::shared_ptr<T> r) { answer(std::move(r)); });
    });
  }

  virtual void Process(BackendServer& server, const RequestHeader& request, Callback responseCallback) {
    _server = &server;
    _request = &request;
    _type = request.type;
    _callback = std::move(responseCallback);
  }

  virtual void OnResponse(const Backend::Result& result) {
    auto response = std::make_shared<T>();
    response->success = result.IsSuccess();
    response->message = GetMessage(_type, result);
    Answer(std::move(response));
  }

  virtual void OnResponse(bool success, const std::string& message) {
    auto response = std::make_shared<T>();
    response->success = success;
    response->message = message;
    Answer(std::move(response));
  }

  virtual void OnResponse(int32_t errorCode, const std::string& /*extraData*/) {
    auto response = std::make_shared<T>();
    response->success = false;
    response->errorCode = errorCode;
    response->message = BackendServer::ErrorText(_type, errorCode);
    Answer(std::move(response));
  }

 protected:
  // Several tables in one transaction; an empty list answers 1000 and writes nothing.
  void WriteTransaction(const std::vector<Backend::TransactionValue>& list) {
    if (list.empty()) return OnResponse(ERROR_NOTHING_TO_WRITE, std::string());
    auto self = this->shared_from_this();
    _server->client().TransactionWrite(list, [self](const Backend::Result& r) { self->OnResponse(r); });
  }

  // One table: an update of the mirror's row.
  void WriteRow(const Data& data, const Backend::Param& param) {
    auto self = this->shared_from_this();
    auto& client = _server->client();
    client.Update(data.GetTableName(), data.inDate(), client.OwnerInDate(), param,
                  [self](const Backend::Result& r) { self->OnResponse(r); });
  }

  // Answers the stored callback, once; later answers are dropped.
  void Answer(std::shared_ptr<T> response) {
    if (!_callback) return;
    auto callback = std::move(_callback);
    _callback = nullptr;
    callback(std::move(response));
  }

  [[nodiscard]] BackendServer& server() const { return *_server; }
  [[nodiscard]] ServiceType type() const noexcept { return _type; }

 private:
  BackendServer* _server = nullptr;
  Callback _callback;
  const RequestHeader* _request = nullptr;  // valid only inside Process
  ServiceType _type{};
};

// Installs THandler as the gateway's handler of KIND. The handler must answer the kind's response
// record, and check its request record where it names one (CheckedRequest does): a route that
// pairs a kind with another kind's handler does not compile. The handler still refuses a record
// of another type at run time, since the record's kind number comes from outside.
template <ServiceType KIND, typename THandler>
void Route(BackendServer& server) {
  using Trait = Protocol::Kind<KIND>;
  static_assert(std::is_same_v<typename THandler::Response, typename Trait::Response>,
                "the handler answers another response record than its kind's");
  if constexpr (requires { typename THandler::Request; })
    static_assert(std::is_same_v<typename THandler::Request, typename Trait::Request>,
                  "the handler checks another request record than its kind's");
  ClientRequest<typename Trait::Response>::template Route<THandler>(server, KIND);
}

}  // namespace Ostrelvane::Network::BackendServer
