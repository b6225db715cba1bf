/*
 * Keeps accounts, sessions, player rows, charts, posts and notices in one SQLite file and reports
 * outcomes as Result values. Open sets up the connection, creates the schema and loads the table
 * list before the object is handed out. Updates to player rows go through _rowCache, which
 * WriteDocument changes ahead of the file, so failed writes, rollbacks and commits by other
 * connections drop cached entries. NewInDate issues the ids of rows, posts and notices, which
 * serve as key and creation date at once. Transaction groups statements that must take effect
 * together, as in ReceivePost and ReceiveAllPosts.
 */
#include "platform/backend/Database.h"

#include <algorithm>

#include "platform/backend/Crypto.h"
#include "platform/backend/WebAddress.h"
#include "platform/engine/Log.h"

namespace Backend {
namespace {

constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS accounts(
  in_date TEXT PRIMARY KEY,
  gamer_id TEXT NOT NULL UNIQUE,
  kind INTEGER NOT NULL,
  login_id TEXT NOT NULL,
  salt BLOB,
  hash BLOB,
  iterations INTEGER NOT NULL DEFAULT 0,
  nickname TEXT UNIQUE,
  withdraw_at TEXT,
  UNIQUE(kind, login_id));
CREATE TABLE IF NOT EXISTS sessions(
  token_hash BLOB PRIMARY KEY,
  account TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
  created TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account);
CREATE TABLE IF NOT EXISTS game_tables(position INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS rows(
  in_date TEXT PRIMARY KEY,
  owner TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
  tbl TEXT NOT NULL,
  updated_at TEXT NOT NULL,
  client_date TEXT NOT NULL,
  doc TEXT NOT NULL,
  UNIQUE(owner, tbl));
CREATE TABLE IF NOT EXISTS chart_folders(folder INTEGER PRIMARY KEY, rows TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS chart_files(file_id TEXT PRIMARY KEY, rows TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS posts(
  in_date TEXT PRIMARY KEY,
  kind INTEGER NOT NULL,
  expiration TEXT NOT NULL,
  doc TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS post_receipts(
  post TEXT NOT NULL REFERENCES posts(in_date) ON DELETE CASCADE,
  account TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
  PRIMARY KEY(post, account)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS notices(in_date TEXT PRIMARY KEY, doc TEXT NOT NULL);
)sql";

// RowOut writes these four keys into each row it returns and CheckColumns refuses them in writes,
// so a key added in one place has to be added in the other.
constexpr std::string_view BACKEND_KEYS[] = {"inDate", "owner_inDate", "updatedAt", "client_date"};

// Reads columns by position, so the SELECT lists of the FindAccount methods must keep this order.
// A NULL nickname becomes an empty string, while a NULL withdraw_at stays nullopt.
Account ReadAccount(const Statement& st) {
  Account a;
  a.inDate = st.Text(0);
  a.gamerId = st.Text(1);
  a.kind = static_cast<AccountKind>(st.Int(2));
  a.loginId = st.Text(3);
  a.salt = st.Blob(4);
  a.hash = st.Blob(5);
  a.iterations = static_cast<int32_t>(st.Int(6));
  a.nickname = st.OptionalText(7).value_or("");
  a.withdrawAt = st.OptionalText(8);
  return a;
}

// backend_time(text): the date-time text as microseconds since the epoch, NULL when it does not
// read (see ParseTime), so stored dates compare as times.
void SqlBackendTime(sqlite3_context* context, int, sqlite3_value** args) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  const auto time = text != nullptr ? ParseTime(text) : std::nullopt;
  if (time) {
    sqlite3_result_int64(context, time->time_since_epoch().count());
  } else {
    sqlite3_result_null(context);
  }
}

// Needs the extended code: the plain SQLITE_CONSTRAINT also stands for foreign key and NOT NULL
// failures, which are not duplicates.
bool IsUniqueViolation(int extended) {
  return extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY;
}

}  // namespace

// The match is exact and case-sensitive: "inDate" is reserved, "indate" is not.
bool Database::IsBackendKey(std::string_view column) noexcept {
  return std::find(std::begin(BACKEND_KEYS), std::end(BACKEND_KEYS), column) != std::end(BACKEND_KEYS);
}

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, Durability durability,
                                         std::chrono::milliseconds busyTimeout, std::string& error) {
  std::unique_ptr<Database> db(new Database());
  // The second step runs only if the first worked, and a failure in either destroys the object, so
  // the caller gets a fully set up database or nullptr.
  if (!db->_sql.Open(file.string(), error) || !db->CreateSchema(durability, busyTimeout, error))
    return nullptr;
  return db;
}

bool Database::CreateSchema(Durability durability, std::chrono::milliseconds busyTimeout,
                            std::string& error) {
  sqlite3_busy_timeout(_sql.Handle(), static_cast<int>(busyTimeout.count()));
  // SQL functions belong to the connection, so each open registers this one again. PurgeWithdrawn
  // cannot prepare its statement without it.
  if (sqlite3_create_function_v2(_sql.Handle(), "backend_time", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                 nullptr, SqlBackendTime, nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(_sql.Handle());
    return false;
  }
  // With a write-ahead log, FULL syncs the log at each commit, while NORMAL syncs less often and
  // may lose the latest commits on a power cut without damaging the file.
  const char* sync = durability == Durability::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  // Order matters: foreign key enforcement is a per-connection setting that SQLite normally leaves
  // off, and it is switched on before any data is touched. The first failing statement ends the
  // setup.
  for (const char* sql : {"PRAGMA journal_mode=WAL", sync, "PRAGMA foreign_keys=ON", SCHEMA}) {
    if (_sql.Exec(sql) != SQLITE_OK) {
      error = sqlite3_errmsg(_sql.Handle());
      return false;
    }
  }
  // Comes after the schema, because a new file has no game_tables table until then.
  Result loaded = ReloadGameTables();
  if (!loaded.IsSuccess()) {
    error = "the table list cannot be read";
    return false;
  }
  return true;
}

TimePoint Database::LastStoredInDate() {
  // MAX compares the ids as texts, so this relies on FormatTime giving texts that sort in time
  // order. With all four tables empty the query still returns one row, holding NULL, and the
  // result is the epoch.
  auto st = _sql.Prepare(
      "SELECT MAX(d) FROM (SELECT MAX(in_date) AS d FROM accounts UNION ALL SELECT MAX(in_date) FROM rows "
      "UNION ALL SELECT MAX(in_date) FROM posts UNION ALL SELECT MAX(in_date) FROM notices)");
  if (st.Step() == SQLITE_ROW) {
    if (auto last = st.OptionalText(0)) return ParseTime(*last).value_or(TimePoint{});
  }
  return TimePoint{};
}

// Call this right after the failing step, since another statement on the connection would replace
// the error code it reads. The text in what goes to the log, not to the caller.
Result Database::Fail(const char* what) {
  const int code = _sql.ExtendedErrorCode();
  // The low byte of an extended code is the primary code. SQLITE_BUSY_SNAPSHOT, for example, is
  // 517 = 2 * 256 + 5, and the mask leaves 5, SQLITE_BUSY. A lock can pass, so it is answered with
  // Timeout and logged as a warning only.
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) {
    Engine::Log::Warning("Backend", "the database stayed locked past the time-out during {}", what);
    return Failure::Timeout();
  }
  Engine::Log::Error("Backend", "database failure {} during {}: {}", code, what, sqlite3_errstr(code));
  return Failure::ServerError();
}

Database::Transaction::Transaction(Database& db) : _db(db), _began(Result::Success()) {
  // IMMEDIATE takes the write lock at once. The wait for another writer then happens here, and not
  // halfway through, when a transaction that began by reading tries its first write.
  if (_db._sql.Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
    _began = _db.Fail("begin");
    return;
  }
  _open = true;
  // Done after BEGIN, so no other connection can commit between this check and the use of the
  // cached rows.
  _db.DropStaleCache();
}

Database::Transaction::~Transaction() {
  // Still set when the owner returned early or COMMIT failed, so leaving the scope without a
  // successful Commit undoes the work.
  if (_open) {
    _db._sql.Exec("ROLLBACK");
    _db._rowCache.clear();  // it may hold what the rolled-back writes changed
  }
}

Result Database::Transaction::Commit() {
  // When BEGIN failed, this hands back that failure. After a successful commit _began is still a
  // success, so a second call does nothing and succeeds.
  if (!_open) return _began;
  if (_db._sql.Exec("COMMIT") != SQLITE_OK) {
    Result failed = _db.Fail("commit");
    return failed;  // the destructor rolls back what is left
  }
  _open = false;
  return Result::Success();
}

// Gives an id later than any seen so far, even if the clock stands still or steps back. With now
// at 1000 microseconds, the last id at 1000 and the file's largest at 1004, the candidates are
// 1000, 1001 and 1005, and 1005 is taken. The id can therefore lie slightly ahead of now.
std::string Database::NewInDate(TimePoint now) {
  // Another connection on the same file may have issued ids since ours: the file's largest counts
  // too, or two clients whose clocks agree hand out the same id.
  _lastInDate = std::max(
      {now, _lastInDate + std::chrono::microseconds{1}, LastStoredInDate() + std::chrono::microseconds{1}});
  return FormatTime(_lastInDate);
}

// An absent key gives nullopt and leaves error untouched, so error must hold a success on entry
// for the caller to tell absence from failure. The account and session lookups follow the same
// convention.
std::optional<std::string> Database::Meta(const char* key, Result& error) {
  auto st = _sql.Prepare("SELECT value FROM meta WHERE key = ?");
  st.Bind(1, key);
  int rc = st.Step();
  if (rc == SQLITE_ROW) return st.Text(0);
  if (rc != SQLITE_DONE) error = Fail("read setting");
  return std::nullopt;
}

Result Database::SetMeta(const char* key, std::string_view value) {
  // One statement covers both cases: a new key is inserted, and for an existing one excluded.value
  // is the value that could not be inserted.
  auto st = _sql.Prepare(
      "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  st.Bind(1, key).Bind(2, value);
  return st.Step() == SQLITE_DONE ? Result::Success() : Fail("write setting");
}

std::optional<Account> Database::FindAccount(std::string_view inDate, Result& error) {
  auto st = _sql.Prepare(
      "SELECT in_date, gamer_id, kind, login_id, salt, hash, iterations, nickname, withdraw_at FROM accounts "
      "WHERE in_date = ?");
  st.Bind(1, inDate);
  return OneAccount(st, error);
}

// A login id is unique only together with its kind, so the same text may belong to two accounts of
// different kinds.
std::optional<Account> Database::FindAccountByLogin(AccountKind kind, std::string_view loginId,
                                                    Result& error) {
  auto st = _sql.Prepare(
      "SELECT in_date, gamer_id, kind, login_id, salt, hash, iterations, nickname, withdraw_at FROM accounts "
      "WHERE kind = ? AND login_id = ?");
  st.Bind(1, static_cast<int64_t>(kind)).Bind(2, loginId);
  return OneAccount(st, error);
}

// Accounts without a nickname hold NULL, which an SQL equality does not match, so they are not
// found here even for an empty name.
std::optional<Account> Database::FindAccountByNickname(std::string_view nickname, Result& error) {
  auto st = _sql.Prepare(
      "SELECT in_date, gamer_id, kind, login_id, salt, hash, iterations, nickname, withdraw_at FROM accounts "
      "WHERE nickname = ?");
  st.Bind(1, nickname);
  return OneAccount(st, error);
}

// A single step is enough, because each caller filters on a unique column or a unique pair of
// columns.
std::optional<Account> Database::OneAccount(Statement& st, Result& error) {
  int rc = st.Step();
  if (rc == SQLITE_ROW) return ReadAccount(st);
  if (rc != SQLITE_DONE) error = Fail("read account");
  return std::nullopt;
}

Result Database::InsertAccount(const Account& a) {
  // The nickname and withdrawal date start as NULL whatever the given account holds; SetNickname
  // and SetWithdrawAt fill them later.
  auto st = _sql.Prepare(
      "INSERT INTO accounts(in_date, gamer_id, kind, login_id, salt, hash, iterations, nickname, "
      "withdraw_at) "
      "VALUES(?, ?, ?, ?, ?, ?, ?, NULL, NULL)");
  st.Bind(1, a.inDate).Bind(2, a.gamerId).Bind(3, static_cast<int64_t>(a.kind)).Bind(4, a.loginId);
  // An empty salt stores salt and hash as NULL together, and a.hash is then ignored. ReadAccount
  // and this test must agree on what an account without a salt looks like.
  if (a.salt.empty()) {
    st.BindNull(5).BindNull(6);
  } else {
    st.BindBlob(5, a.salt).BindBlob(6, a.hash);
  }
  st.Bind(7, static_cast<int64_t>(a.iterations));
  if (st.Step() == SQLITE_DONE) return Result::Success();
  // Tells a value that is already taken, which the caller can act on, from a real database
  // failure, which Fail logs.
  if (IsUniqueViolation(_sql.ExtendedErrorCode())) {
    return a.kind == AccountKind::Federation ? Failure::FederationDuplicated()
                                             : Failure::Duplicated("customId");
  }
  return Fail("create account");
}

// An UPDATE that matches no account also ends in SQLITE_DONE, so an unknown inDate counts as a
// success. The same holds for SetLogin and SetWithdrawAt, so look the account up first where that
// matters.
Result Database::SetNickname(std::string_view inDate, std::string_view nickname) {
  auto st = _sql.Prepare("UPDATE accounts SET nickname = ? WHERE in_date = ?");
  st.Bind(1, nickname).Bind(2, inDate);
  if (st.Step() == SQLITE_DONE) return Result::Success();
  if (IsUniqueViolation(_sql.ExtendedErrorCode())) return Failure::NicknameDuplicated();
  return Fail("set nickname");
}

Result Database::SetLogin(std::string_view inDate, AccountKind kind, std::string_view loginId) {
  // Clears the salt, hash and iterations in the same statement that sets the new login, so
  // credentials of the former login cannot stay behind on the account.
  auto st = _sql.Prepare(
      "UPDATE accounts SET kind = ?, login_id = ?, salt = NULL, hash = NULL, iterations = 0 WHERE in_date = "
      "?");
  st.Bind(1, static_cast<int64_t>(kind)).Bind(2, loginId).Bind(3, inDate);
  if (st.Step() == SQLITE_DONE) return Result::Success();
  if (IsUniqueViolation(_sql.ExtendedErrorCode())) return Failure::FederationDuplicated();
  return Fail("change account");
}

Result Database::SetWithdrawAt(std::string_view inDate, const std::optional<std::string>& at) {
  auto st = _sql.Prepare("UPDATE accounts SET withdraw_at = ? WHERE in_date = ?");
  // No date writes NULL, which cancels a withdrawal, since PurgeWithdrawn skips accounts with NULL
  // there.
  if (at) {
    st.Bind(1, *at);
  } else {
    st.BindNull(1);
  }
  st.Bind(2, inDate);
  return st.Step() == SQLITE_DONE ? Result::Success() : Fail("withdraw account");
}

Result Database::PurgeWithdrawn(TimePoint now) {
  // Compared as times, not as texts: a date that does not read is never due.
  auto st =
      _sql.Prepare("DELETE FROM accounts WHERE withdraw_at IS NOT NULL AND backend_time(withdraw_at) <= ?");
  // Bound in microseconds since the epoch, the unit backend_time returns. An account due exactly
  // now is removed, and its sessions, rows and receipts follow through the cascade.
  st.Bind(1, static_cast<int64_t>(now.time_since_epoch().count()));
  return st.Step() == SQLITE_DONE ? Result::Success() : Fail("remove withdrawn accounts");
}

std::vector<AccountSummary> Database::ListAccounts(Result& error) {
  std::vector<AccountSummary> out;
  auto st = _sql.Prepare(
      "SELECT a.in_date, a.gamer_id, a.kind, a.nickname, a.withdraw_at IS NOT NULL, "
      "(SELECT COUNT(*) FROM rows r WHERE r.owner = a.in_date) FROM accounts a ORDER BY a.in_date");
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    // The summary takes the row count, column 5, before the withdrawal flag, column 4, so the
    // indexes do not run in order.
    out.push_back({st.Text(0), st.Text(1), static_cast<AccountKind>(st.Int(2)),
                   st.OptionalText(3).value_or(""), st.Int(5), st.Int(4) != 0});
  }
  // The accounts read before a failure are still returned, so check error before taking the list
  // as complete.
  if (rc != SQLITE_DONE) error = Fail("list accounts");
  return out;
}

// Leaves the account with exactly one session. It opens no transaction of its own, so the removal
// and the insert take effect together only inside a Transaction of the caller.
Result Database::ReplaceSessions(std::string_view account, std::string_view tokenHash, TimePoint now) {
  Result removed = RemoveSessions(account);
  if (!removed.IsSuccess()) return removed;
  auto st = _sql.Prepare("INSERT INTO sessions(token_hash, account, created) VALUES(?, ?, ?)");
  st.BindBlob(1, tokenHash).Bind(2, account).Bind(3, FormatTime(now));
  return st.Step() == SQLITE_DONE ? Result::Success() : Fail("create session");
}

std::optional<std::string> Database::SessionAccount(std::string_view tokenHash, Result& error) {
  auto st = _sql.Prepare("SELECT account FROM sessions WHERE token_hash = ?");
  // Bound as a blob, as it was stored: SQLite does not treat a text and a blob as equal even when
  // their bytes match.
  st.BindBlob(1, tokenHash);
  int rc = st.Step();
  if (rc == SQLITE_ROW) return st.Text(0);
  if (rc != SQLITE_DONE) error = Fail("read session");
  return std::nullopt;
}

// Also false when the read fails, so a caller must look at error before taking false to mean that
// there is no session.
bool Database::HasSessions(std::string_view account, Result& error) {
  auto st = _sql.Prepare("SELECT 1 FROM sessions WHERE account = ? LIMIT 1");
  st.Bind(1, account);
  int rc = st.Step();
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = Fail("read session");
  return rc == SQLITE_ROW;
}

// Succeeds when the account has no sessions, which lets ReplaceSessions call it for a first login
// too.
Result Database::RemoveSessions(std::string_view account) {
  auto st = _sql.Prepare("DELETE FROM sessions WHERE account = ?");
  st.Bind(1, account);
  return st.Step() == SQLITE_DONE ? Result::Success() : Fail("remove sessions");
}

// Replaces the whole list. The old entries are deleted before the new ones are checked, so a
// caller that wants to keep them on failure must wrap the call in a Transaction.
Result Database::SetGameTables(const std::vector<std::string>& names) {
  {
    auto clear = _sql.Prepare("DELETE FROM game_tables");
    if (clear.Step() != SQLITE_DONE) return Fail("write table list");
  }
  // The index is stored as the position, so ReloadGameTables brings the names back in the order
  // given here.
  for (size_t i = 0; i < names.size(); ++i) {
    auto st = _sql.Prepare("INSERT INTO game_tables(position, name) VALUES(?, ?)");
    st.Bind(1, static_cast<int64_t>(i)).Bind(2, names[i]);
    if (st.Step() != SQLITE_DONE) {
      // A name that occurs twice in the list breaks the UNIQUE rule on its second insert and is
      // reported as the caller's mistake.
      return IsUniqueViolation(_sql.ExtendedErrorCode()) ? Failure::Duplicated("table name")
                                                         : Fail("write table list");
    }
  }
  // Copied only once each insert has worked, so a failure leaves the list in memory unchanged.
  _tables = names;
  return Result::Success();
}

Result Database::ReloadGameTables() {
  std::vector<std::string> tables;
  auto st = _sql.Prepare("SELECT name FROM game_tables ORDER BY position");
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) tables.push_back(st.Text(0));
  if (rc != SQLITE_DONE) return Fail("read table list");
  // Filled through a local list, so a read that breaks off halfway does not leave _tables with
  // part of the names.
  _tables = std::move(tables);
  return Result::Success();
}

// Answers from memory. A list changed by another connection shows up here only after
// ReloadGameTables.
bool Database::HasGameTable(std::string_view name) const {
  return std::find(_tables.begin(), _tables.end(), name) != _tables.end();
}

std::optional<nlohmann::json> Database::ParseDocument(const std::string& text, Result& error) {
  // The last argument turns exceptions off, so bad text yields a discarded value. Anything but an
  // object is refused as well, because the callers look up and set keys in the result.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Engine::Log::Error("Backend", "a stored document is damaged");
    error = Failure::ServerError();
    return std::nullopt;
  }
  return doc;
}

// Builds a row as the game sees it. A null columns pointer keeps the whole document; otherwise
// only the named columns that exist are copied. Asking for "gold" and "gems" in {"gold":5} gives
// gold and the four backend keys, with no null for gems.
nlohmann::json Database::RowOut(const std::string& inDate, const std::string& owner,
                                const std::string& updatedAt, const std::string& clientDate,
                                nlohmann::json doc, const std::vector<std::string>* columns) {
  nlohmann::json row = nlohmann::json::object();
  if (columns != nullptr) {
    for (const auto& c : *columns) {
      auto it = doc.find(c);
      if (it != doc.end()) row[c] = std::move(*it);
    }
  } else {
    row = std::move(doc);
  }
  // Set after the document's columns, so the stored backend values win over a column of the same
  // name.
  row["inDate"] = inDate;
  row["owner_inDate"] = owner;
  row["updatedAt"] = updatedAt;
  row["client_date"] = clientDate;
  return row;
}

// SQLite changes data_version when another connection commits to the file, but not for this
// connection's own commits. The connection's own writes therefore keep the cache alive.
void Database::DropStaleCache() {
  auto st = _sql.Prepare("PRAGMA data_version");
  if (st.Step() == SQLITE_ROW && st.Int(0) == _dataVersion) return;
  _dataVersion = st.Int(0);
  _rowCache.clear();
}

// The result points into _rowCache, so do not hold it across anything that erases an entry or
// clears the cache. A nullptr with error untouched means that the player has no row in the table.
Database::CachedRow* Database::LoadOwnRow(std::string_view owner, std::string_view table, Result& error) {
  // Inside a transaction the check was made when it began, and no other connection can commit
  // while this one holds the write lock.
  if (sqlite3_get_autocommit(_sql.Handle()) != 0) DropStaleCache();
  RowKey key{std::string(owner), std::string(table)};
  if (auto it = _rowCache.find(key); it != _rowCache.end()) return &it->second;
  auto st =
      _sql.Prepare("SELECT in_date, updated_at, client_date, doc FROM rows WHERE owner = ? AND tbl = ?");
  st.Bind(1, owner).Bind(2, table);
  int rc = st.Step();
  if (rc == SQLITE_DONE) return nullptr;
  if (rc != SQLITE_ROW) {
    error = Fail("read row");
    return nullptr;
  }
  auto doc = ParseDocument(st.Text(3), error);
  // A damaged document is not cached, so the next call reads the file again.
  if (!doc) return nullptr;
  auto [it, inserted] =
      _rowCache.emplace(std::move(key), CachedRow{st.Text(0), st.Text(1), st.Text(2), std::move(*doc)});
  return &it->second;
}

Result Database::ReadOwnRows(std::string_view owner, std::string_view table,
                             const std::vector<std::string>* columns) {
  if (!HasGameTable(table)) return Failure::NotFound("table");
  if (sqlite3_get_autocommit(_sql.Handle()) != 0) DropStaleCache();
  auto rows = nlohmann::json::array();
  // A row this connection wrote is served from the cache; any other is parsed and not kept, since
  // the game reads each row once per run and keeps its own copy.
  if (auto it = _rowCache.find(RowKey{std::string(owner), std::string(table)}); it != _rowCache.end()) {
    const CachedRow& row = it->second;
    // RowOut takes the document by value, so the cached one is copied here and stays intact. The
    // freshly parsed one further down can be moved instead.
    rows.push_back(RowOut(row.inDate, std::string(owner), row.updatedAt, row.clientDate, row.doc, columns));
    return Result::Success({{"rows", std::move(rows)}}, row.inDate);
  }
  auto st =
      _sql.Prepare("SELECT in_date, updated_at, client_date, doc FROM rows WHERE owner = ? AND tbl = ?");
  st.Bind(1, owner).Bind(2, table);
  int rc = st.Step();
  // A known table without a row for the player is a success with an empty list, unlike an unknown
  // table, which is NotFound.
  if (rc == SQLITE_DONE) return Result::Success({{"rows", std::move(rows)}});
  if (rc != SQLITE_ROW) return Fail("read rows");
  Result damaged = Result::Success();
  // Failures go to a separate Result, since ParseDocument reports through its second argument and
  // this method returns its outcome directly.
  auto doc = ParseDocument(st.Text(3), damaged);
  if (!doc) return damaged;
  std::string inDate = st.Text(0);
  rows.push_back(RowOut(inDate, std::string(owner), st.Text(1), st.Text(2), std::move(*doc), columns));
  return Result::Success({{"rows", std::move(rows)}}, std::move(inDate));
}

std::vector<std::pair<std::string, nlohmann::json>> Database::ListRows(std::string_view owner,
                                                                       Result& error) {
  std::vector<std::pair<std::string, nlohmann::json>> out;
  auto st = _sql.Prepare(
      "SELECT tbl, in_date, updated_at, client_date, doc FROM rows WHERE owner = ? ORDER BY tbl");
  st.Bind(1, owner);
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    auto doc = ParseDocument(st.Text(4), error);
    // A damaged document ends the listing: error is set and the rows read before it are returned.
    if (!doc) return out;
    out.emplace_back(
        st.Text(0), RowOut(st.Text(1), std::string(owner), st.Text(2), st.Text(3), std::move(*doc), nullptr));
  }
  if (rc != SQLITE_DONE) error = Fail("list rows");
  return out;
}

