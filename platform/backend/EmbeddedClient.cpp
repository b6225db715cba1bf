/*
 * Runs the backend inside the game's process: calls become jobs for one worker thread, which owns
 * the store and changes the session, and their results return to the caller's thread. Answer
 * queues a job at once and posts a delivery that waits for it, so callbacks run from Poll;
 * AnswerNow and RunNow block instead. Initialize must have delivered its success before Answer or
 * AnswerNow accept work. Jobs that need a player begin with RequireSession, which checks the
 * session against the store. The session is shared between threads under its own mutex, while
 * channel state stays on the caller's side and is reached from jobs through FollowUp.
 */
#include "platform/backend/EmbeddedClient.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "platform/backend/Admin.h"
#include "platform/backend/Crypto.h"
#include "platform/backend/Json.h"
#include "platform/base/Utf8.h"
#include "platform/engine/Log.h"

namespace Backend {
namespace {

constexpr size_t MAX_NICKNAME_LENGTH = 20;  // code points
constexpr size_t MAX_CUSTOM_ID = 128;       // bytes
constexpr size_t MAX_PASSWORD = 1024;
constexpr size_t SALT_SIZE = 16;
constexpr size_t HASH_SIZE = 32;
constexpr auto FEDERATION_TOKEN_LIFETIME = std::chrono::hours{1};

// Covers the C0 controls, DEL and the C1 controls, so tabs and line breaks are refused in
// nicknames, ids and passwords.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}
// Invisible characters that change how the text around them shows (direction overrides and
// isolates, zero-width joiners and marks): a name holding them can pass for another.
bool IsFormat(char32_t c) {
  return c == 0x00AD || c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB);
}
// Used for the first and last character only, so a name may hold a space inside. The zero-width
// space and 0xFEFF are also in IsFormat, which refuses them at any position before this is asked.
bool IsBlank(char32_t c) {
  return c == U' ' || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The order of the checks decides which failure the player sees: a name with a leading space that
// is also too long is reported for its blank edge. The length is counted in decoded code points,
// so 20 characters of three bytes each pass although they take 60 bytes. The empty check must come
// before front() and back().
Result CheckNickname(const std::string& nickname) {
  auto decoded = Base::Utf8::DecodeStrict(nickname);
  if (!decoded || decoded->empty()) return Failure::NicknameNotAllowed();
  for (char32_t c : *decoded) {
    if (IsControl(c) || IsFormat(c)) return Failure::NicknameNotAllowed();
  }
  if (IsBlank(decoded->front()) || IsBlank(decoded->back())) return Failure::NicknameBlankEdge();
  if (decoded->size() > MAX_NICKNAME_LENGTH) return Failure::NicknameTooLong();
  return Result::Success();
}

// A text credential: well-formed UTF-8 without control characters, 1 to `max` bytes.
bool IsCredentialText(const std::string& text, size_t max) {
  // The size is tested in bytes before decoding, so an oversized text is refused without the cost
  // of decoding it.
  if (text.empty() || text.size() > max) return false;
  auto decoded = Base::Utf8::DecodeStrict(text);
  return decoded && std::none_of(decoded->begin(), decoded->end(), IsControl);
}

// The text becomes the prefix of the login id stored with the account, so changing it for an
// existing type would leave the accounts of that type unfindable.
std::string FederationName(FederationType type) {
  switch (type) {
    case FederationType::GamesService:
      return "gamesService";
  }
  return "unknown";
}

// Column values as the game hands them in, checked before anything walks them recursively.
Result CheckValues(const nlohmann::json& columns) {
  switch (CheckJson(columns)) {
    case JsonCheck::Ok:
      return Result::Success();
    case JsonCheck::TooDeep:
      return Failure::BadParameter("parameter, a value is nested too deep");
    case JsonCheck::NotFinite:
      return Failure::BadParameter("parameter, a number is not finite");
  }
  return Failure::BadParameter("parameter");
}

// LoginWithToken gives this same answer for a device that keeps no token and for a token the store
// does not know.
Result RefusedToken() {
  return Result::Failure("401", "BadUnauthorizedException", "bad refreshToken", ErrorClass::BadAccessToken);
}

}  // namespace

// The worker thread starts here and sleeps until the first job. The store is not opened yet; that
// is Initialize's job, so a bad folder or setting shows up as its result and not as an exception
// from here.
EmbeddedClient::EmbeddedClient(EmbeddedOptions options)
    : _options(std::move(options)),
      _delivery(_options.frameCounter),
      _tokenFile(_options.dataDir / TOKEN_FILE, _options.tokenKey, _options.fileSystem),
      _guestFile(_options.dataDir / GUEST_FILE, _options.tokenKey, _options.fileSystem),
      _worker([this] { RunWorker(); }) {}

EmbeddedClient::~EmbeddedClient() {
  {
    std::lock_guard lock(_jobMutex);
    // Set under the job mutex so that the worker cannot test its wait condition, miss the change
    // and then sleep through the notification.
    _stopping = true;
  }
  _jobQueued.notify_all();
  _worker.join();  // the queued work is done first
}

// The time stamped on the running job when it was submitted, not the moment it runs. Everything
// within one job therefore sees one time, however long the job waited in the queue. It has meaning
// only inside a job on the worker.
TimePoint EmbeddedClient::Now() const {
  return _workNow;
}

// Takes jobs one at a time in submission order, so a later call sees the effects of an earlier one
// and the store needs no lock of its own. The mutex is released while a job works, which lets
// callers go on queuing.
void EmbeddedClient::RunWorker() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(_jobMutex);
      _jobQueued.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      // An empty queue after the wait can only mean that the client is stopping. While jobs remain
      // the loop goes on, even when stopping, so accepted writes are still carried out.
      if (_jobs.empty()) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    _workNow = job->now;
    // Lets FollowUp attach steps to the job that is running. It is cleared again right after the
    // work, so a step can never land on a finished job.
    _currentJob = job.get();
    Result result = Guarded(job->work);
    _currentJob = nullptr;
    job->work = nullptr;  // what it held goes on this thread
    {
      // The result and the flag change together under the mutex that Wait holds, so a waiter that
      // sees the flag also sees the result and the follow-ups added before it.
      std::lock_guard lock(_jobMutex);
      job->result = std::move(result);
      job->done = true;
    }
    // One condition serves the waiters of all jobs; each wakes and tests its own job's flag.
    _jobDone.notify_all();
  }
}

