#pragma once
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/DateTime.h"
#include "platform/backend/Json.h"
#include "platform/backend/Result.h"
#include "platform/backend/Sqlite.h"

namespace Backend {

// FULL syncs the write-ahead log at every commit, so a confirmed write survives a crash of the
// game and of the machine; NORMAL survives a crash of the game only.
enum class Durability : int32_t { Full, Normal };

enum class AccountKind : int32_t { Custom = 0, Guest = 1, Federation = 2 };

struct Account {
  std::string inDate;  // the account's row id: its creation time
  std::string gamerId;
  AccountKind kind = AccountKind::Custom;
  std::string loginId;  // custom id, hash of the guest id, or "<type>:<games-service player id>"
  std::string salt;     // password salt and PBKDF2 hash (custom accounts only)
  std::string hash;
  int32_t iterations = 0;
  std::string nickname;                   // "" while unset
  std::optional<std::string> withdrawAt;  // when the withdrawal takes effect
};

// What the operator tool lists of an account: never its login id, password hash or sessions.
struct AccountSummary {
  std::string inDate;
  std::string gamerId;
  AccountKind kind = AccountKind::Custom;
  std::string nickname;
  int64_t rowCount = 0;
  bool withdrawing = false;
};

struct PostItem {
  int32_t rewardIdx = 0;
  int32_t count = 0;
};

struct PostContent {
  std::string title;
  std::string content;
  std::string author;
  TimePoint expiration;
  std::vector<PostItem> items;
};

struct NoticeContent {
  std::string title;
  std::string content;
  std::string author;
  bool isPublic = true;
  std::string imageKey;  // optional fields: "" leaves them out
  std::string linkUrl;
  std::string linkButtonName;
};

// The embedded backend's store: one SQLite file in WAL mode. Every value is a bound parameter;
// table and column names of the game are data (rows are JSON documents keyed by owner and table),
// never SQL identifiers. Failures come back as backend results: a lock held past the busy time-out
// is a 408 "timeout error", any other SQLite failure a server error (logged without data). Damaged
// stored documents are a server error for the call that meets them, never a crash.
//
// Used by one thread at a time. Several processes may open the same file (the game and the
// operator tool); SQLite's locking keeps them consistent, and the parsed rows this connection
// keeps are dropped whenever another connection has committed.
class Database {
 public:
  // Opens or creates the file and its schema; none with the reason in `error` when it cannot.
  [[nodiscard]] static std::unique_ptr<Database> Open(const std::filesystem::path& file,
                                                      Durability durability,
                                                      std::chrono::milliseconds busyTimeout,
                                                      std::string& error);

  // A write transaction (BEGIN IMMEDIATE). Rolled back on destruction unless committed.
  class Transaction {
   public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    [[nodiscard]] const Result& Began() const noexcept { return _began; }
    [[nodiscard]] Result Commit();

   private:
    Database& _db;
    Result _began;
    bool _open = false;
  };

  // A fresh row id: the time given as date-time text, moved past every id issued before and every
  // id the file holds, so ids are unique and increase. Unique across connections when called
  // inside the write transaction that stores it.
  [[nodiscard]] std::string NewInDate(TimePoint now);

  // Settings of the backend (server status, latest version, temporary notice, app identity).
  [[nodiscard]] std::optional<std::string> Meta(const char* key, Result& error);
  [[nodiscard]] Result SetMeta(const char* key, std::string_view value);

  // Accounts and sessions. Sessions are kept as hashes of their tokens.
  [[nodiscard]] std::optional<Account> FindAccount(std::string_view inDate, Result& error);
  [[nodiscard]] std::optional<Account> FindAccountByLogin(AccountKind kind, std::string_view loginId,
                                                          Result& error);
  [[nodiscard]] std::optional<Account> FindAccountByNickname(std::string_view nickname, Result& error);
  [[nodiscard]] Result InsertAccount(const Account& account);
  [[nodiscard]] Result SetNickname(std::string_view inDate, std::string_view nickname);
  [[nodiscard]] Result SetLogin(std::string_view inDate, AccountKind kind, std::string_view loginId);
  [[nodiscard]] Result SetWithdrawAt(std::string_view inDate, const std::optional<std::string>& at);
  // Deletes the accounts whose withdrawal took effect by `now`, with their rows and sessions.
  [[nodiscard]] Result PurgeWithdrawn(TimePoint now);
  [[nodiscard]] std::vector<AccountSummary> ListAccounts(Result& error);

  // Adds a session; the account's other sessions end (one device at a time).
  [[nodiscard]] Result ReplaceSessions(std::string_view account, std::string_view tokenHash, TimePoint now);
  // The account of a session, or none when the session is unknown.
  [[nodiscard]] std::optional<std::string> SessionAccount(std::string_view tokenHash, Result& error);
  [[nodiscard]] bool HasSessions(std::string_view account, Result& error);
  [[nodiscard]] Result RemoveSessions(std::string_view account);

