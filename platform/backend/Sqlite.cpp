/*
 * Wraps one SQLite connection and lends out its prepared statements. Sqlite owns each sqlite3_stmt
 * through its cache, while a Statement borrows one for a scope and rewinds it at the end. Open has
 * to succeed before anything is prepared; a use then binds, steps and reads columns in that order.
 * Two live Statements for the same SQL text would share one cursor and its bindings, so the first
 * must end before the second begins.
 */
#include "platform/backend/Sqlite.h"

#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"

namespace Backend {

// A reset alone keeps the bound values, so they are cleared too. Nothing is finalized, because the
// cache still holds the statement.
Statement::~Statement() {
  if (_stmt != nullptr) {
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
  }
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may end before Step.
  sqlite3_bind_text64(_stmt, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  return *this;
}

Statement& Statement::Bind(int index, int64_t value) {
  sqlite3_bind_int64(_stmt, index, value);
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  sqlite3_bind_blob64(_stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindNull(int index) {
  sqlite3_bind_null(_stmt, index);
  return *this;
}

int Statement::Step() {
  int rc = sqlite3_step(_stmt);
  return rc == SQLITE_OK ? SQLITE_DONE : rc;
}

std::string Statement::Text(int column) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
  if (text == nullptr) return {};
  // The length is asked for after sqlite3_column_text, which may convert the value to UTF-8 and
  // change its byte count.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

std::optional<std::string> Statement::OptionalText(int column) const {
  // Keeps SQL NULL apart from an empty string, which Text returns alike. The type is read first,
  // since Text may convert the column.
  if (sqlite3_column_type(_stmt, column) == SQLITE_NULL) return std::nullopt;
  return Text(column);
}

std::string Statement::Blob(int column) const {
  auto* bytes = static_cast<const char*>(sqlite3_column_blob(_stmt, column));
  if (bytes == nullptr) return {};
  return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(_stmt, column)));
}

int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(_stmt, column);
}

Sqlite::~Sqlite() {
  // Statements go first: sqlite3_close refuses a connection that still has unfinalized ones.
  for (auto& [sql, stmt] : _cache) sqlite3_finalize(stmt);
  if (_db != nullptr) sqlite3_close(_db);
}

bool Sqlite::Open(const std::string& path, std::string& error) {
  // SQLite opens its files by name with blocking calls: what stands at the database's path and at
  // its companions' is checked first, so a pipe there is refused instead of waited on, and a
  // dangling link is not followed to make a file elsewhere.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string companion = path + suffix;
    if (auto kind = Base::CheckFileOrNothing(companion)) {
      error = Base::Describe(companion, kind);
      return false;
    }
  }
  std::error_code bad;
  // The descriptor closes at the end of this if, before SQLite opens the file; closing it later
  // would drop the process's POSIX locks on the database.
  if (Base::UniqueFd made = Base::OpenFile(path, Base::OpenFor::ReadWrite, bad); !made) {
    error = Base::Describe(path, bad);
    return false;
  }
  int rc = sqlite3_open_v2(path.c_str(), &_db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails, so its message is read before the
    // handle is closed.
    error = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    sqlite3_close(_db);
    _db = nullptr;
    return false;
  }
  // Codes now arrive extended: a unique violation is 2067, whose low byte is the plain
  // SQLITE_CONSTRAINT, 19.
  sqlite3_extended_result_codes(_db, 1);
  return true;
}

int Sqlite::Exec(const char* sql) {
  return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
}

Statement Sqlite::Prepare(const char* sql) {
  auto it = _cache.find(sql);
  if (it != _cache.end()) return Statement(it->second);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
    Engine::Log::Error("Backend", "a statement did not prepare: {}", sqlite3_errmsg(_db));
    return Statement(nullptr);
  }
  _cache.emplace(sql, stmt);
  return Statement(stmt);
}

}  // namespace Backend
