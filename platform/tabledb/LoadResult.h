#pragma once
#include <string>
#include <utility>

namespace TableDb {

// The outcome of loading content: success, or the reason it was refused.
class [[nodiscard]] LoadResult {
 public:
  static LoadResult Success() { return LoadResult({}); }
  static LoadResult Failure(std::string error) { return LoadResult(std::move(error)); }

  [[nodiscard]] bool Ok() const noexcept { return _error.empty(); }
  explicit operator bool() const noexcept { return Ok(); }
  // Empty on success.
  [[nodiscard]] const std::string& Error() const noexcept { return _error; }

 private:
  explicit LoadResult(std::string error) : _error(std::move(error)) {}
  std::string _error;
};

}  // namespace TableDb
