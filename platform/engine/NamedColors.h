#pragma once
#include <optional>
#include <string_view>

#include "platform/engine/MathTypes.h"

namespace Engine {

// The art's palette as named colours for templates: a colour field may be "@name" or
// "@name/alpha" (alpha 0..1) in place of [r, g, b, a]. The names are those of art/palette.json
// under the assets root ({"colors": {"name": "#rrggbb"}}), read at the first lookup after the
// root changes. One table per process: it is read-only authored data, the same for every world.
// Main thread.
class NamedColors {
 public:
  // The colour of "@name" or "@name/alpha"; none for an unknown name, a bad alpha, or text
  // without the "@".
  [[nodiscard]] static std::optional<Color> Resolve(std::string_view text);
};

}  // namespace Engine
