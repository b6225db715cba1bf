/*
 * Turns a skill type into display text: the localized name if there is one, otherwise the tidied
 * enum name, or the plain number for a type without a name.
 */
#include "ui/battle/BattleTexts.h"

#include <cctype>
#include <string_view>

#include "ui/framework/LocalizedText.h"

namespace Ostrelvane::UI {

std::string SkillTitle(SkillType type) {
  std::string_view name = TableDb::EnumName(type);
  if (name.empty()) return std::to_string(static_cast<int>(type));
  std::string id = "skill_";
  for (char c : name) id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  id += "_name";
  std::string text = LocalizedText::Get(id);
  // An empty text, the id itself and NO_DATA all count as missing.
  if (!text.empty() && text != id && text != "NO_DATA") return text;
  for (std::string_view prefix : {"SKILL_ACTIVE_", "SKILL_PASSIVE_", "SKILL_WEAPON_"})
    if (name.substr(0, prefix.size()) == prefix) name.remove_prefix(prefix.size());
  std::string readable;
  bool wordStart = true;
  for (char c : name) {
    if (c == '_') {
      readable += ' ';
      wordStart = true;
      continue;
    }
    // toupper and tolower are undefined for negative char values, hence the unsigned cast.
    const auto u = static_cast<unsigned char>(c);
    readable += static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
    wordStart = false;
  }
  return readable;
}

}  // namespace Ostrelvane::UI
