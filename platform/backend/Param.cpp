#include "platform/backend/Param.h"

namespace Backend {

Param& Param::Set(const std::string& key, bool value) {
  return SetJson(key, value);
}
Param& Param::Set(const std::string& key, int32_t value) {
  return SetJson(key, value);
}
Param& Param::Set(const std::string& key, int64_t value) {
  return SetJson(key, value);
}
Param& Param::Set(const std::string& key, double value) {
  return SetJson(key, value);
}
Param& Param::Set(const std::string& key, std::string_view value) {
  return SetJson(key, std::string(value));
}
Param& Param::Set(const std::string& key, TimePoint value) {
  return SetJson(key, FormatTime(value));
}
Param& Param::Set(const std::string& key, const Param& value) {
  return SetJson(key, value._values);
}

Param& Param::Set(const std::string& key, const std::vector<Param>& value) {
  auto list = nlohmann::json::array();
  for (const auto& item : value) list.push_back(item._values);
  return SetJson(key, std::move(list));
}

Param& Param::SetJson(const std::string& key, nlohmann::json value) {
  _values[key] = std::move(value);
  return *this;
}

}  // namespace Backend
