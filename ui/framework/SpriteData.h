#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace Ostrelvane {

enum class SpriteType : int32_t { None = 0, Lobby = 1, Item = 2, Shop = 3 };

// Which atlas serves each sprite group; the authored asset "SpriteData"
// ({"_atlasList": {"Lobby": "atlas key", ...}}, group names or numbers).
class SpriteData {
 public:
  [[nodiscard]] std::shared_ptr<Gui::SpriteAtlas> GetSpriteAtlas(SpriteType type) const;
  [[nodiscard]] std::shared_ptr<const Gui::Sprite> GetSprite(SpriteType type, std::string_view path) const;

  // Registers the asset loader (JSON; atlases are loaded with the data).
  static void RegisterLoader();

  std::map<SpriteType, std::shared_ptr<Gui::SpriteAtlas>> _atlasList;
};

}  // namespace Ostrelvane