std::shared_ptr<EmbeddedClient::Job> EmbeddedClient::Submit(std::function<Result()> work) {
  auto job = std::make_shared<Job>();
  job->work = std::move(work);
  // The clock is read on the calling thread, so a clock supplied in the options is not called from
  // the worker.
  job->now = _options.clock ? _options.clock() : SystemNow();
  {
    std::lock_guard lock(_jobMutex);
    _jobs.push_back(job);
  }
  _jobQueued.notify_one();
  return job;
}

// Each job has one waiter: its result is moved out, not copied (a full account's rows are large).
Result EmbeddedClient::Wait(Job& job) {
  std::unique_lock lock(_jobMutex);
  _jobDone.wait(lock, [&] { return job.done; });
  return std::move(job.result);
}

// For calls that answer directly and skip the fault and start checks of Answer. It blocks until
// the jobs queued before it are done too. It must not be called from within a job: the worker
// would then wait for itself.
Result EmbeddedClient::RunNow(std::function<Result()> work) {
  auto job = Submit(std::move(work));
  Result result = Wait(*job);
  for (auto& step : job->followUps) step();
  return result;
}

// Hands a step from a job to the thread that takes the job's result, because handlers and channel
// state belong to that thread. Outside a job the step is dropped.
void EmbeddedClient::FollowUp(std::function<void()> step) {
  if (_currentJob != nullptr) _currentJob->followUps.push_back(std::move(step));
}

// The session is replaced only by jobs on the worker, so jobs read it without the lock. The lock
// is for NickName and OwnerInDate, which read it from other threads while a job may be writing.
void EmbeddedClient::SetSession(std::optional<Session> session) {
  std::lock_guard lock(_sessionMutex);
  _session = std::move(session);
}

// The callbacks of Answer run from here. A delivery that is due waits for its job, so this call
// can block while the worker is still busy with it.
void EmbeddedClient::Poll() {
  _delivery.Poll();
}

// An exception that left the worker's thread function would end the process. Here it becomes a
// server error for the one call, and the worker goes on with the next job.
Result EmbeddedClient::Guarded(const std::function<Result()>& work) {
  try {
    return work();
  } catch (const std::exception& e) {
    Engine::Log::Error("Backend", "a backend call failed unexpectedly: {}", e.what());
  } catch (...) {
    Engine::Log::Error("Backend", "a backend call failed unexpectedly");
  }
  return Failure::ServerError();
}

// Maps the event a result carries to its process-wide error signal. Callers reach this from a
// delivery, so the listeners run during Poll and before the callback of the same result.
void EmbeddedClient::Raise(AccountEvent event) {
  switch (event) {
    case AccountEvent::None:
      break;
    case AccountEvent::Maintenance:
      Errors().maintenance.Raise();
      break;
    case AccountEvent::TooManyRequests:
      Errors().tooManyRequests.Raise();
      break;
    case AccountEvent::ClientThrottled:
      Errors().clientThrottled.Raise();
      break;
    case AccountEvent::OtherDeviceLogin:
      Errors().otherDeviceLogin.Raise();
      break;
    case AccountEvent::DeviceBlocked:
      Errors().deviceBlocked.Raise();
      break;
  }
}

// The common path of the asynchronous calls. An injected fault wins over the start check, and both
// are decided at the time of the call: a call made after Initialize but before its answer was
// delivered is refused as not initialised. Refusals are posted too, so a callback never runs
// inside the call that passed it.
void EmbeddedClient::Answer(Operation operation, Callback callback, std::function<Result()> work) {
  std::optional<Result> refused;
  if (auto fault = _faults.Take(operation)) {
    refused = std::move(*fault);
  } else if (!_initialized) {
    refused = Failure::NotInitialized();
  }
  if (refused) {
    _delivery.Post([this, result = std::move(*refused), callback = std::move(callback)] {
      Raise(result.Event());
      if (callback) callback(result);
    });
    return;
  }
  // The job is submitted while this closure is built, so the work starts at once and usually is
  // finished when the delivery comes due. Only the result waits for Poll.
  _delivery.Post([this, job = Submit(std::move(work)), callback = std::move(callback)] {
    Result result = Wait(*job);
    // Follow-ups go first: after a logout the disconnect handler has run before the logout's own
    // callback.
    for (auto& step : job->followUps) step();
    Raise(result.Event());
    if (callback) callback(result);
  });
}

// The blocking counterpart of Answer, with the same two checks in the same order. It returns the
// result without raising its event; the callers post that themselves.
Result EmbeddedClient::AnswerNow(Operation operation, std::function<Result()> work) {
  if (auto fault = _faults.Take(operation)) return std::move(*fault);
  if (!_initialized) return Failure::NotInitialized();
  auto job = Submit(std::move(work));
  Result result = Wait(*job);
  if (!job->followUps.empty()) {
    // Steps are posted rather than run, so a handler is not called from inside a blocking call.
    // Capturing the shared job keeps the steps alive until then.
    _delivery.Post([job] {
      for (auto& step : job->followUps) step();
    });
  }
  return result;
}

