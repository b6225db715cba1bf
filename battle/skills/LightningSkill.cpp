#include "battle/skills/LightningSkill.h"

#include "battle/characters/Character.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillDamager.h"
#include "core/SoundManager.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
}

Lightning::~Lightning() {
  _updateCoroutine.Stop();
}

void Lightning::Attack(Engine::Vector3 target, float size, HitCallback callback) {
  _hit = std::move(callback);
  GetTransform().SetPosition(target);
  GetTransform().SetLocalScale({size, size, 1});
  GetGameObject().SetActive(true);
  _updateCoroutine.Stop();
  _updateCoroutine = Engine::StartRoutine(Hit(target));
}

Engine::Routine Lightning::Hit(Engine::Vector3 targetPos) {
  co_await Engine::Wait::Seconds(_hitThreshold);
  if (_hit) _hit(targetPos);
}

void Lightning::OnDeactivate() {
  PoolableObject::OnDeactivate();
  // Hidden before its hit (its pool cleared), the strike hits nothing.
  _updateCoroutine.Stop();
}

LightningSkill::~LightningSkill() {
  _useSkillHandle.Stop();
}

void LightningSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _lightnings.clear();
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

void LightningSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  CreateLighting();
}

std::vector<Lightning*> LightningSkill::lightnings() const {
  return LiveObjects(_lightnings);
}

void LightningSkill::CreateLighting() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  // Strikes gone with a replaced pool are taken again.
  if (static_cast<int32_t>(lightnings().size()) < row->attackPerCount) {
    _lightnings.clear();
    if (ObjectPooler* pool = objectPooler())
      for (int32_t i = 0; i < row->attackPerCount; ++i)
        if (Engine::GameObject* go = pool->GetPooledGameObject())
          if (auto* strike = go->GetComponent<Lightning>()) _lightnings.emplace_back(strike);
  }
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseRoutine());
}

Engine::Routine LightningSkill::UseRoutine() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, row->soundIndex);
  const std::vector<Lightning*> strikes = lightnings();
  _strikes.clear();
  for (size_t i = 0; i < strikes.size(); ++i) {
    Character* self = owner();
    ITargetObject* target = self != nullptr && self->targetManager() != nullptr
                                ? self->targetManager()->FindRandomTarget(true)
                                : nullptr;
    SetPartnerState(MS::Attack);
    PartnerCharacter* partner = partnerCharacter();
    Engine::Vector3 at = target != nullptr    ? target->colliderPosition()
                         : partner != nullptr ? partner->GetTransform().Position()
                         : self != nullptr    ? self->GetTransform().Position()
                                              : Engine::Vector3{};
    _strikes.push_back(at);
    const std::vector<Lightning*> live = lightnings();
    if (i < live.size())
      live[i]->Attack(at, _size, [alive = std::weak_ptr<char>(_alive), this](Engine::Vector3 p) {
        if (!alive.expired()) OnHit(p);
      });
    co_await Engine::Wait::Seconds(row->attackPerInterval);
  }
  SetPartnerState(MS::Idle);
  Stop();
}

void LightningSkill::OnHit(Engine::Vector3 position) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  DamageInCircle({position.x, position.y, 0}, row->range, 0, row->hitEffect.value_or(""));
}

void LightningSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  if (row->level > Table::Constraints::SKILL_MAX_LEVEL) CreateObjectPooler(row->objectName, true);
  if (active) CreateLighting();
}

void LightningSkill::SetSize() {
  ActiveSkill::SetSize();
  if (_activeSkillInfo == nullptr || _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL) return;
  for (Lightning* l : lightnings()) l->GetTransform().SetLocalScale({_size, _size, 1});
}

void LightningSkill::Reset() {
  ActiveSkill::Reset();
  _useSkillHandle.Stop();
  _lightnings.clear();
}

}  // namespace Ostrelvane
