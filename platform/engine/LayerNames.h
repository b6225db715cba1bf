#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The 32 named object layers of the current runtime. Names are configuration (set at start-up by
// the app, before the world is made or in it); a runtime starts with the names set while no
// runtime existed. The physics matrix and every layer mask use the indices. Main thread only.
class LayerNames {
 public:
  static constexpr int32_t COUNT = 32;
  static void Set(int32_t layer, std::string name);
  // -1 when no layer bears the name.
  [[nodiscard]] static int32_t NameToLayer(std::string_view name);
  [[nodiscard]] static const std::string& LayerToName(int32_t layer);
  static void Clear();

 private:
  static std::array<std::string, COUNT>& Names();
};

}  // namespace Engine
