/*
 * Resolves a sprite name against the image's atlas, directly or through a cache, and passes the
 * result to the base image's setter; the overloads that take a name leave _spriteName as it is,
 * and Start and the atlas overload read that field.
 */
#include "ui/framework/AtlasImage.h"

#include "ui/framework/Manager.h"
#include "ui/framework/Sprites.h"

namespace Ostrelvane::UI {

void AtlasImage::Start() {
  if (_setOnStart) SetSprite(std::string_view(_spriteName));
}

void AtlasImage::SetSprite(std::string_view spriteName) {
  if (spriteName.empty() || !_atlas) return;
  Gui::Image::SetSprite(_atlas->GetSprite(spriteName));
}

void AtlasImage::SetSprite(ICachedSpriteManager& spriteManager, std::string_view spriteName) {
  if (spriteName.empty() || !_atlas) return;
  Gui::Image::SetSprite(spriteManager.GetSprite(_atlas.get(), spriteName));
}

void AtlasImage::SetSprite(std::shared_ptr<Gui::SpriteAtlas> atlas) {
  if (!atlas || _spriteName.empty()) return;
  _atlas = std::move(atlas);
  Gui::Image::SetSprite(_atlas->GetSprite(_spriteName));
}

void SetSpriteThroughRoot(AtlasImage* image, std::string_view spriteName) {
  if (image == nullptr) return;
  // Instance is asked for only after Verify has passed, and a null result from it also takes the
  // fallback.
  if (auto* manager = Manager::Verify() ? Manager::Instance() : nullptr)
    manager->sprites().SetSprite(image, spriteName);
  else
    image->SetSprite(spriteName);
}

}  // namespace Ostrelvane::UI