// Confirms that the store still ties this session's token to its account, and ends the local
// session when it does not. A failure of the store is returned as it is and leaves the session in
// place, so a busy file does not sign the player out. Jobs may use the session only after this has
// succeeded.
Result EmbeddedClient::RequireSession() {
  if (!_session) return Failure::BadAccessToken();
  Result error = Result::Success();
  auto account = _db->SessionAccount(_session->tokenHash, error);
  if (!error.IsSuccess()) return error;
  if (account && *account == _session->account) return Result::Success();
  // The backend no longer knows this session: another device signed in to the account, or the
  // account is gone. Either way the kept token is refused.
  const bool otherDevice = _db->HasSessions(_session->account, error);
  if (!error.IsSuccess()) return error;
  EndSession();
  return otherDevice ? Failure::OtherDeviceLogin() : Failure::BadAccessToken();
}

// Ends the session on this client only: the kept token, the session in memory and the notification
// channel. Removing it from the store is left to the callers that need it. It must run inside a
// job, or the channel step is lost.
void EmbeddedClient::EndSession() {
  // Only this session's own token leaves the file: another client of the same folder may have
  // kept a newer one there.
  if (_session) {
    // The file holds the token itself while the session holds its hash, so the file's content is
    // hashed before the two are compared. This must happen before the session is cleared.
    auto kept = _tokenFile.Read();
    if (kept && Crypto::ConstantTimeEqual(Crypto::Sha256(*kept), _session->tokenHash) &&
        !_tokenFile.Remove()) {
      Engine::Log::Warning("Backend", "the session file could not be removed");
    }
  }
  SetSession(std::nullopt);
  // The flag is cleared before the handler is called, so a second queued step finds the channel
  // closed and the handler hears of one disconnection once.
  FollowUp([this] {
    if (!_channelConnected) return;
    _channelConnected = false;
    if (_disconnectHandler) _disconnectHandler();
  });
}

// Signs an account in with a fresh token. The store is written first, then the token file, then
// the session in memory, so a failed transaction leaves the previous session and its file as they
// were. The store gets only the hash; the token itself goes to the file, for LoginWithToken.
Result EmbeddedClient::StartSession(const Account& account) {
  auto token = Crypto::RandomHex(32);
  if (!token) return Failure::ServerError();
  const std::string tokenHash = Crypto::Sha256(*token);
  {
    Database::Transaction tx(*_db);
    if (!tx.Began().IsSuccess()) return tx.Began();
    Result r = _db->ReplaceSessions(account.inDate, tokenHash, Now());
    // Signing in again during the grace period takes the withdrawal back.
    if (r.IsSuccess() && account.withdrawAt) r = _db->SetWithdrawAt(account.inDate, std::nullopt);
    if (r.IsSuccess()) r = tx.Commit();
    if (!r.IsSuccess()) return r;
  }
  // A failed write does not fail the sign-in: the session works now, and only the automatic
  // sign-in at the next start is lost.
  if (!_tokenFile.Write(*token)) {
    Engine::Log::Warning("Backend", "the session could not be kept for the next start");
  }
  SetSession(Session{account.inDate, account.gamerId, account.nickname, tokenHash, account.kind});
  return Result::Success();
}

// Signs in by login id alone, for accounts without a password. It must not be used for custom
// accounts, whose password CustomLogin checks first.
Result EmbeddedClient::SignIn(AccountKind kind, const std::string& loginId) {
  Result error = Result::Success();
  auto account = FindLogin(kind, loginId, error);
  if (!error.IsSuccess()) return error;
  if (!account) return Failure::Unauthorized("account, no account for this sign-in");
  return StartSession(*account);
}

// Stores a new account and signs it in. The password is used for custom accounts only; the other
// kinds pass an empty one and keep no salt or hash.
Result EmbeddedClient::CreateAccount(AccountKind kind, const std::string& loginId,
                                     const std::string& password) {
  auto gamerId = Crypto::RandomHex(16);
  if (!gamerId) return Failure::ServerError();
  Account account;
  account.gamerId = *gamerId;
  account.kind = kind;
  account.loginId = loginId;
  if (kind == AccountKind::Custom) {
    auto salt = Crypto::RandomBytes(SALT_SIZE);
    if (!salt) return Failure::ServerError();
    account.salt = *salt;
    // The count is stored with the account, and CustomLogin reads it from there. A later change of
    // the option thus applies to new accounts and leaves older passwords working.
    account.iterations = _options.passwordIterations;
    // PBKDF2 is slow by design, so it runs before the write transaction opens and does not hold
    // the file's write lock meanwhile.
    account.hash = Crypto::Pbkdf2(password, account.salt, account.iterations, HASH_SIZE);
    if (account.hash.empty()) return Failure::ServerError();
  }
  {
    // The id is taken inside the write transaction, so no other client of the file takes it too.
    Database::Transaction tx(*_db);
    if (!tx.Began().IsSuccess()) return tx.Began();
    account.inDate = _db->NewInDate(Now());
    Result inserted = _db->InsertAccount(account);
    if (inserted.IsSuccess()) inserted = tx.Commit();
    if (!inserted.IsSuccess()) return inserted;
  }
  // This uses a second transaction, after the account's own has closed. If it fails the account
  // remains, and a later sign-in finds it.
  return StartSession(account);
}