  // Game-data tables. SetGameTables belongs inside a transaction; after a rollback,
  // ReloadGameTables brings the cached list back in step with the file.
  [[nodiscard]] Result SetGameTables(const std::vector<std::string>& names);
  [[nodiscard]] Result ReloadGameTables();
  [[nodiscard]] const std::vector<std::string>& GameTables() const noexcept { return _tables; }
  [[nodiscard]] bool HasGameTable(std::string_view name) const;
  // {"rows": [...]}, InDate() the first row's id. Columns, when given, select what a row holds.
  [[nodiscard]] Result ReadOwnRows(std::string_view owner, std::string_view table,
                                   const std::vector<std::string>* columns);
  // Every row of an account, for the operator tool: (table, row).
  [[nodiscard]] std::vector<std::pair<std::string, nlohmann::json>> ListRows(std::string_view owner,
                                                                             Result& error);
  [[nodiscard]] Result InsertRow(std::string_view owner, std::string_view table,
                                 const nlohmann::json& columns, TimePoint now);
  // Sets the columns of the row `inDate` of the table, refused when the row is not the owner's.
  [[nodiscard]] Result UpdateRow(std::string_view owner, std::string_view table, std::string_view inDate,
                                 const nlohmann::json& columns, TimePoint now);
  // Sets the columns of the owner's own row of the table (inside a transaction).
  [[nodiscard]] Result UpdateOwnRow(std::string_view owner, std::string_view table,
                                    const nlohmann::json& columns, TimePoint now);

  // Charts: a folder's listing rows and each file's rows, replaced whole.
  [[nodiscard]] Result SetChartFolder(int32_t folderId, const nlohmann::json& rows);
  [[nodiscard]] Result SetChartFile(std::string_view fileId, const nlohmann::json& rows);
  [[nodiscard]] Result ChartFolder(int32_t folderId);
  [[nodiscard]] Result ChartFile(std::string_view fileId);

  // Post box. Posts go to every player; a receipt per (post, account) marks it received.
  [[nodiscard]] Result AddPost(int32_t kind, const PostContent& post, TimePoint now);  // InDate(): the post
  [[nodiscard]] Result ListPosts(int32_t kind, std::string_view account, TimePoint now, int32_t limit);
  [[nodiscard]] Result ReceivePost(int32_t kind, std::string_view inDate, std::string_view account,
                                   TimePoint now);
  [[nodiscard]] Result ReceiveAllPosts(int32_t kind, std::string_view account, TimePoint now);

  [[nodiscard]] Result AddNotice(const NoticeContent& notice, TimePoint now);  // InDate(): the notice
  [[nodiscard]] Result ListNotices();

  // A test hook: called after each row an UpdateOwnRow wrote, with the count written so far by
  // this connection. Lets a test stop the process in the middle of a transaction.
  void SetRowWrittenHook(std::function<void(int64_t)> hook) { _rowWrittenHook = std::move(hook); }

  // The backend keys every row carries besides the game's columns.
  [[nodiscard]] static bool IsBackendKey(std::string_view column) noexcept;

 private:
  Database() = default;
  bool CreateSchema(Durability durability, std::chrono::milliseconds busyTimeout, std::string& error);
  Result Fail(const char* what);
  [[nodiscard]] TimePoint LastStoredInDate();
  // A row's parsed document, kept for the rows this connection wrote, by (owner, table).
  // The cache is dropped whenever another connection has committed (PRAGMA data_version) and when
  // a transaction rolls back, so it never serves what the file does not hold.
  struct CachedRow {
    std::string inDate;
    std::string updatedAt;
    std::string clientDate;
    nlohmann::json doc;
    std::map<std::string, std::string> texts;  // column -> its "key":value text, made at the first write
  };
  using RowKey = std::pair<std::string, std::string>;
  void DropStaleCache();
  // The owner's row of the table: null with `error` untouched when there is none.
  CachedRow* LoadOwnRow(std::string_view owner, std::string_view table, Result& error);
  // The checks every update makes first (a game table, writable columns), then the owner's row.
  CachedRow* LoadRowToUpdate(std::string_view owner, std::string_view table, const nlohmann::json& columns,
                             Result& error);
  Result WriteDocument(const RowKey& key, CachedRow& row, const nlohmann::json& columns, TimePoint now);
  std::optional<nlohmann::json> ParseDocument(const std::string& text, Result& error);
  nlohmann::json RowOut(const std::string& inDate, const std::string& owner, const std::string& updatedAt,
                        const std::string& clientDate, nlohmann::json doc,
                        const std::vector<std::string>* columns);
  std::optional<Account> OneAccount(Statement& st, Result& error);
  // Reads (in_date, doc) rows of a statement into {key: [doc + "inDate"...]}.
  Result CollectDocuments(Statement& st, const char* key, const char* what);
  Result MarkReceived(std::string_view post, std::string_view account, nlohmann::json& items,
                      const std::string& doc);

  Sqlite _sql;
  std::vector<std::string> _tables;
  TimePoint _lastInDate{};
  int64_t _rowsWritten = 0;
  std::map<RowKey, CachedRow> _rowCache;
  int64_t _dataVersion = -1;
  std::function<void(int64_t)> _rowWrittenHook;
};

}  // namespace Backend
