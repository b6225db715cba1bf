/*
 * Makes, levels up and uses the player's skills. An acquired row goes by its type to the skill
 * already held or to a new one from the creation table, which receives the skill data before its
 * Initialize. UseSkill walks the held skills and fires those that are ready, while passive levels
 * sit in a map and refresh the held skills when they change. The special skill has a holder of its
 * own, which keeps a single skill and fires it only when told.
 */
#include "battle/skills/CharacterSkill.h"

#include <algorithm>

#include "platform/engine/Log.h"

#include "battle/skills/BoomerangSkill.h"
#include "battle/skills/CarpetBombingSkill.h"
#include "battle/skills/DefenderSkill.h"
#include "battle/skills/DroneSkill.h"
#include "battle/skills/FireBottleSkill.h"
#include "battle/skills/LightningSkill.h"
#include "battle/skills/MeteorSkill.h"
#include "battle/skills/PartnerCharacterSkill.h"
#include "battle/skills/ShieldSkill.h"
#include "battle/skills/SpecialSkill.h"
#include "battle/skills/ThrowSkills.h"
#include "battle/skills/TurretSkill.h"
#include "battle/skills/WeaponSkill.h"
#include "battle/skills/WeaponSkillKinds.h"

namespace Ostrelvane {

CharacterSkill::CharacterSkill() = default;
CharacterSkill::~CharacterSkill() = default;

void CharacterSkill::Initialize() {
  CharacterAbility::Initialize();
  // The skills go before the rows, because those made through AddSkill run on rows kept in
  // _addedRows.
  _activeSkills.clear();
  _addedRows.clear();
  _passiveSkills.clear();
  _curentActiveSkills.clear();
}

std::unique_ptr<ActiveSkill> CharacterSkill::CreateActiveSkill(SkillType skillType) {
  switch (skillType) {
    // The destruction gun has no kind of its own, yet its weapons fire: the plain weapon skill.
    case SkillType::SKILL_WEAPON_ENERGY_BALL:
    case SkillType::SKILL_WEAPON_CLAW:
    case SkillType::SKILL_WEAPON_DESTRUCTIONGUN:
      return std::make_unique<WeaponSkill>();
    case SkillType::SKILL_WEAPON_MAGIC_MISSILE:
      return std::make_unique<MagicMissileWeaponSkill>();
    case SkillType::SKILL_WEAPON_BREATH_FIRE:
      return std::make_unique<LauncherWeaponSkill>();
    case SkillType::SKILL_WEAPON_CHAINSAW:
      return std::make_unique<ChainSawWeapon>();
    case SkillType::SKILL_WEAPON_LIGHTSABER:
      return std::make_unique<LightSaberWeaponSkill>();
    case SkillType::SKILL_WEAPON_CHAOSBLADE:
      return std::make_unique<ChaosBladeWeaponSkill>();
    case SkillType::SKILL_ACTIVE_FLAME:
    case SkillType::SKILL_ACTIVE_ICE_ARROW:
      return std::make_unique<PartnerCharacterSkill>();
    case SkillType::SKILL_ACTIVE_LASER:
      return std::make_unique<LaserPartnerCharacterSkill>();
    case SkillType::SKILL_ACTIVE_DEFENDER:
      return std::make_unique<DefenderSkill>();
    case SkillType::SKILL_ACTIVE_DEVIL_SWORD:
      return std::make_unique<BoomerangSkill>();
    case SkillType::SKILL_ACTIVE_LIGHTNING:
      return std::make_unique<LightningSkill>();
    case SkillType::SKILL_ACTIVE_SHIELD:
      return std::make_unique<ShieldSkill>();
    case SkillType::SKILL_ACTIVE_POISON_MINE:
      return std::make_unique<FireBottleSkill>();
    case SkillType::SKILL_ACTIVE_AXE_THROWER:
      return std::make_unique<BuzzSawSkill>();
    case SkillType::SKILL_ACTIVE_FAIRY:
      return std::make_unique<DroneSkill>();
    case SkillType::SKILL_ACTIVE_NECROMANCER:
      return std::make_unique<TurretSkill>();
    case SkillType::SKILL_ACTIVE_FROG_BOMB:
      return std::make_unique<CarpetBombingSkill>();
    // A type not listed above, the passive ones included, gives null, and AcquiredActiveSkills
    // then stores nothing.
    default:
      return nullptr;
  }
}

void CharacterSkill::AcquiredActiveSkills(const Data::Skill::ActiveSkillInfo* skillInfo) {
  if (skillInfo == nullptr) return;
  if (ActiveSkill* skill = GetActiveSkill(skillInfo->type)) {
    skill->LevelUpSkill(skillInfo);
    return;
  }
  std::unique_ptr<ActiveSkill> skill = CreateActiveSkill(skillInfo->type);
  if (skill == nullptr) return;
  skill->SetSkillData(_skillData);
  // The row is passed on as a pointer, without the copy AddSkill makes, so it has to outlast the
  // skill.
  skill->Initialize(owner(), skillInfo);
  _activeSkills.emplace_back(skillInfo->type, std::move(skill));
}

ActiveSkill* CharacterSkill::AddSkill(std::unique_ptr<ActiveSkill> skill,
                                      const Data::Skill::ActiveSkillInfo& skillInfo) {
  // The copy sits in its own allocation, so its address stays valid when the vector grows. It is
  // kept on every path, also when it only levels up a held skill.
  const Data::Skill::ActiveSkillInfo* row =
      _addedRows.emplace_back(std::make_unique<Data::Skill::ActiveSkillInfo>(skillInfo)).get();
  // The held skill wins: the one passed in is destroyed unused, and the caller gets the held one
  // back.
  if (ActiveSkill* held = GetActiveSkill(row->type)) {
    held->LevelUpSkill(row);
    return held;
  }
  if (skill == nullptr) return nullptr;
  skill->SetSkillData(_skillData);
  skill->Initialize(owner(), row);
  _activeSkills.emplace_back(row->type, std::move(skill));
  return _activeSkills.back().second.get();
}

void CharacterSkill::AcquiredPassiveSkills(SkillType skillType, int32_t level) {
  const auto t = static_cast<int32_t>(skillType);
  // The check relies on the passive types lying together in the enum, with these two as its
  // inclusive ends. Other types are ignored and refresh nothing.
  if (t < static_cast<int32_t>(SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET) ||
      t > static_cast<int32_t>(SkillType::SKILL_PASSIVE_WARRIORS_SHIELD))
    return;
  // The level replaces the earlier one instead of adding to it: 2 followed by 3 leaves 3. It is
  // stored before the skills refresh, so GetPassiveSkill already returns the new value to them.
  _passiveSkills[skillType] = level;
  for (auto& entry : _activeSkills) entry.second->SetAbility();
}

void CharacterSkill::UpdateSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  if (skillInfo == nullptr) return;
  // Runs the held skill's Initialize again with the new row instead of levelling it up; a type not
  // held is ignored.
  if (ActiveSkill* skill = GetActiveSkill(skillInfo->type)) skill->Initialize(skillInfo);
}

