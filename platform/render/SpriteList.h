#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/MathTypes.h"
#include "platform/render/LruCache.h"

namespace Engine {
class Runtime;
}

namespace Render {

// What a placeholder stands for; decides its default colour, shape and whether it carries a label.
enum class SpriteCategory : int32_t {
  Other,
  Icon,
  Button,
  Panel,
  Frame,
  Character,
  Enemy,
  Projectile,
  Pickup,
  Effect,
  Background
};
enum class SpriteShape : int32_t { Rounded, Rect, Circle, Diamond, Triangle };

// How a sprite name looks when no PNG replaces it: one entry of assets/sprites.json, or one derived
// from the name when the list does not hold it.
struct SpriteEntry {
  std::string name;
  SpriteCategory category = SpriteCategory::Other;
  Engine::Color color;
  std::string label;  // short text drawn on the shape; empty for none
  SpriteShape shape = SpriteShape::Rounded;
  Engine::Vector2 size{1, 1};  // default size in world units for renderers that set none
  int32_t grade = -1;          // 0 normal .. 5 legend; -1 none
  bool listed = false;         // false: derived from the name
};

// The sprite list: sprite name -> placeholder description. Loaded at start-up by each runtime's
// render system; main thread.
//
// File format: {"sprites": {"<name>": {"category": "icon", "color": "#rrggbb[aa]", "label": "Ok",
// "shape": "rounded", "size": [w, h], "grade": 2}, ...}}. Every field is optional. A bad entry is
// logged and left out; the others load.
class SpriteList {
 public:
  SpriteList() = default;
  // A runtime's list starts as the one loaded while no runtime existed.
  explicit SpriteList(Engine::Runtime& runtime);

  // The current runtime's list (with no runtime, the one new runtimes start from).
  static SpriteList& Get();

  // Replaces the list with the file's entries. On an unreadable or malformed file the list is left
  // as it was and the reason is returned.
  std::optional<std::string> Load(const std::filesystem::path& path);
  std::optional<std::string> LoadFromString(std::string_view json, std::string_view source);
  void Clear() { _entries.clear(); }

  [[nodiscard]] const SpriteEntry* Find(std::string_view name) const;
  // The listed entry, or one derived from the name (colour from its hash, label from its initials).
  [[nodiscard]] SpriteEntry Resolve(std::string_view name) const;
  [[nodiscard]] size_t Count() const noexcept { return _entries.size(); }

  // Stable for a name across runs and machines.
  [[nodiscard]] static Engine::Color DerivedColor(std::string_view name);
  // normal grey, good green, rare blue, elite purple, epic orange, legend gold; out of range: grey.
  [[nodiscard]] static Engine::Color GradeColor(int32_t grade);
  [[nodiscard]] static Engine::Color CategoryColor(SpriteCategory category);
  // Up to three letters: the first of the name and of each later word ("drop_item[box_1]" -> "DIB").
  [[nodiscard]] static std::string DerivedLabel(std::string_view name);
  // A name that can stand as a file name under assets/sprites/ (no separators, no "..", no NUL).
  [[nodiscard]] static bool IsSafeFileName(std::string_view name);
  // "#rgb", "#rrggbb" or "#rrggbbaa".
  [[nodiscard]] static std::optional<Engine::Color> ParseColor(std::string_view text);

 private:
  std::unordered_map<std::string, SpriteEntry, StringHash, std::equal_to<>> _entries;
};

}  // namespace Render
