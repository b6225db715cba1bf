#include "platform/backend/FaultInjector.h"

namespace Backend {

Result MakeFault(FaultKind kind) {
  switch (kind) {
    case FaultKind::ClientRequestFailure:
      return Failure::ClientRequest();
    case FaultKind::ServerError:
      return Failure::ServerError();
    case FaultKind::Maintenance:
      return Failure::Maintenance();
    case FaultKind::TooManyRequests:
      return Failure::TooManyRequests();
    case FaultKind::ClientThrottle:
      return Failure::ClientThrottled();
    case FaultKind::DeviceBlock:
      return Failure::DeviceBlocked();
    case FaultKind::OtherDeviceLogin:
      return Failure::OtherDeviceLogin();
    case FaultKind::BadAccessToken:
      return Failure::BadAccessToken();
    case FaultKind::Timeout:
      return Failure::Timeout();
    case FaultKind::BlockedUser:
      return Failure::BlockedUser();
    case FaultKind::NicknameTooLong:
      return Failure::NicknameTooLong();
    case FaultKind::NicknameBlankEdge:
      return Failure::NicknameBlankEdge();
    case FaultKind::NicknameNotAllowed:
      return Failure::NicknameNotAllowed();
    case FaultKind::NicknameDuplicated:
      return Failure::NicknameDuplicated();
    case FaultKind::FederationDuplicated:
      return Failure::FederationDuplicated();
  }
  return Failure::ServerError();
}

void FaultInjector::Inject(Operation operation, Result failure, int32_t count) {
  if (count == 0 || failure.IsSuccess()) return;
  _faults.push_back({operation, std::move(failure), count});
}

std::optional<Result> FaultInjector::Take(Operation operation) {
  for (Operation wanted : {operation, Operation::Any}) {
    for (auto it = _faults.begin(); it != _faults.end(); ++it) {
      if (it->operation != wanted) continue;
      Result failure = it->failure;
      if (it->remaining > 0 && --it->remaining == 0) _faults.erase(it);
      return failure;
    }
  }
  return std::nullopt;
}

}  // namespace Backend