int32_t CharacterSkill::GetPassiveSkill(SkillType type) const {
  auto it = _passiveSkills.find(type);
  // -1 stands for a passive that was never acquired, which keeps it apart from a stored level of
  // 0.
  return it == _passiveSkills.end() ? -1 : it->second;
}

// The pointer is borrowed. It survives further acquisitions, since the vector holds owning
// pointers and not the skills themselves, but not RemoveSkill or Initialize.
ActiveSkill* CharacterSkill::GetActiveSkill(SkillType type) const {
  for (const auto& entry : _activeSkills)
    if (entry.first == type) return entry.second.get();
  return nullptr;
}

void CharacterSkill::RemoveSkill(SkillType type) {
  auto it = std::find_if(_activeSkills.begin(), _activeSkills.end(),
                         [type](const auto& e) { return e.first == type; });
  if (it == _activeSkills.end()) return;
  // Reset comes before the erase, so the skill can stop its routines and clear its pools while it
  // still exists.
  it->second->Reset();
  _activeSkills.erase(it);
}

bool CharacterSkill::IsSkillStoped() {
  // For an empty list none_of gives true, so no running skills counts as stopped.
  return std::none_of(_curentActiveSkills.begin(), _curentActiveSkills.end(),
                      [](const ActiveSkill* s) { return s->active; });
}

void CharacterSkill::UseSkill() {
  for (auto& entry : _activeSkills) {
    ActiveSkill& skill = *entry.second;
    // A skill whose cooldown is 0 or less is never used from here, and one still active is passed
    // over until its use has ended.
    if (skill.coolTime <= 0 || skill.active || !skill.IsExpiredCoolTime()) continue;
    ITargetObject* target = skill.FindTarget(0);
    _pendingTarget = SkillTarget(target);
    skill.UseSkill(target);
  }
}

void CharacterSkill::OnUpdate() {
  // Runs backwards so that an erase moves only entries already visited. With A, B, C and B
  // inactive, C slides from index 2 to 1, and the loop goes on with A at 0.
  for (size_t i = _curentActiveSkills.size(); i-- > 0;) {
    ActiveSkill* skill = _curentActiveSkills[i];
    if (skill->active)
      (void)skill->OnUpdate();
    else
      _curentActiveSkills.erase(_curentActiveSkills.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Defaulted here, where SpecialSkill is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CharacterSpecialSkill::CharacterSpecialSkill() = default;
CharacterSpecialSkill::~CharacterSpecialSkill() = default;

void CharacterSpecialSkill::SetSpecialSkills(const Data::Skill::SpecialSkillInfo* skillInfo) {
  if (skillInfo == nullptr) return;
  // Its missiles fall for 1 / moveSpeed seconds: a row without a speed would never land them.
  if (!(skillInfo->moveSpeed > 0)) {
    Engine::Log::Error("skills", "special skill {} has move speed {}; it is refused",
                       static_cast<int32_t>(skillInfo->type), skillInfo->moveSpeed);
    return;
  }
  // A type without a class replaces the held skill with null, after which HasSpecialSkill returns
  // false.
  _specialSkill = CreateActiveSkill(skillInfo->type);
  if (_specialSkill != nullptr) _specialSkill->Initialize(owner(), skillInfo);
}

void CharacterSpecialSkill::UseSkill() {
  // No cooldown is checked at this level; the call goes straight to the skill.
  if (_specialSkill != nullptr) _specialSkill->UseSkill(_pendingTarget);
}

std::unique_ptr<SpecialSkill> CharacterSpecialSkill::CreateActiveSkill(SpecialSkillType skillType) {
  if (skillType == SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR) return std::make_unique<MeteorSkill>();
  return nullptr;
}

}  // namespace Ostrelvane
