/*
 * Turns a special row and the player's stat bonuses into the working numbers of a hand-fired
 * skill. Initialize stores the player and the row, then SetAbility derives life time, speed, size
 * and range from them, and the attack record is made last. The three pooler methods differ only in
 * the pool reference they pass on.
 */
#include "battle/skills/SpecialSkill.h"

#include "battle/characters/Player.h"
#include "battle/skills/ObjectPooler.h"

namespace Ostrelvane {

SpecialSkill::SpecialSkill() = default;

SpecialSkill::~SpecialSkill() {
  _useSkillHandle.Stop();
}

// _player is handed out only while an owner is set, so the bonus lookups get null once the owner
// is gone.
Player* SpecialSkill::player() const {
  return owner() != nullptr ? _player : nullptr;
}

void SpecialSkill::Initialize(Character* owner, const Data::Skill::SpecialSkillInfo* skillInfo) {
  SetOwner(owner);
  Initialize(skillInfo);
}

void SpecialSkill::Initialize(const Data::Skill::SpecialSkillInfo* skillInfo) {
  _player = dynamic_cast<Player*>(owner());
  _targetLayer = PlayerSkillLayers();
  _specialSkillInfo = skillInfo;
  this->skillInfo = skillInfo;
  if (skillInfo != nullptr) type = skillInfo->type;
  // Must follow the assignments above: GetLifeTime and GetMoveSpeed read _player and
  // _specialSkillInfo, and give 0 for a null row.
  SetAbility();
  _attackCount = skillInfo != nullptr ? skillInfo->attackCount : 0;
  _attackInfo = NewAttackInfo();
}

void SpecialSkill::SetAbility() {
  lifeTime = GetLifeTime();
  _moveSpeed = GetMoveSpeed();
  SetSize();
  SetAttackRange();
}

float SpecialSkill::GetLifeTime() const {
  if (_specialSkillInfo == nullptr) return 0;
  const float t = _specialSkillInfo->lifeTime;
  return t + Bonus(player(), &IPlayerStatInfo::IncreaseLifeTime, t);
}

float SpecialSkill::GetMoveSpeed() const {
  if (_specialSkillInfo == nullptr) return 0;
  const float s = _specialSkillInfo->moveSpeed;
  return s + Bonus(player(), &IPlayerStatInfo::GetSkillMoveSpeed, s);
}

void SpecialSkill::SetAttackRange() {
  SetAttackRangeFrom(_specialSkillInfo);
}

void SpecialSkill::SetSize() {
  SetSizeFrom(player(), _specialSkillInfo);
}

void SpecialSkill::Reset() {
  Skill::Reset();
  if (ObjectPooler* pool = _objectPooler.Get()) pool->Clear();
  if (ObjectPooler* pool = _effectPooler.Get()) pool->Clear();
  _useSkillHandle.Stop();
}

void SpecialSkill::CreateObjectPooler(const std::string& pathName, bool change) {
  CreatePooler(pathName, change, _objectPooler);
}

void SpecialSkill::CreateEffectPooler(const std::string& pathName, bool change) {
  CreatePooler(pathName, change, _effectPooler);
}

void SpecialSkill::CreateSubEffectPooler(const std::string& pathName, bool change) {
  CreatePooler(pathName, change, _subEffectPooler);
}

}  // namespace Ostrelvane
