/*
 * Makes and removes scratch folders for tests, and resolves the assets and pack paths from the
 * environment before falling back to compile-time defaults.
 */
#include "tests/common/TempDir.h"

#include <cstdlib>
#include <random>
#include <system_error>

namespace TestCommon {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto candidate = base / ("ostr-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    // False without an error means the name is already taken, so the loop draws new numbers and
    // never adopts a folder it did not create.
    if (std::filesystem::create_directory(candidate, ec)) {
      _path = candidate;
      return;
    }
  }
}

TempDir::~TempDir() {
  if (std::getenv("OSTR_KEEP_TEMP") != nullptr) return;
  std::error_code ec;
  std::filesystem::remove_all(_path, ec);
}

std::filesystem::path AssetsDir() {
  if (const char* env = std::getenv("OSTR_ASSETS")) return env;
  return OSTR_DEFAULT_ASSETS;
}

std::filesystem::path PackPath() {
  if (const char* env = std::getenv("OSTR_PACK")) return env;
  return OSTR_DEFAULT_PACK;
}

}  // namespace TestCommon
