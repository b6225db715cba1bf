#pragma once
// The records of backend answers that data objects are filled from; the network client makes
// them from the answers.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/GameTime.h"
#include "tables/RewardType.h"

namespace Ostrelvane::Data {
// The kinds of post, a flag set.
enum class MailType : uint16_t { Admin = 1, Rank = 2, Coupon = 4, Notice = 8 };
[[nodiscard]] constexpr bool SharesBit(MailType a, MailType b) noexcept {
  return (static_cast<uint16_t>(a) & static_cast<uint16_t>(b)) != 0;
}
[[nodiscard]] constexpr MailType operator|(MailType a, MailType b) noexcept {
  return static_cast<MailType>(static_cast<uint16_t>(a) | static_cast<uint16_t>(b));
}
}  // namespace Ostrelvane::Data

namespace Ostrelvane::Network {

// One post of the backend's post box.
struct MailBox {
  struct MailBoxItem {
    int32_t idx = 0;  // a Reward table row
    int32_t rewardCount = 0;
  };
  std::string inDate;
  Data::MailType type = Data::MailType::Admin;
  std::string title;
  std::string content;
  Data::DateTime sendDate = Data::NEVER;
  Data::DateTime expirationDate = Data::NEVER;
  bool rewarded = false;
  std::optional<std::vector<MailBoxItem>> items;
};

// One notice of the backend.
struct Notice {
  std::string inDate;  // the notice's row id
  std::string title;
  std::string content;
  std::string imageKey;  // the full address of its picture
  std::string Url;
  Data::DateTime postingDate = Data::NEVER;
  std::string uuid;
  std::string linkUrl;
  bool isPublic = false;
  std::string linkButtonName;
  std::string author;

  // For logs; Url is left out.
  [[nodiscard]] std::string ToString() const {
    return "content = " + content + ", postingDate = " + FormatDate(postingDate) +
           ", imageKey = " + imageKey + ", inDate = " + inDate + ", uuid = " + uuid +
           ", linkUrl = " + linkUrl + ", isPublic = " + (isPublic ? "true" : "false") +
           ", linkButtonName = " + linkButtonName + ", author = " + author + ", title = " + title;
  }

 private:
  // "YYYY-MM-DD hh:mm:ss" in UTC.
  [[nodiscard]] static std::string FormatDate(Data::DateTime time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::floor<std::chrono::seconds>(time - day)};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
  }
};

// One draw candidate of the backend's draw-probability chart.
struct GachaRewardProbability {
  int32_t idx = 0;
  int32_t rewardGroup = 0;
  RewardType rewardType = RewardType::NONE;
  int32_t rewardIdx = 0;
  int32_t rewardCount = 0;
  int32_t rarity = 0;  // in hundredths of a percent
};

}  // namespace Ostrelvane::Network
