#include "battle/skills/AICharacterSkill.h"

#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/skills/EnemySkillKinds.h"
#include "platform/engine/Random.h"

namespace Ostrelvane {

// Room for any row's skills when the enemy is built: a pooled enemy equips other rows' later,
// and its first skilled equip may come in any of its lives.
AICharacterSkill::AICharacterSkill() {
  _skills.reserve(SKILL_ROOM);
  _randomSkills.reserve(SKILL_ROOM);
}
AICharacterSkill::~AICharacterSkill() = default;

void AICharacterSkill::Initialize() {
  CharacterAbility::Initialize();
}

void AICharacterSkill::OnEnable() {
  CharacterAbility::OnEnable();
  for (auto& skill : _skills) skill->OnEnableSkill();
}

void AICharacterSkill::OnDisable() {
  // An enemy put away mid-use would hold enemies and bosses apart till its next spawn.
  for (auto& skill : _skills)
    if (skill->active) skill->Stop();
  for (auto& skill : _skills) skill->OnDisableSkill();
  CharacterAbility::OnDisable();
}

void AICharacterSkill::ResetAbility() {
  _currentSkill = nullptr;
  _pendingSkill = nullptr;
  _pendingTarget.Clear();
  for (auto& skill : _skills) skill->Reset();
}

void AICharacterSkill::UpdateAnimator() {
  if (_currentSkill != nullptr && _currentSkill->active) _currentSkill->UpdateAnimator();
}

void AICharacterSkill::ClearSkills() {
  for (auto& skill : _skills) {
    // A use cut short gives back what it holds on its owner before the skill goes to another.
    if (skill->active) skill->Stop();
    skill->Clear();
    if (skill->type() == AISkillType::SKILL_REVIVE) continue;
    skill->Renew();
    AISkill::Keep(std::move(skill));
  }
  _currentSkill = nullptr;
  _pendingSkill = nullptr;
  _randomSkills.clear();
  _skills.clear();
  _hasReviveSkill = false;
  // A pooled enemy equips anew at each spawn: its last life's next-use delay is not its own.
  _startNextDelay = 0;
  _nextDelay = 0;
}

std::unique_ptr<AISkill> AICharacterSkill::CreateSkill(AISkillType type, ISpawner* spawner) {
  switch (type) {
    case AISkillType::SKILL_CHARGE:
      return std::make_unique<ChargeSkill>();
    case AISkillType::SKILL_MELEE_ATTACK:
      return std::make_unique<MeleeAttackSkill>();
    case AISkillType::SKILL_SPIN:
      return std::make_unique<SpinSkill>();
    case AISkillType::SKILL_SHOOT:
      return std::make_unique<ShootSkill>();
    case AISkillType::SKILL_REVIVE:
      return std::make_unique<ReviveSkill>(spawner);
    default:
      return nullptr;
  }
}

void AICharacterSkill::EquipSkills(const std::vector<Data::EnemySkillInfo>* skillInfos) {
  if (skillInfos == nullptr) return;
  for (const Data::EnemySkillInfo& record : *skillInfos) {
    // A revive is never kept: it is made at each equip.
    std::unique_ptr<AISkill> skill =
        record.skillType != AISkillType::SKILL_REVIVE ? AISkill::TakeKept(record.skillType) : nullptr;
    if (!skill) skill = CreateSkill(record.skillType, _spawner);
    if (skill) AddSkill(std::move(skill), record);
  }
}

AISkill& AICharacterSkill::AddSkill(std::unique_ptr<AISkill> skill, const Data::EnemySkillInfo& record) {
  // Any revive among the skills lets a dead enemy revive, whatever follows it.
  _hasReviveSkill = _hasReviveSkill || record.skillType == AISkillType::SKILL_REVIVE;
  skill->Initialize(Owner(), &record, "Player");
  AISkill& added = *_skills.emplace_back(std::move(skill));
  // The choice among ready skills is made each frame: its list holds them all from the start.
  _randomSkills.reserve(_skills.capacity());
  return added;
}

Character* AICharacterSkill::Owner() {
  // Skills may be equipped before the ability's own initialisation.
  if (_character == nullptr) _character = GetGameObject().GetComponentInParent<Character>(true);
  return _character;
}

AISkill* AICharacterSkill::GetSkill(AISkillType type) const {
  for (const auto& skill : _skills)
    if (skill->type() == type) return skill.get();
  return nullptr;
}

bool AICharacterSkill::TryUseSkill() {
  _randomSkills.clear();
  Character* self = Owner();
  if (self == nullptr || BattleClock::Now() - _startNextDelay < _nextDelay) return false;
  auto* agent = self->GetComponent<AIAgent>();
  Engine::GameObject* aim = agent != nullptr ? agent->brainTarget() : nullptr;
  Character* target = aim != nullptr ? aim->GetComponent<Character>() : nullptr;
  if (target == nullptr) return false;
  const float distance = (aim->GetTransform().Position() - self->GetTransform().Position()).Magnitude();
  for (const auto& skill : _skills) {
    if (!skill->TryUseSkill()) continue;
    const Data::EnemySkillInfo* record = skill->enemySkillInfo();
    if (record == nullptr || (!record->useIgnoreRange && distance > record->range)) continue;
    _pendingTarget = SkillTarget(target);
    _randomSkills.push_back(skill.get());
  }
  if (_randomSkills.empty()) return false;
  _pendingSkill = _randomSkills.size() == 1 ? _randomSkills.front()
                                            : _randomSkills[static_cast<size_t>(Engine::Random::Range(
                                                  0, static_cast<int32_t>(_randomSkills.size())))];
  return true;
}

bool AICharacterSkill::IsSkillStoped() {
  return _currentSkill != nullptr && !_currentSkill->active;
}

void AICharacterSkill::UseSkill() {
  Character* self = Owner();
  if (self != nullptr && self->condition && self->condition->currentState == Character::Conditions::Dead &&
      _hasReviveSkill) {
    if (AISkill* revive = GetSkill(AISkillType::SKILL_REVIVE)) revive->UseSkill(nullptr);
    return;
  }
  ITargetObject* target = _pendingTarget.Get();
  if (_pendingSkill == nullptr || target == nullptr) return;
  _currentSkill = _pendingSkill;
  _pendingSkill = nullptr;
  _startNextDelay = BattleClock::Now();
  _nextDelay = _currentSkill->nextUseSkillDelay();
  _currentSkill->UseSkill(target);
}

void AICharacterSkill::UseReviveSkill() {
  // The dead owner's use goes to the revive skill.
  if (_hasReviveSkill) UseSkill();
}

void AICharacterSkill::OnUpdate() {
  if (_currentSkill != nullptr && _currentSkill->active &&
      _currentSkill->updateMode() == AISkill::UpdateModes::Update)
    _currentSkill->OnUpdate();
}

void AICharacterSkill::FixedUpdate() {
  if (_currentSkill != nullptr && _currentSkill->active &&
      _currentSkill->updateMode() == AISkill::UpdateModes::FixedUpdate)
    _currentSkill->OnUpdate();
}

}  // namespace Ostrelvane
