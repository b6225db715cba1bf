#pragma once
#include <cstdint>

namespace Gui {

// Easing curves over normalised time 0..1 (value 0 at 0 and 1 at 1; Back and Elastic overshoot).
enum class Ease : int32_t {
  Linear = 0,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic
};

[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;

}  // namespace Gui
