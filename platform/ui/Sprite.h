#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Gui {

// A sprite as the UI knows it: a name that the renderer resolves (a PNG or a placeholder).
// Shared and immutable.
struct Sprite {
  std::string name;
  // The one shared sprite of that name (made on first use).
  [[nodiscard]] static std::shared_ptr<const Sprite> Named(std::string_view name);
};

// A named group of sprites, loaded from "config/ui/atlases/<Name>.json" ({"name": .., "sprites": [..]}).
// GetSprite answers only the names the atlas holds.
class SpriteAtlas {
 public:
  SpriteAtlas(std::string name, const std::vector<std::string>& sprites);
  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  // The sprite of that name, or null when the atlas has none. Counts every request.
  [[nodiscard]] std::shared_ptr<const Sprite> GetSprite(std::string_view name) const;
  [[nodiscard]] int32_t Lookups() const noexcept { return _lookups; }
  [[nodiscard]] size_t Count() const noexcept { return _sprites.size(); }

  // Registers the asset loader for atlases.
  static void RegisterLoader();

 private:
  std::string _name;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> _sprites;
  mutable int32_t _lookups = 0;
};

}  // namespace Gui
