#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Param.h"
#include "platform/backend/Result.h"
#include "platform/engine/Event.h"

namespace Backend {

// Settings of Initialize. The time-out bounds every call, blocking ones included. The embedded
// backend always answers through Poll and has no location properties, so the last two settings
// change nothing there.
struct Settings {
  std::string appId;
  std::string signatureKey;
  std::chrono::seconds timeout{30};
  bool asyncPolling = true;
  bool loadLocationProperties = false;
};

enum class FederationType : int32_t { GamesService = 0 };

// Post kinds of the post box.
enum class PostType : int32_t { Admin = 0, User = 1, Rank = 2, Coupon = 3 };

// One update of a transaction: the named columns of the signed-in player's own row of the table.
struct TransactionValue {
  std::string table;
  Param param;
};

struct ReconnectSettings {
  bool autoReconnect = true;
  std::chrono::milliseconds delay{1000};
  std::chrono::milliseconds maxDelay{5000};
  int32_t attempts = 1000;
};

// Hooks of the realtime channel. Each is optional; each is called on the main thread, from Poll.
struct NotificationHandlers {
  std::function<void(bool result, const std::string& reason)> onAuthorize;
  std::function<void(int32_t repeatType, const std::string& title, const std::string& content,
                     const std::string& author)>
      onNewPost;
  std::function<void(const std::string& title, const std::string& content)> onNewNotice;
  std::function<void(const std::string& title, const std::string& content)> onNewEvent;
  std::function<void(const std::string& status)> onServerStatusChanged;
};

// The account-wide error events. Raised on the main thread from Poll, just before the callback of
// the call that met the failure (or on the next poll after a blocking call).
struct ErrorEvents {
  Engine::Event<> maintenance;
  Engine::Event<> tooManyRequests;  // refused by the server
  Engine::Event<> clientThrottled;  // throttled by the client itself
  Engine::Event<> otherDeviceLogin;
  Engine::Event<> deviceBlocked;
};

// The one interface through which the game reaches its backend.
//
// Delivery: every asynchronous call answers exactly once, through its callback, on the main
// thread, from Poll(). Answers come in call order, and a call made during frame N is answered at
// the earliest by the poll of frame N+1, never inside the call itself. A callback may make new
// calls; they are answered by a later poll. The blocking calls (GetLatestVersion, GetUserInfo)
// answer at once. Every method is for the main thread only.
//
// Calls that need a signed-in player (user info, question authorization, the nickname calls,
// change to federation, logout, withdraw, the game-data tables, charts, post box and notices)
// answer a bad-access-token failure without one. Server time, status, latest version and the
// temporary notice need no sign-in.
class Client {
 public:
  using Callback = std::function<void(const Result&)>;
  using TextCallback = std::function<void(const std::string&)>;

  Client() = default;
  virtual ~Client() = default;
  Client(const Client&) = delete;  // owns its session and pending answers
  Client& operator=(const Client&) = delete;

  // The frame loop calls it once per frame: delivers the answers and events that are due.
  virtual void Poll() = 0;

  // Lifecycle. IsInitialized turns true when the successful answer of Initialize is delivered;
  // after a failed start it stays false.
  virtual void Initialize(const Settings& settings, Callback callback) = 0;
  [[nodiscard]] virtual bool IsInitialized() const noexcept = 0;
  ErrorEvents& Errors() noexcept { return _errors; }

  // Server facts. Server time answers {"utcTime"}, status {"serverStatus"}, latest version
  // {"version", "type"}, user info {"row": {"nickname" (absent while unset), "gamerId",
  // "inDate"}} with InDate() the account's row id (its creation time), the question authorization
  // {"authorize"}.
  virtual void GetServerTime(Callback callback) = 0;
  virtual void GetServerStatus(Callback callback) = 0;
  [[nodiscard]] virtual Result GetLatestVersion() = 0;
  [[nodiscard]] virtual Result GetUserInfo() = 0;
  virtual void GetQuestionAuthorize(Callback callback) = 0;
  // The signed-in player's nickname as last known ("" when unset or signed out).
  [[nodiscard]] virtual std::string NickName() const = 0;
  // The signed-in player's own row id, the owner of every row it writes ("" when signed out).
  [[nodiscard]] virtual std::string OwnerInDate() const = 0;

