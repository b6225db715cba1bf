/*
 * Keeps the mailbox and the notices as cached backend answers, each asking its own FetchRule
 * whether to fetch again. Backend records are converted to entries with neutralised texts, which
 * later calls find by inDate, the first match winning. Pointers handed out lead into the vectors,
 * so adding, deleting or replacing entries can leave them dangling.
 */
#include "data/Mail.h"

#include <algorithm>

#include "data/Notice.h"
#include "data/Texts.h"

namespace Ostrelvane::Data {

bool FetchRule::TryLoad(double realTime, bool& announced) noexcept {
  if (!_loaded) {
    _loaded = true;
    _loadTime = realTime;
    return true;
  }
  // The comparison is strict: after a fetch allowed at 100 s, a call at 400 s is refused and one
  // at 401 s passes. The time restarts when permission is given, not when an answer arrives, so a
  // failed request also waits unless something new is announced.
  if (realTime - _loadTime > REFETCH_SECONDS || announced) {
    announced = false;
    _loadTime = realTime;
    return true;
  }
  return false;
}

void Mail::MailInfo::MailItemInfo::Set(int32_t idx_, RewardType type, std::string icon_, std::string slot_) {
  rewardIdx = idx_;
  rewardType = type;
  icon = std::move(icon_);
  slot = std::move(slot_);
}

Mail::MailInfo::MailInfo(const Network::MailBox& post)
    : inDate(post.inDate),
      type(post.type),
      title(Texts::NeutraliseMarkup(post.title)),
      content(Texts::NeutraliseMarkup(post.content)),
      sendDate(post.sendDate),
      expirationDate(post.expirationDate),
      rewarded(post.rewarded) {
  const bool notice = type == MailType::Notice;
  icon = rewarded ? (notice ? NOTICE_MAIL_OPEN_ICON_NAME : MAIL_OPEN_ICON_NAME)
                  : (notice ? NOTICE_MAIL_ICON_NAME : MAIL_ICON_NAME);
  // An attachment takes only its idx and count from the post; its reward type, icon and slot keep
  // their defaults until Set fills them.
  if (post.items && !post.items->empty()) {
    items.emplace();
    for (const auto& item : *post.items) {
      MailItemInfo attachment;
      attachment.idx = item.idx;
      attachment.rewardCount = item.rewardCount;
      items->push_back(std::move(attachment));
    }
  }
}

void Mail::MailInfo::ReceiveReward() {
  rewarded = true;
  icon = type == MailType::Notice ? NOTICE_MAIL_OPEN_ICON_NAME : MAIL_OPEN_ICON_NAME;
}

bool Mail::TryLoad() noexcept {
  // Without a clock the time reads 0 at each call, so after the first opening only an announcement
  // lets a fetch through.
  return _fetch.TryLoad(_clock != nullptr ? _clock->RealTime() : 0, _newPostNotification);
}

void Mail::SetMails(std::vector<MailInfo> mails) {
  _mailInfos = std::move(mails);
}

void Mail::AddMail(MailInfo info) {
  if (!_mailInfos) _mailInfos.emplace();
  _mailInfos->push_back(std::move(info));
}

std::optional<std::vector<const Mail::MailInfo*>> Mail::GetMails(MailType type) const {
  // A mailbox with mails but none of the wanted type gives an empty vector, not nullopt.
  if (!HasMail()) return std::nullopt;
  std::vector<const MailInfo*> mails;
  for (const MailInfo& mail : *_mailInfos) {
    if (SharesBit(mail.type, type)) mails.push_back(&mail);
  }
  return mails;
}

Mail::MailInfo* Mail::GetMail(std::string_view inDate) noexcept {
  if (!_mailInfos) return nullptr;
  for (MailInfo& mail : *_mailInfos) {
    if (mail.inDate == inDate) return &mail;
  }
  return nullptr;
}

void Mail::DeleteMail(std::string_view inDate) {
  if (!_mailInfos) return;
  auto it = std::find_if(_mailInfos->begin(), _mailInfos->end(),
                         [&](const MailInfo& m) { return m.inDate == inDate; });
  if (it != _mailInfos->end()) _mailInfos->erase(it);
}

void Mail::DeleteMails(const std::vector<std::string>& deleteMails) {
  for (const std::string& inDate : deleteMails) DeleteMail(inDate);
}

void Mail::Clear() noexcept {
  if (_mailInfos) _mailInfos->clear();
}

void Mail::Clear(MailType type) {
  if (_mailInfos) std::erase_if(*_mailInfos, [&](const MailInfo& m) { return SharesBit(m.type, type); });
}

bool Notice::TryLoad() noexcept {
  return _fetch.TryLoad(_clock != nullptr ? _clock->RealTime() : 0, _newNotification);
}

void Notice::SetNoticeInfos(const std::vector<Network::Notice>& notices, const ReadMarks& marks) {
  // An empty answer keeps the notices already held, unlike SetMails, which then empties its cache.
  if (notices.empty()) return;
  noticeInfos.clear();
  for (const Network::Notice& n : notices) {
    NoticeInfo info;
    info.inDate = n.inDate;
    info.title = Texts::NeutraliseMarkup(n.title);
    info.content = Texts::NeutraliseMarkup(n.content);
    info.imageLinkUrl = n.imageKey;
    // An empty std::function would throw when called, hence the test; a notice without a mark
    // counts as unread.
    if (marks) info.readed = marks(n.inDate).value_or(false);
    noticeInfos.push_back(std::move(info));
  }
}

Notice::NoticeInfo* Notice::GetNoticeInfo(std::string_view inDate) noexcept {
  for (NoticeInfo& info : noticeInfos) {
    if (info.inDate == inDate) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