// Opens the store, checks that it belongs to this app, removes withdrawn accounts and loads the
// seed data if needed. The database stays in a local variable until every step has succeeded, so a
// failure closes it, leaves the client without a store and allows Initialize to be called again.
Result EmbeddedClient::OpenStore(const Settings& settings) {
  if (settings.appId.empty() || settings.signatureKey.empty()) {
    return Failure::BadParameter("settings, an app id and a signature key are needed");
  }
  if (_options.tokenKey.empty()) return Failure::BadParameter("settings, the token key setting is missing");
  std::error_code ec;
  // A folder that already exists is not an error. The error code form keeps this from throwing; a
  // folder that could not be made shows up when the file is opened.
  std::filesystem::create_directories(_options.dataDir, ec);
  std::string error;
  auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(settings.timeout);
  auto db = Database::Open(_options.dataDir / DATABASE_FILE, _options.durability, timeout, error);
  if (!db) {
    Engine::Log::Error("Backend", "the backend store cannot be opened: {}", error);
    return Failure::ServerError();
  }
  db->SetRowWrittenHook(_options.rowWrittenHook);
  // The store belongs to one app: its id and a hash of its signature key are kept at first start.
  Result r = Result::Success();
  const std::string signature = Crypto::ToHex(Crypto::Sha256(settings.signatureKey));
  auto appId = db->Meta("appId", r);
  // Both reads report through the same result, so the second is skipped when the first failed;
  // otherwise it could hide that failure.
  auto storedSignature = r.IsSuccess() ? db->Meta("signatureHash", r) : std::nullopt;
  if (!r.IsSuccess()) return r;
  if (!appId) {
    // Both values go in together. A crash between them would otherwise leave an app id without a
    // signature hash, and the check below refuses such a store at each later start.
    Database::Transaction tx(*db);
    r = tx.Began();
    if (r.IsSuccess()) r = db->SetMeta("appId", settings.appId);
    if (r.IsSuccess()) r = db->SetMeta("signatureHash", signature);
    if (r.IsSuccess()) r = tx.Commit();
    if (!r.IsSuccess()) return r;
  } else if (*appId != settings.appId) {
    return Failure::Unauthorized("clientAppId, the data folder belongs to another app");
  } else if (!storedSignature || !Crypto::ConstantTimeEqual(*storedSignature, signature)) {
    return Failure::Unauthorized("signatureKey");
  }
  r = db->PurgeWithdrawn(Now());
  if (!r.IsSuccess()) return r;
  // The order of the conditions matters: Seeded reports a read failure through the result, and the
  // last test then keeps a failed read from being taken for an unseeded store and loaded again.
  if (!_options.seedDir.empty() && !Admin::Seeded(*db, r) && r.IsSuccess()) {
    r = Admin::LoadSeeds(*db, _options.seedDir, Now());
    if (!r.IsSuccess()) Engine::Log::Error("Backend", "the seed data cannot be loaded: {}", r.Message());
  }
  if (!r.IsSuccess()) return r;
  _db = std::move(db);
  return Result::Success();
}

// Does not go through Answer, which refuses work until the client has started. The starting flag
// is set at the call and cleared at delivery, so a second call in between is refused. After a
// failed start both flags are false and another attempt is accepted.
void EmbeddedClient::Initialize(const Settings& settings, Callback callback) {
  Result result = Result::Success();
  if (auto fault = _faults.Take(Operation::Initialize)) {
    result = std::move(*fault);
  } else if (_initializing || _initialized) {
    result = Failure::BadParameter("initialise, the client is already started");
  } else {
    _initializing = true;
    _delivery.Post([this, job = Submit([this, settings] { return OpenStore(settings); }),
                    callback = std::move(callback)] {
      Result opened = Wait(*job);
      _initializing = false;
      // Set on delivery, on the same thread that Answer and AnswerNow test it from, just before
      // the callback, which may therefore make further calls at once.
      _initialized = opened.IsSuccess();
      Raise(opened.Event());
      if (callback) callback(opened);
    });
    return;
  }
  _delivery.Post([this, result = std::move(result), callback = std::move(callback)] {
    Raise(result.Event());
    if (callback) callback(result);
  });
}

void EmbeddedClient::GetServerTime(Callback callback) {
  Answer(Operation::ServerTime, std::move(callback), [=, this] {
    // This is the time at which the call was made, not the time at which the callback receives it.
    // No session is needed.
    return Result::Success({{"utcTime", FormatTime(Now())}});
  });
}

void EmbeddedClient::GetServerStatus(Callback callback) {
  Answer(Operation::ServerStatus, std::move(callback), [=, this] {
    Result error = Result::Success();
    std::string status = Admin::ServerStatus(*_db, error);
    return error.IsSuccess() ? Result::Success({{"serverStatus", status}}) : error;
  });
}

Result EmbeddedClient::GetLatestVersion() {
  Result result = AnswerNow(Operation::LatestVersion, [&] { return Admin::LatestVersion(*_db); });
  // The version is returned directly, but its event is posted, so the error listeners run from
  // Poll here as they do for the asynchronous calls.
  if (result.Event() != AccountEvent::None) _delivery.Post([this, event = result.Event()] { Raise(event); });
  return result;
}

Result EmbeddedClient::GetUserInfo() {
  Result result = AnswerNow(Operation::UserInfo, [&] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    auto account = _db->FindAccount(_session->account, r);
    if (!r.IsSuccess()) return r;
    // The session was valid a moment ago but its account is gone, which is answered like a bad
    // token.
    if (!account) return Failure::BadAccessToken();
    nlohmann::json row = {{"gamerId", account->gamerId}, {"inDate", account->inDate}};
    // The key is left out while no nickname is set, so a reader must test for its presence.
    if (!account->nickname.empty()) row["nickname"] = account->nickname;
    {
      // Refreshes the copy that NickName returns, in case another process has changed the stored
      // one.
      std::lock_guard lock(_sessionMutex);
      _session->nickname = account->nickname;
    }
    return Result::Success({{"row", std::move(row)}}, account->inDate);
  });
  if (result.Event() != AccountEvent::None) _delivery.Post([this, event = result.Event()] { Raise(event); });
  return result;
}

void EmbeddedClient::GetQuestionAuthorize(Callback callback) {
  Answer(Operation::QuestionAuthorize, std::move(callback), [=, this] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    auto token = Crypto::RandomHex(16);
    return token ? Result::Success({{"authorize", *token}}) : Failure::ServerError();
  });
}

// Returns a copy made under the lock, since a job may replace the session at any time. The text is
// empty both when signed out and when no nickname is set.
std::string EmbeddedClient::NickName() const {
  std::lock_guard lock(_sessionMutex);
  return _session ? _session->nickname : std::string();
}
std::string EmbeddedClient::OwnerInDate() const {
  std::lock_guard lock(_sessionMutex);
  return _session ? _session->account : std::string();
}

