#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/MathTypes.h"

namespace Animation {

// Blend: colours between keys are mixed; Fixed: each key's colour holds up to its time.
enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

struct GradientColorKey {
  Engine::Color color;  // its alpha is ignored
  float time = 0;       // 0 to 1
};
struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// A colour over [0, 1], from colour keys and separate alpha keys, as templates author fades and
// tints. Without keys it is opaque white.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  [[nodiscard]] Engine::Color Evaluate(float time) const;
  [[nodiscard]] const std::vector<GradientColorKey>& ColorKeys() const noexcept { return _colorKeys; }
  [[nodiscard]] const std::vector<GradientAlphaKey>& AlphaKeys() const noexcept { return _alphaKeys; }
  [[nodiscard]] GradientMode Mode() const noexcept { return _mode; }
  void SetMode(GradientMode mode) noexcept { _mode = mode; }

  // {"colorKeys": [[time, [r, g, b]], ...], "alphaKeys": [[time, a], ...], "mode": "Blend"};
  // channels 0 to 1. None, with the reason in error, for anything malformed.
  [[nodiscard]] static std::optional<Gradient> FromJson(const nlohmann::json& j, std::string& error);

 private:
  std::vector<GradientColorKey> _colorKeys;
  std::vector<GradientAlphaKey> _alphaKeys;
  GradientMode _mode = GradientMode::Blend;
};

}  // namespace Animation
