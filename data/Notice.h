#pragma once
#include <string>
#include <vector>

namespace Ostrelvane::Data {

// The server notices the player has been shown, with their read marks.
class Notice {
 public:
  class NoticeInfo {
   public:
    std::string inDate;   // the notice's backend row id
    bool readed = false;  // true once the player opened it
  };

  std::vector<NoticeInfo> noticeInfos;
};

}  // namespace Ostrelvane::Data
