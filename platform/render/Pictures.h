#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Render {

// Pictures held as their encoded bytes (PNG, JPEG) under a name of their own, drawn like sprites
// of that name. The names start with PREFIX so they never meet a sprite file's. Main thread only.
class Pictures {
 public:
  static constexpr std::string_view PREFIX = "picture:";

  // A new name for `bytes`; the picture stays until Remove.
  [[nodiscard]] static std::string Add(std::shared_ptr<const std::string> bytes);
  static void Remove(std::string_view name);
  // The bytes of a name, null when it holds none.
  [[nodiscard]] static std::shared_ptr<const std::string> Find(std::string_view name);
  [[nodiscard]] static bool IsPicture(std::string_view name) noexcept { return name.starts_with(PREFIX); }
};

}  // namespace Render
