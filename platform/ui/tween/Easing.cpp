/*
 * Maps a tween's progress to an eased value; Evaluate holds the end points fixed and picks one
 * formula per curve.
 */
#include "platform/ui/tween/Easing.h"

#include <cmath>

namespace Gui {
namespace {
constexpr float PI = 3.14159265358979f;
// Sets how far the Back curves overshoot; a larger value goes further.
constexpr float BACK = 1.70158f;

// Four parabolas that meet at 1: at t = 1/2.75 the first reaches 7.5625 / 7.5625 = 1, and the next
// dips to 0.75 and comes back.
float OutBounce(float t) {
  constexpr float N = 7.5625f, D = 2.75f;
  if (t < 1 / D) return N * t * t;
  if (t < 2 / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t) noexcept {
  // Progress outside 0..1 is cut off here, which also makes the ends exact: the OutElastic formula
  // alone gives about 1.0005 at 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InSine:
      return 1 - std::cos(t * PI / 2);
    case Ease::OutSine:
      return std::sin(t * PI / 2);
    case Ease::InOutSine:
      return -(std::cos(PI * t) - 1) / 2;
    case Ease::InBack:
      return (BACK + 1) * t * t * t - BACK * t * t;
    case Ease::OutBack:
      return 1 + (BACK + 1) * std::pow(t - 1, 3.0f) + BACK * std::pow(t - 1, 2.0f);
    case Ease::InOutBack: {
      constexpr float C = BACK * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((C + 1) * 2 * t - C)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((C + 1) * (t * 2 - 2) + C) + 2) / 2;
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::OutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
  }
  // Reached only for a value outside the enumerators, which then runs linearly.
  return t;
}

}  // namespace Gui
