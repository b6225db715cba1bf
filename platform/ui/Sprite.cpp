/*
 * Hands out shared sprites by name and groups them into atlases read from JSON. An atlas takes its
 * sprites from the same process-wide table as Sprite::Named, so two atlases listing one name hold
 * the same object. The registered loader turns a document into an atlas, or logs an error and
 * returns null.
 */
#include "platform/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace Gui {

std::shared_ptr<const Sprite> Sprite::Named(std::string_view name) {
  // One for the process: sprites are read-only values of their name, which worlds may share.
  static std::unordered_map<std::string, std::shared_ptr<const Sprite>> shared;
  std::string key(name);
  auto it = shared.find(key);
  if (it != shared.end()) return it->second;
  auto s = std::make_shared<const Sprite>(Sprite{key});
  shared.emplace(std::move(key), s);
  return s;
}

SpriteAtlas::SpriteAtlas(std::string name, const std::vector<std::string>& sprites) : _name(std::move(name)) {
  // A name listed twice is kept once, so Count gives distinct names.
  for (const auto& s : sprites) _sprites.emplace(s, Sprite::Named(s));
}

std::shared_ptr<const Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  // Counted before the search, so misses count as well.
  ++_lookups;
  auto it = _sprites.find(std::string(name));
  return it != _sprites.end() ? it->second : nullptr;
}

void SpriteAtlas::RegisterLoader() {
  Engine::Assets::RegisterLoader<SpriteAtlas>(
      {".json"}, "config/ui/atlases", [](const std::filesystem::path& path) {
        std::string error;
        // A failed read becomes a null JSON value, which is not an object and so takes the error
        // path below with the reader's message.
        auto doc = Engine::Assets::ReadJsonFile(path, error).value_or(nlohmann::json());
        if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_array()) {
          Engine::Log::Error("UI", "atlas '{}' is not an atlas document {}", path.string(), error);
          return std::shared_ptr<SpriteAtlas>();
        }
        std::vector<std::string> names;
        for (const auto& s : doc["sprites"])
          if (s.is_string()) names.push_back(s.get<std::string>());
        // Without a string "name" the file name serves: Shop.json gives an atlas called Shop.
        std::string name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                                           : path.stem().string();
        return std::make_shared<SpriteAtlas>(std::move(name), names);
      });
}

}  // namespace Gui
