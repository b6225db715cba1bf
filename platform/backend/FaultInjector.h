#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend/Result.h"

namespace Backend {

// Every call of Backend::Client, for fault injection.
enum class Operation : int32_t {
  Any,  // matches every call
  Initialize,
  ServerTime,
  ServerStatus,
  LatestVersion,
  UserInfo,
  QuestionAuthorize,
  LoginWithToken,
  CustomLogin,
  CustomSignUp,
  FederationAccessToken,
  FederationLogin,
  GuestLogin,
  ChangeCustomToFederation,
  Logout,
  Withdraw,
  CreateNickname,
  UpdateNickname,
  CheckNicknameDuplication,
  TableList,
  GetMyData,
  Insert,
  Update,
  Transaction,
  ChartList,
  ChartContents,
  PostList,
  ReceivePost,
  ReceiveAllPosts,
  NoticeList,
  TempNotice,
};

// The failure kinds the game tells apart.
enum class FaultKind : int32_t {
  ClientRequestFailure,
  ServerError,
  Maintenance,
  TooManyRequests,
  ClientThrottle,
  DeviceBlock,
  OtherDeviceLogin,
  BadAccessToken,
  Timeout,      // 408 "timeout error"
  BlockedUser,  // 403 "Forbidden blocked user"
  NicknameTooLong,
  NicknameBlankEdge,
  NicknameNotAllowed,
  NicknameDuplicated,
  FederationDuplicated,
};

[[nodiscard]] Result MakeFault(FaultKind kind);

// Failures queued for the next calls of an operation, for tests. An injected failure is answered
// instead of doing the call: nothing is read or written, and it is delivered like any answer.
class FaultInjector {
 public:
  // The next `count` calls of `operation` fail with `failure`; a negative count fails every call
  // until Clear.
  void Inject(Operation operation, Result failure, int32_t count = 1);
  void Inject(Operation operation, FaultKind kind, int32_t count = 1) {
    Inject(operation, MakeFault(kind), count);
  }
  void Clear() noexcept { _faults.clear(); }
  [[nodiscard]] bool Empty() const noexcept { return _faults.empty(); }

  // The failure for this call, if one is queued for it (faults for the operation itself first,
  // then faults for Any, each in the order injected).
  [[nodiscard]] std::optional<Result> Take(Operation operation);

 private:
  struct Fault {
    Operation operation;
    Result failure;
    int32_t remaining;
  };
  std::vector<Fault> _faults;
};

}  // namespace Backend
