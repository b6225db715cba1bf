/*
 * Drops laser curtains around the owner or, once awakened, sends a ring of orbiters after the
 * nearest enemy. In the first form UseSkill takes two pooled curtains, and each runs its own Move
 * coroutine until it hides itself. In the awakened form BeamRoutine steers a root object that the
 * orbiters are attached to, and their hits come back through OnHIt. LevelUpSkill has to build the
 * root and the orbiters before an awakened use can do anything. Both forms keep their routine in
 * _useSkillHandle, so starting one replaces the other.
 */
#include "battle/skills/DropLaserSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillObjects.h"
#include "core/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/TrailRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

// Curtain

DropLaser::~DropLaser() {
  _move.Stop();
}

// Starts one flight of the curtain. The sideways speed, range and direction are fixed here for the
// whole flight, while the values set through UpdateInfo can also change during it.
void DropLaser::Attack(int32_t damage, float knockBackForce, float lifeTime, float speed, float range,
                       int32_t moveDirY) {
  UpdateInfo(damage, knockBackForce, lifeTime, speed);
  _speedX = speed;
  _range = range;
  _moveDirY = moveDirY;
  InitDamageOnTouch("");
  for (Engine::GameObject* beam : {_laserLeft.Get(), _laserRight.Get()})
    if (beam != nullptr)
      if (auto* touch = beam->GetComponent<DamageOnTouch>()) {
        // Makes the curtain the damager for both beams, so their touches use its values.
        touch->SetDamager(this);
        touch->Initialize();
      }
  StopCoroutine(_move);
  _move = StartCoroutine(Move());
}

void DropLaser::UpdateInfo(int32_t damage, float knockBackForce, float lifeTime, float speed) {
  _damage = damage;
  _knockBackForce = knockBackForce;
  _lifeTime = lifeTime;
  // The vertical speed is one and a half times the given speed: 2 gives 3 units per second.
  _speedY = 1.5f * speed;
}

// Each frame derives the beam positions from two running values: elapsed gives the height, and
// sweep swings between 0 and 1 for the crossing. At a speed of 2 one crossing takes half a second.
Engine::Routine DropLaser::Move() {
  float elapsed = 0, sweep = 0, direction = 1;
  for (const auto& p : _particles)
    if (Engine::GameObject* go = p.Get()) go->SetActive(true);
  while (elapsed < _lifeTime) {
    const float dt = Engine::Time::deltaTime();
    elapsed += dt;
    sweep += dt * _speedX * direction;
    // The clamp keeps the beams inside the range when a long frame carries sweep past an end. With
    // a range of 3, m of 0 puts the left beam at -3 and the right at 3, 0.25 puts them at -1.5 and
    // 1.5, and at 1 they have changed sides.
    const float m = std::clamp(sweep, 0.0f, 1.0f);
    const float y = _speedY * elapsed * static_cast<float>(_moveDirY);
    if (Engine::GameObject* left = _laserLeft.Get())
      left->GetTransform().SetLocalPosition({2 * _range * m - _range, y, 0});
    if (Engine::GameObject* right = _laserRight.Get())
      right->GetTransform().SetLocalPosition({_range - 2 * _range * m, y, 0});
    // The turn tests the unclamped sweep. An overshoot to 1.03 sets the direction to -1 and is
    // then walked back, so the direction can't flicker at the end.
    if (sweep >= 1) direction = -1;
    if (sweep <= 0) direction = 1;
    co_await Engine::Wait::NextFrame();
  }
  for (const auto& a : _animator)
    if (Animation::Animator* animator = a.Get()) animator->Play(DESTROY_ANIM, 0, 0);
  for (const auto& p : _particles)
    if (Engine::GameObject* go = p.Get()) go->SetActive(false);
  for (const auto& t : _trail)
    if (Render::TrailRenderer* trail = t.Get()) trail->Clear();
  // Leaves the destroy animation time to show before the object is switched off, which must come
  // last.
  co_await Engine::Wait::Seconds(0.3f);
  GetGameObject().SetActive(false);
}

// Skill

DropLaserSkill::~DropLaserSkill() {
  _useSkillHandle.Stop();
  // The skill creates the root itself in LevelUpSkill, so it also destroys it.
  if (Engine::GameObject* root = _laserRootObject.Get()) Engine::Destroy(root);
}

// The comparison is strict: a row exactly at SKILL_MAX_LEVEL still uses the curtains.
bool DropLaserSkill::Awakened() const {
  return _activeSkillInfo != nullptr && _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL;
}

void DropLaserSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _dropLasers.clear();
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

void DropLaserSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (!active || row == nullptr || self == nullptr) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, row->soundIndex);
  _useSkillHandle.Stop();
  if (Awakened()) {
    _useSkillHandle = Engine::StartRoutine(BeamRoutine(target));
    return;
  }
  ObjectPooler* pool = objectPooler();
  const int32_t damage = self->statInfo() != nullptr
                             ? static_cast<int32_t>(self->statInfo()->GetDamage(row->damageMultiply))
                             : 0;
  // The first curtain moves up and the second down. If the pool can't supply one, the other is
  // still launched.
  for (size_t i = 0; i < 2 && pool != nullptr; ++i) {
    Engine::GameObject* go = pool->GetPooledGameObject();
    auto* curtain = go != nullptr ? go->GetComponent<DropLaser>() : nullptr;
    if (curtain == nullptr) continue;
    go->GetTransform().SetPosition(self->GetTransform().Position() + _offset[i]);
    go->GetTransform().SetLocalScale({_size, _size, 1});
    go->SetActive(true);
    curtain->SetSkillType(type);
    curtain->Attack(damage, row->knockbackForce, lifeTime, _moveSpeed, _attackRange, i == 0 ? 1 : -1);
    // The pool hands the same curtains out again on later uses, so one is listed only if it isn't
    // there yet; otherwise the list would grow with each use.
    if (std::none_of(_dropLasers.begin(), _dropLasers.end(),
                     [&](const auto& d) { return d.Get() == curtain; }))
      _dropLasers.emplace_back(curtain);
  }
  // The curtains end the use after their life, so the skill comes round again.
  _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine());
}