namespace {

// Columns a write may set: any name but the backend's own keys.
Result CheckColumns(const nlohmann::json& columns) {
  if (!columns.is_object()) return Failure::BadParameter("parameter, a column map is expected");
  for (const auto& [key, value] : columns.items()) {
    // Only top-level names are checked. {"a":{"inDate":1}} passes, as RowOut sets its keys at the
    // top level alone and does not disturb nested ones.
    if (key.empty() || Database::IsBackendKey(key))
      return Failure::BadParameter("column name, it is reserved");
  }
  return Result::Success();
}

}  // namespace

Result Database::InsertRow(std::string_view owner, std::string_view table, const nlohmann::json& columns,
                           TimePoint now) {
  if (!HasGameTable(table)) return Failure::NotFound("table");
  Result checked = CheckColumns(columns);
  if (!checked.IsSuccess()) return checked;
  // Serialised before the database is touched, so text that cannot be stored is turned down
  // without using up an id.
  auto doc = DumpJson(columns);
  if (!doc) return Failure::BadParameter("parameter, a text is not valid UTF-8");
  {
    // Finds an existing row ahead of the INSERT, so it can be reported as a duplicate. The loop
    // below answers a UNIQUE(owner, tbl) clash as a database failure.
    auto exists = _sql.Prepare("SELECT 1 FROM rows WHERE owner = ? AND tbl = ?");
    exists.Bind(1, owner).Bind(2, table);
    int rc = exists.Step();
    if (rc == SQLITE_ROW) return Failure::Duplicated("row, the player already has a row in this table");
    if (rc != SQLITE_DONE) return Fail("insert row");
  }
  // Both dates come from now itself, while the id may be a little later when NewInDate has to step
  // past an earlier one.
  const std::string stamp = FormatTime(now);
  // An id taken by another process writing the same file moves on to the next one.
  for (int attempt = 0; attempt < 3; ++attempt) {
    // Drawn again on each attempt, which rereads the largest stored id and so moves past the one
    // that clashed.
    const std::string inDate = NewInDate(now);
    auto st = _sql.Prepare(
        "INSERT INTO rows(in_date, owner, tbl, updated_at, client_date, doc) VALUES(?, ?, ?, ?, ?, ?)");
    st.Bind(1, inDate).Bind(2, owner).Bind(3, table).Bind(4, stamp).Bind(5, stamp).Bind(6, *doc);
    if (st.Step() == SQLITE_DONE) {
      // Cached only after the file has taken the row. The column texts are not built yet;
      // WriteDocument does that on the first update.
      _rowCache[RowKey{std::string(owner), std::string(table)}] = CachedRow{inDate, stamp, stamp, columns};
      return Result::Success({{"inDate", inDate}}, inDate);
    }
    // Another id helps only against a primary key clash, so any other error ends the attempts at
    // once.
    if (_sql.ExtendedErrorCode() != SQLITE_CONSTRAINT_PRIMARYKEY) return Fail("insert row");
  }
  return Fail("insert row");
}

