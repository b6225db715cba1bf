#include "network/server/requests/AccountRequests.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <random>
#include <vector>

#include "core/Localization.h"
#include "network/server/BackendHelper.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/Tutorial.h"
#include "network/server/User.h"
#include "platform/backend/Client.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Log.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* LOG = "backend";

// The request record as its kind's type; null (logged) for a record of another type.
template <typename TRequest>
const TRequest* As(const RequestHeader& request) {
  const auto* typed = dynamic_cast<const TRequest*>(&request);
  if (typed == nullptr)
    Engine::Log::Error(LOG, "request kind {} came with a record of another type",
                       static_cast<int32_t>(request.type));
  return typed;
}

using BackendCall = void (*)(Backend::Client&, const RequestHeader&, const Backend::Client::Callback&);

// A kind that hands one call to the backend and answers the base answer of its result.
template <typename TResponse, typename TRequest, BackendCall CALL>
class SingleCall final : public ClientRequest<TResponse> {
 public:
  using typename ClientRequest<TResponse>::Callback;
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest<TResponse>::Process(server, request, std::move(callback));
    if (As<TRequest>(request) == nullptr) return this->OnResponse(ERROR_UNEXPECTED_REQUEST, std::string());
    auto self = this->shared_from_this();
    CALL(server.client(), request, [self](const Backend::Result& r) { self->OnResponse(r); });
  }
};

template <typename TRequest>
const TRequest& Typed(const RequestHeader& request) {
  return static_cast<const TRequest&>(request);
}

void CallLoginWithToken(Backend::Client& c, const RequestHeader&, const Backend::Client::Callback& cb) {
  c.LoginWithToken(cb);
}
void CallCustomLogin(Backend::Client& c, const RequestHeader& r, const Backend::Client::Callback& cb) {
  c.CustomLogin(Typed<RequestCustomLogin>(r).id, Typed<RequestCustomLogin>(r).password, cb);
}
void CallCustomSignUp(Backend::Client& c, const RequestHeader& r, const Backend::Client::Callback& cb) {
  c.CustomSignUp(Typed<RequestCustomSignUp>(r).id, Typed<RequestCustomSignUp>(r).password, cb);
}
void CallGuestLogin(Backend::Client& c, const RequestHeader&, const Backend::Client::Callback& cb) {
  c.GuestLogin(cb);
}
void CallLogout(Backend::Client& c, const RequestHeader&, const Backend::Client::Callback& cb) {
  c.Logout(cb);
}
void CallWithdraw(Backend::Client& c, const RequestHeader&, const Backend::Client::Callback& cb) {
  c.Withdraw(std::chrono::hours(168), cb);
}
void CallCheckNickname(Backend::Client& c, const RequestHeader& r, const Backend::Client::Callback& cb) {
  c.CheckNicknameDuplication(Typed<RequestCheckNicknameDuplication>(r).nickname, cb);
}

// Kind 3: the games service's server access code is exchanged for an access token first.
class AuthorizeFederation final : public ClientRequest<ResponseAuthorizeFederation> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    const auto* typed = As<RequestAuthorizeFederation>(request);
    if (typed == nullptr) return OnResponse(ERROR_UNEXPECTED_REQUEST, std::string());
    auto self = std::static_pointer_cast<AuthorizeFederation>(shared_from_this());
    server.client().GetFederationAccessToken(typed->token, [self](const Backend::Result& r) {
      if (!r.IsSuccess()) return self->OnResponse(r);
      const auto& answer = r.Json();
      auto it = answer.find("access_token");
      if (it == answer.end() || !it->is_string()) {
        Engine::Log::Error(LOG, "the access token answer has no token");
        return self->OnResponse(false, BackendServer::ErrorText(ServiceType::AuthorizeFederation, "400"));
      }
      self->server().client().FederationLogin(
          it->get<std::string>(), Backend::FederationType::GamesService,
          [self](const Backend::Result& login) { self->OnResponse(login); });
    });
  }
  using ClientRequest::OnResponse;
};

