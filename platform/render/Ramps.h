#pragma once
#include <initializer_list>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Render {

// Piecewise-linear values over a normalised time (0 at birth, 1 at the end of a life), for the
// effects of this folder: colour and size over a particle's life. Keys are kept sorted by time;
// before the first key the first value holds, after the last the last. Evaluating never allocates.
class ColorRamp {
 public:
  struct Key {
    float time;
    Engine::Color color;
  };
  ColorRamp() = default;
  ColorRamp(std::initializer_list<Key> keys);
  void AddKey(float time, Engine::Color color);
  // White without keys, so that multiplying by it changes nothing.
  [[nodiscard]] Engine::Color Evaluate(float t) const noexcept;
  [[nodiscard]] const std::vector<Key>& Keys() const noexcept { return _keys; }

 private:
  std::vector<Key> _keys;
};

class FloatRamp {
 public:
  struct Key {
    float time;
    float value;
  };
  FloatRamp() = default;
  FloatRamp(std::initializer_list<Key> keys);
  void AddKey(float time, float value);
  // 1 without keys.
  [[nodiscard]] float Evaluate(float t) const noexcept;
  [[nodiscard]] const std::vector<Key>& Keys() const noexcept { return _keys; }

 private:
  std::vector<Key> _keys;
};

}  // namespace Render
