/*
 * Sets up an embedded backend in a folder of its own and turns its callback answers into plain
 * return values. The constructor fills the options before it makes the client, then initializes
 * and signs up through Await, which drives Step; the destructor drops the client before its
 * folder.
 */
#include "bench/common/BenchBackend.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace BenchCommon {

BenchBackend::BenchBackend(const std::string& name) {
  const char* base = std::getenv("OSTR_BENCH_DIR");
  _dir = std::filesystem::path(base != nullptr ? base : ".") /
         ("ostr-bench-" + name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(_dir);
  _options.dataDir = _dir;
  _options.seedDir = std::filesystem::path(OSTR_ASSETS_DIR) / "backend";
  _options.tokenKey = "bench token key";
  _options.passwordIterations = 1000;  // sign-up is set-up, not what is measured
  _options.frameCounter = [this] { return _frame; };
  _settings.appId = "ostrelvane-bench";
  _settings.signatureKey = "bench signature key";
  _client = std::make_unique<Backend::EmbeddedClient>(_options);
  if (!Await([this](auto done) { _client->Initialize(_settings, done); }).IsSuccess()) std::abort();
  if (!Await([this](auto done) { _client->CustomSignUp("bench", "bench", done); }).IsSuccess()) std::abort();
}

BenchBackend::~BenchBackend() {
  _client.reset();
  // The overload taking an error code reports failure without throwing, as an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(_dir, ignored);
}

void BenchBackend::Step() {
  ++_frame;
  _client->Poll();
}

Backend::Result BenchBackend::Await(const std::function<void(Backend::Client::Callback)>& call) {
  std::optional<Backend::Result> answer;
  call([&](const Backend::Result& r) { answer = r; });
  // An answer given inside the call itself ends the loop at once, with no frame stepped.
  for (int i = 0; i < 1000 && !answer; ++i) Step();
  return answer.value_or(Backend::Result::Failure("0", "NotAnswered", ""));
}

}  // namespace BenchCommon