// Kind 5: a games-service account that already belongs to another account has its own text.
class ChangeCustomToFederation final : public ClientRequest<ResponseChangeCustomToFederation> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    const auto* typed = As<RequestChangeCustomToFederation>(request);
    if (typed == nullptr) return OnResponse(ERROR_UNEXPECTED_REQUEST, std::string());
    auto self = shared_from_this();
    server.client().ChangeCustomToFederation(typed->token, Backend::FederationType::GamesService,
                                             [self](const Backend::Result& r) { self->OnResponse(r); });
  }
  void OnResponse(const Backend::Result& result) override {
    if (!result.IsSuccess() && result.StatusCode() == "409" &&
        result.ErrorCode() == "DuplicatedParameterException" &&
        result.Message().find("Duplicated federationId") != std::string::npos)
      return ClientRequest::OnResponse(false, Localization::Get("system_024"));
    ClientRequest::OnResponse(result);
  }
  using ClientRequest::OnResponse;
};

std::string Filled(const char* id, int32_t value) {
  std::string text = Localization::Get(id);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// Kind 32: the backend's refusals become the game's own texts.
class CreateNickname final : public ClientRequest<ResponseCreateNickname> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    const auto* typed = As<RequestCreateNickname>(request);
    if (typed == nullptr) return OnResponse(ERROR_UNEXPECTED_REQUEST, std::string());
    auto self = shared_from_this();
    server.client().CreateNickname(typed->nickname,
                                   [self](const Backend::Result& r) { self->OnResponse(r); });
  }
  void OnResponse(const Backend::Result& result) override {
    if (result.IsSuccess()) return ClientRequest::OnResponse(result);
    const auto& status = result.StatusCode();
    const bool badParameter = result.ErrorCode() == "BadParameterException";
    const auto says = [&](const char* text) { return result.Message().find(text) != std::string::npos; };
    std::string text;
    if (status == "400" && !badParameter)
      text = Localization::Get("info_042");
    else if (status == "400" && says("bad nickname is too long"))
      text = Filled("info_041", NICKNAME_MAX_LENGTH);
    else if (status == "400" && says("bad beginning or end of the nickname must not be blank"))
      text = Localization::Get("info_040");
    else if (status == "409")
      text = Localization::Get("info_043");
    else
      text = GetMessage(type(), result);
    ClientRequest::OnResponse(false, text);
  }
  using ClientRequest::OnResponse;
};

// Kind 33: the first 20 hexadecimal digits of a new random identifier.
class CreateRandomNickname final : public ClientRequest<ResponseCreateRandomNickname> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < NICKNAME_MAX_LENGTH; ++i) _nickname += "0123456789abcdef"[digit(device)];
    auto self = std::static_pointer_cast<CreateRandomNickname>(shared_from_this());
    server.client().CreateNickname(_nickname, [self](const Backend::Result& r) {
      if (!r.IsSuccess()) return self->OnResponse(r);
      auto response = std::make_shared<ResponseCreateRandomNickname>();
      response->success = true;
      response->message = GetMessage(self->type(), r);
      response->nickname = self->_nickname;
      self->Answer(std::move(response));
    });
  }
  using ClientRequest::OnResponse;

 private:
  std::string _nickname;
};

