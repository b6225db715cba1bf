/*
 * Handles the sign-in, nickname, device-record, tutorial and notice requests, each as a
 * CheckedRequest whose Check answers at once or ends in a backend call or a write. Backend
 * callbacks are wrapped by Then; a successful result passes through OnResponse to Apply, which
 * completes the answer and, where needed, the mirrors, while a failed one goes to Refused. What
 * Check works out stays in the handler's own fields, because Apply and Refused run later and are
 * not given the request. RegisterAccountRequests ties each kind to its handler and also installs
 * the day-reset and enter-game ones.
 */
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
#include "network/server/requests/CheckedRequest.h"
#include "platform/backend/Client.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Log.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* LOG = "backend";

// The account answers carry the base text of the result; a record of another type answers
// UNEXPECTED_REQUEST.
template <typename TRequest, typename TResponse, SuccessMessage MESSAGE = GetMessage>
using AccountRequest = CheckedRequest<TRequest, TResponse, RequestError::UNEXPECTED_REQUEST, MESSAGE>;

using BackendCall = void (*)(Backend::Client&, const RequestHeader&, const Backend::Client::Callback&);

// A kind that hands one call to the backend and answers the base answer of its result.
template <typename TResponse, typename TRequest, BackendCall CALL>
class SingleCall final : public AccountRequest<TRequest, TResponse> {
  void Check(const TRequest& request) override {
    // The callback from Then holds a shared pointer to this request, so the handler is still there
    // when the backend answers after Process has returned.
    CALL(this->server().client(), request,
         this->Then([this](const Backend::Result& r) { this->OnResponse(r); }));
  }
  void Apply(TResponse& /*response*/) override {}
};

// Unchecked cast. It holds because CheckedRequest::Process has already matched the record against
// TRequest, so a call function must be routed with the same request type that it names here.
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
  // 168 hours are seven days; the backend receives them as a duration together with the
  // withdrawal.
  c.Withdraw(std::chrono::hours(168), cb);
}
void CallCheckNickname(Backend::Client& c, const RequestHeader& r, const Backend::Client::Callback& cb) {
  c.CheckNicknameDuplication(Typed<RequestCheckNicknameDuplication>(r).nickname, cb);
}

// Kind 3: the games service's server access code is exchanged for an access token first.
class AuthorizeFederation final
    : public AccountRequest<RequestAuthorizeFederation, ResponseAuthorizeFederation> {
  // Two calls in a chain: the answer of the exchange feeds the login. Each callback has its own
  // Then, since the guard of the outer one has already ended when the login answers.
  void Check(const RequestAuthorizeFederation& request) override {
    server().client().GetFederationAccessToken(
        request.token, Then([this](const Backend::Result& r) {
          if (!r.IsSuccess()) return Refused(r);
          const auto& answer = r.Json();
          auto it = answer.find("access_token");
          // Both tests come before the get below, which would throw on a value that is not a
          // string and turn the answer into the general NOTHING_TO_WRITE.
          if (it == answer.end() || !it->is_string()) {
            Engine::Log::Error(LOG, "the access token answer has no token");
            // This overload answers directly with a failure and a text, so neither Apply nor
            // Refused runs.
            return OnResponse(false, BackendServer::ErrorText(ServiceType::AuthorizeFederation, "400"));
          }
          server().client().FederationLogin(
              it->get<std::string>(), Backend::FederationType::GamesService,
              Then([this](const Backend::Result& login) { OnResponse(login); }));
        }));
  }
  void Apply(ResponseAuthorizeFederation& /*response*/) override {}
};

// Kind 5: a games-service account that already belongs to another account has its own text.
class ChangeCustomToFederation final
    : public AccountRequest<RequestChangeCustomToFederation, ResponseChangeCustomToFederation> {
  void Check(const RequestChangeCustomToFederation& request) override {
    server().client().ChangeCustomToFederation(request.token, Backend::FederationType::GamesService,
                                               Then([this](const Backend::Result& r) { OnResponse(r); }));
  }
  void Apply(ResponseChangeCustomToFederation& /*response*/) override {}
  void Refused(const Backend::Result& result) override {
    // Status, error code and message must all match, so another conflict with status 409 keeps the
    // backend's own text.
    if (result.StatusCode() == "409" && result.ErrorCode() == "DuplicatedParameterException" &&
        result.Message().find("Duplicated federationId") != std::string::npos)
      return OnResponse(false, Localization::Get("system_024"));
    // The qualified name calls the base version directly; an unqualified call would come back to
    // this override without end.
    CheckedRequest::Refused(result);
  }
};

