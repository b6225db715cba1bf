/*
 * Finds sprites through a per-atlas cache and puts them on images; lookups by group first go
 * through the sprite data to an atlas, then share the same cache.
 */
#include "ui/framework/Sprites.h"

#include "platform/engine/Assets.h"
#include "ui/framework/AtlasImage.h"

namespace Ostrelvane::UI {

std::shared_ptr<const Gui::Sprite> Sprites::GetSprite(const Gui::SpriteAtlas* atlas, std::string_view name) {
  if (atlas == nullptr || name.empty()) return nullptr;
  std::string key(name);
  auto entry = _sprites.find(atlas->Name());
  if (entry != _sprites.end()) {
    if (auto it = entry->second.find(key); it != entry->second.end()) return it->second;
  }
  auto sprite = atlas->GetSprite(name);
  // Only a found sprite is stored, and the atlas's inner map is created here too, so misses leave
  // no empty entries behind.
  if (sprite) _sprites[atlas->Name()].emplace(std::move(key), sprite);
  return sprite;
}

std::shared_ptr<const Gui::Sprite> Sprites::GetSprite(SpriteType type, std::string_view name) {
  // A failed load leaves the pointer null, so the next call tries again.
  if (!_spriteData) _spriteData = Engine::Assets::Load<SpriteData>(SPRITE_DATA_PATH_NAME);
  if (!_spriteData) return nullptr;
  auto atlas = _spriteData->GetSpriteAtlas(type);
  return atlas ? GetSprite(atlas.get(), name) : nullptr;
}

void Sprites::SetSprite(AtlasImage* image, std::string_view spriteName) {
  if (image == nullptr) return;
  if (spriteName.empty()) {
    image->SetSprite(std::shared_ptr<const Gui::Sprite>());
    return;
  }
  image->SetSprite(GetSprite(image->atlas().get(), spriteName));
}

}  // namespace Ostrelvane::UI