// Kind 34: the first change is free, every later one costs gems. The backend renames first; a
// failed cost write puts the old name back, so name and gems never part.
class ChangeNickname final : public ClientRequest<ResponseChangeNickname> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    const auto* typed = As<RequestChangeNickname>(request);
    auto* user = server.GetData<User>(BackendServer::UserTableName);
    auto* currency = server.GetData<Currency>(BackendServer::CurrencyTableName);
    if (typed == nullptr) return OnResponse(ERROR_UNEXPECTED_REQUEST, std::string());
    if (user == nullptr || currency == nullptr) return OnResponse(ERROR_CURRENCY_ROW_MISSING, std::string());
    const auto* gem = currency->GetCurrencyInfo(CurrencyType::Gem);
    if (gem == nullptr) return OnResponse(ERROR_CURRENCY_ROW_MISSING, std::string());
    _nickname = typed->nickname;
    _currentTime = typed->currentTime;
    _paid = user->freeNicknameChange;
    _cost = BigInteger(static_cast<int64_t>(Table::Constraints::NICKNAME_CHANGE_COST));
    if (_paid && gem->value < _cost) return OnResponse(ERROR_NOT_ENOUGH_CURRENCY, std::string());
    _oldNickname = server.client().NickName();

    auto self = std::static_pointer_cast<ChangeNickname>(shared_from_this());
    server.client().UpdateNickname(_nickname, [self, user, currency, gem](const Backend::Result& r) {
      if (!r.IsSuccess()) return self->ClientRequest::OnResponse(false, std::string());
      std::vector<Backend::TransactionValue> list;
      Backend::Param userParam;
      if (self->_paid) {
        AddTransactionList(
            list, *currency,
            Backend::Param().Set(BackendServer::GEM_COLUMN,
                                 BackendHelper::ConvertCurrencyParam(*gem, gem->value - self->_cost)));
      } else {
        userParam.Set("freeNicknameChange", true);
      }
      userParam.Set("nicknameChangeTime", BackendHelper::ToBackendTime(self->_currentTime));
      AddTransactionList(list, *user, userParam);
      if (list.empty())
        return self->Restore(Backend::Result::Failure("404", "NotFoundException", "no row"), true);
      self->server().client().TransactionWrite(list,
                                               [self](const Backend::Result& w) { self->OnWritten(w); });
    });
  }
  using ClientRequest::OnResponse;

 private:
  void OnWritten(const Backend::Result& result) {
    if (!result.IsSuccess()) return Restore(result, false);
    auto* user = server().GetData<User>(BackendServer::UserTableName);
    auto* currency = server().GetData<Currency>(BackendServer::CurrencyTableName);
    auto response = std::make_shared<ResponseChangeNickname>();
    user->SetNicknameChangeTime(_currentTime);
    if (_paid) {
      currency->SubCurrency(CurrencyType::Gem, _cost);
      response->syncCurrency = std::make_shared<Network::Currency>(
          CurrencyType::Gem, currency->GetCurrencyInfo(CurrencyType::Gem)->value);
    } else {
      user->SetFreeNicknameChange(true);
    }
    response->success = true;
    response->message = GetMessage(type(), result);
    response->nickname = _nickname;
    response->nicknameChnageTime = user->nicknameChangeTime;
    response->freeNicknameChange = user->freeNicknameChange;
    Answer(std::move(response));
  }

  // Puts the old name back and answers the write's failure, whatever the restore gives.
  void Restore(const Backend::Result& failure, bool nothingToWrite) {
    auto self = std::static_pointer_cast<ChangeNickname>(shared_from_this());
    auto answer = [self, failure, nothingToWrite](const Backend::Result& restored) {
      if (!restored.IsSuccess())
        Engine::Log::Error(LOG, "the old nickname could not be restored after a failed cost write");
      if (nothingToWrite) return self->OnResponse(ERROR_NOTHING_TO_WRITE, std::string());
      self->ClientRequest::OnResponse(failure);
    };
    if (_oldNickname.empty())
      return answer(Backend::Result::Failure("400", "BadParameterException", "no old nickname"));
    server().client().UpdateNickname(_oldNickname, answer);
  }

  std::string _nickname;
  std::string _oldNickname;
  DateTime _currentTime = Ostrelvane::Data::NEVER;
  bool _paid = false;
  BigInteger _cost;
};

