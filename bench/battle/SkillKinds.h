#pragma once
// The player's active kinds as the frame benches hand them to the holder: those the skill types
// create, the unassigned kinds with their sample rows, and two made here (the drop laser on the
// lightning's rows, the rotating turret on the turrets'). The groups together hold every kind.
#include <cstdint>
#include <optional>
#include <vector>

#include "battle/skills/UnassignedSkills.h"
#include "tables/SkillType.h"

namespace BattleBench {

class BattleLoad;

// The kinds no row names and no unassigned kind makes.
enum class Direct { DropLaser, RotatingTurret };

// A kind by the skill type that creates it, one of the unassigned kinds, or one made here.
struct Kind {
  std::optional<SkillType> type;
  std::optional<Ostrelvane::UnassignedKind> unassigned;
  std::optional<Direct> direct;
};

// Groups of three, as the cap of four actives leaves beside the weapon.
const std::vector<std::vector<Kind>>& KindGroups();
// Every kind of the groups.
std::vector<Kind> AllKinds();

// The sample enemy rows that carry skills (archers, boars, mages, golems, orcs, gunners, rhinos,
// harpies, the ogre and the king slime).
const std::vector<int32_t>& SkilledEnemyRows();

// The kinds in the load's holder beside what it holds, each at `level`; false when one did not
// reach it.
bool ArmKinds(BattleLoad& load, const std::vector<Kind>& kinds, int32_t level);

}  // namespace BattleBench