// Merges columns into the cached row and then writes the whole document to the file. Columns that
// are not named keep their values, and a nested value is replaced as a whole, not merged. The row
// must be the cache entry stored under key, because a failure erases that entry.
Result Database::WriteDocument(const RowKey& key, CachedRow& row, const nlohmann::json& columns,
                               TimePoint now) {
  // The stored text is assembled from each column's own text, so a write serialises only the
  // columns it changes. std::map keeps the keys in the order nlohmann's dump writes them.
  auto columnText = [](const std::string& column, const nlohmann::json& value) -> std::optional<std::string> {
    auto name = DumpJson(nlohmann::json(column));
    auto text = DumpJson(value);
    if (!name || !text) return std::nullopt;
    return *name + ":" + *text;
  };
  Result written = Result::Success();
  // Empty until the first write to this cached row. Each column of the loaded document is then
  // serialised once, and later writes reuse the texts.
  if (row.texts.empty()) {
    for (const auto& [column, value] : row.doc.items()) {
      auto text = columnText(column, value);
      if (!text) written = Failure::ServerError();  // a stored text that is not UTF-8: not ours
      row.texts[column] = text.value_or("");
    }
  }
  for (const auto& [column, value] : columns.items()) {
    if (!written.IsSuccess()) break;
    auto text = columnText(column, value);
    if (!text) {
      written = Failure::BadParameter("parameter, a text is not valid UTF-8");
      break;
    }
    row.doc[column] = value;
    // The document and its text change together, since reads use the one and the UPDATE below uses
    // the other.
    row.texts[column] = std::move(*text);
  }
  const std::string stamp = FormatTime(now);
  if (written.IsSuccess()) {
    // With {"a":1,"b":2} stored and {"b":3} given, the parts are "a":1 and "b":3, joined to
    // {"a":1,"b":3}. A length above 1 means that a column already follows the brace, so a comma is
    // due.
    std::string text = "{";
    for (const auto& [column, columnText] : row.texts) {
      if (text.size() > 1) text.push_back(',');
      text += columnText;
    }
    text.push_back('}');
    auto st = _sql.Prepare("UPDATE rows SET doc = ?, updated_at = ?, client_date = ? WHERE in_date = ?");
    st.Bind(1, text).Bind(2, stamp).Bind(3, stamp).Bind(4, row.inDate);
    if (st.Step() != SQLITE_DONE) written = Fail("update row");
  }
  if (!written.IsSuccess()) {
    // After this, row refers to an entry that is gone, so return without touching it. The next
    // access loads the row from the file again.
    _rowCache.erase(key);  // the cached document took changes the file did not
    return written;
  }
  // The cached dates follow only once the UPDATE has worked, so they match the file.
  row.updatedAt = stamp;
  row.clientDate = stamp;
  ++_rowsWritten;
  // Runs after the file statement and the cache agree, but an enclosing transaction may still be
  // open and could yet be rolled back.
  if (_rowWrittenHook) _rowWrittenHook(_rowsWritten);
  return written;
}

