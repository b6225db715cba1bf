#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameTime.h"
#include "data/ServerRecords.h"

namespace Ostrelvane::Data {

// Whether a cached list should be fetched again when its screen opens: on the first opening,
// after more than 300 s of real time since the last fetch it allowed, or when the backend has
// announced something new (which the answer clears).
class FetchRule {
 public:
  static constexpr double REFETCH_SECONDS = 300;
  [[nodiscard]] bool TryLoad(double realTime, bool& announced) noexcept;

 private:
  double _loadTime = 0;
  bool _loaded = false;
};

// The player's mailbox as the backend last listed it. Titles and contents are kept with their
// markup neutralised: a backend text never colours or inserts sprites.
class Mail {
 public:
  static constexpr std::string_view NOTICE_MAIL_ICON_NAME = "icon_mail_1";
  static constexpr std::string_view NOTICE_MAIL_OPEN_ICON_NAME = "icon_mail_2";
  static constexpr std::string_view MAIL_ICON_NAME = "gift_box_1";
  static constexpr std::string_view MAIL_OPEN_ICON_NAME = "gift_box_2";

  class MailInfo {
   public:
    class MailItemInfo {
     public:
      void Set(int32_t idx_, RewardType type, std::string icon_, std::string slot_);
      int32_t idx = 0;
      int32_t rewardIdx = 0;
      RewardType rewardType = RewardType::NONE;
      int32_t rewardCount = 0;
      std::string icon;
      std::string slot;
    };

    MailInfo() = default;
    explicit MailInfo(const Network::MailBox& post);
    [[nodiscard]] std::chrono::milliseconds GetRemainTime(DateTime currentTime) const noexcept {
      return expirationDate - currentTime;
    }
    [[nodiscard]] bool IsExpiration(DateTime currentTime) const noexcept {
      return currentTime > expirationDate;
    }
    void ReceiveReward();

    std::string inDate;
    MailType type = MailType::Admin;
    std::string icon;
    std::string title;
    std::string content;
    DateTime sendDate = NEVER;
    DateTime expirationDate = NEVER;
    bool rewarded = false;
    std::optional<std::vector<MailItemInfo>> items;  // none without attachments
  };

  explicit Mail(const IGameClock* clock = nullptr) : _clock(clock) {}
  void SetClock(const IGameClock* clock) noexcept { _clock = clock; }

  [[nodiscard]] bool TryLoad() noexcept;
  // Replaces the cache with the backend's answer, an empty answer emptying it: taps on posts
  // that are gone would only fail.
  void SetMails(std::vector<MailInfo> mails);
  void AddMail(MailInfo info);
  // None when there are no mails; otherwise the mails sharing a bit with the flags.
  [[nodiscard]] std::optional<std::vector<const MailInfo*>> GetMails(MailType type) const;
  [[nodiscard]] MailInfo* GetMail(std::string_view inDate) noexcept;
  void DeleteMail(std::string_view inDate);
  void DeleteMails(const std::vector<std::string>& deleteMails);
  [[nodiscard]] bool HasMail() const noexcept { return _mailInfos && !_mailInfos->empty(); }
  void Clear() noexcept;
  void Clear(MailType type);
  void SetNewPostNotification(bool value) noexcept { _newPostNotification = value; }
  [[nodiscard]] bool newPostNotification() const noexcept { return _newPostNotification; }
  [[nodiscard]] const std::optional<std::vector<MailInfo>>& mailInfos() const noexcept { return _mailInfos; }

 private:
  const IGameClock* _clock;
  std::optional<std::vector<MailInfo>> _mailInfos;
  bool _newPostNotification = false;
  FetchRule _fetch;
};

}  // namespace Ostrelvane::Data
