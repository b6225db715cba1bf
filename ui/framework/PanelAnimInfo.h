#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Ostrelvane {

namespace UI {
enum class PanelAnimType : int32_t { None = 0, Pop = 1, Slide = 2 };
}  // namespace UI

// An animation curve over normalised time: keys (time, value) joined linearly; before the first
// key the first value, after the last key the last value. Values are not clamped.
struct PanelAnimCurve {
  std::vector<Engine::Vector2> keys;
  [[nodiscard]] float Evaluate(float t) const noexcept;
  [[nodiscard]] bool Empty() const noexcept { return keys.empty(); }
};

struct PanelAnimCurveType {
  UI::PanelAnimType animType = UI::PanelAnimType::None;
  PanelAnimCurve curve;
};

// The shared panel curves: an authored asset ({"_openAnimInfos": [{"animType": 1, "curve":
// [[t, v], ...]}], "_closeAnimInfos": [...]}), loaded once per key and shared read-only.
class PanelAnimInfo {
 public:
  // The first entry of that type, or null.
  [[nodiscard]] const PanelAnimCurveType* GetOpenAnimInfo(UI::PanelAnimType type) const noexcept;
  [[nodiscard]] const PanelAnimCurveType* GetCloseAnimInfo(UI::PanelAnimType type) const noexcept;

  // The asset of that key, loaded on first use; null (and a log line) when missing or malformed.
  [[nodiscard]] static std::shared_ptr<const PanelAnimInfo> Get(const std::string& key);

  std::vector<PanelAnimCurveType> _openAnimInfos;
  std::vector<PanelAnimCurveType> _closeAnimInfos;
};

}  // namespace Ostrelvane
