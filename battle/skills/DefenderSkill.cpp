/*
 * Runs a ring of guards that orbit the owner and deal contact damage. A use goes through
 * UseRoutine: a ready wait, the cooldown stamp, CreateDefender, then a wait for the life time
 * before the use is stopped. CreateDefender configures and activates the guards; from then on each
 * one turns, shrinks and switches itself off in its own fixed step. Guards that have switched off
 * stay in _defenders and are taken again by the next use or level-up.
 */
#include "battle/skills/DefenderSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/skills/ObjectPooler.h"
#include "core/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
// Degrees in one radian, about 57.3: radians are multiplied by it and degrees divided by it.
constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;
}  // namespace

// Starts one life of a guard, whether new or reused, so the clock, angle and collider state left
// by an earlier life are reset here. The caller must set the local scale first, because it is
// captured below as the size the final shrink starts from.
void Defender::Initialize(Engine::Vector3 position, Engine::GameObject* target, float lifeTime, float angle,
                          float range, float moveSpeed, float rotateSpeed, float criticalRate,
                          float criticalDamage, const std::string& hitEffect, bool maxLevel) {
  _target = target;
  if (_collider == nullptr) _collider = GetComponent<Physics::CircleCollider2D>();
  InitDamageOnTouch(hitEffect);
  if (Render::TrailRenderer* trail = _trail.Get()) {
    trail->Clear();
    trail->SetEnabled(maxLevel);
  }
  GetTransform().SetPosition(position);
  _lifeTime = lifeTime;
  _range = range;
  _moveSpeed = moveSpeed;
  _rotateSpeed = rotateSpeed;
  _criticalRate = criticalRate;
  _criticalDamage = criticalDamage;
  _angle = angle;
  _elapsed = 0;
  // Undoes the switch-off at the end of the previous life; without it a reused guard would circle
  // but touch nothing.
  if (_collider != nullptr) _collider->SetEnabled(true);
  _startScale = GetTransform().LocalScale();
  _moving = true;
}

void Defender::SetSprite(const std::string& sprite) {
  if (Render::SpriteRenderer* model = _model.Get()) model->SetSprite(sprite);
}

void Defender::SetSize(float size) {
  GetTransform().SetLocalScale({size, size, 1});
}

// Answers with the centre of the ring, not the guard's own place, and falls back to the guard
// itself once the centre object is gone.
Engine::Vector3 Defender::GetPosition() const {
  const Engine::GameObject* centre = _target.Get();
  return centre != nullptr ? centre->GetTransform().Position() : GetTransform().Position();
}

void Defender::FixedUpdate() {
  if (!_moving) return;
  if (Engine::Time::timeScale() <= 0) return;
  const float step = Engine::Time::fixedDeltaTime();
  _elapsed += step;
  // The angle is in degrees and is never wrapped: a rotate speed of 90 with a step of 0.02 adds
  // 1.8 degrees.
  _angle += _rotateSpeed * step;
  if (_lifeTime > 0) {
    const float left = _lifeTime - _elapsed;
    if (left <= 0) {
      _moving = false;
      if (_collider != nullptr) _collider->SetEnabled(false);
      GetGameObject().SetActive(false);
      return;
    }
    // The shrink takes up the last _scaleAnimationTime seconds. With a window of 1 second and 0.25
    // left, t is 0.75 and the guard has a quarter of its start scale. The trail is removed for
    // this phase.
    if (left <= _scaleAnimationTime) {
      if (Render::TrailRenderer* trail = _trail.Get()) {
        trail->Clear();
        trail->SetEnabled(false);
      }
      const float t = std::clamp(_scaleAnimationTime - left, 0.0f, 1.0f);
      GetTransform().SetLocalScale(_startScale * (1 - t));
    }
  }
  Place();
}

// Puts the guard on the circle around the centre's current position, so the ring follows a moving
// target. If the target is gone the guard stays where it last was.
void Defender::Place() {
  const Engine::GameObject* centre = _target.Get();
  if (centre == nullptr) return;
  const float a = _angle / DEGREES;
  GetTransform().SetPosition(centre->GetTransform().Position() +
                             Engine::Vector3{std::cos(a), std::sin(a), 0} * _range);
}

DefenderSkill::~DefenderSkill() {
  _useSkillHandle.Stop();
}

void DefenderSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _defenders.clear();
  if (skillInfo == nullptr) return;
  CreateObjectPooler(skillInfo->objectName, false);
  // The guards come from that pool: their list never grows in a battle's frame.
  _defenders.reserve(static_cast<size_t>(std::max(ObjectPoolSize(), skillInfo->attackPerCount)));
}

// The base call decides whether the use begins, so active is read only after it. The old routine
// is stopped first, so that two of them never create guards and end the use independently.
void DefenderSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseRoutine());
}

