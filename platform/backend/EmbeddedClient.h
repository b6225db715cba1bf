#pragma once
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/backend/Client.h"
#include "platform/backend/Database.h"
#include "platform/backend/Delivery.h"
#include "platform/backend/FaultInjector.h"
#include "platform/backend/SecretFile.h"

namespace Backend {

struct EmbeddedOptions {
  std::filesystem::path dataDir;  // holds the database, the session token and the guest id
  std::filesystem::path seedDir;  // loaded into a new store once; empty: no seeds
  // Key setting for the session-token and guest-id files (AES-256-GCM); required.
  std::string tokenKey;
  Durability durability = Durability::Full;
  int32_t passwordIterations = 100'000;   // PBKDF2-HMAC-SHA256 rounds for new passwords
  std::function<TimePoint()> clock;       // the server clock; the system clock when empty
  std::function<int64_t()> frameCounter;  // the engine's frame count (see Delivery)
  // The games service's server side: the player id a server access code stands for; none when the
  // code is unknown, used or expired. Without it no federation sign-in succeeds.
  std::function<std::optional<std::string>(const std::string& serverAccessCode)> redeemServerAccessCode;
  // Test hook of the store (Database::SetRowWrittenHook).
  std::function<void(int64_t rowsWritten)> rowWrittenHook;
  // The file operations of the session-token and guest-id files; the real ones when null.
  Base::FileSystem* fileSystem = nullptr;
};

// The embedded backend: Backend::Client over one SQLite file in the data folder, with an operator
// interface and fault injection for tests. The storage work of every call runs on one worker
// thread that owns the connection, in call order, so a committing call does not hold the caller;
// its answer is delivered at Poll on the caller's thread, a frame later at the earliest as before
// (Poll waits for the work of an answer that is due). The clock is read at the call, faults are
// taken at the call; blocking calls and the operator interface wait for their work.
class EmbeddedClient final : public Client {
 public:
  static constexpr const char* DATABASE_FILE = "backend.db";
  static constexpr const char* TOKEN_FILE = "backend-session.bin";
  static constexpr const char* GUEST_FILE = "backend-guest.bin";

  explicit EmbeddedClient(EmbeddedOptions options);
  ~EmbeddedClient() override;

  void Poll() override;
  void Initialize(const Settings& settings, Callback callback) override;
  [[nodiscard]] bool IsInitialized() const noexcept override { return _initialized; }

  void GetServerTime(Callback callback) override;
  void GetServerStatus(Callback callback) override;
  [[nodiscard]] Result GetLatestVersion() override;
  [[nodiscard]] Result GetUserInfo() override;
  void GetQuestionAuthorize(Callback callback) override;
  [[nodiscard]] std::string NickName() const override;
  [[nodiscard]] std::string OwnerInDate() const override;

  void LoginWithToken(Callback callback) override;
  void CustomLogin(const std::string& id, const std::string& password, Callback callback) override;
  void CustomSignUp(const std::string& id, const std::string& password, Callback callback) override;
  void GetFederationAccessToken(const std::string& serverAccessCode, Callback callback) override;
  void FederationLogin(const std::string& accessToken, FederationType type, Callback callback) override;
  void GuestLogin(Callback callback) override;
  void ChangeCustomToFederation(const std::string& federationToken, FederationType type,
                                Callback callback) override;
  void Logout(Callback callback) override;
  void Withdraw(std::chrono::hours gracePeriod, Callback callback) override;
  void CreateNickname(const std::string& nickname, Callback callback) override;
  void UpdateNickname(const std::string& nickname, Callback callback) override;
  void CheckNicknameDuplication(const std::string& nickname, Callback callback) override;

  void GetTableList(Callback callback) override;
  void GetMyData(const std::string& table, Callback callback) override;
  void GetMyData(const std::string& table, const std::vector<std::string>& columns,
                 Callback callback) override;
  void Insert(const std::string& table, const Param& param, Callback callback) override;
  void Update(const std::string& table, const std::string& inDate, const std::string& owner,
              const Param& param, Callback callback) override;
  void TransactionWrite(const std::vector<TransactionValue>& values, Callback callback) override;

  void GetChartList(int32_t folderId, Callback callback) override;
  void GetChartContents(const std::string& fileId, Callback callback) override;

