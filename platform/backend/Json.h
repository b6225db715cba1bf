#pragma once
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Backend {

// Compact JSON text as stored; none when a text in it is not valid UTF-8 (nlohmann's dump would
// throw on it).
[[nodiscard]] std::optional<std::string> DumpJson(const nlohmann::json& value);

}  // namespace Backend