// Shared checks of both update methods. It overwrites error, and nullptr with a success in error
// means that the table and columns are fine but the player has no row.
Database::CachedRow* Database::LoadRowToUpdate(std::string_view owner, std::string_view table,
                                               const nlohmann::json& columns, Result& error) {
  if (!HasGameTable(table)) {
    error = Failure::NotFound("table");
    return nullptr;
  }
  error = CheckColumns(columns);
  if (!error.IsSuccess()) return nullptr;
  return LoadOwnRow(owner, table, error);
}

Result Database::UpdateRow(std::string_view owner, std::string_view table, std::string_view inDate,
                           const nlohmann::json& columns, TimePoint now) {
  Result error = Result::Success();
  CachedRow* row = LoadRowToUpdate(owner, table, columns, error);
  if (!error.IsSuccess()) return error;
  // The owner's own row of the table, when the id names it; any other id is looked up to tell a
  // missing row from another player's.
  if (row == nullptr || row->inDate != inDate) {
    auto st = _sql.Prepare("SELECT owner FROM rows WHERE in_date = ? AND tbl = ?");
    st.Bind(1, inDate).Bind(2, table);
    int rc = st.Step();
    // The owner has at most one row per table and its id has just been compared, so a row found
    // here belongs to someone else.
    if (rc == SQLITE_ROW) return Failure::Forbidden("update, the row belongs to another player");
    return rc == SQLITE_DONE ? Failure::NotFound("row") : Fail("update row");
  }
  // Nothing to change, so the dates and the count of written rows stay as they are.
  if (columns.empty()) return Result::Success();
  return WriteDocument(RowKey{std::string(owner), std::string(table)}, *row, columns, now);
}