// Resumes the session of an earlier start from the kept token. Unlike StartSession it issues no
// new token and leaves the stored sessions as they are.
void EmbeddedClient::LoginWithToken(Callback callback) {
  Answer(Operation::LoginWithToken, std::move(callback), [=, this] {
    auto token = _tokenFile.Read();
    if (!token) return RefusedToken();
    // Runs before the lookup, so an account whose withdrawal has already taken effect is gone and
    // cannot be brought back by its token.
    Result error = _db->PurgeWithdrawn(Now());
    if (!error.IsSuccess()) return error;
    const std::string tokenHash = Crypto::Sha256(*token);
    auto accountId = _db->SessionAccount(tokenHash, error);
    auto account = accountId && error.IsSuccess() ? _db->FindAccount(*accountId, error) : std::nullopt;
    if (!error.IsSuccess()) return error;  // the backend failed: the token is kept for the next try
    if (!account) {
      // The store answered and does not know the token, so keeping it would only repeat the
      // refusal at the next start.
      _tokenFile.Remove();
      return RefusedToken();
    }
    if (account->withdrawAt) {
      Result r = _db->SetWithdrawAt(account->inDate, std::nullopt);
      if (!r.IsSuccess()) return r;
    }
    SetSession(Session{account->inDate, account->gamerId, account->nickname, tokenHash, account->kind});
    return Result::Success();
  });
}

// Removes the withdrawn accounts before looking one up. An account past its grace period is
// therefore not found, and its login id is free for a new sign-up. None with a successful error
// means that there is no such account.
std::optional<Account> EmbeddedClient::FindLogin(AccountKind kind, const std::string& loginId,
                                                 Result& error) {
  error = _db->PurgeWithdrawn(Now());
  if (!error.IsSuccess()) return std::nullopt;
  return _db->FindAccountByLogin(kind, loginId, error);
}

void EmbeddedClient::CustomLogin(const std::string& id, const std::string& password, Callback callback) {
  // The capture copies the texts behind the reference parameters. The job runs on another thread
  // and may outlive the caller's strings.
  Answer(Operation::CustomLogin, std::move(callback), [=, this] {
    if (!IsCredentialText(id, MAX_CUSTOM_ID) || !IsCredentialText(password, MAX_PASSWORD)) {
      return Failure::BadParameter("customId or customPassword");
    }
    Result error = Result::Success();
    auto account = FindLogin(AccountKind::Custom, id, error);
    if (!error.IsSuccess()) return error;
    if (!account) return Failure::Unauthorized("customId, no such account");
    // Derived again with the salt and count stored for this account; with other values the same
    // password would give a different hash.
    const std::string hash = Crypto::Pbkdf2(password, account->salt, account->iterations, HASH_SIZE);
    // An empty result means that the derivation failed, and it is refused before any comparison.
    // The comparison takes constant time, so its duration does not tell how much of the hash
    // matched.
    if (hash.empty() || !Crypto::ConstantTimeEqual(hash, account->hash)) {
      return Failure::Unauthorized("customPassword");
    }
    return StartSession(*account);
  });
}

void EmbeddedClient::CustomSignUp(const std::string& id, const std::string& password, Callback callback) {
  Answer(Operation::CustomSignUp, std::move(callback), [=, this] {
    if (!IsCredentialText(id, MAX_CUSTOM_ID) || !IsCredentialText(password, MAX_PASSWORD)) {
      return Failure::BadParameter("customId or customPassword");
    }
    Result error = Result::Success();
    // The lookup comes before CreateAccount so that a taken id is answered as a duplicate without
    // deriving a password hash first.
    auto existing = FindLogin(AccountKind::Custom, id, error);
    if (!error.IsSuccess()) return error;
    if (existing) return Failure::Duplicated("customId");
    return CreateAccount(AccountKind::Custom, id, password);
  });
}

// Exchanges a one-time server access code for a token that FederationLogin accepts. The tokens
// live in memory only, so they end with the client, and they are touched by jobs alone, which is
// why the map has no lock.
void EmbeddedClient::GetFederationAccessToken(const std::string& serverAccessCode, Callback callback) {
  Answer(Operation::FederationAccessToken, std::move(callback), [=, this] {
    if (serverAccessCode.empty()) return Failure::BadParameter("server access code");
    auto playerId =
        _options.redeemServerAccessCode ? _options.redeemServerAccessCode(serverAccessCode) : std::nullopt;
    if (!playerId || playerId->empty()) return Failure::Unauthorized("server access code");
    auto token = Crypto::RandomHex(32);
    if (!token) return Failure::ServerError();
    const TimePoint now = Now();
    // Expired entries are swept whenever a token is issued, so the map does not grow with old
    // ones.
    std::erase_if(_federationTokens, [now](const auto& entry) { return entry.second.expires <= now; });
    // Keyed by the token's hash. A token issued at 10:00 works until just before 11:00; at 11:00
    // exactly it counts as expired.
    _federationTokens[Crypto::Sha256(*token)] = {*playerId, now + FEDERATION_TOKEN_LIFETIME};
    return Result::Success({{"access_token", *token}});
  });
}

// Tries the issued tokens first, because looking one up uses nothing up, while redeeming a code
// spends it. An unknown or expired token falls through to the redeem function, and none means that
// neither way gave a player.
std::optional<std::string> EmbeddedClient::ResolveFederationToken(const std::string& token) {
  auto it = _federationTokens.find(Crypto::Sha256(token));
  if (it != _federationTokens.end() && it->second.expires > Now()) return it->second.playerId;
  // A server access code serves as well: the games service redeems it once.
  if (_options.redeemServerAccessCode && !token.empty()) {
    auto playerId = _options.redeemServerAccessCode(token);
    if (playerId && !playerId->empty()) return playerId;
  }
  return std::nullopt;
}

