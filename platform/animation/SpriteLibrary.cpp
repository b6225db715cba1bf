/*
 * Loads tables of sprite names from JSON and resolves keys through them. One entry that is not a
 * string rejects the whole library.
 */
#include "platform/animation/SpriteLibrary.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace Animation {

const std::string* SpriteLibraryAsset::Find(std::string_view key) const {
  auto it = _sprites.find(key);
  return it != _sprites.end() ? &it->second : nullptr;
}

SpriteLibraryAsset::LoadResult SpriteLibraryAsset::FromJsonText(const std::string& name,
                                                                std::string_view text) {
  // With exceptions off, bad syntax gives a discarded value, which is tested next.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object())
    return {nullptr, fmt::format("sprite library '{}': an object of sprite names by key is wanted", name)};
  auto asset = std::make_shared<SpriteLibraryAsset>(name);
  for (const auto& [key, value] : j.items()) {
    if (!value.is_string())
      return {nullptr, fmt::format("sprite library '{}': '{}' is no sprite name", name, key)};
    asset->Set(key, value.get<std::string>());
  }
  return {asset, {}};
}

// The view points into the asset or at the caller's key, so it must not outlive either.
std::string_view SpriteLibrary::Resolve(std::string_view key) const {
  if (_asset)
    if (const std::string* sprite = _asset->Find(key)) return *sprite;
  return key;
}

}  // namespace Animation
