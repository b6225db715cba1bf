#pragma once
#include <string_view>

#include "platform/engine/MathTypes.h"

namespace Ostrelvane::ColorExtensions {

// A colour from an HTML hex text: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the "#" may be left
// out, letters either case); transparent black when the text is none of these.
[[nodiscard]] Engine::Color FromHex(std::string_view hex) noexcept;
// Channels given in 0..255.
[[nodiscard]] constexpr Engine::Color FromRGB(float r, float g, float b, float a) noexcept {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace Ostrelvane::ColorExtensions