  void GetPostList(PostType type, int32_t limit, Callback callback) override;
  void ReceivePost(PostType type, const std::string& inDate, Callback callback) override;
  void ReceiveAllPosts(PostType type, Callback callback) override;

  void GetNoticeList(Callback callback) override;
  void GetTempNotice(TextCallback callback) override;

  void ConnectNotification(const ReconnectSettings& reconnect, NotificationHandlers handlers) override;
  void SetNotificationDisconnectHandler(std::function<void()> handler) override;

  // Operator interface: changes the seeds while the game runs. Each answers at once (a failure
  // when the client is not initialised) and raises its realtime event, when the channel is
  // connected, on the next poll.
  Result AddPost(PostType type, const PostContent& post);                 // new post
  Result AddNotice(const NoticeContent& notice);                          // new notice
  void RaiseEvent(const std::string& title, const std::string& content);  // new event
  Result SetServerStatus(const std::string& status);                      // server status changed
  Result SetLatestVersion(const std::string& version, int32_t type);
  Result SetTempNotice(bool isUse, const std::string& contents);
  Result SetChartFolder(int32_t folderId, const nlohmann::json& rows);
  Result SetChartFile(const std::string& fileId, const nlohmann::json& rows);

  [[nodiscard]] FaultInjector& Faults() noexcept { return _faults; }

 private:
  struct Session {
    std::string account;
    std::string gamerId;
    std::string nickname;
    std::string tokenHash;
    AccountKind kind = AccountKind::Custom;
  };
  struct FederationToken {
    std::string playerId;
    TimePoint expires;
  };
  // One call's storage work for the worker.
  struct Job {
    std::function<Result()> work;
    TimePoint now;
    Result result = Result::Success();
    bool done = false;
    std::vector<std::function<void()>> followUps;  // run on the caller's thread before the answer
  };

  // Hands `work` to the worker (unless a fault is injected for the operation or the client is not
  // initialised) and queues its answer for a later poll. `work` must own what it reads.
  void Answer(Operation operation, Callback callback, std::function<Result()> work);
  // The same for blocking calls: the result once the work is done, its account event on the next
  // poll.
  Result AnswerNow(Operation operation, std::function<Result()> work);
  std::shared_ptr<Job> Submit(std::function<Result()> work);
  Result Wait(Job& job);
  // Submits and waits: the operator interface.
  Result RunNow(std::function<Result()> work);
  void RunWorker();
  // On the worker: a step the caller's thread takes before the current call's answer.
  void FollowUp(std::function<void()> step);
  void SetSession(std::optional<Session> session);
  Result Guarded(const std::function<Result()>& work);
  void Raise(AccountEvent event);

  [[nodiscard]] TimePoint Now() const;
  Result RequireSession();
  // Ends the session here and drops its token from the data folder.
  void EndSession();
  Result StartSession(const Account& account);
  // The live account of a login; withdrawals past their grace period are purged first.
  std::optional<Account> FindLogin(AccountKind kind, const std::string& loginId, Result& error);
  Result SignIn(AccountKind kind, const std::string& loginId);  // existing account of that login
  Result CreateAccount(AccountKind kind, const std::string& loginId, const std::string& password);
  std::optional<std::string> ResolveFederationToken(const std::string& token);
  Result SetOwnNickname(const std::string& nickname);
  Result OpenStore(const Settings& settings);
  void Notify(std::function<void(const NotificationHandlers&)> call);

  EmbeddedOptions _options;
  // The worker's own: the store, the session's writes, the federation tokens, the session files.
  std::unique_ptr<Database> _db;
  TimePoint _workNow{};  // the clock as the current job's call read it
  Job* _currentJob = nullptr;
  Delivery _delivery;
  FaultInjector _faults;
  SecretFile _tokenFile;
  SecretFile _guestFile;
  bool _initialized = false;
  bool _initializing = false;
  std::optional<Session> _session;  // written by the worker; read elsewhere under the lock
  mutable std::mutex _sessionMutex;
  std::unordered_map<std::string, FederationToken> _federationTokens;  // by token hash
  bool _channelConnected = false;
  NotificationHandlers _handlers;
  std::function<void()> _disconnectHandler;

  std::mutex _jobMutex;
  std::condition_variable _jobQueued;
  std::condition_variable _jobDone;
  std::deque<std::shared_ptr<Job>> _jobs;
  bool _stopping = false;
  std::thread _worker;  // last: started once everything it reads is built
};

}  // namespace Backend
