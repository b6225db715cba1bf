#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/DateTime.h"

namespace Backend {

// A column map: named column values for one row. A value is a scalar, a date-time (stored in the
// backend's text form, see DateTime.h), a nested map of named fields or a list of maps. Setting a
// key again replaces its value; a write replaces each named column's whole value.
class Param {
 public:
  Param() = default;

  Param& Set(const std::string& key, bool value);
  Param& Set(const std::string& key, int32_t value);
  Param& Set(const std::string& key, int64_t value);
  Param& Set(const std::string& key, double value);
  Param& Set(const std::string& key, std::string_view value);
  Param& Set(const std::string& key, const char* value) { return Set(key, std::string_view(value)); }
  Param& Set(const std::string& key, const std::string& value) { return Set(key, std::string_view(value)); }
  Param& Set(const std::string& key, TimePoint value);
  Param& Set(const std::string& key, const Param& value);
  Param& Set(const std::string& key, const std::vector<Param>& value);
  // Any JSON value; used for values read back from the backend and written again.
  Param& SetJson(const std::string& key, nlohmann::json value);

  [[nodiscard]] bool Empty() const noexcept { return _values.empty(); }
  [[nodiscard]] size_t Size() const noexcept { return _values.size(); }
  [[nodiscard]] const nlohmann::json& Json() const noexcept { return _values; }

 private:
  nlohmann::json _values = nlohmann::json::object();
};

}  // namespace Backend
