#include "platform/backend/Json.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Backend {

JsonCheck CheckJson(const nlohmann::json& value) {
  std::vector<std::pair<const nlohmann::json*, int32_t>> pending{{&value, 0}};
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    if (node->is_number_float() && !std::isfinite(node->get<double>())) return JsonCheck::NotFinite;
    if (!node->is_structured()) continue;
    if (depth >= MAX_JSON_DEPTH) return JsonCheck::TooDeep;
    for (const auto& child : *node) pending.emplace_back(&child, depth + 1);
  }
  return JsonCheck::Ok;
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
  // nlohmann's parser keeps its own stack; the callback only sees how deep it is.
  bool tooDeep = false;
  auto json = nlohmann::json::parse(
      text,
      [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= MAX_JSON_DEPTH) {
          tooDeep = true;
          return false;
        }
        return !tooDeep;
      },
      false);
  if (tooDeep || json.is_discarded()) return std::nullopt;
  return json;
}

std::optional<std::string> DumpJson(const nlohmann::json& value) {
  try {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

}  // namespace Backend