void EmbeddedClient::FederationLogin(const std::string& accessToken, FederationType type, Callback callback) {
  Answer(Operation::FederationLogin, std::move(callback), [=, this] {
    // Only tokens issued by GetFederationAccessToken are accepted here, not raw access codes. The
    // entry stays in the map, so a token can sign in again until it expires.
    auto it = _federationTokens.find(Crypto::Sha256(accessToken));
    if (it == _federationTokens.end() || it->second.expires <= Now()) {
      return Failure::Unauthorized("federation access token");
    }
    // For a player id of 123 the login id is "gamesService:123", the same form that
    // ChangeCustomToFederation stores, so a converted account is found here.
    const std::string loginId = FederationName(type) + ":" + it->second.playerId;
    Result error = Result::Success();
    auto account = FindLogin(AccountKind::Federation, loginId, error);
    if (!error.IsSuccess()) return error;
    // The first sign-in of a player creates the account, so there is no separate sign-up for this
    // kind.
    return account ? StartSession(*account) : CreateAccount(AccountKind::Federation, loginId, {});
  });
}

// The device keeps the guest id itself, while the account holds only the hex text of its SHA-256.
// The id in the file is thus the sole key to the guest's account.
void EmbeddedClient::GuestLogin(Callback callback) {
  Answer(Operation::GuestLogin, std::move(callback), [=, this] {
    if (auto guestId = _guestFile.Read()) {
      Result signedIn = SignIn(AccountKind::Guest, Crypto::ToHex(Crypto::Sha256(*guestId)));
      // Only "401", no such account, goes on to make a new guest. Any other failure is returned,
      // since replacing the id while the store is merely busy would cut the player off from an
      // account that still exists.
      if (signedIn.IsSuccess() || signedIn.StatusCode() != "401") return signedIn;
    }
    // No guest on this device yet (or its account is gone): a new one, whose id is kept before
    // the account exists so it can never be lost.
    auto guestId = Crypto::RandomHex(32);
    if (!guestId) return Failure::ServerError();
    // If creating the account fails after this write, the next call finds an id without an
    // account, gets "401" and starts over with a new one.
    if (!_guestFile.Write(*guestId)) {
      Engine::Log::Error("Backend", "the guest sign-in cannot be kept in the data folder");
      return Failure::ServerError();
    }
    return CreateAccount(AccountKind::Guest, Crypto::ToHex(Crypto::Sha256(*guestId)), {});
  });
}

// Turns the signed-in custom account into a federation account. Only the kind and login id change:
// the account keeps its row id, so its rows and its session stay attached to it.
void EmbeddedClient::ChangeCustomToFederation(const std::string& federationToken, FederationType type,
                                              Callback callback) {
  Answer(Operation::ChangeCustomToFederation, std::move(callback), [=, this] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    if (_session->kind != AccountKind::Custom)
      return Failure::BadParameter("account, it is not a custom account");
    // Comes after the session and kind checks, because resolving may redeem a one-time code, which
    // a refused call should not spend.
    auto playerId = ResolveFederationToken(federationToken);
    if (!playerId) return Failure::Unauthorized("federation token");
    const std::string loginId = FederationName(type) + ":" + *playerId;
    auto taken = _db->FindAccountByLogin(AccountKind::Federation, loginId, r);
    if (!r.IsSuccess()) return r;
    if (taken) return Failure::FederationDuplicated();
    r = _db->SetLogin(_session->account, AccountKind::Federation, loginId);
    if (r.IsSuccess()) {
      std::lock_guard lock(_sessionMutex);
      _session->kind = AccountKind::Federation;
    }
    return r;
  });
}

void EmbeddedClient::Logout(Callback callback) {
  Answer(Operation::Logout, std::move(callback), [=, this] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    // The store goes first. If this fails the player stays signed in and can try again, instead of
    // losing the local token while the session lives on in the store.
    r = _db->RemoveSessions(_session->account);
    if (r.IsSuccess()) EndSession();
    return r;
  });
}

// Marks the account for deletion and ends its sessions in one transaction, so it is never marked
// while still signed in. The deletion itself is done by a later purge. With a grace period of 24
// hours, a call on May 1 at 12:00 stores May 2 at 12:00, and signing in before then cancels it.
void EmbeddedClient::Withdraw(std::chrono::hours gracePeriod, Callback callback) {
  Answer(Operation::Withdraw, std::move(callback), [=, this] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    // Refused here because AddClamped would treat a negative period as zero and make the
    // withdrawal due at once.
    if (gracePeriod.count() < 0) return Failure::BadParameter("grace period");
    Database::Transaction tx(*_db);
    r = tx.Began();
    if (r.IsSuccess()) r = _db->SetWithdrawAt(_session->account, FormatTime(AddClamped(Now(), gracePeriod)));
    if (r.IsSuccess()) r = _db->RemoveSessions(_session->account);
    if (r.IsSuccess()) r = tx.Commit();
    // Only after the commit, so a rolled-back withdrawal leaves the player signed in.
    if (r.IsSuccess()) EndSession();
    return r;
  });
}

// Serves both creating and changing a nickname, which differ only in the operation they report.
// The copy in the session changes after the store has accepted the name, so NickName does not show
// one that was refused.
Result EmbeddedClient::SetOwnNickname(const std::string& nickname) {
  Result r = RequireSession();
  if (!r.IsSuccess()) return r;
  r = CheckNickname(nickname);
  if (!r.IsSuccess()) return r;
  r = _db->SetNickname(_session->account, nickname);
  if (r.IsSuccess()) {
    std::lock_guard lock(_sessionMutex);
    _session->nickname = nickname;
  }
  return r;
}

void EmbeddedClient::CreateNickname(const std::string& nickname, Callback callback) {
  Answer(Operation::CreateNickname, std::move(callback), [=, this] { return SetOwnNickname(nickname); });
}

void EmbeddedClient::UpdateNickname(const std::string& nickname, Callback callback) {
  Answer(Operation::UpdateNickname, std::move(callback), [=, this] { return SetOwnNickname(nickname); });
}

