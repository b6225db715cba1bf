#include "platform/backend/Result.h"

#include <fmt/format.h>

namespace Backend {

Result::Result(ErrorClass errorClass) : _class(errorClass) {}

Result Result::Success(nlohmann::json answer, std::string inDate) {
  Result r(ErrorClass::None);
  r._class = ErrorClass::None;
  r._statusCode = "200";
  r._message = "Success";
  r._answer = answer.is_object() ? std::move(answer) : nlohmann::json::object();
  r._inDate = std::move(inDate);
  return r;
}

Result Result::Failure(std::string statusCode, std::string errorCode, std::string message,
                       ErrorClass errorClass, AccountEvent event) {
  Result r(ErrorClass::Other);
  r._class = errorClass == ErrorClass::None ? ErrorClass::Other : errorClass;
  r._event = event;
  r._statusCode = std::move(statusCode);
  r._errorCode = std::move(errorCode);
  r._message = std::move(message);
  return r;
}

const nlohmann::json& Result::Rows() const {
  static const nlohmann::json EMPTY = nlohmann::json::array();
  auto it = _answer.find("rows");
  return it != _answer.end() && it->is_array() ? *it : EMPTY;
}

namespace Failure {

Result ClientRequest() {
  return Result::Failure("0", "ClientRequestFailure",
                         "client request failed, the backend could not be reached",
                         ErrorClass::ClientRequestFailure);
}
Result NotInitialized() {
  return Result::Failure("0", "ClientRequestFailure", "client request failed, the client is not initialised",
                         ErrorClass::ClientRequestFailure);
}
Result ServerError() {
  return Result::Failure("500", "InternalServerError", "server error", ErrorClass::ServerError);
}
Result Maintenance() {
  return Result::Failure("503", "ServiceUnavailableException", "server under maintenance",
                         ErrorClass::Maintenance, AccountEvent::Maintenance);
}
Result TooManyRequests() {
  return Result::Failure("429", "TooManyRequestException", "too many requests", ErrorClass::TooManyRequests,
                         AccountEvent::TooManyRequests);
}
Result ClientThrottled() {
  return Result::Failure("429", "TooManyRequestException", "too many requests, throttled by the client",
                         ErrorClass::TooManyRequests, AccountEvent::ClientThrottled);
}
Result DeviceBlocked() {
  return Result::Failure("403", "ForbiddenException", "Forbidden blocked device", ErrorClass::DeviceBlock,
                         AccountEvent::DeviceBlocked);
}
Result OtherDeviceLogin() {
  return Result::Failure("401", "BadUnauthorizedException", "bad accessToken, signed in on another device",
                         ErrorClass::BadAccessToken, AccountEvent::OtherDeviceLogin);
}
Result BadAccessToken() {
  return Result::Failure("401", "BadUnauthorizedException", "bad accessToken", ErrorClass::BadAccessToken);
}
Result Timeout() {
  return Result::Failure("408", "RequestTimeout", "timeout error");
}
Result BlockedUser() {
  return Result::Failure("403", "ForbiddenException", "Forbidden blocked user");
}
Result BadParameter(std::string_view what) {
  return Result::Failure("400", "BadParameterException", fmt::format("bad {}", what));
}
Result UndefinedParameter(std::string_view what) {
  return Result::Failure("400", "UndefinedParameterException", fmt::format("undefined {}", what));
}
Result Unauthorized(std::string_view what) {
  return Result::Failure("401", "BadUnauthorizedException", fmt::format("bad {}", what));
}
Result Forbidden(std::string_view what) {
  return Result::Failure("403", "ForbiddenException", fmt::format("Forbidden {}", what));
}
Result NotFound(std::string_view what) {
  return Result::Failure("404", "NotFoundException", fmt::format("{} not found", what));
}
Result Duplicated(std::string_view what) {
  return Result::Failure("409", "DuplicatedParameterException", fmt::format("Duplicated {}", what));
}
Result NicknameTooLong() {
  return BadParameter("nickname is too long");
}
Result NicknameBlankEdge() {
  return BadParameter("beginning or end of the nickname must not be blank");
}
Result NicknameNotAllowed() {
  return UndefinedParameter("nickname, it is empty or holds characters not allowed");
}
Result NicknameDuplicated() {
  return Duplicated("nickname");
}
Result FederationDuplicated() {
  return Duplicated("federationId, the account is linked to another user");
}

}  // namespace Failure
}  // namespace Backend
