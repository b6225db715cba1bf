#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Ostrelvane::UI {

class ICachedSpriteManager;

// An image that knows the atlas its sprites come from and the sprite name it shows. Screens set
// what it shows through the UI root's sprite cache (Sprites::SetSprite), never by loading.
class AtlasImage : public Gui::Image {
 public:
  using Gui::Image::SetSprite;
  [[nodiscard]] const std::shared_ptr<Gui::SpriteAtlas>& atlas() const noexcept { return _atlas; }
  [[nodiscard]] const std::string& spriteName() const noexcept { return _spriteName; }

  // Shows that sprite of its atlas (asked of the atlas directly); nothing changes with an empty
  // name or without an atlas.
  void SetSprite(std::string_view spriteName);
  // The same through a sprite cache.
  void SetSprite(ICachedSpriteManager& spriteManager, std::string_view spriteName);
  // Takes the atlas and shows its sprite name from it; nothing changes without an atlas or with
  // an empty sprite name.
  void SetSprite(std::shared_ptr<Gui::SpriteAtlas> atlas);

  void Start() override;

  std::shared_ptr<Gui::SpriteAtlas> _atlas;
  std::string _spriteName;
  bool _setOnStart = true;
  std::string _lastSpriteName;
};

// Shows the named sprite through the UI root's sprite cache, or straight from the image's atlas
// where no root is up (panels built alone); nothing without an image.
void SetSpriteThroughRoot(AtlasImage* image, std::string_view spriteName);

}  // namespace Ostrelvane::UI
