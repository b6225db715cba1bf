/*
 * Loads the JSON table that assigns atlases to sprite groups, and finds sprites by group and name
 * through it; a group without an atlas yields null.
 */
#include "ui/framework/SpriteData.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace Ostrelvane {

std::shared_ptr<Gui::SpriteAtlas> SpriteData::GetSpriteAtlas(SpriteType type) const {
  auto it = _atlasList.find(type);
  return it != _atlasList.end() ? it->second : nullptr;
}

std::shared_ptr<const Gui::Sprite> SpriteData::GetSprite(SpriteType type, std::string_view path) const {
  auto atlas = GetSpriteAtlas(type);
  return atlas ? atlas->GetSprite(path) : nullptr;
}

void SpriteData::RegisterLoader() {
  Engine::Assets::RegisterLoader<SpriteData>({".json"}, "config/ui", [](const std::filesystem::path& path) {
    std::string error;
    // A failed read becomes a null document, which the check below rejects and logs together with
    // the read error.
    auto doc = Engine::Assets::ReadJsonFile(path, error).value_or(nlohmann::json());
    auto data = std::make_shared<SpriteData>();
    if (!doc.is_object() || !doc.contains("_atlasList") || !doc["_atlasList"].is_object()) {
      Engine::Log::Error("UI", "sprite data '{}' has no _atlasList {}", path.string(), error);
      return std::shared_ptr<SpriteData>();
    }
    // The position in this array is cast to SpriteType, so its order must match the enum's values.
    static const char* NAMES[] = {"None", "Lobby", "Item", "Shop"};
    for (auto it = doc["_atlasList"].begin(); it != doc["_atlasList"].end(); ++it) {
      int type = -1;
      // Both "Item" and "2" give type 2; a key that matches nothing leaves -1 and is skipped with
      // a log entry, without failing the whole asset.
      for (int i = 0; i < 4; ++i)
        if (it.key() == NAMES[i] || it.key() == std::to_string(i)) type = i;
      if (type < 0 || !it->is_string()) {
        Engine::Log::Error("UI", "sprite data '{}': bad entry '{}'", path.string(), it.key());
        continue;
      }
      auto atlas = Engine::Assets::Load<Gui::SpriteAtlas>(it->get<std::string>());
      // An atlas that fails to load leaves its group out of the map.
      if (atlas) data->_atlasList[static_cast<SpriteType>(type)] = std::move(atlas);
    }
    return data;
  });
}

}  // namespace Ostrelvane
