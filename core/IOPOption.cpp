/*
 * Keeps the settings file in step with the option object and the localization, which hold the live
 * values. A write first refreshes _data from them, and a successful read pushes _data back out to
 * them. A change made to _data alone therefore never reaches the file.
 */
#include "core/IOPOption.h"

#include "core/Constants.h"
#include "core/Localization.h"
#include "data/Option.h"

namespace Ostrelvane {

SaveFile::Value IOPOption::OptionData::Encode() const {
  SaveFile::Object payload = NewPayload(CLASS_NAME);
  payload.emplace("bgm", bgm);
  payload.emplace("sfx", sfx);
  payload.emplace("vibrate", vibrate);
  payload.emplace("effect", effect);
  payload.emplace("quality", quality);
  payload.emplace("joystick", joystick);
  payload.emplace("language", language);
  return payload;
}

std::optional<IOPOption::OptionData> IOPOption::OptionData::Decode(const SaveFile::Value& stored) {
  const SaveFile::Object* payload = PayloadOf(stored, CLASS_NAME);
  if (payload == nullptr) return std::nullopt;
  // A switch missing from the file stays on, as on a fresh install.
  OptionData d;
  // The fallback has to be given here, because the switches of a fresh OptionData start as false.
  // A payload with only "bgm" set to false yields bgm off and the other three switches on.
  d.bgm = Field<bool>(*payload, "bgm", true);
  d.sfx = Field<bool>(*payload, "sfx", true);
  d.vibrate = Field<bool>(*payload, "vibrate", true);
  d.effect = Field<bool>(*payload, "effect", true);
  d.quality = Field<int32_t>(*payload, "quality", 0);
  d.joystick = Field<int32_t>(*payload, "joystick", 0);
  d.language = Field<std::string>(*payload, "language", "");
  return d;
}

IOPOption::IOPOption(::Ostrelvane::Data::Option& option)
    : IOProcessAbstract(Constants::IOPOptionPath), _option(&option) {}

const IOProcessAbstract::Data* IOPOption::GetData() {
  _data.bgm = _option->bgm;
  _data.sfx = _option->sfx;
  _data.vibrate = _option->vibrate;
  _data.effect = _option->effect;
  _data.quality = _option->quality;
  _data.joystick = _option->joystick;
  // The language has no field in the option object; it comes from the localization.
  _data.language = Localization::language();
  return &_data;
}

bool IOPOption::LoadData(const SaveFile::Value& stored) {
  auto d = OptionData::Decode(stored);
  if (!d) return false;
  // Assigned first, because the lines below copy from _data and d is moved from.
  _data = std::move(*d);
  _option->bgm = _data.bgm;
  _option->sfx = _data.sfx;
  _option->vibrate = _data.vibrate;
  _option->effect = _data.effect;
  _option->quality = _data.quality;
  _option->joystick = _data.joystick;
  Localization::SetLanguage(_data.language);
  return true;
}

void IOPOption::Delete() {
  IOProcessAbstract::Delete();
  // Resets only the copy held here. The option object and the language keep their values, so a
  // later write stores those again.
  _data = OptionData{};
}

}  // namespace Ostrelvane
