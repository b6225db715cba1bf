// The notice list comes from the backend as rows of JSON objects; the notice handler keeps the
// public ones and only safe image and link addresses. No answer may crash it, and no address it
// keeps may leave the image base or be anything but http or https.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "network/server/requests/MailRequests.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    Engine::Log::SetMinLevel(
        static_cast<Engine::LogLevel>(static_cast<int32_t>(Engine::LogLevel::Error) + 1));
    return true;
  }();
  (void)quiet;
  const auto rows = nlohmann::json::parse(data, data + size, nullptr, false);
  if (rows.is_discarded()) return 0;
  const std::string base = "https://img.example/notice/";
  namespace Gateway = Ostrelvane::Network::BackendServer;
  for (const auto& notice : Gateway::GetNotice::ReadNotices(rows, base)) {
    if (!notice.imageKey.empty() && (notice.imageKey.compare(0, base.size(), base) != 0 ||
                                     notice.imageKey.find("..") != std::string::npos))
      std::abort();
    if (!notice.linkUrl.empty() && !Gateway::IsWebAddress(notice.linkUrl)) std::abort();
  }
  return 0;
}
