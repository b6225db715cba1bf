#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Animation {

// Sprite names by key ("Category/Label"), so that one controller animates several looks of a
// character: its clips name keys, each look is a library. Loaded from JSON: {"Run/0": "hero_run_0", ...}.
class SpriteLibraryAsset {
 public:
  SpriteLibraryAsset() = default;
  explicit SpriteLibraryAsset(std::string name) : _name(std::move(name)) {}
  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  void Set(std::string key, std::string sprite) { _sprites[std::move(key)] = std::move(sprite); }
  // The sprite of a key, null when the library has none.
  [[nodiscard]] const std::string* Find(std::string_view key) const;

  struct LoadResult {
    std::shared_ptr<SpriteLibraryAsset> asset;  // null on failure
    std::string error;
  };
  [[nodiscard]] static LoadResult FromJsonText(const std::string& name, std::string_view text);

 private:
  std::string _name;
  std::map<std::string, std::string, std::less<>> _sprites;
};

// The library an object's animator resolves its sprite keys through; a key the library lacks is
// used as a sprite name as it stands. Swapping the library changes the shown sprite at the
// animator's next update.
class SpriteLibrary : public Engine::Component {
 public:
  [[nodiscard]] const std::shared_ptr<const SpriteLibraryAsset>& LibraryAsset() const noexcept {
    return _asset;
  }
  void SetLibraryAsset(std::shared_ptr<const SpriteLibraryAsset> asset) {
    _asset = std::move(asset);
    ++_version;
  }
  [[nodiscard]] std::string_view Resolve(std::string_view key) const;
  [[nodiscard]] uint64_t Version() const noexcept { return _version; }

 private:
  std::shared_ptr<const SpriteLibraryAsset> _asset;
  uint64_t _version = 1;
};

}  // namespace Animation