Result Database::UpdateOwnRow(std::string_view owner, std::string_view table, const nlohmann::json& columns,
                              TimePoint now) {
  Result error = Result::Success();
  CachedRow* row = LoadRowToUpdate(owner, table, columns, error);
  if (!error.IsSuccess()) return error;
  if (row == nullptr) return Failure::NotFound("row");
  // Unlike UpdateRow, this goes on with an empty column map too, which leaves the columns alone
  // but renews the dates.
  return WriteDocument(RowKey{std::string(owner), std::string(table)}, *row, columns, now);
}

Result Database::SetChartFolder(int32_t folderId, const nlohmann::json& rows) {
  if (!rows.is_array() || CheckJson(rows) != JsonCheck::Ok)
    return Failure::BadParameter("chart folder, a list of rows is expected");
  auto text = DumpJson(rows);
  if (!text) return Failure::BadParameter("chart folder, a text is not valid UTF-8");
  // Storing a folder again replaces its whole list; rows are not merged.
  auto st = _sql.Prepare(
      "INSERT INTO chart_folders(folder, rows) VALUES(?, ?) "
      "ON CONFLICT(folder) DO UPDATE SET rows = excluded.rows");
  st.Bind(1, static_cast<int64_t>(folderId)).Bind(2, *text);
  return st.Step() == SQLITE_DONE ? Result::Success() : Fail("write chart folder");
}

