#pragma once
#include <optional>
#include <string>

#include "core/IOProcessAbstract.h"
#include "core/LoginType.h"

namespace Ostrelvane {

// The "Login" file: a sign-in record that is read at start-up and never written by the game.
class IOPLogin final : public IOProcessAbstract {
 public:
  class LoginData final : public Data {
   public:
    static constexpr std::string_view CLASS_NAME = "LoginData";
    LoginType type = LoginType::None;
    std::string loginId;
    bool accountChanged = false;

    [[nodiscard]] SaveFile::Value Encode() const override;
    [[nodiscard]] static std::optional<LoginData> Decode(const SaveFile::Value& stored);
  };

  IOPLogin();
  [[nodiscard]] const LoginData& data() const noexcept { return _data; }
  void Delete() override;

 protected:
  [[nodiscard]] const Data* GetData() override { return &_data; }
  [[nodiscard]] bool LoadData(const SaveFile::Value& stored) override;

 private:
  LoginData _data;
};

}  // namespace Ostrelvane