// Answers for this moment only and reserves nothing, so the name can be taken before it is set.
// The player's own current nickname counts as free.
void EmbeddedClient::CheckNicknameDuplication(const std::string& nickname, Callback callback) {
  Answer(Operation::CheckNicknameDuplication, std::move(callback), [=, this] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    r = CheckNickname(nickname);
    if (!r.IsSuccess()) return r;
    auto holder = _db->FindAccountByNickname(nickname, r);
    if (!r.IsSuccess()) return r;
    return holder && holder->inDate != _session->account ? Failure::NicknameDuplicated() : Result::Success();
  });
}

void EmbeddedClient::GetTableList(Callback callback) {
  Answer(Operation::TableList, std::move(callback), [=, this] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    auto tables = nlohmann::json::array();
    for (const auto& name : _db->GameTables()) tables.push_back({{"tableName", name}});
    return Result::Success({{"tables", std::move(tables)}});
  });
}

void EmbeddedClient::GetMyData(const std::string& table, Callback callback) {
  Answer(Operation::GetMyData, std::move(callback), [=, this] {
    Result r = RequireSession();
    // A null column list asks for whole rows.
    return r.IsSuccess() ? _db->ReadOwnRows(_session->account, table, nullptr) : r;
  });
}

void EmbeddedClient::GetMyData(const std::string& table, const std::vector<std::string>& columns,
                               Callback callback) {
  Answer(Operation::GetMyData, std::move(callback), [=, this] {
    Result r = RequireSession();
    // The list was copied into the job, so this address points at the job's own copy and stays
    // valid while the work runs.
    return r.IsSuccess() ? _db->ReadOwnRows(_session->account, table, &columns) : r;
  });
}

void EmbeddedClient::Insert(const std::string& table, const Param& param, Callback callback) {
  // Checked here, before the work copies it: copying a value nested too deep recurses as deep.
  if (Result checked = CheckValues(param.Json()); !checked.IsSuccess()) {
    // The refusal still goes through Answer, so faults and the start check take precedence and the
    // callback runs from Poll as usual.
    Answer(Operation::Insert, std::move(callback), [checked] { return checked; });
    return;
  }
  Answer(Operation::Insert, std::move(callback), [=, this] {
    Database::Transaction tx(*_db);
    Result r = tx.Began();
    // The session is checked inside the write transaction, so no other device can sign in between
    // the check and the write. A write from a replaced session is thus refused, not stored.
    if (r.IsSuccess()) r = RequireSession();
    if (!r.IsSuccess()) return r;
    Result inserted = _db->InsertRow(_session->account, table, param.Json(), Now());
    if (!inserted.IsSuccess()) return inserted;
    r = tx.Commit();
    // The caller gets the insert's own result, but only once the commit has succeeded.
    return r.IsSuccess() ? inserted : r;
  });
}

void EmbeddedClient::Update(const std::string& table, const std::string& inDate, const std::string& owner,
                            const Param& param, Callback callback) {
  if (Result checked = CheckValues(param.Json()); !checked.IsSuccess()) {
    Answer(Operation::Update, std::move(callback), [checked] { return checked; });
    return;
  }
  Answer(Operation::Update, std::move(callback), [=, this] {
    Database::Transaction tx(*_db);
    Result r = tx.Began();
    if (r.IsSuccess()) r = RequireSession();
    if (!r.IsSuccess()) return r;
    // The owner named by the caller is only compared. The update itself uses the session's
    // account.
    if (owner != _session->account) return Failure::Forbidden("update, the row belongs to another player");
    r = _db->UpdateRow(_session->account, table, inDate, param.Json(), Now());
    return r.IsSuccess() ? tx.Commit() : r;
  });
}

// Writes several of the player's own rows as one unit: if the third of three values fails, the
// first two are undone as well. All values are checked before the job copies the list, and one bad
// value refuses the whole call.
void EmbeddedClient::TransactionWrite(const std::vector<TransactionValue>& values, Callback callback) {
  for (const auto& value : values) {
    if (Result checked = CheckValues(value.param.Json()); !checked.IsSuccess()) {
      Answer(Operation::Transaction, std::move(callback), [checked] { return checked; });
      return;
    }
  }
  Answer(Operation::Transaction, std::move(callback), [=, this] {
    if (values.empty()) return Failure::BadParameter("transaction, the list is empty");
    Database::Transaction tx(*_db);
    Result r = tx.Began();
    if (r.IsSuccess()) r = RequireSession();
    if (!r.IsSuccess()) return r;
    // One time for the whole list, so rows written together carry the same time.
    const TimePoint now = Now();
    for (const auto& value : values) {
      r = _db->UpdateOwnRow(_session->account, value.table, value.param.Json(), now);
      if (!r.IsSuccess()) return r;  // the transaction rolls back: no row changes
    }
    return tx.Commit();
  });
}

void EmbeddedClient::GetChartList(int32_t folderId, Callback callback) {
  Answer(Operation::ChartList, std::move(callback), [=, this] {
    Result r = RequireSession();
    return r.IsSuccess() ? _db->ChartFolder(folderId) : r;
  });
}

void EmbeddedClient::GetChartContents(const std::string& fileId, Callback callback) {
  Answer(Operation::ChartContents, std::move(callback), [=, this] {
    Result r = RequireSession();
    return r.IsSuccess() ? _db->ChartFile(fileId) : r;
  });
}

void EmbeddedClient::GetPostList(PostType type, int32_t limit, Callback callback) {
  Answer(Operation::PostList, std::move(callback), [=, this] {
    Result r = RequireSession();
    if (!r.IsSuccess()) return r;
    if (limit < 1 || limit > 100) return Failure::BadParameter("limit, 1 to 100 expected");
    return _db->ListPosts(static_cast<int32_t>(type), _session->account, Now(), limit);
  });
}

