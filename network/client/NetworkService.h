#pragma once
#include <functional>
#include <memory>
#include <string>

#include "data/IDataManager.h"
#include "network/protocol/Messages.h"

namespace Ostrelvane::Network {

// The face of a service that the network manager's queue sees.
class INetworkService {
 public:
  virtual ~INetworkService() = default;
  [[nodiscard]] virtual ServiceType type() const = 0;
  [[nodiscard]] virtual bool complete() const = 0;
  virtual void Send() = 0;
  // Answers the caller at once with a failure carrying `message`, sending nothing and writing no
  // data object: for a request that nothing would ever send.
  virtual void Refuse(IDataManager& data, const std::string& message) = 0;
  [[nodiscard]] virtual std::shared_ptr<RequestHeader> BuildRequest() = 0;
};

// Marker of a service's response handler; it also implements one or both handlers below.
class IResponseModule {
 public:
  virtual ~IResponseModule() = default;
};

template <typename T>
class IUpdateHandler {
 public:
  virtual ~IUpdateHandler() = default;
  virtual void UpdateData(const T& response, IDataManager& data) = 0;
};

template <typename T>
class ICallbackHandler {
 public:
  virtual ~ICallbackHandler() = default;
  virtual void Callback(const T& response, IDataManager& data) = 0;
};

namespace Detail {
// The hooks into the network manager, kept out of this header so that it needs no engine types.
void Enqueue(std::shared_ptr<INetworkService> service);
void SendToServer(const RequestHeader& request, const ResponseCallback& answer);
[[nodiscard]] bool Simulation();
[[nodiscard]] IDataManager* DataManager();
}  // namespace Detail

// The base of every service: binds its handler when sent, answers locally in the development
// mode when it has a test response, otherwise builds the request and hands it to the gateway.
// The order on every answer: data objects, caller, completion.
template <typename TRequest, typename TResponse>
class NetworkService : public INetworkService,
                       public std::enable_shared_from_this<NetworkService<TRequest, TResponse>> {
 public:
  NetworkService() = default;
  explicit NetworkService(ServiceType type) : _type(type) {}

  [[nodiscard]] ServiceType type() const override { return _type; }
  [[nodiscard]] bool complete() const override { return _complete; }

  std::shared_ptr<RequestHeader> BuildRequest() override {
    auto request = std::make_shared<TRequest>();
    request->type = _type;
    FillRequest(*request);
    return request;
  }

  void Send() override {
    IResponseModule* handler = GetResponseHandler();
    if (auto* callback = dynamic_cast<ICallbackHandler<TResponse>*>(handler))
      _callback = [callback](const TResponse& r, IDataManager& d) { callback->Callback(r, d); };
    if (auto* update = dynamic_cast<IUpdateHandler<TResponse>*>(handler))
      _update = [update](const TResponse& r, IDataManager& d) { update->UpdateData(r, d); };
    if (Detail::Simulation()) {
      TRequest local;
      FillRequest(local);
      if (auto response = CreateTestResponse(local)) {
        OnResponse(*response);
        return;
      }
    }
    auto request = BuildRequest();
    // The service stays alive in the wait queue until it completes.
    Detail::SendToServer(
        *request, [this](std::shared_ptr<ResponseHeader> response) { OnResponse(std::move(response)); });
  }

  void SendQueue() { Detail::Enqueue(this->shared_from_this()); }

  void Refuse(IDataManager& data, const std::string& message) override {
    TResponse failure;
    failure.success = false;
    failure.message = message;
    if (auto* callback = dynamic_cast<ICallbackHandler<TResponse>*>(GetResponseHandler()))
      callback->Callback(failure, data);
    _complete = true;
  }

  // A response of another record type counts as a failure of this kind, so the caller still
  // hears once and the queue moves on.
  void OnResponse(std::shared_ptr<ResponseHeader> response) {
    if (auto typed = std::dynamic_pointer_cast<TResponse>(response)) return OnResponse(*typed);
    TResponse failure;
    failure.success = false;
    if (response) {
      failure.errorCode = response->errorCode;
      failure.message = response->message;
    }
    OnResponse(failure);
  }

  virtual void OnResponse(const TResponse& response) {
    if (IDataManager* data = Detail::DataManager()) {
      if (_update) _update(response, *data);
      if (_callback) _callback(response, *data);
    }
    _complete = true;
  }

  bool SendDummy(const TRequest& request) {
    auto response = CreateTestResponse(request);
    if (response) OnResponse(*response);
    return response != nullptr;
  }

 protected:
  virtual void FillRequest(TRequest& request) = 0;
  [[nodiscard]] virtual IResponseModule* GetResponseHandler() = 0;
  [[nodiscard]] virtual std::shared_ptr<TResponse> CreateTestResponse(const TRequest&) { return nullptr; }
  // The common development-mode answer: success and nothing else.
  [[nodiscard]] static std::shared_ptr<TResponse> EmptySuccess() {
    auto response = std::make_shared<TResponse>();
    response->success = true;
    return response;
  }

  [[nodiscard]] static IDataManager* dataManager() { return Detail::DataManager(); }

 private:
  ServiceType _type = static_cast<ServiceType>(-1);
  bool _complete = false;
  std::function<void(const TResponse&, IDataManager&)> _callback;
  std::function<void(const TResponse&, IDataManager&)> _update;
};

}  // namespace Ostrelvane::Network
