#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/AnimationCurve.h"
#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"

// Reading authored animation JSON without exceptions: every accessor checks the type first.
namespace Animation::JsonRead {

[[nodiscard]] inline std::optional<float> Number(const nlohmann::json& j) {
  if (!j.is_number()) return std::nullopt;
  return j.get<float>();
}

// The number under key, def when absent; none when present with another type.
[[nodiscard]] inline std::optional<float> Number(const nlohmann::json& obj, std::string_view key, float def) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  return Number(*it);
}

[[nodiscard]] inline std::optional<std::string> Text(const nlohmann::json& obj, std::string_view key,
                                                     std::string def = {}) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

[[nodiscard]] inline std::optional<bool> Flag(const nlohmann::json& obj, std::string_view key, bool def) {
  auto it = obj.find(key);
  if (it == obj.end()) return def;
  if (!it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// The whole file, none (and a line saying why) when it cannot be read.
[[nodiscard]] inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::string text;
  if (auto bad = Base::ReadWholeFile(path, Base::MAX_TEXT_FILE_BYTES, text)) {
    Engine::Log::Warning("Animation", "cannot read {}", Base::Describe(path, bad));
    return std::nullopt;
  }
  return text;
}

[[nodiscard]] inline std::optional<WrapMode> Wrap(const nlohmann::json& obj, std::string_view key) {
  auto name = Text(obj, key, "Clamp");
  if (!name) return std::nullopt;
  if (*name == "Clamp" || *name == "ClampForever" || *name == "Once") return WrapMode::Clamp;
  if (*name == "Loop") return WrapMode::Loop;
  if (*name == "PingPong") return WrapMode::PingPong;
  return std::nullopt;
}

}  // namespace Animation::JsonRead