// Puts the number in place of the first "{0}", so "up to {0} letters" with 20 becomes "up to 20
// letters". A text without the mark is returned unchanged.
std::string Filled(const char* id, int32_t value) {
  std::string text = Localization::Get(id);
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(value));
  return text;
}

// Kind 32: the backend's refusals become the game's own texts.
class CreateNickname final : public AccountRequest<RequestCreateNickname, ResponseCreateNickname> {
  void Check(const RequestCreateNickname& request) override {
    server().client().CreateNickname(request.nickname,
                                     Then([this](const Backend::Result& r) { OnResponse(r); }));
  }
  void Apply(ResponseCreateNickname& /*response*/) override {}
  // The order of the branches matters: the first one takes each 400 that is not a
  // BadParameterException, so the two message tests below see bad parameters alone. A bad
  // parameter with neither message falls through to the last branch and gets the general text.
  void Refused(const Backend::Result& result) override {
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
    OnResponse(false, text);
  }
};

// Kind 33: the first 20 hexadecimal digits of a new random identifier.
class CreateRandomNickname final
    : public AccountRequest<RequestCreateRandomNickname, ResponseCreateRandomNickname> {
  void Check(const RequestCreateRandomNickname& /*request*/) override {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    // The range of the distribution includes both ends, 0 to 15, which matches the sixteen
    // characters of the literal. The name gets exactly the longest length the backend takes.
    for (int i = 0; i < NICKNAME_MAX_LENGTH; ++i) _nickname += "0123456789abcdef"[digit(device)];
    // The name is kept in the field because the caller did not send it and learns it from Apply. A
    // duplicate is not drawn again; the refusal goes back as the answer.
    server().client().CreateNickname(_nickname, Then([this](const Backend::Result& r) { OnResponse(r); }));
  }
  void Apply(ResponseCreateRandomNickname& response) override { response.nickname = _nickname; }

  std::string _nickname;
};

// Kind 34: the first change is free, every later one costs gems. The backend renames first; a
// failed cost write puts the old name back, so name and gems never part.
class ChangeNickname final : public AccountRequest<RequestChangeNickname, ResponseChangeNickname> {
  // Runs in a fixed order: check the price, note the old name, rename, then write the cost and the
  // time. Everything that can be refused from the mirrors is refused before the rename, so those
  // failures need no restore.
  void Check(const RequestChangeNickname& request) override {
    _user = server().GetData<User>(BackendServer::UserTableName);
    _currency = server().GetData<Currency>(BackendServer::CurrencyTableName);
    if (_user == nullptr || _currency == nullptr) return Fail(RequestError::CURRENCY_ROW_MISSING);
    // The rename callback uses this pointer again, so the entry it points to has to stay in place
    // until the backend has answered.
    const auto* gem = _currency->GetCurrencyInfo(CurrencyType::Gem);
    if (gem == nullptr) return Fail(RequestError::CURRENCY_ROW_MISSING);
    _nickname = request.nickname;
    _currentTime = server().GameTime();
    // The flag is true once the free change has been used, so true means that this change must be
    // paid.
    _paid = _user->freeNicknameChange;
    _cost = BigInteger(static_cast<int64_t>(Table::Constraints::NICKNAME_CHANGE_COST));
    // An amount equal to the cost is enough: with a cost of 100, 100 gems pass and 99 do not. A
    // free change skips the test.
    if (_paid && gem->value < _cost) return Fail(RequestError::NOT_ENOUGH_CURRENCY);
    // Read before the rename, while the client still holds the name that Restore may have to put
    // back.
    _oldNickname = server().client().NickName();

    server().client().UpdateNickname(
        _nickname, Then([this, gem](const Backend::Result& r) {
          // Answered here and not through Refused, which would try to restore a name that has not
          // changed.
          if (!r.IsSuccess()) return OnResponse(false, std::string());
          std::vector<Backend::TransactionValue> list;
          Backend::Param userParam;
          if (_paid) {
            // The amount passed is what remains after the payment: 500 gems at a cost of 300 give
            // 200.
            AddTransactionList(
                list, *_currency,
                Backend::Param().Set(BackendServer::GEM_COLUMN,
                                     BackendHelper::ConvertCurrencyParam(*gem, gem->value - _cost)));
          } else {
            userParam.Set("freeNicknameChange", true);
          }
          // The change time is written for free and paid changes alike, in the same transaction as
          // the gems or the flag, so they are confirmed or refused together.
          userParam.Set("nicknameChangeTime", BackendHelper::ToBackendTime(_currentTime));
          AddTransactionList(list, *_user, userParam);
          // With no row to write, the name has already changed without its cost, so it is put
          // back. The failure built here is just a filler, as the true makes Restore answer
          // NOTHING_TO_WRITE.
          if (list.empty())
            return Restore(Backend::Result::Failure("404", "NotFoundException", "no row"), true);
          WriteTransaction(list);
        }));
  }

