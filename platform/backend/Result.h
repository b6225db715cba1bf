#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace Backend {

// How the backend client classes a failure. Exactly one class per failed result; a time-out and a
// blocked user are deliberately unclassed (Other), so that callers can tell them apart by status
// and message.
enum class ErrorClass : uint8_t {
  None,                  // success
  Other,                 // any failure not in a class below
  ClientRequestFailure,  // the request never reached the backend
  ServerError,
  Maintenance,
  TooManyRequests,
  DeviceBlock,
  BadAccessToken,
};

// The account-wide error event a failure raises, if any (see Client::Errors()).
enum class AccountEvent : uint8_t {
  None,
  Maintenance,
  TooManyRequests,  // refused by the server
  ClientThrottled,  // refused by the client before sending
  OtherDeviceLogin,
  DeviceBlocked,
};

// What every backend call answers. Success: status "200", message exactly "Success" and the JSON
// answer. Failure: status code, error code and message as texts, a class, and no answer.
//
// There is no default value: every result is stated as a success or a failure. A call that also
// yields something else takes a `Result& error` that the caller sets to Success() first; the callee
// assigns it only when it fails.
class Result {
 public:
  Result() = delete;

  [[nodiscard]] static Result Success(nlohmann::json answer = nlohmann::json::object(),
                                      std::string inDate = {});
  [[nodiscard]] static Result Failure(std::string statusCode, std::string errorCode, std::string message,
                                      ErrorClass errorClass = ErrorClass::Other,
                                      AccountEvent event = AccountEvent::None);

  [[nodiscard]] bool IsSuccess() const noexcept { return _class == ErrorClass::None; }
  [[nodiscard]] const std::string& StatusCode() const noexcept { return _statusCode; }
  [[nodiscard]] const std::string& ErrorCode() const noexcept { return _errorCode; }
  [[nodiscard]] const std::string& Message() const noexcept { return _message; }
  [[nodiscard]] ErrorClass Class() const noexcept { return _class; }
  [[nodiscard]] AccountEvent Event() const noexcept { return _event; }

  [[nodiscard]] bool IsClientRequestFailError() const noexcept {
    return _class == ErrorClass::ClientRequestFailure;
  }
  [[nodiscard]] bool IsServerError() const noexcept { return _class == ErrorClass::ServerError; }
  [[nodiscard]] bool IsMaintenanceError() const noexcept { return _class == ErrorClass::Maintenance; }
  [[nodiscard]] bool IsTooManyRequestError() const noexcept { return _class == ErrorClass::TooManyRequests; }
  [[nodiscard]] bool IsDeviceBlockedError() const noexcept { return _class == ErrorClass::DeviceBlock; }
  [[nodiscard]] bool IsBadAccessTokenError() const noexcept { return _class == ErrorClass::BadAccessToken; }

  // The answer (an object; empty on failure).
  [[nodiscard]] const nlohmann::json& Json() const noexcept { return _answer; }
  // The "rows" array of the answer (reads, charts, notices); empty when there is none.
  [[nodiscard]] const nlohmann::json& Rows() const;
  // The row id the call is about: the inserted row, the first row read, the account of the user
  // info. Empty when there is none (zero rows read, a failure).
  [[nodiscard]] const std::string& InDate() const noexcept { return _inDate; }

 private:
  explicit Result(ErrorClass errorClass);

  ErrorClass _class;
  AccountEvent _event = AccountEvent::None;
  std::string _statusCode;
  std::string _errorCode;
  std::string _message;
  std::string _inDate;
  nlohmann::json _answer = nlohmann::json::object();
};

// The failures the backend produces. The embedded backend's own checks and the fault injection
// build them here, so an injected failure is the same result as the real one.
namespace Failure {

[[nodiscard]] Result ClientRequest();     // "0": never sent (no connection, client not initialised)
[[nodiscard]] Result NotInitialized();    // "0": the client was not initialised
[[nodiscard]] Result ServerError();       // "500"
[[nodiscard]] Result Maintenance();       // "503", raises the maintenance event
[[nodiscard]] Result TooManyRequests();   // "429", raises the server throttle event
[[nodiscard]] Result ClientThrottled();   // "429", raises the client throttle event
[[nodiscard]] Result DeviceBlocked();     // "403" ForbiddenException "Forbidden blocked device"
[[nodiscard]] Result OtherDeviceLogin();  // "401" bad access token, raises the other-device event
[[nodiscard]] Result BadAccessToken();    // "401" bad access token (not signed in, session ended)
[[nodiscard]] Result Timeout();           // "408" "timeout error", not a client request failure
[[nodiscard]] Result BlockedUser();       // "403" "Forbidden blocked user", unclassed
[[nodiscard]] Result BadParameter(std::string_view what);        // "400" BadParameterException "bad <what>"
[[nodiscard]] Result UndefinedParameter(std::string_view what);  // "400" UndefinedParameterException
[[nodiscard]] Result Unauthorized(std::string_view what);  // "401" BadUnauthorizedException "bad <what>"
[[nodiscard]] Result Forbidden(std::string_view what);     // "403" ForbiddenException "Forbidden <what>"
[[nodiscard]] Result NotFound(std::string_view what);      // "404" NotFoundException "<what> not found"
[[nodiscard]] Result Duplicated(std::string_view what);    // "409" DuplicatedParameterException
[[nodiscard]] Result NicknameTooLong();       // "400" BadParameterException "bad nickname is too long"
[[nodiscard]] Result NicknameBlankEdge();     // "400" BadParameterException "...must not be blank"
[[nodiscard]] Result NicknameNotAllowed();    // "400" UndefinedParameterException (empty, control characters)
[[nodiscard]] Result NicknameDuplicated();    // "409" "Duplicated nickname"
[[nodiscard]] Result FederationDuplicated();  // "409" "Duplicated federationId"

}  // namespace Failure

}  // namespace Backend
