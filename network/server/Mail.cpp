/*
 * Keeps one in-memory list that mixes free slots, mails stored as table columns and posts fetched
 * but not yet received. SetData fills it from the stored row, AddMails swaps in a fresh post-box
 * answer for one kind, and the lookups and deletes work on the same list. Receiving a mail takes
 * two steps: ChooseMailColumn picks a column without changing the list, and StoreMail claims it
 * after the write. An empty inDate marks a free slot, and the pointers handed out point into the
 * list, so adding or removing entries can invalidate them.
 */
#include "network/server/Mail.h"

#include <algorithm>
#include <charconv>

#include "network/server/BackendHelper.h"
#include "platform/engine/Log.h"
#include "tables/Reward.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* LOG = "backend";

using MailType = Ostrelvane::Data::MailType;

// The casts to unsigned char are required: std::tolower is undefined for a negative char, which
// bytes past 127 are where char is signed.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Read both ways, from text to type by ParseMailType and from type to text by MailTypeName, so a
// new kind needs a row here for either to know it.
constexpr std::pair<MailType, const char*> MAIL_TYPE_NAMES[] = {{MailType::Admin, "Admin"},
                                                                {MailType::Rank, "Rank"},
                                                                {MailType::Coupon, "Coupon"},
                                                                {MailType::Notice, "Notice"}};

// Takes a whole name in any letter case, so "admin" and "ADMIN" both give Admin. Other text, the
// empty one included, gives the zero type.
MailType ParseMailType(const std::string& text) {
  for (const auto& [type, name] : MAIL_TYPE_NAMES)
    if (EqualsIgnoreCase(text, name)) return type;
  return static_cast<MailType>(0);
}

// The number of a "mail_{n}" key; none for any other key.
std::optional<int32_t> ColumnNumber(const std::string& key) {
  const std::string prefix = std::string(BackendHelper::MailPrefix) + "_";
  if (key.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  int32_t n = 0;
  const char* first = key.data() + prefix.size();
  const char* last = key.data() + key.size();
  auto [end, ec] = std::from_chars(first, last, n);
  // The digits must fill the rest of the key: "mail_12" gives 12, while "mail_12x" stops early at
  // the x, "mail_" has no digits, and "mail_0" or a number past int32_t is refused too.
  if (ec != std::errc() || end != last || n <= 0) return std::nullopt;
  return n;
}

bool IsEmptyText(const nlohmann::json& value) {
  return value.is_string() && value.get_ref<const std::string&>().empty();
}

}  // namespace

// The list is created with the first attachment, so items stays unset for a mail without one.
void Mail::MailInfo::AddItem(MailItemInfo item) {
  if (!items) items.emplace();
  items->push_back(item);
}

// An empty list changes nothing: attachments set earlier remain.
void Mail::MailInfo::SetItems(std::vector<MailItemInfo> list) {
  if (!list.empty()) items = std::move(list);
}

Network::MailBox Mail::MailInfo::ToMailBox() const {
  Network::MailBox box;
  box.inDate = inDate;
  box.type = type;
  box.title = title;
  box.content = content;
  box.sendDate = sendDate;
  box.expirationDate = expirationDate;
  box.rewarded = rewarded;
  if (items && !items->empty()) {
    box.items.emplace();
    for (const auto& item : *items) box.items->push_back({item.idx, item.rewardCount});
  }
  return box;
}