  // Runs after the transaction is confirmed. The gems are taken off before the amount is read for
  // the answer, so the caller receives the new balance.
  void Apply(ResponseChangeNickname& response) override {
    _user->SetNicknameChangeTime(_currentTime);
    // Uses the choice made in Check, so the mirrors follow what was written and not a flag that
    // may have changed since.
    if (_paid) {
      _currency->SubCurrency(CurrencyType::Gem, _cost);
      response.syncCurrency = std::make_shared<Network::Currency>(
          CurrencyType::Gem, _currency->GetCurrencyInfo(CurrencyType::Gem)->value);
    } else {
      _user->SetFreeNicknameChange(true);
    }
    response.nickname = _nickname;
    response.nicknameChnageTime = _user->nicknameChangeTime;
    response.freeNicknameChange = _user->freeNicknameChange;
  }

  // Reached when the cost transaction fails; by then the new name is in force at the backend.
  void Refused(const Backend::Result& result) override { Restore(result, false); }

  // Puts the old name back and answers the write's failure, whatever the restore gives.
  void Restore(const Backend::Result& failure, bool nothingToWrite) {
    // The failure is captured by copy, because the reference given to Restore need not live until
    // the second rename answers.
    auto answer = Then([this, failure, nothingToWrite](const Backend::Result& restored) {
      if (!restored.IsSuccess())
        Engine::Log::Error(LOG, "the old nickname could not be restored after a failed cost write");
      if (nothingToWrite) return Fail(RequestError::NOTHING_TO_WRITE);
      // Calls the base version by name; the override of this class would start another restore.
      CheckedRequest::Refused(failure);
    });
    // Without an old name there is nothing to send, so the same closure is run at once with a
    // made-up failure. The log line and the answer are then the same as for a refused restore.
    if (_oldNickname.empty())
      return answer(Backend::Result::Failure("400", "BadParameterException", "no old nickname"));
    server().client().UpdateNickname(_oldNickname, answer);
  }

  // Set and tested for null in Check, which Apply relies on when it uses both pointers without a
  // test.
  User* _user = nullptr;
  Currency* _currency = nullptr;
  std::string _nickname;
  std::string _oldNickname;
  DateTime _currentTime = Ostrelvane::Data::NEVER;
  bool _paid = false;
  BigInteger _cost;
};

