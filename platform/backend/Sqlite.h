#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Backend {

// A prepared statement in use: binds by position, steps, reads columns, and resets itself (and
// its bindings) when it goes out of scope so the cached statement can serve the next call. Every
// value reaches SQLite as a bound parameter; the SQL texts are constants.
class Statement {
 public:
  explicit Statement(sqlite3_stmt* stmt) noexcept : _stmt(stmt) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  [[nodiscard]] bool Valid() const noexcept { return _stmt != nullptr; }
  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, int64_t value);
  Statement& BindBlob(int index, std::string_view bytes);
  Statement& BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code (never SQLITE_OK).
  int Step();
  [[nodiscard]] std::string Text(int column) const;
  [[nodiscard]] std::optional<std::string> OptionalText(int column) const;
  [[nodiscard]] std::string Blob(int column) const;
  [[nodiscard]] int64_t Int(int column) const;

 private:
  sqlite3_stmt* _stmt;
};

// One SQLite connection with a cache of prepared statements.
class Sqlite {
 public:
  Sqlite() = default;
  ~Sqlite();
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  // Opens or creates the file; false with the reason in `error` when it cannot.
  bool Open(const std::string& path, std::string& error);
  // Runs constant SQL without parameters (pragmas, schema, BEGIN/COMMIT); the SQLite code.
  int Exec(const char* sql);
  // A statement of the cache (prepared on first use); invalid when the SQL does not prepare.
  [[nodiscard]] Statement Prepare(const char* sql);
  [[nodiscard]] int ExtendedErrorCode() const noexcept { return sqlite3_extended_errcode(_db); }
  [[nodiscard]] int64_t Changes() const noexcept { return sqlite3_changes64(_db); }
  [[nodiscard]] sqlite3* Handle() const noexcept { return _db; }

 private:
  sqlite3* _db = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> _cache;
};

}  // namespace Backend
