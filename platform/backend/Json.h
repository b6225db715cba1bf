#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

// Deepest nesting of arrays and objects the backend takes: far above anything the game writes,
// far below what the recursive walks (dump, copy, compare) would take of the stack.
inline constexpr int32_t MAX_JSON_DEPTH = 256;

enum class JsonCheck : uint8_t {
  Ok,
  TooDeep,    // nested deeper than MAX_JSON_DEPTH
  NotFinite,  // a NaN or an infinity, which JSON cannot hold
};

// Checks a value coming in without recursing, so it is safe before any recursive walk.
[[nodiscard]] JsonCheck CheckJson(const nlohmann::json& value);

// Parses JSON text without recursing; none when it is malformed or nested deeper than
// MAX_JSON_DEPTH.
[[nodiscard]] std::optional<nlohmann::json> ParseJson(std::string_view text);

// Compact JSON text as stored; none when a text in it is not valid UTF-8 (nlohmann's dump would
// throw on it). The value must have passed CheckJson.
[[nodiscard]] std::optional<std::string> DumpJson(const nlohmann::json& value);

}  // namespace Backend
