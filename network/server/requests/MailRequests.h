#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "network/protocol/Messages.h"
#include "network/server/ClientRequest.h"
#include "network/server/Mail.h"
#include "network/server/requests/Grant.h"
#include "network/server/requests/RewardGrant.h"

namespace Ostrelvane::Network::BackendServer {

// Installs the mail list, mail receive and notice handlers.
void RegisterMailRequests(BackendServer& server);

// Merges the post box's administrator posts into the mail mirror, empties the columns of received
// mails that expired and lists the mail. A failed post-box read answers its text and changes
// nothing; a failed clean-up keeps the expired mails for the next list. Posts that the Mail row
// already holds as received (their post-box call failed) are not listed and are released again.
class GetMailList final : public ClientRequest<ResponseGetMailList> {
 public:
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  using ClientRequest::OnResponse;

 private:
  void OnPosts(const Backend::Result& result);
  void OnCleanUp(const Backend::Result& result);
  void AnswerList();

  DateTime _now{};
  std::vector<std::string> _expired;  // the columns emptied by the clean-up
};

// Writes the mail column and its currencies first, then takes the post out of the post box. A
// failed write answers its text with nothing changed; a failed post-box call answers 3403 with
// the rewards kept (the mail reads received) and carries the synced currencies.
class ReceiveMailItem final : public ClientRequest<ResponseReceiveMailItem> {
 public:
  static constexpr int32_t ERROR_NO_MAIL = 3400;
  static constexpr int32_t ERROR_RECEIVED = 3401;
  static constexpr int32_t ERROR_NO_ATTACHMENT = 3402;
  static constexpr int32_t ERROR_POST_BOX = 3403;
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  void OnResponse(const Backend::Result& result) override;
  using ClientRequest::OnResponse;

 private:
  void OnReceived(const Backend::Result& result);

  std::string _inDate;
  Backend::PostType _postType = Backend::PostType::Admin;
  Mail::MailColumn _column;
  std::optional<RewardGrant> _grant;
  Rewards _rewards;  // one line per attachment that grants
  Currencies _sync;
};

// The public notices, each image only under the configured image base and each link only when it
// is an http or https address.
class GetNotice final : public ClientRequest<ResponseGetNotice> {
 public:
  static constexpr const char* SETTINGS_ASSET_KEY = "config/notice";
  void Process(BackendServer& server, const RequestHeader& request, Callback callback) override;
  void OnResponse(const Backend::Result& result) override;
  using ClientRequest::OnResponse;

  // The notices of a list answer's rows that may be shown; `imageBase` is the configured base.
  [[nodiscard]] static std::vector<Notice> ReadNotices(const nlohmann::json& rows,
                                                       const std::string& imageBase);
  // The configured image base address ("" when the setting is missing or not http or https).
  [[nodiscard]] static std::string ImageBase();
};

// True for an absolute http or https address without spaces or control characters.
[[nodiscard]] bool IsWebAddress(const std::string& address);

}  // namespace Ostrelvane::Network::BackendServer
