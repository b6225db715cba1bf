#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameTime.h"
#include "data/Mail.h"
#include "data/ServerRecords.h"

namespace Ostrelvane::Data {

// The backend's notices with the player's read marks. Titles and contents are kept with their
// markup neutralised.
class Notice {
 public:
  class NoticeInfo {
   public:
    void SetReaded(bool value) noexcept { readed = value; }
    std::string inDate;   // the notice's backend row id
    bool readed = false;  // true once the player opened it
    std::string title;
    std::string content;
    std::string imageLinkUrl;
  };
  // The device's read mark of a notice, or none.
  using ReadMarks = std::function<std::optional<bool>(std::string_view inDate)>;

  explicit Notice(const IGameClock* clock = nullptr) : _clock(clock) {}
  void SetClock(const IGameClock* clock) noexcept { _clock = clock; }

  [[nodiscard]] bool TryLoad() noexcept;
  void Clear() noexcept { noticeInfos.clear(); }
  // Rebuilds the list from a non-empty answer, each notice read when the device marked it so.
  void SetNoticeInfos(const std::vector<Network::Notice>& notices, const ReadMarks& marks);
  [[nodiscard]] NoticeInfo* GetNoticeInfo(std::string_view inDate) noexcept;
  void SetNewNotification(bool value) noexcept { _newNotification = value; }
  [[nodiscard]] bool newNotification() const noexcept { return _newNotification; }

  std::vector<NoticeInfo> noticeInfos;  // the local "Game" file copies the read marks

 private:
  const IGameClock* _clock;
  bool _newNotification = false;
  FetchRule _fetch;
};

}  // namespace Ostrelvane::Data