Result Database::SetChartFile(std::string_view fileId, const nlohmann::json& rows) {
  // A value that is not a list, one that CheckJson refuses and one that cannot be serialised all
  // end as nullopt, so the test below needs just one answer for them.
  auto text = rows.is_array() && CheckJson(rows) == JsonCheck::Ok ? DumpJson(rows) : std::nullopt;
  if (!text || fileId.empty())
    return Failure::BadParameter("chart, a file id and a list of rows are expected");
  auto st = _sql.Prepare(
      "INSERT INTO chart_files(file_id, rows) VALUES(?, ?) "
      "ON CONFLICT(file_id) DO UPDATE SET rows = excluded.rows");
  st.Bind(1, fileId).Bind(2, *text);
  return st.Step() == SQLITE_DONE ? Result::Success() : Fail("write chart");
}

namespace {

Result RowsAnswer(const std::string& text) {
  auto rows = nlohmann::json::parse(text, nullptr, false);
  // A chart is stored as a list, so ParseDocument, which accepts only objects, cannot be used for
  // it.
  if (rows.is_discarded() || !rows.is_array()) {
    Engine::Log::Error("Backend", "a stored chart is damaged");
    return Failure::ServerError();
  }
  return Result::Success({{"rows", std::move(rows)}});
}

}  // namespace