// A version text as its two to four numbers; none when it is not one.
std::optional<std::vector<int64_t>> ParseVersion(const std::string& text) {
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        std::string_view(text).substr(start, dot == std::string::npos ? dot : dot - start);
    int64_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
      return std::nullopt;
    parts.push_back(value);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

std::string TextField(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Kind 54: the device and app version on record; answers success in every case.
class GetSystemInfo final : public ClientRequest<ResponseGetSystemInfo> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    _deviceId = server.deviceId();
    auto self = std::static_pointer_cast<GetSystemInfo>(shared_from_this());
    server.client().GetMyData(BackendServer::SystemTableName,
                              [self](const Backend::Result& r) { self->OnRead(r); });
  }
  using ClientRequest::OnResponse;

 private:
  void OnRead(const Backend::Result& result) {
    if (!result.IsSuccess()) return Finish();
    auto self = std::static_pointer_cast<GetSystemInfo>(shared_from_this());
    _info.inDate = result.InDate();
    const auto& rows = result.Rows();
    const bool hasRow = rows.is_array() && !rows.empty() && rows[0].is_object();
    if (hasRow) {
      _info.deviceId = TextField(rows[0], "deviceId");
      _info.version = TextField(rows[0], "version");
    }
    if (_info.deviceId.empty() || _info.deviceId == _deviceId)
      _info.deviceId = _deviceId;
    else
      _differentDevice = true;
    const std::string appVersion = server().appVersion();
    auto written = [self](const Backend::Result& w) {
      if (w.IsSuccess())
        self->server().AddData(BackendServer::SystemTableName);
      else
        Engine::Log::Warning(LOG, "the system row could not be written: {}", w.StatusCode());
      self->ReadLogoutTime();
    };
    if (!hasRow) {
      _info.version = appVersion;
      Backend::Param param;
      param.Set("deviceId", _info.deviceId).Set("version", appVersion);
      return server().client().Insert(BackendServer::SystemTableName, param,
                                      [self, written](const Backend::Result& w) {
                                        if (w.IsSuccess()) self->_info.inDate = w.InDate();
                                        written(w);
                                      });
    }
    const auto stored = ParseVersion(_info.version);
    if (!_info.version.empty() && stored && stored == ParseVersion(appVersion)) return ReadLogoutTime();
    _info.version = appVersion;
    Backend::Param param;
    param.Set("deviceId", _info.deviceId).Set("version", appVersion);
    server().client().Update(BackendServer::SystemTableName, _info.inDate, server().client().OwnerInDate(),
                             param, written);
  }

  void ReadLogoutTime() {
    if (!_differentDevice) return Finish();
    auto self = std::static_pointer_cast<GetSystemInfo>(shared_from_this());
    server().client().GetMyData(
        BackendServer::UserTableName, {"logoutTime"}, [self](const Backend::Result& r) {
          const auto& rows = r.Rows();
          if (r.IsSuccess() && rows.is_array() && !rows.empty() && rows[0].contains("logoutTime")) {
            const auto& value = rows[0]["logoutTime"];
            if (value.is_object()) {
              if (auto time = Backend::ParseTime(TextField(value, "logoutTime")))
                self->_info.logoutTime = BackendHelper::FromBackendTime(*time);
            }
          }
          self->Finish();
        });
  }

  void Finish() {
    auto response = std::make_shared<ResponseGetSystemInfo>();
    _info.differentDevice = _differentDevice;
    response->success = true;
    response->message = "Success";
    response->systemInfo = std::make_shared<SystemInfo>(_info);
    Answer(std::move(response));
  }

  std::string _deviceId;
  SystemInfo _info;
  bool _differentDevice = false;
};

// Kind 55: moves the account to this device. The row must be the player's own (the backend checks).
class SetSystemInfo final : public ClientRequest<ResponseSetSystemInfo> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    const auto* typed = As<RequestSetSystemInfo>(request);
    if (typed == nullptr) return OnResponse(ERROR_UNEXPECTED_REQUEST, std::string());
    auto self = shared_from_this();
    Backend::Param param;
    param.Set("deviceId", typed->deviceId);
    server.client().Update(BackendServer::SystemTableName, typed->inDate, server.client().OwnerInDate(),
                           param, [self](const Backend::Result& r) { self->OnResponse(r); });
  }
  using ClientRequest::OnResponse;
};