Engine::Routine DropLaserSkill::BeamRoutine(ITargetObject* first) {
  Character* self = owner();
  Engine::GameObject* root = _laserRootObject.Get();
  // Without an owner or a root the use is ended at once; otherwise it would stay active with
  // nothing left to finish it.
  if (self == nullptr || root == nullptr) {
    Stop();
    co_return;
  }
  root->GetTransform().SetPosition(first != nullptr ? first->transformPosition()
                                                    : self->GetTransform().Position());
  const size_t live = LiveCount(_awakeDropLasers);
  const auto n = static_cast<float>(live);
  // An odd ring starts half a gap round: 3 orbiters get 60, 180 and 300 degrees, 2 get 0 and 180.
  // With none alive the loop body never runs, so n of 0 is never divided by.
  float a = live % 2 == 1 ? std::numbers::pi_v<float> / n : 0;
  ForEachLive(_awakeDropLasers, [&](RotateDropAwake& orbiter) {
    const Engine::Vector3 at = root->GetTransform().Position() + Engine::Vector3{std::cos(a), std::sin(a), 0};
    orbiter.Activate(&root->GetTransform(), at, a * Engine::Mathf::RAD2DEG, _size, _moveSpeed);
    a += 2 * std::numbers::pi_v<float> / n;
  });
  float elapsed = 0;
  while (elapsed < lifeTime) {
    co_await Engine::Wait::NextFrame();
    elapsed += Engine::Time::deltaTime();
    // The owner and the root can disappear during the frame wait, so both are checked again before
    // use. Leaving the loop still reaches Stop below.
    self = owner();
    if (self == nullptr || _laserRootObject.Get() == nullptr) break;
    Engine::Transform& r = root->GetTransform();
    Engine::Vector3 goal = self->GetTransform().Position();
    if (ITargetManager* targets = self->targetManager()) {
      // The member vector is used again each frame, which saves allocating a new one. If no target
      // is found, the goal remains the owner's position and the ring returns there.
      std::vector<ITargetObject*>& nearest = _nearest;
      targets->FindNearestTargets(nearest, self->colliderPosition(), 0, false, 1, true);
      if (!nearest.empty() && nearest.front() != nullptr) goal = nearest.front()->transformPosition();
    }
    const Engine::Vector3 off = goal - r.Position();
    // Close to the goal the root snaps onto it, because a full step could overshoot and make the
    // ring tremble. Farther away it moves at _moveSpeed: 4 units per second over a 0.02 second
    // frame is 0.08. The snap keeps the root's own z.
    if (std::hypot(off.x, off.y) <= ThresholdMovement)
      r.SetPosition({goal.x, goal.y, r.Position().z});
    else
      r.SetPosition(r.Position() + UnitOrZero({off.x, off.y, 0}) * (_moveSpeed * Engine::Time::deltaTime()));
  }
  Stop();
}

void DropLaserSkill::OnHIt(Engine::Vector3 position) {
  ++_hits;
  DamageInCircle({position.x, position.y, 0}, _attackRange, 0);
}

// Only the curtains are rescaled here; orbiters receive _size when BeamRoutine activates them.
void DropLaserSkill::SetSize() {
  ActiveSkill::SetSize();
  for (DropLaser* d : dropLasers()) d->GetTransform().SetLocalScale({_size, _size, 1});
}

void DropLaserSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  if (Awakened()) {
    // The root is created once and kept through further awakened level-ups, while the orbiter list
    // is rebuilt each time.
    if (_laserRootObject.Get() == nullptr) _laserRootObject = Engine::GameObject::Create("DropLaserRoot");
    CreateObjectPooler(row->objectName, true);
    _objectCount = row->attackPerCount;
    _awakeDropLasers.clear();
    ObjectPooler* pool = objectPooler();
    for (int32_t i = 0; i < _objectCount && pool != nullptr; ++i) {
      Engine::GameObject* go = pool->GetPooledGameObject();
      auto* orbiter = go != nullptr ? go->GetComponent<RotateDropAwake>() : nullptr;
      if (orbiter == nullptr) continue;
      orbiter->Initialize(lifeTime, row->attackInterval, row->rotateSpeed,
                          [alive = _alive.Token(), this](Engine::Vector3 p) {
                            if (alive.Alive()) OnHIt(p);
                          });
      _awakeDropLasers.emplace_back(orbiter);
    }
    // The orbiters stay hidden until BeamRoutine places and activates them.
    for (RotateDropAwake* orbiter : awakeDropLasers()) orbiter->GetGameObject().SetActive(false);
    return;
  }
  const int32_t damage = owner() != nullptr && owner()->statInfo() != nullptr
                             ? static_cast<int32_t>(owner()->statInfo()->GetDamage(row->damageMultiply))
                             : 0;
  // Curtains already in flight take the new damage, life time and size at once instead of waiting
  // for the next use.
  for (DropLaser* d : dropLasers()) {
    d->UpdateInfo(damage, row->knockbackForce, lifeTime, _moveSpeed);
    d->GetTransform().SetLocalScale({_size, _size, 1});
  }
}

void DropLaserSkill::Reset() {
  ActiveSkill::Reset();
  // Stops whichever form is running, so that no routine goes on steering the root or ends a later
  // use.
  _useSkillHandle.Stop();
  _dropLasers.clear();
}

}  // namespace Ostrelvane
