#include "network/server/requests/MailRequests.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "network/protocol/Payloads.h"
#include "network/server/BackendHelper.h"
#include "network/server/Currency.h"
#include "network/server/Mail.h"
#include "network/server/Reward.h"
#include "network/server/requests/Grant.h"
#include "network/server/requests/RewardGrant.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"
#include "tables/Reward.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* LOG = "mail";

Mail* MailMirror(const BackendServer& server) {
  return server.GetData<Mail>(BackendServer::MailTableName);
}

std::string TextField(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An image key that cannot leave the base: relative path characters only, no parent steps.
bool IsSafeImageKey(const std::string& key) {
  if (key.empty() || key.front() == '/' || key.find("..") != std::string::npos) return false;
  return std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '/' || c == '.' || c == '_' || c == '-';
  });
}

}  // namespace

bool IsWebAddress(const std::string& address) {
  std::string lower;
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7f) return false;
    lower.push_back(static_cast<char>(std::tolower(c)));
  }
  for (const char* scheme : {"http://", "https://"}) {
    const std::string_view s(scheme);
    if (lower.size() > s.size() && lower.compare(0, s.size(), s) == 0) return true;
  }
  return false;
}

namespace {

// Merges the post box's administrator posts into the mail mirror, empties the columns of received
// mails that expired and lists the mail. A failed post-box read answers its text and changes
// nothing; a failed clean-up keeps the expired mails for the next list. Posts that the Mail row
// already holds as received (their post-box call failed) are not listed and are released again.
class GetMailList final : public CheckedRequest<RequestGetMailList, ResponseGetMailList,
                                                RequestError::NOTHING_TO_WRITE, GetMessage> {
  void Check(const RequestGetMailList& /*request*/) override {
    if (MailMirror(server()) == nullptr) return Fail(RequestError::NOTHING_TO_WRITE);
    _now = GameTimeOf(server());
    server().client().GetPostList(Backend::PostType::Admin, BackendServer::MAIL_LIMIT_COUNT,
                                  Then([this](const Backend::Result& r) { OnPosts(r); }));
  }

  void OnPosts(const Backend::Result& result) {
    Mail* mail = MailMirror(server());
    if (mail == nullptr) return Fail(RequestError::NOTHING_TO_WRITE);
    if (!result.IsSuccess()) return Refused(result);
    mail->AddMails(result.Json(), Backend::PostType::Admin);
    // A post still in the post box whose mail the Mail row holds as received: its earlier release
    // failed. It is not listed again, and the release is retried (a failure waits for the next list).
    std::vector<std::string> held;
    for (const auto& info : mail->mailInfos)
      if (info.rewarded && !info.columnName.empty() && !info.inDate.empty()) held.push_back(info.inDate);
    for (const auto& inDate : held) {
      const auto copies = std::erase_if(mail->mailInfos, [&](const Mail::MailInfo& m) {
        return m.inDate == inDate && !m.rewarded && m.columnName.empty();
      });
      if (copies > 0)
        server().client().ReceivePost(Backend::PostType::Admin, inDate, [inDate](const Backend::Result& r) {
          if (!r.IsSuccess())
            Engine::Log::Warning(LOG, "a received post stays in the post box until the next list");
        });
    }
    Backend::Param param;
    for (const auto& info : mail->mailInfos) {
      if (!info.rewarded || info.columnName.empty() || info.inDate.empty() || !info.IsExpiration(_now))
        continue;
      param.Set(info.columnName, std::string());
      _expired.push_back(info.columnName);
    }
    if (_expired.empty() || mail->inDate().empty()) return Done();
    auto& client = server().client();
    client.Update(mail->GetTableName(), mail->inDate(), client.OwnerInDate(), param,
                  Then([this](const Backend::Result& r) { OnCleanUp(r); }));
  }

  void OnCleanUp(const Backend::Result& result) {
    Mail* mail = MailMirror(server());
    if (mail != nullptr && result.IsSuccess()) {
      // The emptied columns are free slots now, as a fresh read of the row shows them.
      for (auto& info : mail->mailInfos) {
        if (std::find(_expired.begin(), _expired.end(), info.columnName) == _expired.end()) continue;
        Mail::MailInfo slot;
        slot.columnName = info.columnName;
        info = std::move(slot);
      }
    } else if (!result.IsSuccess()) {
      Engine::Log::Warning(LOG, "the clean-up of expired mail failed; it is tried again at the next list");
    }
    Done();
  }

  void Apply(ResponseGetMailList& response) override {
    if (const Mail* mail = MailMirror(server())) {
      for (const auto& info : mail->mailInfos)
        if (!info.inDate.empty()) response.mails.push_back(info.ToMailBox());
    }
  }

  DateTime _now{};
  std::vector<std::string> _expired;  // the columns emptied by the clean-up
};

// Writes the mail column and its currencies first, then takes the post out of the post box. A
// failed write answers its text with nothing changed; a failed post-box call answers 3403 with
// the rewards kept (the mail reads received) and carries the synced currencies.
class ReceiveMailItem final
    : public CheckedRequest<RequestReceiveMailItem, ResponseReceiveMailItem, MailError::NO_MAIL, GetMessage> {
  void Check(const RequestReceiveMailItem& request) override {
    _mail = MailMirror(server());
    if (_mail == nullptr || request.inDate.empty()) return Fail(MailError::NO_MAIL);
    _inDate = request.inDate;
    Mail::MailInfo* info = _mail->GetMail(_inDate);
    if (info == nullptr) return Fail(MailError::NO_MAIL);
    if (info->rewarded) return Fail(MailError::RECEIVED);
    const bool attached = info->items && !info->items->empty();
    if (info->type != Mail::MailType::Notice && !attached) return Fail(MailError::NO_ATTACHMENT);
    // The post kind is the one the mail came from, whatever kind the request names.
    _postType = Mail::ConvertPostType(info->type);
    _column = _mail->ChooseMailColumn();

    _currency = server().GetData<Currency>(BackendServer::CurrencyTableName);
    _grant.emplace(server());
    if (attached && _currency != nullptr) {
      for (const auto& item : *info->items) {
        const int32_t idx = item.idx;
        const auto* row =
            BGData::Reward::FindEntity([&](BGData::Reward& reward) { return reward.idx() == idx; });
        if (row == nullptr || item.rewardCount <= 0) continue;
        const CurrencyType kind = Reward::RewardTypeToCurrencyType(row->reward_type());
        if (_currency->GetCurrencyInfo(kind) == nullptr) continue;
        if (_grant->Gain(kind, BigInteger(item.rewardCount)) != RewardGrant::Result::Ok) continue;
        _rewards.emplace_back(row->reward_type(), BigInteger(item.rewardCount));
      }
    }
    std::vector<Backend::TransactionValue> list;
    Backend::Param param;
    param.Set(_column.columnName, BackendHelper::ConvertMailParam(*info, true, _column.index));
    AddTransactionList(list, *_mail, param);
    _grant->AddTransactions(list);
    WriteTransaction(list);
  }

  void Apply(ResponseReceiveMailItem& response) override {
    if (Mail::MailInfo* info = _mail->GetMail(_inDate)) _mail->StoreMail(*info, _column);
    response.mailId = _inDate;
    Rewards merged;  // the answer keeps one line per attachment
    _grant->Apply(merged, response.syncCurrencies, nullptr);
    response.rewards = _rewards;
  }

  void Deliver(std::shared_ptr<ResponseReceiveMailItem> response) override {
    server().client().ReceivePost(
        _postType, _inDate, Then([this, response](const Backend::Result& result) {
          if (!result.IsSuccess()) {
            // The rewards are kept: the mail reads received and the next list releases the post.
            Engine::Log::Warning(LOG, "a received mail's post stays in the post box: {}", result.Message());
            response->success = false;
            response->errorCode = MailError::POST_BOX;
            response->message = BackendServer::ErrorText(type(), MailError::POST_BOX);
            response->rewards.clear();
          }
          Answer(response);
        }));
  }

  Mail* _mail = nullptr;
  Currency* _currency = nullptr;
  std::string _inDate;
  Backend::PostType _postType = Backend::PostType::Admin;
  Mail::MailColumn _column;
  std::optional<RewardGrant> _grant;
  Rewards _rewards;  // one line per attachment that grants
};

}  // namespace

