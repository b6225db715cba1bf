#include "battle/skills/ShieldSkill.h"

#include "base/ResourceManager.h"
#include "battle/characters/Character.h"
#include "battle/skills/ObjectPooler.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

void Shield::Initialize(Engine::GameObject* target, float range, float size, float hitInterval,
                        HitCallback hit) {
  _hit = std::move(hit);
  _target = target;
  UpdateInfo(size);
  if (target != nullptr) GetTransform().SetPosition(target->GetTransform().Position());
  _range = range;
  _hitInterval = hitInterval;
  _running = true;
  _sinceTick = 0;
  // The first tick lands in the frame the aura starts.
  Tick();
}

void Shield::UpdateInfo(float size) {
  if (Engine::GameObject* effect = _effect.Get()) effect->GetTransform().SetLocalScale({size, size, 1});
}

void Shield::SetAwake() {
  if (Render::SpriteRenderer* centre = _centerSprite.Get()) centre->SetSprite(AWAKE_CENTER_SPRITE);
}

void Shield::Tick() {
  const Engine::GameObject* target = _target.Get();
  if (_hit && target != nullptr) _hit(target->GetTransform().Position());
}

void Shield::Update() {
  if (!_running) return;
  if (const Engine::GameObject* target = _target.Get())
    GetTransform().SetPosition(target->GetTransform().Position());
  _sinceTick += Engine::Time::deltaTime();
  // Never more often than the interval; a zero interval ticks once a frame.
  if (_sinceTick + 1e-5f < _hitInterval) return;
  _sinceTick = _hitInterval > 0 ? _sinceTick - _hitInterval : 0;
  Tick();
}

void Shield::OnDeactivate() {
  PoolableObject::OnDeactivate();
  _running = false;
}

void ShieldSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

void ShieldSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  if (_shield.Get() == nullptr) {
    ObjectPooler* pool = objectPooler();
    Engine::GameObject* go = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
    _shield = go != nullptr ? go->GetComponent<Shield>() : nullptr;
  }
  if (Shield* aura = _shield.Get()) Start(*aura, true);
}

void ShieldSkill::Start(Shield& aura, bool withCallback) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (row == nullptr || self == nullptr) return;
  aura.GetGameObject().SetActive(true);
  aura.Initialize(&self->GetGameObject(), _attackRange, _size, row->damageInterval,
                  [alive = _alive.Token(), this](Engine::Vector3 at) {
                    if (alive.Alive()) OnHit(at);
                  });
  PoolableObject::DeactivateCallback ended;
  if (withCallback)
    ended = [alive = _alive.Token(), this](Engine::Vector3) {
      if (alive.Alive()) Stop();
    };
  // The row's own life time: the player's life-time bonus does not lengthen the aura.
  aura.StartDeactivate(row->lifeTime, false, std::move(ended));
}

void ShieldSkill::OnHit(Engine::Vector3 position) {
  ++_ticks;
  DamageInCircle({position.x, position.y, 0}, _attackRange, 0);
}

void ShieldSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  // The row is replaced at every level-up, the aura follows once it exists.
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (row == nullptr || self == nullptr || _shield.Get() == nullptr) return;
  if (row->level > Table::Constraints::SKILL_MAX_LEVEL) {
    // The pool goes with its aura; nothing is called on the aura it takes.
    if (ObjectPooler* pool = objectPooler()) pool->Destroy();
    _shield = nullptr;
    auto* aura = Core::ResourceManager::Instantiate<Shield>(row->objectName, &self->GetTransform());
    if (aura == nullptr) return;
    aura->GetTransform().SetLocalPosition({0, 0, 0});
    _shield = aura;
    // Swapped in during a use, the new aura ends that use: without its end the skill would never
    // be used again.
    Start(*aura, active);
    aura->SetAwake();
  }
  if (active)
    if (Shield* aura = _shield.Get()) aura->UpdateInfo(_size);
}

void ShieldSkill::Reset() {
  ActiveSkill::Reset();
  _shield = nullptr;
}

}  // namespace Ostrelvane
