/*
 * Turns the sign-in record into a tagged payload and back; GetData hands out the held record
 * itself, so a write stores what was last loaded, or the defaults.
 */
#include "core/IOPLogin.h"

#include "core/Constants.h"

namespace Ostrelvane {

SaveFile::Value IOPLogin::LoginData::Encode() const {
  SaveFile::Object payload = NewPayload(CLASS_NAME);
  // Stored as a number, so renumbering LoginType would change what existing files mean.
  payload.emplace("type", static_cast<int32_t>(type));
  payload.emplace("loginId", loginId);
  payload.emplace("accountChanged", accountChanged);
  return payload;
}

std::optional<IOPLogin::LoginData> IOPLogin::LoginData::Decode(const SaveFile::Value& stored) {
  const SaveFile::Object* payload = PayloadOf(stored, CLASS_NAME);
  if (payload == nullptr) return std::nullopt;
  LoginData d;
  d.type = static_cast<LoginType>(Field<int32_t>(*payload, "type", 0));
  d.loginId = Field<std::string>(*payload, "loginId", "");
  d.accountChanged = Field<bool>(*payload, "accountChanged", false);
  return d;
}

IOPLogin::IOPLogin() : IOProcessAbstract(Constants::IOPLoginPath) {}

void IOPLogin::Delete() {
  IOProcessAbstract::Delete();
  _data = LoginData{};
}

bool IOPLogin::LoadData(const SaveFile::Value& stored) {
  auto d = LoginData::Decode(stored);
  // Decoding into a separate object first leaves the held record untouched on failure.
  if (!d) return false;
  _data = std::move(*d);
  return true;
}

}  // namespace Ostrelvane