// A version text as its two to four numbers; none when it is not one.
std::optional<std::vector<int64_t>> ParseVersion(const std::string& text) {
  // "1.4.2" gives 1, 4, 2. Numbers are compared, not characters, so "1.02" and "1.2" are equal,
  // whereas "1.2" and "1.2.0" differ in length and are not.
  std::vector<int64_t> parts;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string_view part =
        std::string_view(text).substr(start, dot == std::string::npos ? dot : dot - start);
    int64_t value = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be a number: "1.2b" stops before its end, "1..2" and "1.2." have an
    // empty part, and a value too large for 64 bits reports an error. A minus sign is parsed,
    // hence the test for negative values.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0)
      return std::nullopt;
    parts.push_back(value);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

// A missing key and a value that is not a string both give an empty text, so callers have one case
// to handle and no exception.
std::string TextField(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Kind 54: the device and app version on record; answers success in every case.
class GetSystemInfo final : public AccountRequest<RequestGetSystemInfo, ResponseGetSystemInfo> {
  // Starts a chain: OnRead compares the row with this device and app, may insert or update it,
  // then ReadLogoutTime finishes with Done. A failed step is skipped over, not answered as an
  // error.
  void Check(const RequestGetSystemInfo& /*request*/) override {
    _deviceId = server().deviceId();
    server().client().GetMyData(BackendServer::SystemTableName,
                                Then([this](const Backend::Result& r) { OnRead(r); }));
  }

  void OnRead(const Backend::Result& result) {
    if (!result.IsSuccess()) return Done();
    _info.inDate = result.InDate();
    const auto& rows = result.Rows();
    const bool hasRow = rows.is_array() && !rows.empty() && rows[0].is_object();
    if (hasRow) {
      _info.deviceId = TextField(rows[0], "deviceId");
      _info.version = TextField(rows[0], "version");
    }
    // A row without a device counts as this device. A different one is kept in the answer and
    // flagged: with "A" on record and "B" here, the caller gets "A" and differentDevice true.
    if (_info.deviceId.empty() || _info.deviceId == _deviceId)
      _info.deviceId = _deviceId;
    else
      _differentDevice = true;
    const std::string appVersion = server().appVersion();
    // Shared by the insert and the update. Success or failure, it goes on to ReadLogoutTime,
    // because the request would otherwise stay unanswered.
    auto written = Then([this](const Backend::Result& w) {
      if (w.IsSuccess()) {
        server().AddData(BackendServer::SystemTableName);
        // The mirror names the row just made, as one read at entry would.
        if (auto* mirror = server().GetData<Data>(BackendServer::SystemTableName))
          mirror->SetInDate(_info.inDate);
      } else {
        Engine::Log::Warning(LOG, "the system row could not be written: {}", w.StatusCode());
      }
      ReadLogoutTime();
    });
    if (!hasRow) {
      _info.version = appVersion;
      Backend::Param param;
      param.Set("deviceId", _info.deviceId).Set("version", appVersion);
      return server().client().Insert(BackendServer::SystemTableName, param,
                                      Then([this, written](const Backend::Result& w) {
                                        // The id of the new row must be taken over before the
                                        // shared step runs, since that step copies it into the
                                        // mirror.
                                        if (w.IsSuccess()) _info.inDate = w.InDate();
                                        written(w);
                                      }));
    }
    const auto stored = ParseVersion(_info.version);
    // Equal versions need no write. The test of stored matters because two empty optionals compare
    // equal, so two unreadable versions would pass as the same.
    if (!_info.version.empty() && stored && stored == ParseVersion(appVersion)) return ReadLogoutTime();
    _info.version = appVersion;
    Backend::Param param;
    // On a foreign device this is still the recorded id, so refreshing the version does not move
    // the account; SetSystemInfo does that.
    param.Set("deviceId", _info.deviceId).Set("version", appVersion);
    server().client().Update(BackendServer::SystemTableName, _info.inDate, server().client().OwnerInDate(),
                             param, written);
  }

  void ReadLogoutTime() {
    // The logout time is looked up just for an account recorded on another device; otherwise the
    // answer is complete.
    if (!_differentDevice) return Done();
    server().client().GetMyData(
        BackendServer::UserTableName, {"logoutTime"}, Then([this](const Backend::Result& r) {
          const auto& rows = r.Rows();
          if (r.IsSuccess() && rows.is_array() && !rows.empty() && rows[0].contains("logoutTime")) {
            const auto& value = rows[0]["logoutTime"];
            // The column holds an object with the text under the same key again, as in
            // {"logoutTime": {"logoutTime": "..."}}. Any other shape, or a text that does not
            // parse, leaves the time unset.
            if (value.is_object()) {
              if (auto time = Backend::ParseTime(TextField(value, "logoutTime")))
                _info.logoutTime = BackendHelper::FromBackendTime(*time);
            }
          }
          Done();
        }));
  }

  // Success in every case: what could not be read or written stays as it was.
  void Apply(ResponseGetSystemInfo& response) override {
    _info.differentDevice = _differentDevice;
    response.systemInfo = std::make_shared<SystemInfo>(_info);
  }

  std::string _deviceId;
  SystemInfo _info;
  bool _differentDevice = false;
};

// Kind 55: moves the account to this device. The row must be the player's own (the backend checks).
class SetSystemInfo final : public AccountRequest<RequestSetSystemInfo, ResponseSetSystemInfo> {
  void Check(const RequestSetSystemInfo& request) override {
    Backend::Param param;
    // Sends the device alone, without a version. The row is named by the inDate in the request,
    // which GetSystemInfo hands out in its answer.
    param.Set("deviceId", request.deviceId);
    auto& client = server().client();
    client.Update(BackendServer::SystemTableName, request.inDate, client.OwnerInDate(), param,
                  Then([this](const Backend::Result& r) { OnResponse(r); }));
  }
  void Apply(ResponseSetSystemInfo& /*response*/) override {}
};

// Kind 38: marks a tutorial cleared once the backend confirmed.
class ClearTutorial final : public AccountRequest<RequestClearTutorial, ResponseClearTutorial> {
  void Check(const RequestClearTutorial& request) override {
    _tutorial = server().GetData<Tutorial>(BackendServer::TutorialTableName);
    _idx = request.idx;
    // An unknown tutorial is refused before the write, so no column is made up for it and Apply
    // can rely on the mirror pointer.
    if (_tutorial == nullptr || _tutorial->GetTutorialInfo(_idx) == nullptr)
      return Fail(AccountError::NO_TUTORIAL);
    Backend::Param param;
    param.Set(BackendHelper::Column(BackendHelper::TutorialPrefix, _idx),
              BackendHelper::ConvertTutorialParam(true));
    WriteRow(*_tutorial, param);
  }
  void Apply(ResponseClearTutorial& response) override {
    // Looked up again by its index, as Check kept the mirror and not the entry.
    if (auto* info = _tutorial->GetTutorialInfo(_idx)) info->Clear();
    response.syncTutorial = std::make_shared<Network::Tutorial>(Network::Tutorial{_idx, true});
  }

  Tutorial* _tutorial = nullptr;
  int32_t _idx = 0;
};

// Kind 39: the temporary notice; an unreadable text answers no notice.
class GetTempNotice final : public AccountRequest<RequestGetTempNotice, ResponseGetTempNotice, NoMessage> {
  void Check(const RequestGetTempNotice& /*request*/) override {
    // This callback gets a plain text instead of a Result, which Then allows because its wrapper
    // takes any arguments. Failure therefore shows as a text that cannot be read.
    server().client().GetTempNotice(Then([this](const std::string& text) {
      // The last argument turns exceptions off: a broken text gives a discarded value, which is
      // not an object and so fails the next test.
      const auto json = nlohmann::json::parse(text, nullptr, false);
      if (json.is_object() && json.contains("isUse") && json["isUse"].is_boolean()) {
        _notice = std::make_shared<TempNotice>();
        _notice->isUse = json["isUse"].get<bool>();
        if (json.contains("contents") && json["contents"].is_string())
          _notice->contents = json["contents"].get<std::string>();
        // Done leads through OnResponse to Apply, which moves the notice into the answer, so the
        // notice must be complete by now.
        return Done();
      }
      // An empty text is answered in the same way but without a warning.
      if (!text.empty()) Engine::Log::Warning(LOG, "the temporary notice is not readable");
      Answer(std::make_shared<ResponseGetTempNotice>());
    }));
  }
  void Apply(ResponseGetTempNotice& response) override { response.notice = _notice; }

  std::shared_ptr<TempNotice> _notice;
};

}  // namespace

void RegisterAccountRequests(BackendServer& server) {
  // The request type given to SingleCall must be the one its call function casts to. Kinds whose
  // call reads no fields of their own use the plain RequestHeader.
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