void Mail::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  if (!row.is_object()) return;
  for (auto it = row.begin(); it != row.end(); ++it) {
    const std::string& key = it.key();
    // The prefix may stand anywhere in the key here. ColumnNumber is stricter, so a free slot with
    // an odd name is listed but not chosen by ChooseMailColumn.
    if (key.find(BackendHelper::MailPrefix) == std::string::npos) continue;
    const auto& value = it.value();
    MailInfo mail;
    mail.columnName = key;
    // A free slot keeps just its column name; its empty inDate is what GetEmptyMail and
    // ChooseMailColumn look for.
    if (IsEmptyText(value)) {
      mailInfos.push_back(std::move(mail));
      continue;
    }
    if (!value.is_object()) {
      Engine::Log::Warning(LOG, "table Mail: column {} is neither a mail nor a free slot and is skipped",
                           key);
      continue;
    }
    mail.index = ReadInt(value, "index", 0);
    mail.inDate = ReadText(value, "inDate", std::string());
    mail.type = ParseMailType(ReadText(value, "type", std::string()));
    mail.title = ReadText(value, "title", std::string());
    mail.content = ReadText(value, "content", std::string());
    mail.sendDate = ReadTime(value, "sendDate", Ostrelvane::Data::NEVER);
    mail.expirationDate = ReadTime(value, "expirationDate", Ostrelvane::Data::NEVER);
    mail.rewarded = ReadBool(value, "rewarded", false);
    if (auto items = value.find("items"); items != value.end() && items->is_array()) {
      for (const auto& element : *items)
        mail.AddItem({ReadInt(element, "idx", 0), ReadInt(element, "rewardCount", 0)});
    }
    mailInfos.push_back(std::move(mail));
  }
}

// Returns the first match. An empty inDate finds the first free slot, which GetEmptyMail relies
// on.
Mail::MailInfo* Mail::GetMail(const std::string& inDate) {
  for (auto& mail : mailInfos)
    if (mail.inDate == inDate) return &mail;
  return nullptr;
}

std::vector<Mail::MailInfo*> Mail::GetMails(MailType mask) {
  std::vector<MailInfo*> found;
  for (auto& mail : mailInfos)
    if (Ostrelvane::Data::SharesBit(mail.type, mask)) found.push_back(&mail);
  return found;
}

bool Mail::HasMail(MailType mask) {
  return !GetMails(mask).empty();
}

Mail::MailInfo* Mail::GetEmptyMail() {
  return GetMail(std::string());
}

// Starts at 1, so an empty list answers 1 and the first new number in ChooseMailColumn is then 2.
int32_t Mail::GetHighestIndex() const {
  int32_t highest = 1;
  for (const auto& mail : mailInfos) highest = std::max(highest, mail.index);
  return highest;
}

void Mail::DeleteMail(const std::string& inDate) {
  auto it =
      std::find_if(mailInfos.begin(), mailInfos.end(), [&](const MailInfo& m) { return m.inDate == inDate; });
  if (it != mailInfos.end()) mailInfos.erase(it);
}

void Mail::DeleteMails(const std::vector<std::string>* inDates) {
  if (inDates == nullptr) return;
  for (const auto& inDate : *inDates) DeleteMail(inDate);
}

void Mail::Clear(MailType mask) {
  // AddMails retypes some admin posts to Notice, so a refresh of Admin must drop those too, or the
  // next fetch would list them twice.
  const bool notices = mask == MailType::Admin;
  std::erase_if(mailInfos, [&](const MailInfo& mail) {
    // Received mails and free slots stand for table columns and outlast a refresh; dropping a slot
    // would hide its column from ChooseMailColumn.
    if (mail.rewarded || mail.inDate.empty()) return false;
    return Ostrelvane::Data::SharesBit(mail.type, mask) || (notices && mail.type == MailType::Notice);
  });
}

