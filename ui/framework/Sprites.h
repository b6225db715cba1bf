#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Sprite.h"
#include "ui/framework/SpriteData.h"

namespace Ostrelvane::UI {

class AtlasImage;

class ICachedSpriteManager {
 public:
  virtual ~ICachedSpriteManager() = default;
  // The atlas's sprite of that name through the cache, or null.
  [[nodiscard]] virtual std::shared_ptr<const Gui::Sprite> GetSprite(const Gui::SpriteAtlas* atlas,
                                                                     std::string_view spriteName) = 0;
};

// The scene's sprite cache, owned by the UI root: every sprite found, per atlas name and sprite
// name. It only grows; a miss is not remembered (the atlas is asked again next time). Atlases are
// told apart by name.
class Sprites final : public ICachedSpriteManager {
 public:
  static constexpr const char* SPRITE_DATA_PATH_NAME = "SpriteData";

  // An empty name clears the image; a name missing from the image's atlas (or no atlas) too.
  void SetSprite(AtlasImage* image, std::string_view spriteName);
  [[nodiscard]] std::shared_ptr<const Gui::Sprite> GetSprite(const Gui::SpriteAtlas* atlas,
                                                             std::string_view name) override;
  // Through the atlas that "SpriteData" gives the group (loaded on first use).
  [[nodiscard]] std::shared_ptr<const Gui::Sprite> GetSprite(SpriteType type, std::string_view name);

 private:
  std::unordered_map<std::string, std::unordered_map<std::string, std::shared_ptr<const Gui::Sprite>>>
      _sprites;
  std::shared_ptr<SpriteData> _spriteData;
};

}  // namespace Ostrelvane::UI
