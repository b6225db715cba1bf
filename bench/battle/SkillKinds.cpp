/*
 * Builds the lists of active skill kinds for the battle benches and puts chosen kinds into a
 * loaded battle's skill holder. KindGroups is the one source of the kinds, and AllKinds flattens
 * it. ArmKinds takes each kind by one of three routes: the holder acquires a typed one from its
 * data row, an unassigned one is added with its sample row, and a direct one goes through
 * AddDirect on altered copies of existing rows. After each kind it checks the holder's count, so a
 * route that adds nothing is caught there.
 */
#include "bench/battle/SkillKinds.h"

#include <memory>

#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/DropLaserSkill.h"
#include "battle/skills/TurretSkill.h"
#include "bench/battle/BattleLoad.h"
#include "tables/TableConstraints.h"

namespace BattleBench {

using namespace Ostrelvane;

namespace {

// Each made kind goes to the holder under a type of its own, past the unassigned kinds'.
SkillType DirectType(Direct d) {
  // With the last unassigned type at 50, say, DropLaser gets 51 and RotatingTurret 52. This stays
  // clear of the other kinds only while the back of UNASSIGNED_KINDS has the highest type.
  return static_cast<SkillType>(static_cast<int32_t>(UnassignedType(UNASSIGNED_KINDS.back())) + 1 +
                                static_cast<int32_t>(d));
}

// The turrets' skill deploying the rotating turret: its pool swapped for one of that template.
class RotatingTurretSkill : public TurretSkill {
 public:
  using TurretSkill::Initialize;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override {
    TurretSkill::Initialize(skillInfo);
    CreateObjectPooler("RotatingTurret", true);
  }
};

// Each of these three helpers sets one field of Kind, and ArmKinds relies on it: with neither type
// nor unassigned set, it dereferences direct.
Kind Typed(SkillType t) {
  return {t, std::nullopt, std::nullopt};
}
Kind Handed(UnassignedKind k) {
  return {std::nullopt, k, std::nullopt};
}
Kind Made(Direct d) {
  return {std::nullopt, std::nullopt, d};
}

// The drop laser on copies of the lightning's rows naming its templates, picked level by level
// (its orbiters come with the awakening level-up); the rotating turret on the turrets' row.
bool AddDirect(CharacterSkill& holder, const Data::Skill& data, Direct d, int32_t level) {
  if (d == Direct::RotatingTurret) {
    const auto* row = data.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_NECROMANCER, level);
    if (row == nullptr) return false;
    // The row is const table data, so the type is changed on a copy.
    Data::Skill::ActiveSkillInfo copy = *row;
    copy.type = DirectType(d);
    return holder.AddSkill(std::make_unique<RotatingTurretSkill>(), copy) != nullptr;
  }
  // Level 3 adds the rows of levels 1, 2 and 3 in turn, all under one type. A level below 1 adds
  // nothing yet returns true, which the count check in ArmKinds turns into false.
  for (int32_t l = 1; l <= level; ++l) {
    const auto* row = data.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, l);
    if (row == nullptr) return false;
    Data::Skill::ActiveSkillInfo copy = *row;
    copy.type = DirectType(d);
    if (l > Table::Constraints::SKILL_MAX_LEVEL) {
      // As a battle's sample: four orbiters chasing at 3 units a second for 3 s.
      copy.objectName = "DropLaserAwake";
      copy.attackPerCount = 4;
      copy.attackInterval = 0.3f;
      copy.moveSpeed = 3;
      copy.lifeTime = 3;
    } else {
      copy.objectName = "DropLaser";
    }
    if (holder.AddSkill(std::make_unique<DropLaserSkill>(), copy) == nullptr) return false;
  }
  return true;
}

}  // namespace

const std::vector<std::vector<Kind>>& KindGroups() {
  static const std::vector<std::vector<Kind>> groups{
      {Typed(SkillType::SKILL_ACTIVE_LIGHTNING), Typed(SkillType::SKILL_ACTIVE_DEFENDER),
       Typed(SkillType::SKILL_ACTIVE_SHIELD)},
      {Typed(SkillType::SKILL_ACTIVE_DEVIL_SWORD), Typed(SkillType::SKILL_ACTIVE_POISON_MINE),
       Typed(SkillType::SKILL_ACTIVE_AXE_THROWER)},
      {Typed(SkillType::SKILL_ACTIVE_FLAME), Typed(SkillType::SKILL_ACTIVE_LASER),
       Typed(SkillType::SKILL_ACTIVE_ICE_ARROW)},
      {Typed(SkillType::SKILL_ACTIVE_FROG_BOMB), Typed(SkillType::SKILL_ACTIVE_FAIRY),
       Typed(SkillType::SKILL_ACTIVE_NECROMANCER)},
      {Handed(UnassignedKind::Bound), Handed(UnassignedKind::Drill), Handed(UnassignedKind::ElectricBall)},
      {Handed(UnassignedKind::Bat), Handed(UnassignedKind::SpiderMine), Handed(UnassignedKind::ThrowAxe)},
      {Handed(UnassignedKind::LightningAwake), Made(Direct::DropLaser), Made(Direct::RotatingTurret)},
  };
  return groups;
}

const std::vector<int32_t>& SkilledEnemyRows() {
  static const std::vector<int32_t> rows{104, 105, 109, 110, 121, 122, 123, 124, 131, 141};
  return rows;
}

std::vector<Kind> AllKinds() {
  std::vector<Kind> all;
  for (const auto& group : KindGroups()) all.insert(all.end(), group.begin(), group.end());
  return all;
}

// Stops at the first kind that fails, leaving those before it in the holder.
bool ArmKinds(BattleLoad& load, const std::vector<Kind>& kinds, int32_t level) {
  Engine::Runtime::Scope in(load.World());
  auto* holder = dynamic_cast<CharacterSkill*>(load.player().characterSkill());
  if (holder == nullptr) return false;
  const Data::Skill& data = load.model().skill;
  for (const Kind& k : kinds) {
    const size_t before = holder->activeSkills().size();
    if (k.type) {
      holder->AcquiredActiveSkills(data.GetActiveSkillInfo(*k.type, level));
    } else if (k.unassigned) {
      if (std::optional<Data::Skill::ActiveSkillInfo> row = UnassignedSampleRow(data, *k.unassigned, level))
        (void)holder->AddSkill(CreateUnassignedSkill(*k.unassigned), *row);
    } else if (!AddDirect(*holder, data, *k.direct, level)) {
      return false;
    }
    // The drop laser's several adds must also end as one entry, so this holds only while the
    // holder keeps a repeated type as one.
    if (holder->activeSkills().size() != before + 1) return false;
  }
  return true;
}

}  // namespace BattleBench