void RegisterMailRequests(BackendServer& server) {
  Route<ServiceType::GetMailList, GetMailList>(server);
  Route<ServiceType::ReceiveMailItem, ReceiveMailItem>(server);
  Route<ServiceType::GetNotice, GetNotice>(server);
}

void GetNotice::Check(const RequestGetNotice& /*request*/) {
  server().client().GetNoticeList(Then([this](const Backend::Result& r) {
    if (!r.IsSuccess()) return Refused(r);
    _rows = r.Rows();
    Done();
  }));
}

void GetNotice::Apply(ResponseGetNotice& response) {
  response.notices = ReadNotices(_rows, ImageBase());
}

std::vector<Notice> GetNotice::ReadNotices(const nlohmann::json& rows, const std::string& imageBase) {
  std::vector<Notice> notices;
  if (!rows.is_array()) return notices;
  for (const auto& row : rows) {
    if (!row.is_object() || TextField(row, "isPublic") != "y") continue;
    Notice notice;
    notice.title = TextField(row, "title");
    notice.content = TextField(row, "content");
    notice.inDate = TextField(row, "inDate");
    notice.uuid = TextField(row, "uuid");
    notice.author = TextField(row, "author");
    notice.isPublic = true;
    if (auto time = Backend::ParseTime(TextField(row, "postingDate")))
      notice.postingDate = BackendHelper::FromBackendTime(*time);
    notice.Url = imageBase;
    const std::string key = TextField(row, "imageKey");
    if (!key.empty()) {
      if (!imageBase.empty() && IsSafeImageKey(key)) {
        notice.imageKey = imageBase + key;
      } else {
        Engine::Log::Warning(LOG, "a notice image outside the image base is dropped");
      }
    }
    const std::string link = TextField(row, "linkUrl");
    if (!link.empty()) {
      if (IsWebAddress(link)) {
        notice.linkUrl = link;
        notice.linkButtonName = TextField(row, "linkButtonName");
      } else {
        Engine::Log::Warning(LOG, "a notice link that is not http or https is dropped");
      }
    }
    notices.push_back(std::move(notice));
  }
  return notices;
}

std::string GetNotice::ImageBase() {
  auto asset = Engine::Assets::LoadJson(SETTINGS_ASSET_KEY);
  if (!asset || !asset->is_object()) return std::string();
  std::string base = TextField(*asset, "imageBaseUrl");
  if (!IsWebAddress(base)) return std::string();
  if (base.back() != '/') base.push_back('/');
  return base;
}

}  // namespace Ostrelvane::Network::BackendServer