Engine::Routine DefenderSkill::UseRoutine() {
  SetPartnerState(MS::AttackReady);
  co_await Engine::Wait::Seconds(READY_SECONDS);
  // The cooldown counts from the end of the ready wait, not from the call to UseSkill.
  SetStartCoolTime(BattleClock::Now());
  SetPartnerState(MS::Attack);
  if (_activeSkillInfo != nullptr)
    if (SoundManager* sound = SoundManager::Instance())
      sound->Play(SoundType::Sfx, _activeSkillInfo->soundIndex);
  CreateDefender();
  // The life wait runs here, not in a child routine: stopping this one (the skill removed) must
  // leave nothing running that reads the skill.
  co_await Engine::Wait::Seconds(lifeTime);
  SetPartnerState(MS::Idle);
  Stop();
}

std::vector<Defender*> DefenderSkill::defenders() const {
  return LiveObjects(_defenders);
}

// Fills the ring from the listed guards first and takes new ones from the pool only for the
// missing places. A count below 1 returns early, which also protects the divisions by n.
void DefenderSkill::CreateDefender() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (row == nullptr || self == nullptr || row->attackPerCount < 1) return;
  const int32_t n = row->attackPerCount;
  const bool awakened = row->level > Table::Constraints::SKILL_MAX_LEVEL;
  // An odd count starts half a gap round: 3 guards stand at 60, 180 and 300 degrees, while 4 stand
  // at 0, 90, 180 and 270.
  float a = n % 2 == 1 ? std::numbers::pi_v<float> / static_cast<float>(n) : 0;
  // Guards gone with a cleared pool are replaced by new ones.
  std::erase_if(_defenders, [](const Engine::Ref<Defender>& d) { return d.Get() == nullptr; });
  ObjectPooler* pool = objectPooler();
  const int32_t damage = self->statInfo() != nullptr
                             ? static_cast<int32_t>(self->statInfo()->GetDamage(row->damageMultiply))
                             : 0;
  for (int32_t index = 0; index < n; ++index) {
    // Indexing relies on the dead entries having been erased above. With a dead entry at 0, a live
    // one at 1 and n of 3, the new guard for place 0 would be appended at 2 and then taken again
    // for place 2.
    Defender* defender = static_cast<size_t>(index) < _defenders.size()
                             ? _defenders[static_cast<size_t>(index)].Get()
                             : nullptr;
    if (defender == nullptr) {
      Engine::GameObject* go = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
      defender = go != nullptr ? go->GetComponent<Defender>() : nullptr;
      if (defender == nullptr) return;
      _defenders.emplace_back(defender);
    }
    defender->GetTransform().SetLocalScale({_size, _size, 1});
    const Engine::Vector3 centre = self->GetTransform().Position();
    // The guard starts one unit from the centre; its first fixed step moves it out to
    // _attackRange.
    defender->Initialize(centre + Engine::Vector3{std::cos(a), std::sin(a), 0}, &self->GetGameObject(),
                         lifeTime, a * DEGREES, _attackRange, row->moveSpeed, row->rotateSpeed,
                         self->GetCriticalRate(), self->GetCriticalDamage(), row->HitEffect(), awakened);
    defender->SetInfo(damage, row->knockbackForce, self->GetCriticalRate(), self->GetCriticalDamage());
    defender->SetSkillType(type);
    defender->GetGameObject().SetActive(true);
    a += 2 * std::numbers::pi_v<float> / static_cast<float>(n);
  }
}

void DefenderSkill::SetSize() {
  ActiveSkill::SetSize();
  for (Defender* d : defenders()) d->SetSize(_size);
}

void DefenderSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  if (row->level > Table::Constraints::SKILL_MAX_LEVEL) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop(SoundType::Sfx, row->soundIndex);
    std::erase_if(_defenders, [](const Engine::Ref<Defender>& d) { return d.Get() == nullptr; });
    ObjectPooler* pool = objectPooler();
    while (pool != nullptr && static_cast<int32_t>(_defenders.size()) < row->attackPerCount) {
      Engine::GameObject* go = pool->GetPooledGameObject();
      Defender* defender = go != nullptr ? go->GetComponent<Defender>() : nullptr;
      // Leaving the loop when the pool has nothing to give keeps it from spinning forever.
      if (defender == nullptr) break;
      _defenders.emplace_back(defender);
    }
    for (Defender* d : defenders()) {
      d->SetSprite(AWAKE_SPRITE_NAME);
      d->SetLifetime(lifeTime);
    }
  }
  // All guards are hidden before the ring is rebuilt, so if the new row needs fewer, the surplus
  // ones stay off.
  for (Defender* d : defenders()) d->GetGameObject().SetActive(false);
  CreateDefender();
}

void DefenderSkill::Reset() {
  ActiveSkill::Reset();
  _defenders.clear();
}

}  // namespace Ostrelvane
