/*
 * Loads panel animation curves from JSON and evaluates them. PanelAnimInfo::Get reads an asset
 * through ReadList into the open and close lists and keeps it by key; callers pick an entry by
 * type and ask its curve for values.
 */
#include "ui/framework/PanelAnimInfo.h"

#include <algorithm>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace Ostrelvane {

// Finds the first key at or after t and interpolates from the key before it, which requires keys
// in ascending time. With keys (0, 0), (0.5, 1.2), (1, 1), t = 0.25 gives 0 + 1.2 * 0.25 / 0.5 =
// 0.6.
float PanelAnimCurve::Evaluate(float t) const noexcept {
  if (keys.empty()) return 0;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const auto& a = keys[i - 1];
      const auto& b = keys[i];
      float span = b.x - a.x;
      return span > 0 ? a.y + (b.y - a.y) * (t - a.x) / span : b.y;
    }
  }
  return keys.back().y;
}

namespace {

const PanelAnimCurveType* First(const std::vector<PanelAnimCurveType>& list,
                                UI::PanelAnimType type) noexcept {
  for (const auto& e : list)
    if (e.animType == type) return &e;
  return nullptr;
}

// Stops at the first malformed entry and may leave earlier ones in out; Get then discards the
// whole object. An empty array is valid.
bool ReadList(const nlohmann::json& j, std::vector<PanelAnimCurveType>& out) {
  if (!j.is_array()) return false;
  for (const auto& e : j) {
    if (!e.is_object() || !e.contains("animType") || !e["animType"].is_number_integer() ||
        !e.contains("curve") || !e["curve"].is_array())
      return false;
    PanelAnimCurveType entry;
    entry.animType = static_cast<UI::PanelAnimType>(e["animType"].get<int32_t>());
    for (const auto& k : e["curve"]) {
      if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) return false;
      entry.curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    // Evaluate relies on this order, so the asset may list its keys in any order.
    std::sort(entry.curve.keys.begin(), entry.curve.keys.end(),
              [](const Engine::Vector2& a, const Engine::Vector2& b) { return a.x < b.x; });
    out.push_back(std::move(entry));
  }
  return true;
}

}  // namespace

const PanelAnimCurveType* PanelAnimInfo::GetOpenAnimInfo(UI::PanelAnimType type) const noexcept {
  return First(_openAnimInfos, type);
}
const PanelAnimCurveType* PanelAnimInfo::GetCloseAnimInfo(UI::PanelAnimType type) const noexcept {
  return First(_closeAnimInfos, type);
}

std::shared_ptr<const PanelAnimInfo> PanelAnimInfo::Get(const std::string& key) {
  // One per process: the curves are read-only authored data that every world may share.
  static std::unordered_map<std::string, std::shared_ptr<const PanelAnimInfo>> loaded;
  if (auto it = loaded.find(key); it != loaded.end()) return it->second;
  auto doc = Engine::Assets::LoadJson(key, "config/ui");
  if (!doc) return nullptr;
  auto info = std::make_shared<PanelAnimInfo>();
  // The object check comes first because value() throws on any other JSON type. A list that is
  // absent counts as empty, so only a list of the wrong shape is an error. Failures are not
  // stored, so the next Get tries again.
  if (!doc->is_object() ||
      !ReadList(doc->value("_openAnimInfos", nlohmann::json::array()), info->_openAnimInfos) ||
      !ReadList(doc->value("_closeAnimInfos", nlohmann::json::array()), info->_closeAnimInfos)) {
    Engine::Log::Error("UI", "panel animation asset '{}' is malformed", key);
    return nullptr;
  }
  loaded.emplace(key, info);
  return info;
}

}  // namespace Ostrelvane
