#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Ostrelvane::Art {

// Every sprite name the game draws, each with the first file that names it (for messages): the
// sprite list's entries, the templates' sprite fields, the animations' frames that are names (not
// a library's "Category/Label" keys), the sprite libraries' sprites and the table columns that hold
// sprite names. A file that cannot be read or parsed is an error; the others still count.
struct SpriteNames {
  std::map<std::string, std::string> where;  // name -> file that names it
  std::vector<std::string> errors;
};

[[nodiscard]] SpriteNames CollectSpriteNames(const std::filesystem::path& assetsDir);

// The table columns that hold sprite names.
[[nodiscard]] const std::vector<std::string>& SpriteColumns();

}  // namespace Ostrelvane::Art