Result Database::ChartFolder(int32_t folderId) {
  auto st = _sql.Prepare("SELECT rows FROM chart_folders WHERE folder = ?");
  st.Bind(1, static_cast<int64_t>(folderId));
  int rc = st.Step();
  // No database row means that the folder is unknown. A folder stored as an empty list is found
  // and gives a success with no rows.
  if (rc == SQLITE_DONE) return Failure::NotFound("chart folder");
  if (rc != SQLITE_ROW) return Fail("read chart folder");
  return RowsAnswer(st.Text(0));
}

Result Database::ChartFile(std::string_view fileId) {
  auto st = _sql.Prepare("SELECT rows FROM chart_files WHERE file_id = ?");
  st.Bind(1, fileId);
  int rc = st.Step();
  if (rc == SQLITE_DONE) return Failure::NotFound("chart");
  if (rc != SQLITE_ROW) return Fail("read chart");
  return RowsAnswer(st.Text(0));
}

Result Database::AddPost(int32_t kind, const PostContent& post, TimePoint now) {
  auto items = nlohmann::json::array();
  for (const auto& item : post.items) {
    // Each attachment is checked before an id is drawn or anything is written, so one bad item
    // rejects the whole post.
    if (item.rewardIdx < 0 || item.count < 1)
      return Failure::BadParameter(
          "post, an attachment needs a reward index of 0 or more and a count of 1 or more");
    // Ranking posts name their reward by "idx", the others by "reward_idx".
    const char* key = kind == 2 ? "idx" : "reward_idx";
    // For kind 2, reward index 5 and count 3 this adds {"item":{"idx":5},"itemCount":3}.
    items.push_back({{"item", {{key, item.rewardIdx}}}, {"itemCount", item.count}});
  }
  nlohmann::json doc = {{"title", post.title},
                        {"content", post.content},
                        {"author", post.author},
                        {"expirationDate", FormatTime(post.expiration)},
                        {"items", std::move(items)}};
  const std::string inDate = NewInDate(now);
  // The id doubles as the sending date, so it can be slightly later than now.
  doc["sentDate"] = inDate;
  auto text = DumpJson(doc);
  if (!text) return Failure::BadParameter("post, a text is not valid UTF-8");
  auto st = _sql.Prepare("INSERT INTO posts(in_date, kind, expiration, doc) VALUES(?, ?, ?, ?)");
  // The expiration is stored twice: inside the document for the reader of the post, and in its own
  // column for the queries to filter on.
  st.Bind(1, inDate).Bind(2, static_cast<int64_t>(kind)).Bind(3, FormatTime(post.expiration)).Bind(4, *text);
  return st.Step() == SQLITE_DONE ? Result::Success({{"inDate", inDate}}, inDate) : Fail("add post");
}

Result Database::ListPosts(int32_t kind, std::string_view account, TimePoint now, int32_t limit) {
  auto st = _sql.Prepare(
      "SELECT p.in_date, p.doc FROM posts p WHERE p.kind = ? AND p.expiration > ? AND NOT EXISTS "
      "(SELECT 1 FROM post_receipts r WHERE r.post = p.in_date AND r.account = ?) ORDER BY p.in_date DESC "
      "LIMIT ?");
  // Bound in the order of the question marks. The expiration is compared as text with now, both
  // written by FormatTime, and a post that expires exactly now is already left out.
  st.Bind(1, static_cast<int64_t>(kind))
      .Bind(2, FormatTime(now))
      .Bind(3, account)
      .Bind(4, static_cast<int64_t>(limit));
  // CollectDocuments expects the id in column 0 and the document in column 1, as selected above.
  return CollectDocuments(st, "postList", "list posts");
}

// Records the receipt and appends the post's attachments to items, which may already hold those of
// other posts. Call it inside a Transaction, so that a later failure takes the receipt back.
Result Database::MarkReceived(std::string_view post, std::string_view account, nlohmann::json& items,
                              const std::string& doc) {
  Result damaged = Result::Success();
  // Parsed before the receipt is written, so a damaged post is not marked as received.
  auto parsed = ParseDocument(doc, damaged);
  if (!parsed) return damaged;
  auto st = _sql.Prepare("INSERT INTO post_receipts(post, account) VALUES(?, ?)");
  st.Bind(1, post).Bind(2, account);
  // The primary key on post and account refuses a second receipt for the same pair, which backs up
  // the checks made by the callers.
  if (st.Step() != SQLITE_DONE) return Fail("receive post");
  for (auto& item : (*parsed)["items"]) items.push_back(std::move(item));
  return Result::Success();
}

