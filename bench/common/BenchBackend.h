#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/EmbeddedClient.h"

namespace BenchCommon {

// A real embedded backend for a benchmark: a fresh folder under $OSTR_BENCH_DIR (or the current
// folder), seeded from assets/backend and removed again at the end, with one signed-up player.
// Frames advance only through Step, so a benchmark counts the polls an answer took. A backend
// that does not start aborts the benchmark.
class BenchBackend {
 public:
  explicit BenchBackend(const std::string& name);
  ~BenchBackend();
  BenchBackend(const BenchBackend&) = delete;
  BenchBackend& operator=(const BenchBackend&) = delete;

  // One frame: the frame count advances and the client delivers what is due.
  void Step();
  // Makes the call and steps frames until it is answered (a failure after 1000 frames).
  Backend::Result Await(const std::function<void(Backend::Client::Callback)>& call);

  [[nodiscard]] Backend::EmbeddedClient& Client() noexcept { return *_client; }
  [[nodiscard]] const Backend::EmbeddedOptions& Options() const noexcept { return _options; }
  [[nodiscard]] const Backend::Settings& Settings() const noexcept { return _settings; }

 private:
  std::filesystem::path _dir;
  Backend::EmbeddedOptions _options;
  Backend::Settings _settings;
  int64_t _frame = 0;
  std::unique_ptr<Backend::EmbeddedClient> _client;
};

}  // namespace BenchCommon