  // Member calls. A successful sign-in keeps its session token in the data folder for
  // LoginWithToken; the token is dropped only when the backend refuses it, or on Logout and
  // Withdraw. GetFederationAccessToken exchanges a games-service server access code for
  // {"access_token"}.
  virtual void LoginWithToken(Callback callback) = 0;
  virtual void CustomLogin(const std::string& id, const std::string& password, Callback callback) = 0;
  virtual void CustomSignUp(const std::string& id, const std::string& password, Callback callback) = 0;
  virtual void GetFederationAccessToken(const std::string& serverAccessCode, Callback callback) = 0;
  virtual void FederationLogin(const std::string& accessToken, FederationType type, Callback callback) = 0;
  virtual void GuestLogin(Callback callback) = 0;
  virtual void ChangeCustomToFederation(const std::string& federationToken, FederationType type,
                                        Callback callback) = 0;
  virtual void Logout(Callback callback) = 0;
  virtual void Withdraw(std::chrono::hours gracePeriod, Callback callback) = 0;
  virtual void CreateNickname(const std::string& nickname, Callback callback) = 0;
  virtual void UpdateNickname(const std::string& nickname, Callback callback) = 0;
  virtual void CheckNicknameDuplication(const std::string& nickname, Callback callback) = 0;

  // Per-user game-data tables: at most one row per player per table, each a plain JSON object
  // holding the written columns plus "inDate", "owner_inDate", "updatedAt" and "client_date".
  // GetTableList answers {"tables": [{"tableName"}...]}. GetMyData answers {"rows": [...]} with
  // InDate() the first row's id; zero rows is a success. With columns given, a row holds only
  // those columns (and the four backend keys). Insert answers the new row id in InDate(). Update
  // sets the named columns of the row `inDate`, which must belong to the signed-in player
  // (`owner`); a row of another player is refused. A transaction applies all its updates or none.
  virtual void GetTableList(Callback callback) = 0;
  virtual void GetMyData(const std::string& table, Callback callback) = 0;
  virtual void GetMyData(const std::string& table, const std::vector<std::string>& columns,
                         Callback callback) = 0;
  virtual void Insert(const std::string& table, const Param& param, Callback callback) = 0;
  virtual void Update(const std::string& table, const std::string& inDate, const std::string& owner,
                      const Param& param, Callback callback) = 0;
  virtual void TransactionWrite(const std::vector<TransactionValue>& values, Callback callback) = 0;

  // Charts: the folder listing answers {"rows": [{"chartName", "selectedChartFileId", ...}]}, a
  // chart's contents {"rows": [...]} as published.
  virtual void GetChartList(int32_t folderId, Callback callback) = 0;
  virtual void GetChartContents(const std::string& fileId, Callback callback) = 0;

  // Post box: {"postList": [{"inDate", "title", "content", "author", "expirationDate", "sentDate",
  // "items": [{"item": {...}, "itemCount"}]}]}, newest first, unexpired and not yet received by
  // this player. Receiving answers {"items": [...]} of the received posts.
  virtual void GetPostList(PostType type, int32_t limit, Callback callback) = 0;
  virtual void ReceivePost(PostType type, const std::string& inDate, Callback callback) = 0;
  virtual void ReceiveAllPosts(PostType type, Callback callback) = 0;

  // Notices {"rows": [...]} flattened; the temporary notice is one text holding
  // {"isUse", "contents"} ("" when it cannot be read).
  virtual void GetNoticeList(Callback callback) = 0;
  virtual void GetTempNotice(TextCallback callback) = 0;

  // Realtime channel. Connecting answers onAuthorize on a later poll; events of new posts,
  // notices, events and server status follow as they happen. The channel stays open until Logout
  // or Withdraw, which call the disconnect hook.
  virtual void ConnectNotification(const ReconnectSettings& reconnect, NotificationHandlers handlers) = 0;
  virtual void SetNotificationDisconnectHandler(std::function<void()> handler) = 0;

 private:
  ErrorEvents _errors;
};

}  // namespace Backend
