// Operator posts and notices arrive as JSON and date-times as text: neither may crash the
// backend, and an accepted date-time must write back to a text that reads as the same time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/backend/Admin.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    Engine::Log::SetMinLevel(Engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto t = Backend::ParseTime(text)) {
    auto again = Backend::ParseTime(Backend::FormatTime(*t));
    if (!again || *again != *t) std::abort();
  }
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_discarded()) {
    (void)Backend::Admin::ReadPost(json, Backend::SystemNow());
    (void)Backend::Admin::ReadNotice(json);
  }
  return 0;
}
