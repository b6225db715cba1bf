#pragma once
#include <string>

#include "tables/SkillType.h"

namespace Ostrelvane::UI {

// A skill's name in the player's language (its text "skill_<type>_name"), or, when the texts have
// none, the type's own name made readable ("SKILL_ACTIVE_DEVIL_SWORD" -> "Devil Sword").
[[nodiscard]] std::string SkillTitle(SkillType type);

}  // namespace Ostrelvane::UI
