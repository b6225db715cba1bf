#pragma once
#include <optional>
#include <set>
#include <vector>

#include "data/ServerRecords.h"
#include "network/server/Data.h"
#include "platform/backend/Client.h"

namespace Ostrelvane::Network::BackendServer {

// The player's mail: posts fetched from the post box and not yet received, and received mails
// kept in the "Mail" table, one column "mail_{n}" each, until they expire. A column holding the
// empty text is a free slot.
class Mail final : public Data {
 public:
  using MailType = Ostrelvane::Data::MailType;

  struct MailInfo {
    struct MailItemInfo {
      int32_t idx = 0;  // a Reward table row
      int32_t rewardCount = 0;
    };
    int32_t index = 0;   // the stored column's number; 0 for posts and free slots
    std::string inDate;  // the post's key; empty for a free slot
    MailType type = static_cast<MailType>(0);
    std::string title;
    std::string content;
    DateTime sendDate = Ostrelvane::Data::NEVER;
    DateTime expirationDate = Ostrelvane::Data::NEVER;
    bool rewarded = false;
    std::string columnName;  // empty for a post not stored
    std::optional<std::vector<MailItemInfo>> items;

    void ReceiveReward() { rewarded = true; }
    void SetColumnName(std::string name) { columnName = std::move(name); }
    void SetIndex(int32_t value) { index = value; }
    [[nodiscard]] bool IsExpiration(DateTime now) const { return now > expirationDate; }
    void AddItem(MailItemInfo item);
    void SetItems(std::vector<MailItemInfo> list);
    // The client's record of this mail; its item list only when the mail has attachments. (The
    // record lives below this library, so it cannot take the mirror's mail in a constructor.)
    [[nodiscard]] Network::MailBox ToMailBox() const;
  };

  // Where a newly received mail is stored.
  struct MailColumn {
    std::string columnName;
    int32_t index = 0;
  };

  [[nodiscard]] std::string GetTableName() const override { return "Mail"; }
  void SetData(const std::string& inDate, const nlohmann::json& row) override;

  [[nodiscard]] MailInfo* GetMail(const std::string& inDate);
  [[nodiscard]] std::vector<MailInfo*> GetMails(MailType mask);
  [[nodiscard]] bool HasMail(MailType mask);
  [[nodiscard]] MailInfo* GetEmptyMail();
  [[nodiscard]] int32_t GetHighestIndex() const;
  void DeleteMail(const std::string& inDate);
  void DeleteMails(const std::vector<std::string>* inDates);
  // Drops the unreceived entries of the mask (and for exactly Admin the unreceived notices too).
  void Clear(MailType mask);
  // Merges a post-box list answer: the unreceived entries of the kind are replaced by its posts.
  void AddMails(const nlohmann::json& result, Backend::PostType postType);

  // The column for the next received mail: a free slot's own column when one has a number and is
  // not in `reserved` (columns already chosen in the same request), else the next number past
  // every stored and reserved one. Never a column that holds a stored mail.
  [[nodiscard]] MailColumn ChooseMailColumn(const std::set<std::string>& reserved = {}) const;
  // After the write of `mail` into `column` was confirmed: the slot is taken and the mail stored.
  void StoreMail(MailInfo& mail, const MailColumn& column);

  [[nodiscard]] static MailType ConvertMailType(Backend::PostType postType) noexcept;
  [[nodiscard]] static Backend::PostType ConvertPostType(MailType type) noexcept;
  [[nodiscard]] static const char* MailTypeName(MailType type) noexcept;

  std::vector<MailInfo> mailInfos;  // in the order entries were added
};

}  // namespace Ostrelvane::Network::BackendServer
