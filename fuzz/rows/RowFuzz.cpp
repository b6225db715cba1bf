// Row documents from the game reach the backend through insert, update and transaction calls of
// the client. The first byte picks the call, the next two nest the value that many arrays deep
// (built without recursion), the rest is the JSON value (any non-object is put under one column).
// A call may be refused; none may crash, and a refused write must leave the row as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/Log.h"

namespace {

struct Backend_ {
  std::unique_ptr<Backend::EmbeddedClient> client;
  std::string row;  // the player's "User" row

  Backend::Result Wait(const std::function<void(Backend::Client::Callback)>& call) {
    std::optional<Backend::Result> answer;
    call([&](const Backend::Result& r) { answer = r; });
    client->Poll();
    client->Poll();
    if (!answer) std::abort();  // every call answers by the next full poll
    return *answer;
  }

  Backend_() {
    // Above every level: refusals are expected by the thousand and need no line each.
    Engine::Log::SetMinLevel(
        static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
    const auto dir = std::filesystem::temp_directory_path() / ("ostr-row-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Backend::EmbeddedOptions options;
    options.dataDir = dir;
    options.seedDir = std::filesystem::path(OSTR_ASSETS_DIR) / "backend";
    options.tokenKey = "fuzz";
    options.durability = Backend::Durability::Normal;
    options.passwordIterations = 1;
    client = std::make_unique<Backend::EmbeddedClient>(options);
    Backend::Settings settings;
    settings.appId = "fuzz";
    settings.signatureKey = "fuzz";
    if (!Wait([&](auto cb) { client->Initialize(settings, cb); }).IsSuccess()) std::abort();
    if (!Wait([&](auto cb) { client->CustomSignUp("fuzzer", "fuzzer", cb); }).IsSuccess()) std::abort();
    Backend::Param level;
    level.Set("level", 1);
    Backend::Result inserted = Wait([&](auto cb) { client->Insert("User", level, cb); });
    if (!inserted.IsSuccess()) std::abort();
    row = inserted.InDate();
  }

  std::string UserRowText() {
    Backend::Result read = Wait([&](auto cb) { client->GetMyData("User", cb); });
    if (!read.IsSuccess()) std::abort();
    return read.Rows().dump();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Backend_ backend;
  if (size < 3) return 0;
  const int call = data[0] % 4;
  const size_t depth = static_cast<size_t>(data[1]) << 8 | data[2];
  auto value = nlohmann::json::parse(data + 3, data + size, nullptr, false);
  if (value.is_discarded()) return 0;
  for (size_t i = 0; i < depth; ++i) {
    auto outer = nlohmann::json::array();
    outer.push_back(std::move(value));
    value = std::move(outer);
  }
  if (!value.is_object()) {
    auto columns = nlohmann::json::object();
    columns["value"] = std::move(value);
    value = std::move(columns);
  }
  Backend::Param param;
  for (auto& [key, column] : value.items()) param.SetJson(key, std::move(column));

  const std::string before = backend.UserRowText();
  Backend::Result r = Backend::Result::Success();
  auto& client = *backend.client;
  switch (call) {
    case 0:
      r = backend.Wait([&](auto cb) { client.Insert("Currency", param, cb); });
      break;
    case 1:
      r = backend.Wait([&](auto cb) { client.Update("User", backend.row, client.OwnerInDate(), param, cb); });
      break;
    case 2: {
      std::vector<Backend::TransactionValue> values;
      values.push_back({"User", std::move(param)});
      r = backend.Wait([&](auto cb) { client.TransactionWrite(values, cb); });
      break;
    }
    default: {
      // A good update first: a refusal later in the list must take it back too.
      std::vector<Backend::TransactionValue> values;
      values.push_back({"User", Backend::Param().Set("level", 2)});
      values.push_back({"User", std::move(param)});
      r = backend.Wait([&](auto cb) { client.TransactionWrite(values, cb); });
      break;
    }
  }
  if (!r.IsSuccess() && r.StatusCode() == "400" && backend.UserRowText() != before) std::abort();
  return 0;
}