// Kind 38: marks a tutorial cleared once the backend confirmed.
class ClearTutorial final : public ClientRequest<ResponseClearTutorial> {
 public:
  static constexpr int32_t ERROR_NO_TUTORIAL = 3200;

  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    const auto* typed = As<RequestClearTutorial>(request);
    if (typed == nullptr) return OnResponse(ERROR_UNEXPECTED_REQUEST, std::string());
    auto* tutorial = server.GetData<Tutorial>(BackendServer::TutorialTableName);
    _idx = typed->idx;
    if (tutorial == nullptr || tutorial->GetTutorialInfo(_idx) == nullptr)
      return OnResponse(ERROR_NO_TUTORIAL, std::string());
    Backend::Param param;
    param.Set(BackendHelper::Column(BackendHelper::TutorialPrefix, _idx),
              BackendHelper::ConvertTutorialParam(true));
    WriteRow(*tutorial, param);
  }
  void OnResponse(const Backend::Result& result) override {
    if (!result.IsSuccess()) return ClientRequest::OnResponse(result);
    auto* tutorial = server().GetData<Tutorial>(BackendServer::TutorialTableName);
    if (auto* info = tutorial != nullptr ? tutorial->GetTutorialInfo(_idx) : nullptr) info->Clear();
    auto response = std::make_shared<ResponseClearTutorial>();
    response->success = true;
    response->message = GetMessage(type(), result);
    response->syncTutorial = std::make_shared<Network::Tutorial>(Network::Tutorial{_idx, true});
    Answer(std::move(response));
  }
  using ClientRequest::OnResponse;

 private:
  int32_t _idx = 0;
};

// Kind 39: the temporary notice; an unreadable text answers no notice.
class GetTempNotice final : public ClientRequest<ResponseGetTempNotice> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override {
    ClientRequest::Process(server, request, std::move(callback));
    auto self = std::static_pointer_cast<GetTempNotice>(shared_from_this());
    server.client().GetTempNotice([self](const std::string& text) {
      auto response = std::make_shared<ResponseGetTempNotice>();
      const auto json = nlohmann::json::parse(text, nullptr, false);
      if (json.is_object() && json.contains("isUse") && json["isUse"].is_boolean()) {
        auto notice = std::make_shared<TempNotice>();
        notice->isUse = json["isUse"].get<bool>();
        if (json.contains("contents") && json["contents"].is_string())
          notice->contents = json["contents"].get<std::string>();
        response->notice = std::move(notice);
        response->success = true;
      } else if (!text.empty()) {
        Engine::Log::Warning(LOG, "the temporary notice is not readable");
      }
      self->Answer(std::move(response));
    });
  }
  using ClientRequest::OnResponse;
};

}  // namespace

void RegisterAccountRequests(BackendServer& server) {
  Route<ServiceType::LoginWithToken, SingleCall<ResponseHeader, RequestHeader, CallLoginWithToken>>(server);
  Route<ServiceType::CustomLogin, SingleCall<ResponseCustomLogin, RequestCustomLogin, CallCustomLogin>>(
      server);
  Route<ServiceType::CustomSignUp, SingleCall<ResponseCustomSignUp, RequestCustomSignUp, CallCustomSignUp>>(
      server);
  Route<ServiceType::AuthorizeFederation, AuthorizeFederation>(server);
  Route<ServiceType::GuestLogin, SingleCall<ResponseGuestLogin, RequestGuestLogin, CallGuestLogin>>(server);
  Route<ServiceType::ChangeCustomToFederation, ChangeCustomToFederation>(server);
  Route<ServiceType::Logout, SingleCall<ResponseHeader, RequestHeader, CallLogout>>(server);
  Route<ServiceType::WithdrawAccount, SingleCall<ResponseHeader, RequestHeader, CallWithdraw>>(server);
  Route<ServiceType::CreateNickname, CreateNickname>(server);
  Route<ServiceType::CreateRandomNickname, CreateRandomNickname>(server);
  Route<ServiceType::ChangeNickname, ChangeNickname>(server);
  Route<ServiceType::CheckNicknameDuplication,
        SingleCall<ResponseCheckNicknameDuplication, RequestCheckNicknameDuplication, CallCheckNickname>>(
      server);
  Route<ServiceType::GetSystemInfo, GetSystemInfo>(server);
  Route<ServiceType::SetSystemInfo, SetSystemInfo>(server);
  Route<ServiceType::ClearTutorial, ClearTutorial>(server);
  Route<ServiceType::GetTempNotice, GetTempNotice>(server);
  RegisterResetDay(server);
  RegisterEnterGame(server);
}

}  // namespace Ostrelvane::Network::BackendServer
