#pragma once
#include <optional>
#include <string>

#include "core/IOProcessAbstract.h"

namespace Ostrelvane::Data {
class Option;
}  // namespace Ostrelvane::Data

namespace Ostrelvane {

// The "Option" file: the player's settings and language. Reading puts them into the option
// object and the localization; writing takes them from there. The option object must outlive
// this file object.
class IOPOption final : public IOProcessAbstract {
 public:
  class OptionData final : public Data {
   public:
    static constexpr std::string_view CLASS_NAME = "OptionData";
    bool bgm = false;
    bool sfx = false;
    bool vibrate = false;
    bool effect = false;
    int32_t quality = 0;
    int32_t joystick = 0;
    std::string language;  // a code of the localization; empty for none

    [[nodiscard]] SaveFile::Value Encode() const override;
    [[nodiscard]] static std::optional<OptionData> Decode(const SaveFile::Value& stored);
  };

  explicit IOPOption(::Ostrelvane::Data::Option& option);
  [[nodiscard]] const OptionData& data() const noexcept { return _data; }
  void Delete() override;

 protected:
  [[nodiscard]] const Data* GetData() override;
  [[nodiscard]] bool LoadData(const SaveFile::Value& stored) override;

 private:
  ::Ostrelvane::Data::Option* _option;
  OptionData _data;
};

}  // namespace Ostrelvane
