#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/protocol/Messages.h"
#include "network/server/ClientRequest.h"
#include "network/server/requests/CheckedRequest.h"

namespace Ostrelvane::Network::BackendServer {

// The codes the mail requests answer beyond the shared ones of ClientRequest.h.
namespace MailError {
inline constexpr int32_t NO_MAIL = 3400;
inline constexpr int32_t RECEIVED = 3401;
inline constexpr int32_t NO_ATTACHMENT = 3402;
inline constexpr int32_t POST_BOX = 3403;
// There was no notice mail to delete: the caller is told, but no dialog opens.
inline constexpr int32_t NO_NOTICE_TO_DELETE = 5300;
}  // namespace MailError

// Installs the mail list, mail receive and notice handlers.
void RegisterMailRequests(BackendServer& server);

// The public notices, each image only under the configured image base and each link only when it
// is an http or https address.
class GetNotice final
    : public CheckedRequest<RequestGetNotice, ResponseGetNotice, RequestError::NOTHING_TO_WRITE, GetMessage> {
 public:
  static constexpr const char* SETTINGS_ASSET_KEY = "config/notice";

  // The notices of a list answer's rows that may be shown; `imageBase` is the configured base.
  [[nodiscard]] static std::vector<Notice> ReadNotices(const nlohmann::json& rows,
                                                       const std::string& imageBase);
  // The configured image base address ("" when the setting is missing or not http or https).
  [[nodiscard]] static std::string ImageBase();

 private:
  void Check(const RequestGetNotice& request) override;
  void Apply(ResponseGetNotice& response) override;

  nlohmann::json _rows;
};

// True for an absolute http or https address without spaces or control characters.
[[nodiscard]] bool IsWebAddress(const std::string& address);

}  // namespace Ostrelvane::Network::BackendServer