void Mail::AddMails(const nlohmann::json& result, Backend::PostType postType) {
  if (!result.is_object()) return;
  auto list = result.find("postList");
  // This return comes before Clear, so an empty or malformed answer leaves the held mails as they
  // were.
  if (list == result.end() || !list->is_array() || list->empty()) return;
  const MailType kind = ConvertMailType(postType);
  Clear(kind);
  // Coupon posts keep empty content and the NEVER defaults for both times.
  const bool dated = postType == Backend::PostType::Admin || postType == Backend::PostType::Rank;
  for (const auto& post : *list) {
    MailInfo mail;
    mail.inDate = ReadText(post, "inDate", std::string());
    mail.title = ReadText(post, "title", std::string());
    if (dated) {
      mail.content = ReadText(post, "content", std::string());
      mail.expirationDate = ReadTime(post, "expirationDate", Ostrelvane::Data::NEVER);
      mail.sendDate = ReadTime(post, "sentDate", Ostrelvane::Data::NEVER);
    }
    mail.type = kind;
    if (auto items = post.find("items"); items != post.end() && items->is_array()) {
      for (const auto& element : *items) {
        int32_t idx = 0;
        int32_t count = 0;
        auto item = element.is_object() ? element.find("item") : element.end();
        // An end iterator must not be dereferenced, so this guards both reads of the nested item
        // below.
        const bool hasItem = element.is_object() && item != element.end();
        if (postType == Backend::PostType::Admin || postType == Backend::PostType::Coupon) {
          idx = hasItem ? ReadInt(*item, "reward_idx", 0) : 0;
          count = ReadInt(element, "itemCount", 0);
        } else if (postType == Backend::PostType::Rank) {
          // No count is read for a rank post; it stays 0.
          idx = hasItem ? ReadInt(*item, "idx", 0) : 0;
        }
        auto* reward = BGData::Reward::FindEntity([&](BGData::Reward& r) { return r.idx() == idx; });
        // One such element turns the whole post into a notice, while its other elements are still
        // added as attachments.
        if (reward != nullptr && reward->reward_type() == RewardType::REWARD_NOTICE) {
          mail.type = MailType::Notice;  // the notice itself is no attachment
          continue;
        }
        mail.AddItem({idx, count});
      }
    }
    mailInfos.push_back(std::move(mail));
  }
}

Mail::MailColumn Mail::ChooseMailColumn(const std::set<std::string>& reserved) const {
  for (const auto& mail : mailInfos) {
    if (!mail.inDate.empty() || mail.columnName.empty() || reserved.contains(mail.columnName)) continue;
    if (auto n = ColumnNumber(mail.columnName)) return {mail.columnName, *n};
  }
  // With a received mail at index 3, mail_4 reserved and no usable free slot, n goes from 3 to 4
  // and the result is mail_5.
  int32_t n = GetHighestIndex();
  for (const auto& column : reserved)
    if (auto taken = ColumnNumber(column)) n = std::max(n, *taken);
  // Column names count besides the indexes, because a free slot has index 0 although its column
  // already exists.
  for (const auto& mail : mailInfos)
    if (auto taken = ColumnNumber(mail.columnName)) n = std::max(n, *taken);
  ++n;
  return {BackendHelper::Column(BackendHelper::MailPrefix, n), n};
}

void Mail::StoreMail(MailInfo& mail, const MailColumn& column) {
  // Copied first: mail may refer to an entry of mailInfos, and the erase shifts later entries,
  // after which the reference could show a different mail.
  const std::string inDate = mail.inDate;
  std::erase_if(mailInfos,
                [&](const MailInfo& m) { return m.inDate.empty() && m.columnName == column.columnName; });
  // The erase may have moved the entry.
  MailInfo* stored = GetMail(inDate);
  if (stored == nullptr) return;
  stored->SetColumnName(column.columnName);
  stored->SetIndex(column.index);
  // Once this is set, Clear passes over the entry.
  stored->ReceiveReward();
}

MailType Mail::ConvertMailType(Backend::PostType postType) noexcept {
  switch (postType) {
    case Backend::PostType::Admin:
      return MailType::Admin;
    case Backend::PostType::Rank:
      return MailType::Rank;
    case Backend::PostType::Coupon:
      return MailType::Coupon;
    default:
      return static_cast<MailType>(0);
  }
}

// Types other than Rank and Coupon go to Admin, Notice among them, matching Clear, which drops
// notices together with Admin.
Backend::PostType Mail::ConvertPostType(MailType type) noexcept {
  if (type == MailType::Rank) return Backend::PostType::Rank;
  if (type == MailType::Coupon) return Backend::PostType::Coupon;
  return Backend::PostType::Admin;
}

// Needs an exact match: a combination of bits or the zero type gives the empty text.
const char* Mail::MailTypeName(MailType type) noexcept {
  for (const auto& [t, name] : MAIL_TYPE_NAMES)
    if (t == type) return name;
  return "";
}

}  // namespace Ostrelvane::Network::BackendServer
