#pragma once
#include <functional>
#include <string>

#include "network/client/NetworkService.h"

namespace Ostrelvane::Network {

// Shows a failed answer's text in the shared error dialog, with no close callback.
void ShowServiceError(const std::string& message);

// Daily reset (37). Its failure reaches only the caller.
class ResetDayService final : public NetworkService<RequestResetDay, ResponseResetDay> {
 public:
  explicit ResetDayService(std::function<void(bool)> callback)
      : NetworkService(ServiceType::ResetDay), handler(std::move(callback)) {}

  class ResponseHandler final : public IResponseModule, public ICallbackHandler<ResponseResetDay> {
   public:
    explicit ResponseHandler(std::function<void(bool)> callback) : _callback(std::move(callback)) {}
    void Callback(const ResponseResetDay& response, IDataManager&) override {
      if (_callback) _callback(response.success);
    }

   private:
    std::function<void(bool)> _callback;
  };

 protected:
  void FillRequest(RequestResetDay& request) override;
  IResponseModule* GetResponseHandler() override { return &handler; }
  std::shared_ptr<ResponseResetDay> CreateTestResponse(const RequestResetDay&) override {
    return EmptySuccess();
  }

 private:
  ResponseHandler handler;
};

// Temporary notice (39). The success flag is not read: no notice reads as (false, "").
class GetTempNoticeService final : public NetworkService<RequestGetTempNotice, ResponseGetTempNotice> {
 public:
  explicit GetTempNoticeService(std::function<void(bool, std::string)> callback)
      : NetworkService(ServiceType::GetTempNotice), handler(std::move(callback)) {}

  class ResponseHandler final : public IResponseModule, public ICallbackHandler<ResponseGetTempNotice> {
   public:
    explicit ResponseHandler(std::function<void(bool, std::string)> callback)
        : _callback(std::move(callback)) {}
    void Callback(const ResponseGetTempNotice& response, IDataManager&) override {
      if (!_callback) return;
      if (!response.notice) return _callback(false, std::string());
      _callback(response.notice->isUse, response.notice->contents);
    }

   private:
    std::function<void(bool, std::string)> _callback;
  };

 protected:
  void FillRequest(RequestGetTempNotice&) override {}
  IResponseModule* GetResponseHandler() override { return &handler; }
  std::shared_ptr<ResponseGetTempNotice> CreateTestResponse(const RequestGetTempNotice&) override {
    auto response = EmptySuccess();
    response->notice = std::make_shared<TempNotice>(TempNotice{false, "test"});
    return response;
  }

 private:
  ResponseHandler handler;
};

}  // namespace Ostrelvane::Network
