#include "battle/skills/ThrowSkills.h"

#include <algorithm>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/SkillDamager.h"
#include "core/SoundManager.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

void BoundThrowSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _projectiles.clear();
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

bool BoundThrowSkill::Awakened() const {
  return _activeSkillInfo != nullptr && _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL;
}

std::vector<BoundProjectile*> BoundThrowSkill::projectiles() const {
  return LiveObjects(_projectiles);
}

void BoundThrowSkill::SetSize() {
  ActiveSkill::SetSize();
  for (BoundProjectile* p : projectiles()) p->SetSize(_size);
}

BoundProjectile* BoundThrowSkill::Throw(Engine::Vector3 start, Engine::Vector3 aim, int32_t destroyCount,
                                        float life) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || self == nullptr || pool == nullptr) return nullptr;
  Engine::GameObject* go = pool->GetPooledGameObject();
  auto* projectile = go != nullptr ? go->GetComponent<BoundProjectile>() : nullptr;
  if (projectile == nullptr) return nullptr;
  projectile->Initialize(self->cameraManager(), &self->GetGameObject(), row->hitEffect.value_or(""),
                         row->hitTextEffect.value_or(""));
  go->GetTransform().SetPosition(start);
  go->SetActive(true);
  projectile->Shoot(row->damageMultiply, row->knockbackForce, _moveSpeed, {aim.x - start.x, aim.y - start.y},
                    _size, destroyCount);
  projectile->StartDeactivate(life, false, nullptr);
  if (std::none_of(_projectiles.begin(), _projectiles.end(),
                   [&](const auto& p) { return p.Get() == projectile; }))
    _projectiles.emplace_back(projectile);
  return projectile;
}

void BoundThrowSkill::Reset() {
  ActiveSkill::Reset();
  _projectiles.clear();
}

BuzzSawSkill::~BuzzSawSkill() {
  _useSkillHandle.Stop();
  _lifeHandle.Stop();
}

void BuzzSawSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(ThrowRoutine());
}

Engine::Routine BuzzSawSkill::ThrowRoutine() {
  const int32_t n = _activeSkillInfo != nullptr ? _activeSkillInfo->attackPerCount : 0;
  const float interval = _activeSkillInfo != nullptr ? _activeSkillInfo->attackPerInterval : 0;
  for (int32_t i = 0; i < n; ++i) {
    if (_activeSkillInfo != nullptr)
      if (SoundManager* sound = SoundManager::Instance())
        sound->Play(SoundType::Sfx, _activeSkillInfo->soundIndex);
    ShootBuzzSaw();
    co_await Engine::Wait::Seconds(interval);
  }
  Stop();
}

void BuzzSawSkill::ShootBuzzSaw() {
  Character* self = owner();
  if (self == nullptr) return;
  const Engine::Vector3 at = self->GetTransform().Position();
  ITargetObject* aim = target();
  _targetPosition = aim != nullptr ? aim->transformPosition() : at + RandomInsideUnitCircle() * RANDOM_AIM;
  _targetPosition.z = 0;
  Throw(at, _targetPosition, 0, lifeTime);
  // Each saw brings its own stop after its life; the last one's is the one that counts.
  _lifeHandle.Stop();
  _lifeHandle = Engine::StartRoutine(UseSkillCoroutine());
}

void BuzzSawSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  if (!Awakened() || _activeSkillInfo == nullptr) return;
  CreateObjectPooler(_activeSkillInfo->objectName, true);
  ShootBuzzSaw();
}

void BuzzSawSkill::Reset() {
  BoundThrowSkill::Reset();
  _lifeHandle.Stop();
}

}  // namespace Ostrelvane