void EmbeddedClient::ReceivePost(PostType type, const std::string& inDate, Callback callback) {
  Answer(Operation::ReceivePost, std::move(callback), [=, this] {
    Result r = RequireSession();
    return r.IsSuccess() ? _db->ReceivePost(static_cast<int32_t>(type), inDate, _session->account, Now()) : r;
  });
}

void EmbeddedClient::ReceiveAllPosts(PostType type, Callback callback) {
  Answer(Operation::ReceiveAllPosts, std::move(callback), [=, this] {
    Result r = RequireSession();
    return r.IsSuccess() ? _db->ReceiveAllPosts(static_cast<int32_t>(type), _session->account, Now()) : r;
  });
}

void EmbeddedClient::GetNoticeList(Callback callback) {
  Answer(Operation::NoticeList, std::move(callback), [=, this] {
    Result r = RequireSession();
    return r.IsSuccess() ? _db->ListNotices() : r;
  });
}

// The callback takes a plain text, so a failure and an absent notice both arrive as an empty one.
// The event of a failed result is still raised by Answer. No session is needed, so the notice can
// be shown before signing in.
void EmbeddedClient::GetTempNotice(TextCallback callback) {
  Answer(
      Operation::TempNotice,
      [callback = std::move(callback)](const Result& result) {
        if (callback)
          callback(result.IsSuccess() ? result.Json().value("notice", std::string()) : std::string());
      },
      [=, this] {
        Result error = Result::Success();
        std::string text = Admin::TempNotice(*_db, error);
        return error.IsSuccess() ? Result::Success({{"notice", text}}) : error;
      });
}

void EmbeddedClient::ConnectNotification(const ReconnectSettings& reconnect, NotificationHandlers handlers) {
  // In-process, the channel cannot drop, so the reconnection settings have nothing to govern.
  (void)reconnect;
  _handlers = std::move(handlers);
  _channelConnected = true;
  // Taken at the time of the call: a sign-in that completes before the delivery does not change
  // what the handler is told. The channel counts as connected either way.
  const bool signedIn = _initialized && !OwnerInDate().empty();
  _delivery.Post([this, signedIn] {
    if (_handlers.onAuthorize) _handlers.onAuthorize(signedIn, signedIn ? "" : "not signed in");
  });
}

void EmbeddedClient::SetNotificationDisconnectHandler(std::function<void()> handler) {
  _disconnectHandler = std::move(handler);
}

// The connection is tested twice, when the message is queued and when it is delivered, so a logout
// in between drops a message meant for the player who has left.
void EmbeddedClient::Notify(std::function<void(const NotificationHandlers&)> call) {
  if (!_channelConnected) return;
  _delivery.Post([this, call = std::move(call)] {
    if (_channelConnected) call(_handlers);
  });
}

Result EmbeddedClient::AddPost(PostType type, const PostContent& post) {
  // Capturing by reference works because RunNow returns only after the job is done. The store is
  // tested inside the job, since the worker is the thread that sets it.
  Result r = RunNow([&] {
    return _db ? _db->AddPost(static_cast<int32_t>(type), post, Now()) : Failure::NotInitialized();
  });
  if (r.IsSuccess()) {
    // This closure runs from a later Poll, when the post may no longer exist, so it takes copies
    // of the texts.
    Notify([title = post.title, content = post.content, author = post.author](const NotificationHandlers& h) {
      if (h.onNewPost) h.onNewPost(0, title, content, author);
    });
  }
  return r;
}

Result EmbeddedClient::AddNotice(const NoticeContent& notice) {
  Result r = RunNow([&] { return _db ? _db->AddNotice(notice, Now()) : Failure::NotInitialized(); });
  if (r.IsSuccess()) {
    // Sent only after the notice is stored, so a handler that fetches the list in response finds
    // it there.
    Notify([title = notice.title, content = notice.content](const NotificationHandlers& h) {
      if (h.onNewNotice) h.onNewNotice(title, content);
    });
  }
  return r;
}

// Goes to the handlers alone: nothing is stored, and without a connected channel the event is
// lost.
void EmbeddedClient::RaiseEvent(const std::string& title, const std::string& content) {
  Notify([title, content](const NotificationHandlers& h) {
    if (h.onNewEvent) h.onNewEvent(title, content);
  });
}

Result EmbeddedClient::SetServerStatus(const std::string& status) {
  std::string stored;
  Result r = RunNow([&] {
    if (!_db) return Failure::NotInitialized();
    Result set = Admin::SetServerStatus(*_db, status);
    Result error = Result::Success();
    // Read back so that the handlers are told what the store now holds and not the argument as
    // passed. The worker fills the variable before RunNow returns, so reading it afterwards needs
    // no lock.
    if (set.IsSuccess()) stored = Admin::ServerStatus(*_db, error);
    return set;
  });
  if (r.IsSuccess()) {
    Notify([stored](const NotificationHandlers& h) {
      if (h.onServerStatusChanged) h.onServerStatusChanged(stored);
    });
  }
  return r;
}

// This and the setters below send no notification, so a running game sees the change only when it
// asks again.
Result EmbeddedClient::SetLatestVersion(const std::string& version, int32_t type) {
  return RunNow(
      [&] { return _db ? Admin::SetLatestVersion(*_db, version, type) : Failure::NotInitialized(); });
}

Result EmbeddedClient::SetTempNotice(bool isUse, const std::string& contents) {
  return RunNow(
      [&] { return _db ? Admin::SetTempNotice(*_db, isUse, contents) : Failure::NotInitialized(); });
}

Result EmbeddedClient::SetChartFolder(int32_t folderId, const nlohmann::json& rows) {
  return RunNow([&] { return _db ? _db->SetChartFolder(folderId, rows) : Failure::NotInitialized(); });
}

Result EmbeddedClient::SetChartFile(const std::string& fileId, const nlohmann::json& rows) {
  return RunNow([&] { return _db ? _db->SetChartFile(fileId, rows) : Failure::NotInitialized(); });
}

}  // namespace Backend