Result Database::ReceivePost(int32_t kind, std::string_view inDate, std::string_view account, TimePoint now) {
  // Holds the write lock from the check to the receipt, so two connections cannot both find the
  // post unreceived and hand out its items twice. Each early return below rolls back.
  Transaction tx(*this);
  if (!tx.Began().IsSuccess()) return tx.Began();
  auto st = _sql.Prepare(
      "SELECT p.doc, EXISTS(SELECT 1 FROM post_receipts r WHERE r.post = p.in_date AND r.account = ?) "
      "FROM posts p WHERE p.in_date = ? AND p.kind = ? AND p.expiration > ?");
  // The account comes first, because its question mark stands in the SELECT list, ahead of those
  // in the WHERE clause.
  st.Bind(1, account).Bind(2, inDate).Bind(3, static_cast<int64_t>(kind)).Bind(4, FormatTime(now));
  int rc = st.Step();
  if (rc == SQLITE_DONE) return Failure::NotFound("post");
  if (rc != SQLITE_ROW) return Fail("receive post");
  if (st.Int(1) != 0) return Failure::NotFound("post, it was already received");
  auto items = nlohmann::json::array();
  Result marked = MarkReceived(inDate, account, items, st.Text(0));
  if (!marked.IsSuccess()) return marked;
  // The items are handed out only if the commit worked; otherwise the player would get them and
  // could receive the post again.
  Result committed = tx.Commit();
  return committed.IsSuccess() ? Result::Success({{"items", std::move(items)}}, std::string(inDate))
                               : committed;
}

Result Database::ReceiveAllPosts(int32_t kind, std::string_view account, TimePoint now) {
  Transaction tx(*this);
  if (!tx.Began().IsSuccess()) return tx.Began();
  // The posts are collected before any receipt is written, since the query reads post_receipts and
  // inserting there while it is still running could change what it returns.
  std::vector<std::pair<std::string, std::string>> pending;
  {
    auto st = _sql.Prepare(
        "SELECT p.in_date, p.doc FROM posts p WHERE p.kind = ? AND p.expiration > ? AND NOT EXISTS "
        "(SELECT 1 FROM post_receipts r WHERE r.post = p.in_date AND r.account = ?) ORDER BY p.in_date DESC");
    st.Bind(1, static_cast<int64_t>(kind)).Bind(2, FormatTime(now)).Bind(3, account);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) pending.emplace_back(st.Text(0), st.Text(1));
    if (rc != SQLITE_DONE) return Fail("receive posts");
  }
  // Nothing to receive is reported as NotFound, not as an empty success.
  if (pending.empty()) return Failure::NotFound("post");
  auto items = nlohmann::json::array();
  for (const auto& [post, doc] : pending) {
    Result marked = MarkReceived(post, account, items, doc);
    // All or nothing: one failing post rolls back the receipts already written for the others, and
    // no items are given out.
    if (!marked.IsSuccess()) return marked;
  }
  Result committed = tx.Commit();
  return committed.IsSuccess() ? Result::Success({{"items", std::move(items)}}) : committed;
}

Result Database::AddNotice(const NoticeContent& notice, TimePoint now) {
  // An empty link is allowed and leaves the key out of the document below; any other text must
  // pass the address check.
  if (!notice.linkUrl.empty() && !IsWebAddress(notice.linkUrl)) {
    return Failure::BadParameter("notice link, an http or https address is expected");
  }
  // 16 bytes give 32 hex digits. The identifier uses 30 of them in groups of 8, 4, 4, 4 and 12:
  // the digits at positions 12 and 16 are skipped, and a fixed 4 and a fixed a take their places.
  auto uuid = Crypto::RandomHex(16);
  if (!uuid) return Failure::ServerError();
  const std::string inDate = NewInDate(now);
  // Text form of a random (version 4) identifier.
  std::string id = uuid->substr(0, 8) + "-" + uuid->substr(8, 4) + "-4" + uuid->substr(13, 3) + "-a" +
                   uuid->substr(17, 3) + "-" + uuid->substr(20, 12);
  nlohmann::json doc = {{"title", notice.title},   {"content", notice.content},
                        {"author", notice.author}, {"isPublic", notice.isPublic ? "y" : "n"},
                        {"postingDate", inDate},   {"uuid", id}};
  // Empty optional fields are left out, so a reader must expect these three keys to be missing.
  if (!notice.imageKey.empty()) doc["imageKey"] = notice.imageKey;
  if (!notice.linkUrl.empty()) doc["linkUrl"] = notice.linkUrl;
  if (!notice.linkButtonName.empty()) doc["linkButtonName"] = notice.linkButtonName;
  auto text = DumpJson(doc);
  if (!text) return Failure::BadParameter("notice, a text is not valid UTF-8");
  auto st = _sql.Prepare("INSERT INTO notices(in_date, doc) VALUES(?, ?)");
  st.Bind(1, inDate).Bind(2, *text);
  return st.Step() == SQLITE_DONE ? Result::Success({{"inDate", inDate}}, inDate) : Fail("add notice");
}

Result Database::ListNotices() {
  // Newest first. Notices whose isPublic is "n" are included, so a caller that wants public ones
  // must look at that key.
  auto st = _sql.Prepare("SELECT in_date, doc FROM notices ORDER BY in_date DESC");
  return CollectDocuments(st, "rows", "list notices");
}

// Runs a prepared query whose column 0 is the id and column 1 the document, and returns the
// documents as a list under key. An empty result is a success with an empty list.
Result Database::CollectDocuments(Statement& st, const char* key, const char* what) {
  auto list = nlohmann::json::array();
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    Result damaged = Result::Success();
    auto doc = ParseDocument(st.Text(1), damaged);
    // One damaged document fails the whole answer, and the entries collected so far are dropped.
    if (!doc) return damaged;
    (*doc)["inDate"] = st.Text(0);
    list.push_back(std::move(*doc));
  }
  if (rc != SQLITE_DONE) return Fail(what);
  return Result::Success({{key, std::move(list)}});
}

}  // namespace Backend
