/*
 * Supplies skill kinds that the tables don't create: a name, a type number, an object and a sample
 * row for each. UnassignedSampleRow ties them together, copying the nearest table row and stamping
 * it with the kind's own type and object name before overriding a few figures.
 * CreateUnassignedSkill then makes the matching skill object, which is handed back without a row.
 * Nothing is kept between calls, so they may come in any order.
 */
#include "battle/skills/UnassignedSkills.h"

#include <algorithm>

#include "battle/skills/LightningSkill.h"
#include "battle/skills/SpiderMineSkill.h"
#include "battle/skills/ThrowAxeSkill.h"
#include "battle/skills/ThrowSkills.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
// The active range's types past the tables' last.
constexpr int32_t FIRST_TYPE = 140;
}  // namespace

const char* UnassignedName(UnassignedKind kind) {
  switch (kind) {
    case UnassignedKind::Bound:
      return "Bound";
    case UnassignedKind::Drill:
      return "Drill";
    case UnassignedKind::ElectricBall:
      return "ElectricBall";
    case UnassignedKind::Bat:
      return "Bat";
    case UnassignedKind::SpiderMine:
      return "SpiderMine";
    case UnassignedKind::ThrowAxe:
      return "ThrowAxe";
    case UnassignedKind::LightningAwake:
      return "LightningAwake";
  }
  return "";
}

// The number follows the enum's order, so Bat, at 3, becomes 143. Reordering the enum changes the
// types.
SkillType UnassignedType(UnassignedKind kind) {
  return static_cast<SkillType>(FIRST_TYPE + static_cast<int32_t>(kind));
}

// A value outside the enum gives null, so a new kind needs a case here as well as in
// UnassignedName.
std::unique_ptr<ActiveSkill> CreateUnassignedSkill(UnassignedKind kind) {
  switch (kind) {
    case UnassignedKind::Bound:
      return std::make_unique<BoundSkill>();
    case UnassignedKind::Drill:
      return std::make_unique<DrillSkill>();
    case UnassignedKind::ElectricBall:
      return std::make_unique<ElectricBallSkill>();
    case UnassignedKind::Bat:
      return std::make_unique<BatSkill>();
    case UnassignedKind::SpiderMine:
      return std::make_unique<SpiderMineSkill>();
    case UnassignedKind::ThrowAxe:
      return std::make_unique<ThrowAxeSkill>();
    case UnassignedKind::LightningAwake:
      return std::make_unique<LightningAwakeSkill>();
  }
  return nullptr;
}

std::optional<Data::Skill::ActiveSkillInfo> UnassignedSampleRow(const Data::Skill& data, UnassignedKind kind,
                                                                int32_t level) {
  const int32_t top = Table::Constraints::SKILL_MAX_LEVEL + 1;
  // Only the lookup is clamped: level 0 reads the row of level 1, and a level past the awakened
  // one reads the awakened row. The returned row still carries the level asked for.
  const int32_t at = std::clamp(level, 1, top);
  const bool awake = level > Table::Constraints::SKILL_MAX_LEVEL;
  // Bound, Drill, ElectricBall and ThrowAxe keep this base; the other three kinds replace it.
  SkillType from = SkillType::SKILL_ACTIVE_AXE_THROWER;
  if (kind == UnassignedKind::Bat) from = SkillType::SKILL_ACTIVE_DEVIL_SWORD;
  if (kind == UnassignedKind::SpiderMine) from = SkillType::SKILL_ACTIVE_POISON_MINE;
  if (kind == UnassignedKind::LightningAwake) from = SkillType::SKILL_ACTIVE_LIGHTNING;
  const Data::Skill::ActiveSkillInfo* base = data.GetActiveSkillInfo(from, at);
  if (base == nullptr) return std::nullopt;
  Data::Skill::ActiveSkillInfo row = *base;
  row.type = UnassignedType(kind);
  row.level = level;
  const std::string name = std::string("Skill_") + UnassignedName(kind);
  row.objectName = awake ? name + "_Awake" : name;
  // The base row's effect must not follow the copy; SpiderMine alone names another below.
  row.subEffectName.clear();
  // These figures are the same at every level. Whatever a case leaves alone still comes from the
  // table row and so varies with the level.
  switch (kind) {
    case UnassignedKind::Bound:
    case UnassignedKind::Drill:
      row.rotateSpeed = 4;
      break;
    case UnassignedKind::ElectricBall:
      row.destroyAttackCount = 3;
      break;
    case UnassignedKind::Bat:
      row.lifeTime = 0.3f;
      row.coolTime = 1.5f;
      break;
    case UnassignedKind::SpiderMine:
      row.subEffectName = "SpiderMineBurst";
      row.range = 1.5f;
      row.moveSpeed = 3;
      row.lifeTime = 4;
      break;
    case UnassignedKind::ThrowAxe:
      row.destroyAttackCount = 3;
      row.attackInterval = 0.3f;
      row.lifeTime = 2;
      break;
    case UnassignedKind::LightningAwake:
      // Replaces the composed name at every level, so this kind never gets the "_Awake" suffix.
      row.objectName = "Skill_LightningAwakeBall";
      row.moveSpeed = 5;
      row.rotateSpeed = 180;
      row.attackInterval = 0.4f;
      row.lifeTime = 3;
      row.destroyAttackCount = 0;
      break;
  }
  return row;
}

}  // namespace Ostrelvane
