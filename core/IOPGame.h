#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/IOProcessAbstract.h"

namespace Ostrelvane::Data {
class Stage;
class Notice;
}  // namespace Ostrelvane::Data

namespace Ostrelvane {

// The "Game" file: the chapter last selected in the lobby and the read marks of server notices.
// Reading keeps the payload for later readers; writing takes the values from the stage and
// notice objects, which must outlive this file object.
class IOPGame final : public IOProcessAbstract {
 public:
  class GameData final : public Data {
   public:
    class NoticeInfo {
     public:
      std::string inDate;
      bool readed = false;
    };
    static constexpr std::string_view CLASS_NAME = "GameData";

    int32_t currentChapter = 1;

    // Adds or updates the entry of inDate. Entries are never removed, also when their notice
    // no longer exists.
    void SetNoticeReaded(const std::string& inDate, bool readed);
    [[nodiscard]] const NoticeInfo* GetNoticeInfo(std::string_view inDate) const;
    [[nodiscard]] const std::map<std::string, NoticeInfo, std::less<>>& noticeInfos() const noexcept {
      return _noticeInfos;
    }

    [[nodiscard]] SaveFile::Value Encode() const override;
    [[nodiscard]] static std::optional<GameData> Decode(const SaveFile::Value& stored);

   private:
    std::map<std::string, NoticeInfo, std::less<>> _noticeInfos;
  };

  IOPGame(::Ostrelvane::Data::Stage& stage, ::Ostrelvane::Data::Notice& notice);
  [[nodiscard]] const GameData& data() const noexcept { return _data; }
  void Delete() override;

 protected:
  [[nodiscard]] const Data* GetData() override;
  [[nodiscard]] bool LoadData(const SaveFile::Value& stored) override;

 private:
  ::Ostrelvane::Data::Stage* _stage;
  ::Ostrelvane::Data::Notice* _notice;
  GameData _data;
};

}  // namespace Ostrelvane
